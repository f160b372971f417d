// Transactions nest: what an inner step confirmed is undone with the outer one, and an inner
// step that fails leaves the outer one's writes alone.

#include "TestUmgebung.h"

#include "store/Sql.h"

#include <gtest/gtest.h>

namespace {

QStringList gruppen(const QSqlDatabase& db) {
    QStringList namen;
    QSqlQuery q = Sql::ausfuehren(db, "SELECT MarginGruppe FROM MarginGruppe ORDER BY rowid");
    while (q.next()) namen << q.value(0).toString();
    return namen;
}

void gruppe(const QSqlDatabase& db, const QString& name) {
    Sql::ausfuehren(db, "INSERT INTO MarginGruppe (MarginGruppe) VALUES (?)", {name});
}

TEST(Transaktion, InnerPartsFollowTheOuterOne) {
    TestDatenbank datenbank;
    const QSqlDatabase db = datenbank.db();
    {
        Transaktion aussen(db);
        gruppe(db, "A");
        {
            Transaktion innen(db);
            gruppe(db, "B");
            innen.bestaetigen();
        }
        {
            Transaktion innen(db);
            gruppe(db, "C");
        } // not confirmed: C goes
        EXPECT_EQ(gruppen(db), (QStringList{"A", "B"}));
    } // not confirmed: A and B go
    EXPECT_TRUE(gruppen(db).isEmpty());

    {
        Transaktion aussen(db);
        gruppe(db, "D");
        {
            Transaktion innen(db);
            gruppe(db, "E");
        }
        aussen.bestaetigen();
    }
    EXPECT_EQ(gruppen(db), QStringList{"D"});
}

} // namespace
