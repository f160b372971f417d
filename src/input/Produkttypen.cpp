/*
 * Maps the 13 entries of the product-type pick list to their letters and to their texts from label
 * files. Texts are cached per file path under a mutex and read again when the file's size or
 * modification time changes. TypBuchstabe searches the current label file first and then two
 * shipped label files, so a text from either file maps back to its letter. Entry 0 stands for
 * every type and is handled apart from the letters.
 */
#include "input/Produkttypen.h"

#include "shell/IniDatei.h"
#include "shell/Programm.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <mutex>

namespace Produkttypen {
namespace {

// The array index is the entry number. Index 0 holds "Alle", which eintrag and TypBuchstabe never
// match as a letter.
const char* const kBuchstaben[kEintraege] = {"Alle", "B", "R", "E", "A", "I", "D",
                                             "X",    "N", "Z", "P", "V", "W"};

QStringList texteLesen(const QString& labeldatei) {
    const IniDatei labels(labeldatei);
    QStringList t;
    // The loop appends exactly kEintraege texts, so position n of the list always belongs to entry
    // n.
    for (int n = 0; n < kEintraege; ++n)
        t << labels.text("Allgemein", QString("L_Produktgruppe_%1").arg(n), "NEU");
    return t;
}

// Every row asks for the texts; the label file is read again only when it changed. Inputs on
// several threads (the margin service) share what was read.
QStringList texteAus(const QString& labeldatei) {
    struct Stand {
        QDateTime geaendert;
        qint64 groesse = -1;
        QStringList texte;
    };
    static std::mutex sperre;
    // Keyed by path, so the current label file and the two shipped ones each keep their own texts.
    static QHash<QString, Stand> gelesen;
    const std::lock_guard<std::mutex> halten(sperre);
    const QFileInfo info(labeldatei);
    // A path seen for the first time gets groesse -1, which no file size equals, so its first use
    // always reads the file.
    Stand& s = gelesen[labeldatei];
    if (s.groesse != info.size() || s.geaendert != info.lastModified())
        s = {info.lastModified(), info.size(), texteLesen(labeldatei)};
    // The copy is made while the lock is still held.
    return s.texte;
}

} // namespace

QString buchstabe(int n) {
    // Out-of-range n gives an empty string; n = 0 gives "Alle".
    return n >= 0 && n < kEintraege ? kBuchstaben[n] : QString();
}

bool istAlle(const QString& filter) {
    const QString f = filter.trimmed();
    return f.isEmpty() || f == "*" ||
           f.compare(QLatin1StringView("Alle"), Qt::CaseInsensitive) == 0 ||
           f.compare(QLatin1StringView("All"), Qt::CaseInsensitive) == 0;
}

int eintrag(const QString& b) {
    if (istAlle(b)) return 0;
    for (int n = 1; n < kEintraege; ++n)
        if (b.trimmed().compare(kBuchstaben[n], Qt::CaseInsensitive) == 0) return n;
    return -1;
}

QStringList texte() {
    return texteAus(Programm::instanz().labeldatei);
}

QString TypBuchstabe(const QString& typText) {
    const Programm& p = Programm::instanz();
    for (const QString& datei :
         {p.labeldatei, p.orte.mitgeliefert + "Label_d.ini", p.orte.mitgeliefert + "Label_e.ini"}) {
        if (!QFileInfo::exists(datei)) continue;
        const int n = static_cast<int>(texteAus(datei).indexOf(typText));
        // n > 0 rejects both "not found" (-1) and entry 0's text, which fall through to the next
        // file and finally to "Alle".
        if (n > 0) return kBuchstaben[n];
    }
    return "Alle";
}

} // namespace Produkttypen
