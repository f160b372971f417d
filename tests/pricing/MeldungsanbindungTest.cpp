/*
 * Checks where pricing failures end up once a Meldungsanbindung stands between pricing and the
 * user. The fixture builds the binding from recording dialogs and an error log in a test database,
 * then hands it to a pricing context. A failed Black-Scholes implied volatility shows as message
 * 56 when interactive and as one FehlerP row otherwise. A calculation error shows as one error
 * hint once the binding is set as the global display.
 */
#include "Dienstumgebung.h"
#include "TestUmgebung.h"

#include "input/Meldungsanbindung.h"
#include "pricing/Preisdienste.h"
#include "pricing/TOptionsRechenModell.h"
#include "shell/AufzeichnendeDialoge.h"
#include "shell/Fehlerprotokoll.h"
#include "shell/Programm.h"
#include "store/Sql.h"

#include <QSqlQuery>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Members are built in declaration order, so protokoll, which takes datenbank's connection, and
// anbindung, which takes dialoge and protokoll, must stay below what they use.
struct Anbindung : ::testing::Test {
    TestDatenbank datenbank;
    AufzeichnendeDialoge dialoge;
    Fehlerprotokoll protokoll{datenbank.db()};
    Meldungsanbindung anbindung{dialoge, protokoll};
    Dienstumgebung u;

    Anbindung() {
        Programm& p = Programm::instanz();
        p.orte = Ablageorte::imOrdner(QUILLMARK_RESSOURCEN);
        p.labeldatei = p.orte.mitgeliefert + "Label_d.ini";
    }

    // The inputs are spot 100, strike 100, 30 days and price 30. The Black-Scholes volatility
    // would pass 200 %, so the call fails and returns 25, as in the pricing service tests.
    double blackScholesUeber200(bool interaktiv) {
        Preiskontext k = u.kontext();
        k.meldungen = &anbindung;
        bool fehlgeschlagen = false;
        return ImpliziteVolaCall("", "BS", interaktiv, fehlgeschlagen, k, "I", 0, 30, 30, 100, 100);
    }
};

TEST_F(Anbindung, Fehler56AlsMeldung) {
    EXPECT_EQ(blackScholesUeber200(true), 25);
    EXPECT_EQ(dialoge.nummern(Meldung::Quelle::Fehlermeldung), std::vector<int>{56});
    EXPECT_EQ(protokoll.anzahl(), 0);
}

TEST_F(Anbindung, Fehler56AlsFehlerzeile) {
    EXPECT_EQ(blackScholesUeber200(false), 25);
    EXPECT_TRUE(dialoge.meldungen().empty());
    QSqlQuery q = Sql::ausfuehren(datenbank.db(),
                                  "SELECT ZeilenNr, ProdName, Nummer, Art, Zusatz FROM FehlerP");
    ASSERT_TRUE(q.next());
    // Row 7 and product ODAX are those of the environment's context, the same "Zeile 7 ODAX" the
    // pricing service tests expect.
    EXPECT_EQ(q.value(0).toInt(), 7);
    EXPECT_EQ(q.value(1).toString(), "ODAX");
    EXPECT_EQ(q.value(2).toInt(), 56);
    EXPECT_EQ(q.value(3).toString(), "F");
    EXPECT_EQ(q.value(4).toString(), "");
    EXPECT_FALSE(q.next());
}

TEST_F(Anbindung, RechenfehlerAlsFehlerkasten) {
    // The global display is reset before the assertions. A failed ASSERT returns at once and would
    // otherwise leave it pointing into the destroyed fixture.
    RechenfehleranzeigeSetzen(&anbindung);
    EXPECT_THROW(TOptionsRechenModell::NormalDichte(std::nan("")), Rechenfehler);
    RechenfehleranzeigeSetzen(nullptr);
    ASSERT_EQ(dialoge.meldungen().size(), 1u);
    EXPECT_EQ(dialoge.meldungen()[0].quelle, Meldung::Quelle::Hinweis);
    EXPECT_EQ(dialoge.meldungen()[0].art, MeldungsArt::Fehler);
    EXPECT_EQ(dialoge.meldungen()[0].text, "ErrorNVS");
}

} // namespace
