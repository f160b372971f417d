/*
 * Maps each update kind to its keyword in both directions and builds the file name of each kind.
 * Dated kinds are named by a prefix plus the YYYYMMDD text; the product file's name depends only
 * on the database kind.
 */
#include "update/Updateart.h"

#include "calendar/Datum.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<Updateart, const char*>, 5> kWoerter = {{
    {Updateart::Database, "Database"},
    {Updateart::Derivate, "Derivate"},
    {Updateart::Aktien, "Aktien"},
    {Updateart::VolaShifts, "VolaShifts"},
    {Updateart::FPPARA, "FPPARA"},
}};

} // namespace

// Compares without regard to case: "aktien" gives Updateart::Aktien, and an unknown word gives
// nothing.
std::optional<Updateart> Updateart_Aus(QStringView wort) {
    for (const auto& [art, name] : kWoerter)
        if (wort.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return art;
    return std::nullopt;
}

QString Updateart_Wort(Updateart art) {
    for (const auto& [a, name] : kWoerter)
        if (a == art) return name;
    return {};
}

QString Updatedatumstext(Datum tag) {
    // The ISO text without its hyphens: 2026-11-18 becomes "20261118".
    return QString::fromStdString(tag.iso()).remove('-');
}

QString Updatedateiname(Updateart art, const QString& datumstext,
                        std::optional<Datenbankart> datenbank) {
    switch (art) {
    case Updateart::Database:
        // value() throws std::bad_optional_access when the database kind is unknown.
        return datenbank.value() == Datenbankart::AlleProdukte ? "update_produkte12.txt"
                                                               : "update_produkte_der12.txt";
    case Updateart::Derivate:
        // For example, Derivate with "20261118" gives "mp20261118.txt".
        return "mp" + datumstext + ".txt";
    case Updateart::Aktien:
        return "ms" + datumstext + ".txt";
    case Updateart::VolaShifts:
        return "ve" + datumstext + ".txt";
    case Updateart::FPPARA:
        return "pa" + datumstext + ".txt";
    }
    return {};
}
