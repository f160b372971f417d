/*
 * Chooses an option model by its code and evaluates a price or an implied volatility with it,
 * going through the shared model memory only for models that memory accepts. ModellFuer hands out
 * one fixed instance per code, so a model's address can serve in memory keys. auswerten narrows
 * the model's result to double and throws on a non-finite value before anything is stored.
 */
#include "pricing/Modellauswahl.h"

#include "pricing/Modellgedaechtnis.h"
#include "pricing/Rechenfehler.h"
#include "pricing/TBlack76.h"
#include "pricing/TBlackScholes.h"
#include "pricing/TCoxRubinsteinAktien.h"
#include "pricing/TCoxRubinsteinFutures.h"

#include <cmath>

// The four models are function-local statics, built once and shared by every caller. Codes compare
// exactly, so "bs" or " BS" give nullptr.
const TOptionsRechenModell* ModellFuer(std::string_view OPM) {
    static const TBlackScholes blackScholes;
    static const TBlack76 black76;
    static const TCoxRubinsteinAktien crrAktien;
    static const TCoxRubinsteinFutures crrFutures;
    if (OPM == "BS") return &blackScholes;
    if (OPM == "TB76") return &black76;
    if (OPM == "CRA") return &crrAktien;
    if (OPM == "CRF") return &crrFutures;
    return nullptr;
}

namespace {

Modellergebnis auswerten(const TOptionsRechenModell& modell, Modelloperation operation,
                         Optionsart art, const Optionsdaten& e) {
    Modellergebnis ergebnis;
    const long double wert = operation == Modelloperation::Preis
                                 ? modell.Preis(art, ergebnis.Fehler, e)
                                 : modell.ImplVola(art, ergebnis.Fehler, e);
    // A long double beyond the double range becomes infinity here and throws, so no such value is
    // returned or remembered.
    ergebnis.Wert = static_cast<double>(wert);
    if (!std::isfinite(ergebnis.Wert)) throw Rechenfehler("Gleitkommafehler im Optionsmodell");
    return ergebnis;
}

} // namespace

std::optional<Modellergebnis> Modellrechnung(std::string_view OPM, Modelloperation operation,
                                             Optionsart art, const Optionsdaten& e) {
    const TOptionsRechenModell* modell = ModellFuer(OPM);
    if (!modell) return std::nullopt;
    // Models the memory does not accept are evaluated on every call, without a key or a lock.
    if (!Modellgedaechtnis::lohnend(modell)) return auswerten(*modell, operation, art, e);
    const auto schluessel = Modellgedaechtnis::schluessel(modell, operation, art, e);
    if (const auto gemerkt = Modellgedaechtnis::nachschlagen(schluessel)) return gemerkt;
    const Modellergebnis ergebnis = auswerten(*modell, operation, art, e);
    // Only reached after auswerten returned, so a throwing evaluation leaves nothing behind.
    Modellgedaechtnis::merken(schluessel, ergebnis);
    return ergebnis;
}
