// What a list's problem lines say of a row: each names the cell it is about
// by its text as the checks read it (an HTML field as it shows, typography in
// its plain form), quoted as quoted_cell quotes it. Every front end shows
// these words; the form's own fields keep their short ones.
#pragma once

#include <string>
#include <string_view>

#include "answers/answer_rules.h"
#include "text/list_text.h"

namespace answers {

// A word or a definition that typing refused: too long (its length counted
// in the calculator's characters against the limit), or for why.
std::string untyped_cell_problem(Side side, std::string_view cell, bool too_long, std::string_view why);
// A row without its word or its definition (missing), named by its other cell.
std::string missing_cell_problem(Side missing, std::string_view other);
// A pair before the end pair that the dialogue would take for the end pair.
std::string ending_pair_problem(std::string_view word, std::string_view definition);
// A flash-card app's cloze note, named by its cell as the file holds it.
std::string cloze_problem(std::string_view cell);
// A quoted cell whose quote nothing closes, named by the text after the quote.
std::string unclosed_quote_problem(std::string_view cell);
// A quoted cell with text after its closing quote, named by what its quotes hold.
std::string text_after_quote_problem(std::string_view quoted);
// A row of text not well-formed in its encoding (UTF-8 or UTF-16), named by
// the cell that holds the fault.
std::string not_encoded_problem(text::ListEncoding encoding, std::string_view cell);
// A list without a single pair, nor any problem to tell instead.
std::string no_pairs_problem();

}  // namespace answers
