#include "answers/list_problems.h"

#include "answers/answer_rules.h"
#include "answers/calculator_characters.h"
#include "bytes/number_text.h"
#include "text/quoted_cell.h"

namespace answers {

std::string untyped_cell_problem(std::string_view what, std::string_view cell, std::string_view why)
{
    const bool too_long = why == entry_too_long_message;
    return "the " + std::string(what) + " " + text::quoted_cell(cell) +
           (too_long ? " has " + bytes::decimal(calculator_length(cell)) + " characters; " +
                           bytes::decimal(entry_limit) + " fit"
                     : " cannot be typed: " + std::string(why));
}

std::string missing_cell_problem(std::string_view missing, std::string_view other)
{
    return "the row " + (other.empty() ? std::string() : text::quoted_cell(other) + " ") + "has no " +
           std::string(missing);
}

std::string ending_pair_problem(std::string_view word, std::string_view definition)
{
    return "the pair " + text::quoted_cell(word) + ", " + text::quoted_cell(definition) +
           " would end the list here: both begin with " + std::string(closing_word);
}

std::string cloze_problem(std::string_view cell)
{
    return "the cloze note " + text::quoted_cell(cell) + " has no word and definition";
}

std::string unclosed_quote_problem(std::string_view cell)
{
    return "a quote opens the cell " + text::quoted_cell(cell) + " that nothing closes";
}

std::string text_after_quote_problem(std::string_view quoted)
{
    return "the quoted cell " + text::quoted_cell(quoted) + " has text after its closing quote";
}

std::string not_encoded_problem(std::string_view invalid_message, std::string_view cell)
{
    return std::string(invalid_message) + " in the cell " + text::quoted_cell(cell);
}

}  // namespace answers
