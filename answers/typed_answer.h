// One answer typed from a person's UTF-8 text, as the calculator's codes, and
// checked with the answer rules, for every front end that takes text from
// elsewhere than the console (a list's cells, a program name given on the
// command line).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "answers/answer_rules.h"
#include "answers/calculator_characters.h"

namespace answers {

// The codes the text types, or why it cannot be typed and accepted as this
// answer: not UTF-8, a character the console cannot carry, a character with
// no code (for $, with how to write it), or a rule of the answer (its length
// counted in codes).
TypedText typed_answer(std::string_view utf8, Answer kind);
// The same, the codes appended to codes, at most one more than the answer's
// limit; returns the problem, where there is one with codes left as they were.
// Text that types_as_itself appends itself, and its problem is answer_problem's.
std::string append_typed_answer(std::string& codes, std::string_view utf8, Answer kind);
// The same without wording the problem, for the many answers whose refusal
// is only counted: whether the codes were appended. Where they were not,
// append_typed_answer of the same text words why.
bool append_accepted_answer(std::string& codes, std::string_view utf8, Answer kind);
// Whether typed_answer refuses the text for its length alone, told by the
// check that refused it rather than by the words of the refusal.
bool refused_for_length(std::string_view utf8, Answer kind);

}  // namespace answers
