#include "margin/BerechnungVorbereiten.h"

#include "calendar/DatumQt.h"
#include "margin/Vergleiche.h"
#include "store/Referenzdaten.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <string_view>

namespace Margin {
namespace {

int zahlVergleich(const Berechnungszeile& a, const Berechnungszeile& b, Zahlfeld f, double x,
                  double y) {
    if (a.istLeer(f) || b.istLeer(f)) return int(!a.istLeer(f)) - int(!b.istLeer(f));
    return (x > y) - (x < y);
}

// ORDER BY MarginGruppe, MarginKlasse, Produkte, LaufZeit_Tage, Basispreis, BruttoNetto, LS;
// the product code column ignores case. A column is compared only while those before are equal.
bool vorher(const Berechnungszeile& a, const Berechnungszeile& b) {
    int r = textOrdnung(a.MarginGruppe, b.MarginGruppe);
    if (r == 0) r = textOrdnung(a.MarginKlasse, b.MarginKlasse);
    if (r == 0) r = textOrdnung(a.Produkte, b.Produkte, Qt::CaseInsensitive);
    if (r == 0) r = zahlVergleich(a, b, Zahlfeld::Laufzeit_Tage, a.Laufzeit_Tage, b.Laufzeit_Tage);
    if (r == 0) r = zahlVergleich(a, b, Zahlfeld::Basispreis, a.Basispreis, b.Basispreis);
    if (r == 0) r = textOrdnung(a.BruttoNetto, b.BruttoNetto);
    if (r == 0) r = textOrdnung(a.LS, b.LS);
    return r < 0;
}

// An ISO date text without making a byte string of it first, as one per row would.
Datum ausIso(const QString& text) {
    std::array<char, 16> zeichen{};
    if (!nurAscii(text) || text.size() > qsizetype(zeichen.size()))
        return Datum::ausIso(text.toStdString());
    std::transform(text.begin(), text.end(), zeichen.begin(),
                   [](QChar c) { return char(c.unicode()); });
    return Datum::ausIso(std::string_view(zeichen.data(), size_t(text.size())));
}

void vervollstaendigen(Berechnungszeile& z, const Berechnungsdaten& daten) {
    z.produkt = daten.referenz.produkt(z.Produkte);
    z.Prod_Neu = z.produkt ? z.produkt->Produkt : QString();
    z.Akt_Preis_Neu = z.produkt ? z.produkt->AktPreis : 0;
    z.setzeLeer(Zahlfeld::Akt_Preis_Neu, !z.produkt);
    z.option = gleich(z.O_F, "O");
    z.future = gleich(z.O_F, "F");
    z.lang = gleich(z.LS, "L");
    z.kurz = gleich(z.LS, "S");
    z.call = gleich(z.ProduktArt, "C");
    z.put = gleich(z.ProduktArt, "P");
    z.letzterHandelstag = ausIso(z.letzterHT);
    if (const auto d = Datumstext::lesen(z.SettlementDays, daten.Datumsstil))
        z.Settlementdatum = ausQDate(*d);
    if (z.option || z.future) {
        z.OffenePositionen = z.Anzahl;
        z.setzeLeer(Zahlfeld::OffenePositionen, z.istLeer(Zahlfeld::Anzahl));
    }
}

} // namespace

// The order is found on indices and each row copied once: a row is some hundred bytes. A stable
// sort of all rows equals the earlier rows' order merged with the later rows' (the earlier first
// among equals).
std::vector<Berechnungszeile> BerechnungVorbereiten(const Berechnungsdaten& daten,
                                                    const std::vector<Berechnungszeile>* frueher) {
    const std::vector<Berechnungszeile>& eingabe = daten.Eingabe;
    const auto ordnung = [&](size_t a, size_t b) { return vorher(eingabe[a], eingabe[b]); };
    const size_t fruehere = frueher && frueher->size() <= eingabe.size() ? frueher->size() : 0;
    std::vector<size_t> reihenfolge(eingabe.size());
    std::iota(reihenfolge.begin() + std::ptrdiff_t(fruehere), reihenfolge.end(), fruehere);
    for (size_t i = 0; i < fruehere; ++i) reihenfolge[i] = size_t((*frueher)[i].Zeile - 1);
    const auto mitte = reihenfolge.begin() + std::ptrdiff_t(fruehere);
    std::stable_sort(mitte, reihenfolge.end(), ordnung);
    std::inplace_merge(reihenfolge.begin(), mitte, reihenfolge.end(), ordnung);
    std::vector<Berechnungszeile> zeilen;
    zeilen.reserve(eingabe.size());
    for (size_t i : reihenfolge) vervollstaendigen(zeilen.emplace_back(eingabe[i]), daten);
    return zeilen;
}

} // namespace Margin
