// The whole authoring conversation, from the title to the closing message.
#pragma once

#include <string>

#include "dialogue/console.h"

// Runs one session on the console and writes the volume file into directory.
// Returns the exit status: 0 for a written volume, 1 otherwise.
int run_dialogue(Console& console, const std::string& directory);
