// The core's messages are clauses, worded to follow "FILE: " or "Could not
// open FILE: "; a front end that says one on its own says it as a sentence.
#pragma once

#include <string>
#include <string_view>

namespace bytes {

// The clause with its first letter a capital and a full stop after it:
// "Read as Windows-1252, since it is not UTF-8."; empty for no clause.
std::string sentence(std::string_view clause);

}  // namespace bytes
