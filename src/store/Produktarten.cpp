#include "store/Produktarten.h"

#include "store/Referenzdaten.h"

namespace Produktarten {

namespace {

// Is art one letter of the set, in either case? Asked for every row at every scenario point, so
// without making strings.
bool einerVon(const QString& art, QStringView buchstaben) {
    return art.size() == 1 && buchstaben.contains(art.front().toUpper());
}

} // namespace

bool IstDerivatTyp(const QString& art) {
    return einerVon(art, u"AIZXVCNDRPW");
}

bool istKassaTyp(const QString& art) {
    return einerVon(art, u"BE");
}

bool istSpotMonthTyp(const QString& art) {
    return einerVon(art, u"ZRNV");
}

bool preisNachLaufzeit(const Produktsatz& p) {
    return istSpotMonthTyp(p.Art) ||
           p.Produkt.compare(QLatin1StringView("HMAV"), Qt::CaseInsensitive) == 0 ||
           p.MATURITY_SWITCH.compare(QLatin1StringView("Y"), Qt::CaseInsensitive) == 0;
}

} // namespace Produktarten
