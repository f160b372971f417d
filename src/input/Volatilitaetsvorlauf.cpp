#include "calendar/LaufzeitenInstanzen.h"
#include "input/Eingabelogik.h"
#include "store/Produktarten.h"

#include <vector>

// The passes over the rows (the date update, the check) bring each option row's maturity to
// the calculation date and then ask for its implied volatility, one row after the other. The
// requests are formed here on copies of the rows, as those passes will form them, and computed
// on all threads; what differs in a pass (a row it removes or leaves alone) costs nothing but
// the request computed in vain, since the memory answers only to equal inputs.
void Eingabelogik::Volatilitaeten_Vorausberechnen() {
    // The maturity lists are left as the pass will find them.
    const Laufzeiten eingabe = LaufzeitenEingabe, aktuell = LaufzeitenAktuell;
    const QStringList auswahl = laufzeitAuswahl_;
    std::vector<Volaanfrage> anfragen;
    for (int i = 0; i < tabelle_.anzahl(); ++i) {
        Position z = tabelle_.zeile(i);
        const Produktsatz* p = produktVon(z);
        if (!p || !produktGelistet(*p) || !Produktarten::IstDerivatTyp(p->Art) || p->O_F != "O")
            continue;
        const auto f = faelligkeitVon(z);
        if (!f || f->tage <= 0) continue;
        z.Laufzeit_Tage = static_cast<double>(f->tage);
        z.LaufzeitIndex = f->index;
        if (const auto anfrage = volaanfrage(z, i, *p)) anfragen.push_back(*anfrage);
    }
    LaufzeitenEingabe = eingabe;
    LaufzeitenAktuell = aktuell;
    laufzeitAuswahl_ = auswahl;
    ImpliziteVolasVorausberechnen(anfragen, threads_);
}
