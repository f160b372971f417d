#pragma once

#include "pricing/Modellauswahl.h"

#include <cstddef>
#include <optional>

// Tree evaluations remembered by their exact inputs while a run or an import lasts: the
// check's implied volatilities reuse those of the import and the date update, and the scenario
// valuations of positions in the same series reuse each other. A key is the model, the
// operation, call or put and the bit patterns of every input, so a value comes back only for
// inputs equal to the last bit. A failed evaluation (it throws) is not remembered: asked again,
// it fails again with its message.
//
// While at least one object lives, Modellrechnung remembers; the last one to end forgets
// everything. The memory is shared by every thread. A process that keeps an object for its
// whole life (the margin service) remembers across its runs; the memory is then emptied
// whenever it holds kHoechstens values, so that it never outgrows a bound.
class Modellgedaechtnis {
public:
    Modellgedaechtnis();
    ~Modellgedaechtnis();
    Modellgedaechtnis(const Modellgedaechtnis&) = delete;
    Modellgedaechtnis& operator=(const Modellgedaechtnis&) = delete;

    static constexpr size_t kHoechstens = 500000; // about 70 MB

    struct Schluessel;
    struct Streuung;
    // Is the model worth remembering? The trees are; a closed form costs less than a look into
    // the memory, which every thread shares.
    static bool lohnend(const TOptionsRechenModell* modell);
    // What is remembered for the inputs; nothing when nothing is or no memory is open.
    static std::optional<Modellergebnis> nachschlagen(const Schluessel& s);
    static void merken(const Schluessel& s, const Modellergebnis& ergebnis);
    static Schluessel schluessel(const TOptionsRechenModell* modell, Modelloperation operation,
                                 Optionsart art, const Optionsdaten& e);
};

struct Modellgedaechtnis::Schluessel {
    const TOptionsRechenModell* modell = nullptr;
    unsigned char art = 0;              // operation and call or put
    unsigned char eingaben[7][10] = {}; // the 80 significant bits of each long double input
    bool operator==(const Schluessel&) const = default;
};

struct Modellgedaechtnis::Streuung {
    size_t operator()(const Schluessel& s) const;
};
