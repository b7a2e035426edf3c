// A volume made from answers that were not typed (a form's fields, a
// spreadsheet's rows), checked so that the console dialogue would collect
// exactly it from them. Every front end that writes such a volume goes
// through this one check, so none can write other bytes than the console.
#pragma once

#include <string>
#include <vector>

#include "volume/volume.h"

struct CheckedVolume {
    bool collected = false;
    Volume volume;        // when collected: the volume the dialogue collects
    std::string problem;  // otherwise why the dialogue would not collect it
};

// The answers in the order the dialogue asks for them, the end pair last.
CheckedVolume checked_volume(const std::vector<std::string>& answers);
