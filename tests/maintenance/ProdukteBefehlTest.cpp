// quillmark-cli products export: the product update file without a window, read back by the
// update command.

#include "TestUmgebung.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The demo database from init-db holds the 68 products that both the export and the later update
// count, so the three steps depend on running in this order.
TEST(ProdukteBefehl, ExportReadsBackThroughTheDatabaseUpdate) {
    TestOrdner ordner;
    const QString demo = ordner.datei("Quilm.abs");
    ASSERT_EQ(cli({"init-db", "--data", QUILLMARK_DATEN, "--date", "2025-05-14", demo}).exitcode,
              0);
    const QString datei = ordner.datei("update/update_produkte12.txt");
    QDir().mkpath(ordner.datei("update"));
    // The version is given with a decimal comma; the file's first line holds it with a dot, as
    // checked below.
    const CliLauf lauf = cli({"products", "export", "--db", demo, "--version", "7,25", datei});
    ASSERT_EQ(lauf.exitcode, 0) << lauf.fehler.toStdString();
    EXPECT_TRUE(lauf.ausgabe.contains("Wrote 68 products, version 7,25"))
        << lauf.ausgabe.toStdString();
    const QStringList zeilen = ordner.lesen("update/update_produkte12.txt").split('\n');
    EXPECT_EQ(zeilen.first(), "7.25");
    EXPECT_EQ(zeilen.size(), 1 + 68 + 1); // the version, the products, the last line's end

    // An empty database of all products takes the file in as the update of its product table.
    QDir().mkpath(ordner.datei("leer"));
    const QString leer = ordner.datei("leer/Quilm.abs");
    ASSERT_EQ(cli({"init-db", "--empty", leer}).exitcode, 0);
    // The update gets a configuration of its own, written into the test folder, whose database
    // version section is all it holds.
    ordner.schreiben("margin.INI", "[DBVersion]\nDBVersion=1.0\n");
    // The update folder holds only the exported product file, so the counts reported below come
    // from that one file and the empty database.
    const CliLauf update = cli({"update", "--db", leer, "--local", ordner.datei("update"), "--kind",
                                "Database", "--config", ordner.datei("margin.INI")});
    EXPECT_EQ(update.exitcode, 0) << update.ausgabe.toStdString();
    EXPECT_TRUE(update.ausgabe.contains("Produkt: 68 rows")) << update.ausgabe.toStdString();
    EXPECT_TRUE(update.ausgabe.contains("MarginKlasse: 47 rows"));
    EXPECT_TRUE(update.ausgabe.contains("MarginGruppe: 12 rows"));
}

// A version that is no number ends with exit code 1, names the bad value in the error text and
// creates no output file. A database that does not exist, or a call without an output path, ends
// with exit code 2 instead.
TEST(ProdukteBefehl, RefusalsAndUsage) {
    TestOrdner ordner;
    TestDatenbank db;
    const CliLauf version =
        cli({"products", "export", "--db", db.pfad(), "--version", "neu", ordner.datei("a.txt")});
    EXPECT_EQ(version.exitcode, 1);
    EXPECT_TRUE(version.fehler.contains("neu")) << version.fehler.toStdString();
    EXPECT_FALSE(QFile::exists(ordner.datei("a.txt")));
    EXPECT_EQ(cli({"products", "export", "--db", ordner.datei("fehlt.abs"), ordner.datei("a.txt")})
                  .exitcode,
              2);
    EXPECT_EQ(cli({"products", "export", "--db", db.pfad()}).exitcode, 2);
}

} // namespace
