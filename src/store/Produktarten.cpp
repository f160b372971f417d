#include "store/Produktarten.h"

#include "store/Referenzdaten.h"

namespace Produktarten {

bool IstDerivatTyp(const QString& art) {
    return art.size() == 1 && QString("AIZXVCNDRPW").contains(art.toUpper());
}

bool istKassaTyp(const QString& art) {
    return art.toUpper() == "B" || art.toUpper() == "E";
}

bool istSpotMonthTyp(const QString& art) {
    return art.size() == 1 && QString("ZRNV").contains(art.toUpper());
}

bool preisNachLaufzeit(const Produktsatz& p) {
    return istSpotMonthTyp(p.Art) || p.Produkt.compare("HMAV", Qt::CaseInsensitive) == 0 ||
           p.MATURITY_SWITCH.compare("Y", Qt::CaseInsensitive) == 0;
}

} // namespace Produktarten
