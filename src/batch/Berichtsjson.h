#pragma once

#include <nlohmann/json.hpp>

// The JSON of the reports keeps its keys in the order they are written, so that what a caller
// wants first comes first.
using Berichtsjson = nlohmann::ordered_json;
