/*
 * Keeps the five demo update files in memory as lists of lines, read once by the constructor, and
 * moves them forward one simulated business day per call of naechsterTag. Each day bumps the day
 * counter, edits fixed-width columns in place through zahl and setzen, and takes every random draw
 * from the one mt19937. It then writes every list out again. The draws come in a fixed order:
 * parameters, volatility, factors, listing. A given seed therefore repeats the same sequence of
 * days only while that order and the per-day counts stay as they are. The ms list is read and
 * written but never changed.
 */
#include "Tagesdateien.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <stdexcept>

namespace {

// Reads the whole file as UTF-8 and splits it at '\n'. A file that cannot be opened throws
// std::runtime_error, so a missing demo file aborts construction.
QStringList zeilen(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + pfad.toStdString());
    QStringList z = QString::fromUtf8(f.readAll()).split('\n');
    while (!z.isEmpty() && z.last().isEmpty()) z.removeLast();
    return z;
}

// Opened WriteOnly, so an existing file is replaced. It is written with one trailing newline, the
// same form zeilen reads back.
void schreiben(const QString& pfad, const QStringList& z) {
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + pfad.toStdString());
    f.write((z.join('\n') + '\n').toUtf8());
}

// Columns von..bis (from 1) of a fixed-width line as a number, and replaced by one.
double zahl(const QString& z, int von, int bis) {
    // Columns are 1-based and inclusive, so 52..59 is mid(51, 8). Text that is not a number reads
    // as 0.
    return z.mid(von - 1, bis - von + 1).trimmed().toDouble();
}
void setzen(QString& z, int von, int bis, double wert, int stellen) {
    const int breite = bis - von + 1;
    z.replace(von - 1, breite,
              QString::number(wert, 'f', stellen).rightJustified(breite, ' ', true));
}

} // namespace

// Every demo file must exist, or zeilen throws here.
Tagesdateien::Tagesdateien(const QString& demo, unsigned seed)
    : produkte_(zeilen(demo + "/update_produkte12.txt"))
    , mp_(zeilen(demo + "/mp_demo.txt"))
    , ms_(zeilen(demo + "/ms_demo.txt"))
    , ve_(zeilen(demo + "/ve_demo.txt"))
    , pa_(zeilen(demo + "/pa_demo.txt"))
    , zufall_(seed) {}

// Class keys come from columns 10 to 14, kept in first-seen order with no duplicates.
void Tagesdateien::parameterBewegen() {
    QStringList klassen;
    for (const QString& z : mp_)
        if (!klassen.contains(z.mid(9, 5))) klassen << z.mid(9, 5);
    std::uniform_real_distribution<double> schritt(-0.03, 0.03);
    for (int i = 0; i < klassenJeTag; ++i) {
        // Each pick is independent, so one class can move twice on the same day.
        const QString klasse = klassen[int(zufall_() % unsigned(klassen.size()))];
        const double faktor = 1 + schritt(zufall_);
        for (QString& z : mp_)
            if (z.mid(9, 5) == klasse) setzen(z, 52, 59, zahl(z, 52, 59) * faktor, 4);
    }
}

void Tagesdateien::volaBewegen() {
    std::uniform_real_distribution<double> schritt(-0.5, 0.5);
    for (int i = 0; i < volaZeilenJeTag; ++i) {
        // Rows are drawn independently and may repeat within a day.
        QString& z = ve_[int(zufall_() % unsigned(ve_.size()))];
        // Columns 32 to 38, with 3 decimals and a floor of 0.5. For example, 0.700 minus 0.4 gives
        // 0.500.
        setzen(z, 32, 38, std::max(0.5, zahl(z, 32, 38) + schritt(zufall_)), 3);
    }
}

void Tagesdateien::faktorenBewegen() {
    std::uniform_real_distribution<double> schritt(-0.02, 0.02);
    for (int i = 0; i < faktorenJeTag; ++i) {
        QString& z = pa_[int(zufall_() % unsigned(pa_.size()))];
        // Columns 11 to 14, with 2 decimals, kept within 0.5 to 1.5.
        setzen(z, 11, 14, std::clamp(zahl(z, 11, 14) + schritt(zufall_), 0.5, 1.5), 2);
    }
}

// A derivative named in the margin parameter file is delisted: gone from both files; half the
// interval later the oldest one delisted comes back.
void Tagesdateien::listungAendern() {
    // tag_ is already incremented, so with an interval of 25 a delisting happens on days 25, 50
    // and so on. Relisting happens on days with remainder 12, such as day 37.
    if (tag_ % listungsabstand == 0) {
        QStringList codes;
        // Codes come from columns 44 to 47, one per row with repeats. A code with more rows is
        // therefore more likely to be drawn.
        for (const QString& z : mp_) codes << z.mid(43, 4).trimmed();
        const QString code = codes[int(zufall_() % unsigned(codes.size()))];
        Gestrichen g;
        // The loop stops at index 1, so the first product line is never removed.
        for (qsizetype i = produkte_.size() - 1; i >= 1; --i)
            if (produkte_[i].section(';', 0, 0) == code) g.produktzeile = produkte_.takeAt(i);
        for (qsizetype i = mp_.size() - 1; i >= 0; --i)
            if (mp_[i].mid(43, 4).trimmed() == code) g.mpZeilen.prepend(mp_.takeAt(i));
        // A delisting is kept for relisting only when a product line matched.
        if (!g.produktzeile.isEmpty()) gestrichen_.push_back(g);
    } else if (tag_ % listungsabstand == listungsabstand / 2 && !gestrichen_.empty()) {
        // The oldest delisting comes back first. Its lines are appended at the end of each list,
        // not at their old positions.
        const Gestrichen g = gestrichen_.front();
        gestrichen_.erase(gestrichen_.begin());
        produkte_ << g.produktzeile;
        mp_ << g.mpZeilen;
    }
}

// The day is moved first and the files are written after. Every call therefore writes the next
// day, never the starting demo state.
void Tagesdateien::naechsterTag(const QString& ziel, const QString& dateitag) {
    ++tag_;
    parameterBewegen();
    volaBewegen();
    faktorenBewegen();
    listungAendern();
    // The result of mkpath is ignored. A folder that cannot be made shows up as the write
    // exception below.
    QDir().mkpath(ziel);
    const QDir d(ziel);
    // The product file has no date in its name, so each day written to the same folder overwrites
    // the previous one.
    schreiben(d.filePath("update_produkte12.txt"), produkte_);
    schreiben(d.filePath("mp" + dateitag + ".txt"), mp_);
    schreiben(d.filePath("ms" + dateitag + ".txt"), ms_);
    schreiben(d.filePath("ve" + dateitag + ".txt"), ve_);
    schreiben(d.filePath("pa" + dateitag + ".txt"), pa_);
}
