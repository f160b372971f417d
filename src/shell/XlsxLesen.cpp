/*
 * Reads the cell values of an xlsx workbook, from a file or from bytes in memory, into sheets of
 * typed cells. Zip opens the archive and hands out single parts, with a size cap. The sheet list,
 * the relationship targets and the 1904 flag come from workbook.xml and its rels part. Shared
 * strings and date styles are then read once into a Lesekontext. Each sheet's c elements are
 * parsed in document order, typed by their t attribute and style, and empty cells are dropped. An
 * error text and no result come back when no sheet is found, the cell cap is passed or a part was
 * too large.
 */
#include "shell/ArbeitsmappeDateien.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>
#include <zip.h>

namespace ArbeitsmappeDateien {
namespace {

using Zelle = Arbeitsmappe::Zelle;

// A workbook part larger than this is refused rather than unpacked, and a workbook with more
// cells than this is refused: a damaged or hostile file (a few kilobytes of zip can expand to
// gigabytes of XML) must not exhaust the memory.
constexpr zip_uint64_t kGroessterTeil = 64u * 1024 * 1024;
constexpr size_t kMeisteZellen = 1000000;

class Zip {
public:
    explicit Zip(const QString& pfad) {
        int fehler = 0;
        // A failed open leaves archiv_ null, which offen() reports, and every later step then
        // finds no parts.
        archiv_ = zip_open(QFile::encodeName(pfad).constData(), ZIP_RDONLY, &fehler);
    }
    // The archive in memory; the bytes must outlive the object.
    explicit Zip(const QByteArray& daten) {
        zip_error_t fehler;
        zip_error_init(&fehler);
        // With freep 0, libzip does not free the buffer, which is why the bytes must outlive the
        // object.
        zip_source_t* quelle =
            zip_source_buffer_create(daten.constData(), zip_uint64_t(daten.size()), 0, &fehler);
        if (quelle) {
            archiv_ = zip_open_from_source(quelle, ZIP_RDONLY, &fehler);
            // A source that could not be opened still belongs to the caller and is freed here. On
            // success the archive owns it, and zip_discard frees both.
            if (!archiv_) zip_source_free(quelle);
        }
        zip_error_fini(&fehler);
    }
    ~Zip() {
        // zip_discard closes without writing anything back, which fits the read-only open.
        if (archiv_) zip_discard(archiv_);
    }
    Zip(const Zip&) = delete;
    Zip& operator=(const Zip&) = delete;
    bool offen() const { return archiv_ != nullptr; }
    // Whether a part asked for was larger than kGroessterTeil: the workbook cannot be read whole.
    bool zuGross() const { return zuGross_; }

    // The part's bytes; empty when it is missing, unreadable or too large.
    QByteArray teil(const QString& name) const {
        zip_stat_t info;
        const QByteArray n = name.toUtf8();
        // ZIP_FL_NOCASE matches part names in any case. A part whose stat reports no size is
        // treated as missing.
        if (zip_stat(archiv_, n.constData(), ZIP_FL_NOCASE, &info) != 0 ||
            !(info.valid & ZIP_STAT_SIZE))
            return {};
        // The declared unpacked size is checked before anything is allocated. The mutable flag
        // lets the caller tell a too-large part from a missing one after the reads.
        if (info.size > kGroessterTeil) {
            zuGross_ = true;
            return {};
        }
        zip_file_t* datei = zip_fopen(archiv_, n.constData(), ZIP_FL_NOCASE);
        if (!datei) return {};
        QByteArray daten(static_cast<qsizetype>(info.size), '\0');
        const zip_int64_t gelesen = zip_fread(datei, daten.data(), info.size);
        zip_fclose(datei);
        // A short read gives the same empty result as a missing part.
        return gelesen == static_cast<zip_int64_t>(info.size) ? daten : QByteArray();
    }

private:
    zip_t* archiv_ = nullptr;
    mutable bool zuGross_ = false;
};

struct Blattverweis {
    QString name;
    QString ziel;
};

// Targets are relative to xl/ unless they start with "/": both "worksheets/sheet1.xml" and
// "/xl/worksheets/sheet1.xml" become "xl/worksheets/sheet1.xml".
QString zielpfad(const QString& ziel) {
    if (ziel.startsWith('/')) return ziel.mid(1);
    return ziel.startsWith("xl/") ? ziel : "xl/" + ziel;
}

std::vector<Blattverweis> blattverweise(const Zip& zip, bool& datum1904) {
    // Maps each relationship Id to its Target. A missing rels part gives no targets, and so no
    // sheets.
    QHash<QString, QString> ziele;
    QXmlStreamReader rels(zip.teil("xl/_rels/workbook.xml.rels"));
    while (!rels.atEnd())
        if (rels.readNext() == QXmlStreamReader::StartElement && rels.name() == u"Relationship")
            ziele.insert(rels.attributes().value("Id").toString(),
                         rels.attributes().value("Target").toString());
    std::vector<Blattverweis> blaetter;
    QXmlStreamReader mappe(zip.teil("xl/workbook.xml"));
    while (!mappe.atEnd()) {
        if (mappe.readNext() != QXmlStreamReader::StartElement) continue;
        if (mappe.name() == u"workbookPr")
            datum1904 = mappe.attributes().value("date1904") == u"1" ||
                        mappe.attributes().value("date1904") == u"true";
        if (mappe.name() != u"sheet") continue;
        QString id;
        // The attribute is matched by its local name alone, so any prefix the file gives the
        // relationship namespace is accepted.
        for (const auto& a : mappe.attributes())
            if (a.name() == u"id") id = a.value().toString();
        // A sheet whose id has no relationship is skipped, and the remaining sheets keep the order
        // of workbook.xml.
        if (ziele.contains(id))
            blaetter.push_back({mappe.attributes().value("name").toString(), zielpfad(ziele[id])});
    }
    return blaetter;
}

std::vector<QString> gemeinsameTexte(const Zip& zip) {
    std::vector<QString> texte;
    QXmlStreamReader xml(zip.teil("xl/sharedStrings.xml"));
    QString aktuell;
    // Runs inside rPh are left out, so each string is the text of its other t runs joined
    // together.
    bool lautschrift = false;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (xml.name() == u"si") aktuell.clear();
            if (xml.name() == u"rPh") lautschrift = true;
            if (xml.name() == u"t" && !lautschrift) aktuell += xml.readElementText();
            break;
        case QXmlStreamReader::EndElement:
            if (xml.name() == u"rPh") lautschrift = false;
            // Each si adds exactly one entry, even an empty one, so positions stay in step with
            // the indexes that "s" cells hold.
            if (xml.name() == u"si") texte.push_back(aktuell);
            break;
        default:
            break;
        }
    }
    return texte;
}

// A number format shows a date when it has day, month or year codes outside
// quoted text and brackets (and is not the text format "@").
bool istDatumsformat(const QString& code) {
    bool inAnfuehrung = false;
    int klammer = 0;
    for (const QChar c : code) {
        // Example: "yyyy-mm-dd" is a date because of its y. "[Red]0.00" is not, because its
        // letters are inside brackets. "0\" days\"" is not, because the d is inside quotes.
        if (c == '"')
            inAnfuehrung = !inAnfuehrung;
        else if (!inAnfuehrung && c == '[')
            ++klammer;
        else if (!inAnfuehrung && c == ']')
            --klammer;
        else if (!inAnfuehrung && klammer == 0 && QString("dDmMyY").contains(c))
            return true;
    }
    return false;
}

// The style indexes whose number format is a date.
QSet<int> datumsstile(const Zip& zip) {
    QHash<int, QString> eigene;
    QSet<int> stile;
    QXmlStreamReader xml(zip.teil("xl/styles.xml"));
    bool inZellformaten = false;
    // Counts xf elements inside cellXfs only, so the index matches a cell's s attribute. xf
    // elements elsewhere are skipped.
    int index = 0;
    while (!xml.atEnd()) {
        const auto art = xml.readNext();
        // The end of cellXfs is checked before start elements are handled, so no xf after it is
        // counted.
        if (art == QXmlStreamReader::EndElement && xml.name() == u"cellXfs") inZellformaten = false;
        if (art != QXmlStreamReader::StartElement) continue;
        const auto a = xml.attributes();
        if (xml.name() == u"numFmt")
            eigene.insert(a.value("numFmtId").toInt(), a.value("formatCode").toString());
        if (xml.name() == u"cellXfs") inZellformaten = true;
        if (xml.name() == u"xf" && inZellformaten) {
            const int format = a.value("numFmtId").toInt();
            // These built-in format ids count as dates even when the file has no numFmt entry for
            // them.
            const bool eingebautesDatum =
                (format >= 14 && format <= 22) || (format >= 45 && format <= 47);
            if (eingebautesDatum || (eigene.contains(format) && istDatumsformat(eigene[format])))
                stile.insert(index);
            ++index;
        }
    }
    return stile;
}

QDate ausSeriennummer(double wert, bool datum1904) {
    // A serial outside 0 to 2958465 gives an invalid date, and the cell then stays a number. The
    // qint64 cast drops any fraction, so 1.75 adds one day to the epoch.
    if (wert < 0 || wert > 2958465) return {};
    return (datum1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30)).addDays(static_cast<qint64>(wert));
}

struct Lesekontext {
    const std::vector<QString>& texte;
    const QSet<int>& datumsstile;
    bool datum1904;
};

Zelle zelleAus(const QString& typ, int stil, const QString& wert, const QString& inline_,
               const Lesekontext& k) {
    // An index outside the shared-string table gives an empty cell, which the caller does not
    // store.
    if (typ == "s") {
        const int i = wert.toInt();
        return i >= 0 && i < static_cast<int>(k.texte.size())
                   ? Zelle::alsText(k.texte[static_cast<size_t>(i)])
                   : Zelle{};
    }
    if (typ == "inlineStr") return Zelle::alsText(inline_);
    if (typ == "str" || typ == "e") return Zelle::alsText(wert);
    if (typ == "d") {
        // Only the first 10 characters, the date part of the ISO text, are parsed. Text that is no
        // date is kept as text.
        const QDate d = QDate::fromString(wert.left(10), Qt::ISODate);
        return d.isValid() ? Zelle::alsDatum(d) : Zelle::alsText(wert);
    }
    // Any other type, or none, is read as a number. A value that does not parse, including an
    // empty one, becomes text.
    bool ok = false;
    const double zahl = wert.toDouble(&ok);
    if (!ok) return Zelle::alsText(wert);
    // A number becomes a date only when its style is a date style and its serial is in range.
    if (k.datumsstile.contains(stil)) {
        const QDate d = ausSeriennummer(zahl, k.datum1904);
        if (d.isValid()) return Zelle::alsDatum(d);
    }
    return Zelle::alsZahl(zahl);
}

void zelleLesen(QXmlStreamReader& xml, Arbeitsmappe::Blatt& blatt, const Lesekontext& k) {
    // Reads up to the cell's own end element, so the outer reader resumes after it. A cell whose
    // reference does not parse is consumed but not stored.
    const auto bezug = Zellbezug::aus(xml.attributes().value("r").toString());
    const QString typ = xml.attributes().value("t").toString();
    // A missing style attribute gives style 0.
    const int stil = xml.attributes().value("s").toInt();
    QString wert;
    QString inlineText;
    while (!xml.atEnd() && !(xml.isEndElement() && xml.name() == u"c")) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == u"v")
            wert = xml.readElementText();
        else if (xml.name() == u"t")
            inlineText += xml.readElementText();
    }
    if (!bezug) return;
    Zelle z = zelleAus(typ, stil, wert, inlineText, k);
    // Empty cells are not stored, and a later cell with the same reference replaces an earlier
    // one.
    if (z.art != Zelle::Art::Leer) blatt.zellen[*bezug] = z;
}

} // namespace

namespace {

std::optional<std::vector<Arbeitsmappe::Blatt>> blaetterLesen(const Zip& zip, const QString& name,
                                                              QString* fehler) {
    bool datum1904 = false;
    // An archive that did not open, a missing workbook.xml and a list with no resolvable sheet all
    // report just the name.
    const auto verweise = zip.offen() ? blattverweise(zip, datum1904) : std::vector<Blattverweis>{};
    if (verweise.empty()) {
        if (fehler) *fehler = name;
        return std::nullopt;
    }
    const auto texte = gemeinsameTexte(zip);
    const auto stile = datumsstile(zip);
    const Lesekontext kontext{texte, stile, datum1904};
    std::vector<Arbeitsmappe::Blatt> blaetter;
    // The count covers all sheets together and includes cells that are not stored, so the cap
    // bounds the whole workbook.
    size_t zellen = 0;
    for (const Blattverweis& v : verweise) {
        Arbeitsmappe::Blatt blatt{v.name, {}, {}};
        QXmlStreamReader xml(zip.teil(v.ziel));
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"c") continue;
            zelleLesen(xml, blatt, kontext);
            if (++zellen > kMeisteZellen) {
                if (fehler) *fehler = name + ": more than 1 000 000 cells";
                return std::nullopt;
            }
        }
        // An XML error is reported only for a sheet that yielded no cells, and a premature end, as
        // of an empty part, never is. Even then the sheets are still returned.
        if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError &&
            blatt.zellen.empty() && fehler)
            *fehler = name + ": " + xml.errorString();
        blaetter.push_back(std::move(blatt));
    }
    // The flag is checked once, after all parts were asked for, so any oversized part refuses the
    // whole workbook.
    if (zip.zuGross()) {
        if (fehler) *fehler = name + ": a part of the workbook unpacks to more than 64 MB";
        return std::nullopt;
    }
    return blaetter;
}

} // namespace

std::optional<std::vector<Arbeitsmappe::Blatt>> xlsxLesen(const QString& pfad, QString* fehler) {
    return blaetterLesen(Zip(pfad), pfad, fehler);
}

std::optional<std::vector<Arbeitsmappe::Blatt>> xlsxAusDaten(const QByteArray& daten,
                                                             QString* fehler) {
    // Bytes have no path, so error texts begin with "xlsx". The temporary Zip lives until the call
    // returns, and daten outlives it.
    return blaetterLesen(Zip(daten), "xlsx", fehler);
}

} // namespace ArbeitsmappeDateien
