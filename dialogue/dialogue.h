// The one collection of typed answers that every front end shares: the
// authoring conversation from the title to the end pair, over whatever console
// it is given (the real streams, or bytes in memory for a prepared list), and
// the console tool's run around it. It stands on the core's answers and volume alone.
#pragma once

#include <string>
#include <string_view>

#include "dialogue/console.h"
#include "volume/volume.h"

namespace dialogue {

enum class Collection {
    ended_by_pair,  // the answers closed the list with an end pair
    filled,         // the table filled up and the dialogue added END/END itself
    input_ended,    // the input ended before the end pair; the volume is incomplete
};

// Asks for every answer, from the title up to the end pair, and stores each
// accepted one in volume, which starts empty.
Collection collect_volume(Console& console, volume::Volume& volume);

// A prepared list of the console's answers, one a line, collected as the
// dialogue collects them typed: how the collection ended, the volume (whole
// unless the input ended first), and whether a full volume's list went on
// with more than the end pair the dialogue closes it with itself.
struct AnswerListCollection {
    Collection outcome = Collection::input_ended;
    volume::Volume volume;
    bool left_out = false;
};
AnswerListCollection collect_answer_list(std::string_view answers);

// Runs one session on the console: collects the volume, writes the volume file
// into directory and says so. Returns the exit status: 0 for a written volume,
// 1 otherwise.
int run_dialogue(Console& console, const std::string& directory);

}  // namespace dialogue
