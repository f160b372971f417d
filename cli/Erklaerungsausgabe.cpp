/*
 * Prints the explanation in a margin report to standard output as fixed-width text. For each class
 * it shows the scenario, the contributions and their sum, the steps and the additional margin; for
 * each group it shows the total and each class's share. Every array is printed in its order in the
 * report.
 */
#include "Erklaerungsausgabe.h"

#include <iomanip>
#include <iostream>

using json = Berichtsjson;

void erklaerungAusgeben(const json& b) {
    // These stream settings stay on std::cout after the function returns.
    std::cout << std::fixed << std::setprecision(2);
    for (const auto& k : b["Erklaerung"]) {
        std::cout << "\n"
                  << k["MK_neu"].get<std::string>() << ": scenario "
                  << k["Seite"].get<std::string>() << " " << k["Vola"].get<std::string>() << " at "
                  << k["Kurs"].get<double>() << " (move " << k["Kursbewegung"].get<double>()
                  << ")\n";
        // Labels are left-aligned in 36 columns and amounts right-aligned in 16, with 2 decimals.
        for (const auto& c : k["Beitraege"])
            std::cout << "  " << std::left << std::setw(36) << c["Bezeichnung"].get<std::string>()
                      << std::right << std::setw(16) << c["Beitrag"].get<double>() << "\n";
        std::cout << "  " << std::left << std::setw(36) << "Scenario sum" << std::right
                  << std::setw(16) << k["Szenariosumme"].get<double>() << "\n";
        // The steps from the scenario sum to the additional margin are printed in the same layout.
        for (const auto& s : k["Schritte"])
            std::cout << "  " << std::left << std::setw(36) << s["Name"].get<std::string>()
                      << std::right << std::setw(16) << s["Betrag"].get<double>() << "\n";
        std::cout << "  " << std::left << std::setw(36) << "Additional margin" << std::right
                  << std::setw(16) << k["AdditionalMargin"].get<double>() << "\n";
    }
    for (const auto& g : b["Gruppen"]) {
        std::cout << "\nGroup " << g["MarginGruppe"].get<std::string>() << ": "
                  << g["Summe"].get<double>() << "\n";
        // Anteil is read as a fraction, so 0.125 prints as 12.50 %.
        for (const auto& a : g["Anteile"])
            std::cout << "  " << std::left << std::setw(22) << a["MK_neu"].get<std::string>()
                      << std::right << std::setw(16) << a["Betrag"].get<double>() << std::setw(10)
                      << 100 * a["Anteil"].get<double>() << " %\n";
    }
}
