#pragma once

#include "batch/Portfoliolauf.h"
#include "shell/Arbeitsmappe.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

// The bodies of the service's requests read into the positions sheet that the import reads, so
// that a request is calculated exactly as the same sheet given to margin is.

// A request the service cannot take (malformed JSON, an unknown key or column, a value of the
// wrong kind, no positions sheet); the text says why.
class Anfragefehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A body beyond the limits the sheets have (a million cells): refused before it fills the
// memory.
class Anfragegrenze : public Anfragefehler {
public:
    using Anfragefehler::Anfragefehler;
};

// The names of a position's values: the fields of the input table that the sheet's columns
// A to M fill, in column order.
const std::vector<std::string>& Positionsspalten();

// A JSON body; throws Anfragefehler when it is not JSON or not an object, Anfragegrenze when
// it holds more than a million values or nests deeper than 16 levels.
nlohmann::json Json_Lesen(const std::string& koerper);

// A portfolio {"name": text, "date": "YYYY-MM-DD", "positions": [position, ...]}, each position
// an object of Positionsspalten (numbers as numbers, dates as "YYYY-MM-DD", null for an empty
// cell; Prod_Neu is required). Throws Anfragefehler.
Arbeitsmappe Portfolioblatt(const nlohmann::json& portfolio);

// Positions alone, as rows of a sheet (a what-if's added positions). Throws Anfragefehler.
Arbeitsmappe Positionsblatt(const nlohmann::json& positionen);

// A what-if {"positions": [position, ...], "price": {"CODE": number, ...}, "date": "YYYY-MM-DD"},
// at least one of them. Throws Anfragefehler.
WasWaere WasWaere_Lesen(const nlohmann::json& anfrage);

// A whole positions sheet sent as the body, .xlsx or (csv) a CSV grid. Throws Anfragefehler
// when it cannot be read or has no "Name"/"Datum" header.
Arbeitsmappe Blatt_Aus_Daten(const std::string& daten, bool csv);

// A date "YYYY-MM-DD"; throws Anfragefehler naming `wo`.
QDate Anfragedatum(const nlohmann::json& wert, const std::string& wo);
