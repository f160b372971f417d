// Where the program reads and writes: everything in its own folder when run from the build
// folder, the shipped files in the prefix and the user's files in the XDG folders when installed.

#include "TestUmgebung.h"

#include "shell/Ablageorte.h"
#include "shell/Programm.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The XDG variables point into the test's folder for the lifetime of the object.
class Benutzerordner {
public:
    explicit Benutzerordner(const TestOrdner& ordner) {
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"})
            alt_.emplace_back(name, qgetenv(name));
        qputenv("XDG_DATA_HOME", ordner.datei("daten").toUtf8());
        qputenv("XDG_CONFIG_HOME", ordner.datei("konfig").toUtf8());
    }
    ~Benutzerordner() {
        for (const auto& [name, wert] : alt_) wert.isNull() ? qunsetenv(name) : qputenv(name, wert);
    }

private:
    std::vector<std::pair<const char*, QByteArray>> alt_;
};

TEST(Ablageorte, ABuildFolderKeepsEverythingBesideTheProgram) {
    TestOrdner ordner;
    Benutzerordner benutzer(ordner);
    ordner.schreiben("bin/Label_d.ini", "[Allgemein]\n");
    ordner.schreiben("bin/margin.INI", "[Sprache]\nSprache=d\n");

    Programm::instanz().initialisieren(ordner.datei("bin"), '.');
    const Ablageorte& orte = Programm::instanz().orte;
    EXPECT_FALSE(orte.installiert);
    EXPECT_EQ(orte.mitgeliefert, ordner.datei("bin/"));
    EXPECT_EQ(orte.daten, ordner.datei("bin/"));
    EXPECT_EQ(Programm::instanz().konfigurationsdatei, ordner.datei("bin/margin.INI"));
    EXPECT_EQ(Programm::instanz().labeldatei, ordner.datei("bin/Label_d.ini"));
    EXPECT_FALSE(QFileInfo::exists(ordner.datei("daten")));
    EXPECT_FALSE(QFileInfo::exists(ordner.datei("konfig")));
}

TEST(Ablageorte, AnInstalledProgramReadsFromThePrefixAndWritesToTheUsersFolders) {
    TestOrdner ordner;
    Benutzerordner benutzer(ordner);
    QDir().mkpath(ordner.datei("prefix/bin"));
    ordner.schreiben("prefix/share/quillmark/Label_d.ini", "[Allgemein]\n");
    ordner.schreiben("prefix/share/quillmark/margin.INI", "[Sprache]\nSprache=d\n");

    Programm& p = Programm::instanz();
    p.initialisieren(ordner.datei("prefix/bin"), '.');
    EXPECT_TRUE(p.orte.installiert);
    EXPECT_EQ(p.orte.mitgeliefert, ordner.datei("prefix/share/quillmark/"));
    EXPECT_EQ(p.labeldatei, ordner.datei("prefix/share/quillmark/Label_d.ini"));
    EXPECT_EQ(p.datenbankpfad(), ordner.datei("daten/quillmark/Quilm.abs"));
    EXPECT_EQ(p.konfigurationsdatei, ordner.datei("konfig/quillmark/margin.INI"));
    EXPECT_EQ(ordner.lesen("konfig/quillmark/margin.INI"), "[Sprache]\nSprache=d\n");
    EXPECT_TRUE(QFileInfo(ordner.datei("daten/quillmark")).isDir());

    // The user's configuration is the user's: a later start does not replace it.
    ordner.schreiben("konfig/quillmark/margin.INI", "[Sprache]\nSprache=e\n");
    p.initialisieren(ordner.datei("prefix/bin"), '.');
    EXPECT_EQ(p.sprache, "e");
    EXPECT_EQ(p.labeldatei, ordner.datei("prefix/share/quillmark/Label_e.ini"));
}

} // namespace
