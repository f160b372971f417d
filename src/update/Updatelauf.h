#pragma once

#include "update/Updateart.h"

#include <optional>

struct Updateumgebung;

// One update as the update window starts it once its confirmation was given: the loading text;
// for a download the connection check first; the windows that hold reference data open are
// closed; then the kind, with its success message, or (no kind) the full update. True when
// everything asked for was imported.
bool Update_Ausfuehren(Updateumgebung& u, std::optional<Updateart> art);
