/*
 * Keeps tree results in one process-wide hash map guarded by a mutex, together with an atomic
 * count of live Modellgedaechtnis objects. Each constructor counts up, and the destructor counts
 * down under the lock, emptying the map when the count reaches 0. nachschlagen and merken do
 * nothing while the count is 0. A key holds the model's address, a code for operation and option
 * kind, and the significant bytes of the seven inputs.
 */
#include "pricing/Modellgedaechtnis.h"

#include "pricing/TBinomialModell.h"

#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace {

std::atomic<int> nutzer_{0};
std::mutex sperre_;
std::unordered_map<Modellgedaechtnis::Schluessel, Modellergebnis, Modellgedaechtnis::Streuung>
    werte_;

} // namespace

size_t Modellgedaechtnis::Streuung::operator()(const Schluessel& s) const {
    // Hashes the 70 input bytes, then mixes in the model's address and the art code by XOR.
    const std::string_view bytes(reinterpret_cast<const char*>(s.eingaben), sizeof s.eingaben);
    return std::hash<std::string_view>{}(bytes) ^ std::hash<const void*>{}(s.modell) ^ s.art;
}

bool Modellgedaechtnis::lohnend(const TOptionsRechenModell* modell) {
    // Only models derived from TBinomialModell are accepted.
    return dynamic_cast<const TBinomialModell*>(modell) != nullptr;
}

Modellgedaechtnis::Modellgedaechtnis() {
    ++nutzer_;
}

Modellgedaechtnis::~Modellgedaechtnis() {
    const std::lock_guard<std::mutex> halten(sperre_);
    if (--nutzer_ == 0) werte_.clear();
}

Modellgedaechtnis::Schluessel Modellgedaechtnis::schluessel(const TOptionsRechenModell* modell,
                                                            Modelloperation operation,
                                                            Optionsart art, const Optionsdaten& e) {
    Schluessel s;
    s.modell = modell;
    // Preis Call gives 0, Preis Put 1, ImplVola Call 2 and ImplVola Put 3.
    s.art = static_cast<unsigned char>((operation == Modelloperation::Preis ? 0 : 2) +
                                       (art == Optionsart::Call ? 0 : 1));
    const long double* werte[] = {&e.DivTage, &e.Dividende, &e.Tage, &e.Zins,
                                  &e.Vola,    &e.Basis,     &e.Kurs};
    // x87 extended precision: 10 significant bytes, the rest is padding of undefined content.
    static_assert(sizeof(long double) >= 10);
    // Only these bytes go into the zero-initialised array, so equal inputs give equal keys and
    // hashes.
    for (int i = 0; i < 7; ++i) std::memcpy(s.eingaben[i], werte[i], 10);
    return s;
}

std::optional<Modellergebnis> Modellgedaechtnis::nachschlagen(const Schluessel& s) {
    if (nutzer_.load() == 0) return std::nullopt;
    const std::lock_guard<std::mutex> halten(sperre_);
    const auto it = werte_.find(s);
    if (it == werte_.end()) return std::nullopt;
    return it->second;
}

void Modellgedaechtnis::merken(const Schluessel& s, const Modellergebnis& ergebnis) {
    if (nutzer_.load() == 0) return;
    const std::lock_guard<std::mutex> halten(sperre_);
    // Checked again under the lock: the last object may have ended after the first check, and
    // nothing may be stored after its clear.
    if (nutzer_.load() == 0) return;
    // The whole map is dropped at once, so after 500000 entries the next one starts an empty map.
    if (werte_.size() >= kHoechstens) werte_.clear();
    werte_.emplace(s, ergebnis);
}
