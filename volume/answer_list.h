// The answers that, typed or fed to the dialogue, build a given volume again:
// one per line in the order the dialogue asks for them.
#pragma once

#include <string>
#include <vector>

#include "bytes/made.h"
#include "volume/volume.h"

namespace volume {

// Every answer followed by a line feed, or which answer cannot be typed, and why.
using AnswerList = bytes::Made<std::string>;

// The volume must be complete: its last pair is its end pair.
AnswerList list_answers(const Volume& volume);

// The volume that answers in that order make, whatever the rules say of
// them; refused where they are not the names and whole pairs, or hold more
// pairs than the table, so that nothing is cut.
bytes::Made<Volume> volume_of_answers(const std::vector<std::string>& answers);

// A volume made from answers that were not typed (a form's fields, a
// list's rows), checked with the rules the dialogue applies as it collects,
// once each: so the volume is the one the console collects from these
// answers typed in order, or the problem says why it would not be.
using CheckedVolume = bytes::Made<Volume>;
// The answers in the order the dialogue asks for them, the end pair last.
CheckedVolume checked_volume(const std::vector<std::string>& answers);

// A form's answers as its volume holds them: the empty pairs after the last
// filled one, before the end pair, are not part of it.
std::vector<std::string> filled_answers(const std::vector<std::string>& answers);

}  // namespace volume
