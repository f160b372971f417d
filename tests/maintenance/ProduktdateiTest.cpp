// The product update file as the maintenance window writes it, read back by the update import.

#include "Updatetestumgebung.h"

#include "maintenance/Produktdatei_Schreiben.h"
#include "store/Datenbank.h"
#include "store/Sql.h"
#include "update/Demodaten.h"
#include "update/Updateimport.h"

#include <QFile>
#include <QLocale>

namespace {

// Every column the file carries; an empty text and NULL, an empty number and 0 are the same.
const QString kProdukte =
    "SELECT Produkt, coalesce(ISIN, ''), coalesce(Produktbezeichnung, ''), "
    "coalesce(MarginKlasse, ''), coalesce(Art, ''), coalesce(O_F, ''), coalesce(TickSize, 0), "
    "coalesce(OPM, ''), coalesce(LZB, ''), coalesce(DaysUntilSettelment, 0), "
    "coalesce(Kupontermin, ''), coalesce(Kuponhoehe, 0), coalesce(Waehrung, ''), "
    "coalesce(SOPA_Faktor, 0), coalesce(Underlying, ''), coalesce(Dividende, 0), "
    "coalesce(DividendenTage, ''), coalesce(Sonderfall, 0), coalesce(Laufzeit, 0), "
    "coalesce(Multiplikator, 0) FROM Produkt ORDER BY Produkt";
const QString kKlassen =
    "SELECT MarginKlasse, coalesce(MarginGruppe, ''), MarginParameter, ParameterArt, "
    "SpotMonthSpread, BackMonthSpread, Basispreisabstand FROM MarginKlasse ORDER BY MarginKlasse";
const QString kGruppen =
    "SELECT MarginGruppe, OffsetFaktor FROM MarginGruppe ORDER BY MarginGruppe";

class Produktdatei : public UpdateTest {
protected:
    // The demo database of all products, open beside the test's empty one.
    QSqlDatabase demo() {
        const QString pfad = ordner.datei("demo.abs");
        if (!QFile::exists(pfad)) Demodaten::anlegen(pfad, false, QUILLMARK_DATEN, u.heute);
        return Datenbank::oeffnen(pfad, "demo");
    }
    ~Produktdatei() override { Datenbank::schliessen("demo"); }

    QString lesen(const QString& pfad) {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

// Written on a German desktop from the demo data with a tick size finer than four decimals and
// a special case product, imported into an empty database: the same products, classes and
// groups.
TEST_F(Produktdatei, RoundTripThroughTheUpdateImport) {
    const QSqlDatabase quelle = demo();
    Sql::ausfuehren(quelle, "UPDATE Produkt SET TickSize = 0.00005, Sonderfall = 1 "
                            "WHERE Produkt = 'FSXA'");
    const QString pfad = ordner.datei("update_produkte12.txt");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto n = Produktdatei_Schreiben(quelle, dialoge, "2,125", pfad);
    QLocale::setDefault(QLocale::c());
    ASSERT_EQ(n, Sql::wert(quelle, "SELECT count(*) FROM Produkt").toInt());
    const QStringList text = lesen(pfad).split('\n');
    EXPECT_EQ(text[0], "2.125");
    EXPECT_TRUE(text[1].startsWith("FSXA;QS0030000002;Sorvant 40 Index Future;FSXA;I;F;0.00005;"))
        << text[1].toStdString();

    ASSERT_EQ(Produktdatei_Importieren(u, pfad), QString("2.125"));
    EXPECT_TRUE(dialoge.meldungen().empty());
    for (const QString& sql : {kProdukte, kKlassen, kGruppen})
        EXPECT_EQ(zeilen(sql), tabellenzeilen(quelle, sql)) << sql.toStdString();
    EXPECT_FALSE(zeilen(kProdukte).isEmpty());
}

// A product without a class row gets empty class and group fields, which the import leaves
// alone; the selection for the second product line drops volatility products and the maturity
// schemes it does not read.
TEST_F(Produktdatei, ClassFieldsAndSelection) {
    datenbank.ausfuehren(
        "INSERT INTO Produkt (Produkt, Art, LZB, MarginKlasse) VALUES ('OHNE', 'A', '1', 'KEINE');"
        "INSERT INTO Produkt (Produkt, Art, LZB) VALUES ('VOLA', 'V', '1');"
        "INSERT INTO Produkt (Produkt, Art, LZB) VALUES ('STROM', 'P', 'V3');"
        "INSERT INTO Produkt (Produkt, Art, LZB) VALUES ('ZINS', 'Z', 'F')");
    const QString pfad = ordner.datei("aus.txt");
    ASSERT_EQ(Produktdatei_Schreiben(datenbank.db(), dialoge, "1", pfad), 4);
    EXPECT_TRUE(lesen(pfad).contains(
        "OHNE;;;KEINE;A;;0.0000;;1;0.0000;;0.0000;;0.0000;;0.0000;;0;0;0.0000;;;0.0000;;0.0000;"
        "0.0000;0.0000;;0.0000\n"));
    ASSERT_EQ(Produktdatei_Schreiben(datenbank.db(), dialoge, "1", pfad, Produktauswahl::Quilm2),
              2);
    const QStringList codes = [&] {
        QStringList c;
        for (const QString& z : lesen(pfad).split('\n', Qt::SkipEmptyParts))
            c << z.section(';', 0, 0);
        return c;
    }();
    EXPECT_EQ(codes, (QStringList{"1", "OHNE", "ZINS"}));
}

// What the layout cannot carry, a version that is no number and a folder that cannot be
// written each leave the earlier file as it was.
TEST_F(Produktdatei, RefusalsKeepTheEarlierFile) {
    datenbank.ausfuehren("INSERT INTO Produkt (Produkt, Art) VALUES ('GUT', 'A')");
    const QString pfad = ordner.datei("aus.txt");
    ASSERT_EQ(Produktdatei_Schreiben(datenbank.db(), dialoge, "1.5", pfad), 1);
    const QString vorher = lesen(pfad);

    struct Fall {
        QString bezeichnung;
        bool ohneCode;
        QString version, pfad;
        int meldung;
    };
    const Fall faelle[] = {
        {"A;B", false, "1.5", pfad, 37}, {"zwei\nZeilen", false, "1.5", pfad, 37},
        {"gut", true, "1.5", pfad, 37},  {"gut", false, "eins", pfad, 39},
        {"gut", false, "", pfad, 39},    {"gut", false, "1.5", ordner.datei("fehlt/aus.txt"), 38},
    };
    for (const Fall& f : faelle) {
        Sql::ausfuehren(datenbank.db(), "UPDATE Produkt SET Produktbezeichnung = ?",
                        {f.bezeichnung});
        Sql::ausfuehren(datenbank.db(), "DELETE FROM Produkt WHERE Produkt IS NULL");
        if (f.ohneCode) datenbank.ausfuehren("INSERT INTO Produkt (Art) VALUES ('A')");
        if (f.bezeichnung.isEmpty()) datenbank.ausfuehren("DELETE FROM Produkt");
        dialoge.leeren();
        EXPECT_FALSE(Produktdatei_Schreiben(datenbank.db(), dialoge, f.version, f.pfad))
            << f.bezeichnung.toStdString();
        EXPECT_EQ(spezialfehler(), std::vector<int>{f.meldung}) << f.bezeichnung.toStdString();
        EXPECT_EQ(lesen(pfad), vorher);
    }
}

} // namespace
