// A deletion and what goes with it happen in one transaction: a failure halfway deletes nothing.

#include "TestUmgebung.h"

#include "refdata/Klasseneinstellungen.h"
#include "shell/AufzeichnendeDialoge.h"
#include "shell/Programm.h"
#include "store/Sql.h"

#include <gtest/gtest.h>

namespace {

// Counts a table's rows. The name is put into the SQL text, so only the fixed table names used
// here are passed.
int anzahl(const TestDatenbank& d, const char* tabelle) {
    return Sql::wert(d.db(), QString("SELECT count(*) FROM %1").arg(tabelle)).toInt();
}

TEST(Kaskade, AFailureHalfwayThroughDeletingAClassDeletesNothing) {
    Programm::instanz().labeldatei = QString(QUILLMARK_RESSOURCEN) + "/Label_d.ini";
    TestDatenbank d;
    d.ausfuehren("INSERT INTO MarginKlasse (MarginKlasse) VALUES ('K1'), ('K2');"
                 "INSERT INTO Produkt (Produkt, MarginKlasse) VALUES ('P1', 'K1'), ('P2', 'K1'), "
                 "('P3', 'K2');"
                 "INSERT INTO Eingabe (Produkte) VALUES ('P1'), ('P2'), ('P3')");
    // The trigger aborts only the deletion of P2. Deleting class K1 therefore fails on its second
    // product, while P1 may already have gone within the same attempt.
    Sql::ausfuehren(d.db(), "CREATE TRIGGER voll BEFORE DELETE ON Produkt WHEN OLD.Produkt = "
                            "'P2' BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    AufzeichnendeDialoge dialoge(true);
    Klasseneinstellungen klassen(d.db(), dialoge);
    klassen.laden();
    ASSERT_EQ(klassen.tabelle().text(0, "MarginKlasse"), "K1");
    // The deletion is refused: all three tables keep every row, the grid still lists both classes,
    // and the database's text reaches the user.
    EXPECT_FALSE(klassen.loeschen(0));
    EXPECT_EQ(anzahl(d, "MarginKlasse"), 2);
    EXPECT_EQ(anzahl(d, "Produkt"), 3);
    EXPECT_EQ(anzahl(d, "Eingabe"), 3);
    EXPECT_EQ(klassen.tabelle().anzahl(), 2);
    ASSERT_FALSE(dialoge.meldungen().empty());
    EXPECT_TRUE(dialoge.meldungen().back().text.contains("disk is full"));

    // With the trigger gone, the same row deletes K1, both its products and their positions; P3's
    // position is all that remains.
    Sql::ausfuehren(d.db(), "DROP TRIGGER voll");
    EXPECT_TRUE(klassen.loeschen(0));
    EXPECT_EQ(anzahl(d, "MarginKlasse"), 1);
    EXPECT_EQ(Sql::wert(d.db(), "SELECT group_concat(Produkte) FROM Eingabe").toString(), "P3");
}

} // namespace
