#pragma once

#include <nlohmann/json.hpp>

// The JSON of the reports keeps its keys in the order they are written, so that what a caller
// wants first comes first.
using Berichtsjson = nlohmann::ordered_json;

// JSON as the service writes it: compact, an invalid UTF-8 sequence replaced.
inline std::string Berichtstext(const Berichtsjson& j) {
    return j.dump(-1, ' ', false, Berichtsjson::error_handler_t::replace);
}
