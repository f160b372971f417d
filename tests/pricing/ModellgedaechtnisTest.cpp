// Remembered model evaluations: with the memory open every evaluation gives exactly what it
// gives without, however near the inputs remembered before lie.

#include "pricing/Modellgedaechtnis.h"
#include "pricing/Modellauswahl.h"

#include <gtest/gtest.h>

namespace {

struct Fall {
    const char* opm;
    Modelloperation operation;
    Optionsart art;
    Optionsdaten e;
};

// A call on a dividend-paying share and its neighbours: each differs from it in one input only
// (the first in the dividend date alone).
std::vector<Fall> faelle() {
    const Optionsdaten basis{.DivTage = 170,
                             .Dividende = 1.2,
                             .Tage = 212,
                             .Zins = 2.5,
                             .Vola = 30,
                             .Basis = 42,
                             .Kurs = 42.3};
    std::vector<Fall> f;
    const auto mit = [&](auto aendern) {
        Optionsdaten e = basis;
        aendern(e);
        f.push_back({"CRA", Modelloperation::Preis, Optionsart::Call, e});
    };
    mit([](Optionsdaten&) {});
    mit([](Optionsdaten& e) { e.DivTage = 171; });
    mit([](Optionsdaten& e) { e.Dividende = 1.25; });
    mit([](Optionsdaten& e) { e.Tage = 213; });
    mit([](Optionsdaten& e) { e.Zins = 2.6; });
    mit([](Optionsdaten& e) { e.Vola = 30.0001; });
    mit([](Optionsdaten& e) { e.Basis = 42.5; });
    mit([](Optionsdaten& e) { e.Kurs = 42.4; });
    f.push_back({"CRA", Modelloperation::Preis, Optionsart::Put, basis});
    f.push_back({"BS", Modelloperation::Preis, Optionsart::Call, basis});
    Optionsdaten preis = basis;
    preis.Vola = 3.4; // the option's price
    f.push_back({"CRA", Modelloperation::ImplVola, Optionsart::Call, preis});
    return f;
}

std::optional<Modellergebnis> rechnen(const Fall& f) {
    return Modellrechnung(f.opm, f.operation, f.art, f.e);
}

TEST(Modellgedaechtnis, NeighbouringInputsGetTheirOwnValuesToTheLastBit) {
    std::vector<Modellergebnis> ohne;
    for (const Fall& f : faelle()) ohne.push_back(*rechnen(f));
    {
        const Modellgedaechtnis gedaechtnis;
        for (int runde = 0; runde < 2; ++runde) // the second round reads what the first kept
            for (size_t i = 0; i < faelle().size(); ++i) {
                const auto mit = rechnen(faelle()[i]);
                ASSERT_TRUE(mit);
                EXPECT_EQ(mit->Wert, ohne[i].Wert) << "case " << i << ", round " << runde;
                EXPECT_EQ(mit->Fehler, ohne[i].Fehler) << "case " << i << ", round " << runde;
            }
    }
    // Distinct inputs gave distinct values, so a value handed to a neighbour would show.
    for (size_t i = 1; i < ohne.size(); ++i) EXPECT_NE(ohne[i].Wert, ohne[0].Wert) << i;
}

} // namespace
