#include "lists/list_problems.h"

#include "answers/answer_rules.h"
#include "answers/calculator_characters.h"
#include "common/number_text.h"
#include "lists/quoted_cell.h"

std::string untyped_cell_problem(std::string_view what, std::string_view cell, std::string_view why)
{
    const bool too_long = why == entry_too_long_message;
    return "the " + std::string(what) + " " + quoted_cell(cell) +
           (too_long ? " has " + decimal(calculator_length(cell)) + " characters; " + decimal(entry_limit) + " fit"
                     : " cannot be typed: " + std::string(why));
}

std::string missing_cell_problem(std::string_view missing, std::string_view other)
{
    return "the row " + (other.empty() ? std::string() : quoted_cell(other) + " ") + "has no " + std::string(missing);
}

std::string ending_pair_problem(std::string_view word, std::string_view definition)
{
    return "the pair " + quoted_cell(word) + ", " + quoted_cell(definition) +
           " would end the list here: both begin with " + std::string(closing_word);
}

std::string cloze_problem(std::string_view cell)
{
    return "the cloze note " + quoted_cell(cell) + " has no word and definition";
}

std::string unclosed_quote_problem(std::string_view cell)
{
    return "a quote opens the cell " + quoted_cell(cell) + " that nothing closes";
}

std::string text_after_quote_problem(std::string_view quoted)
{
    return "the quoted cell " + quoted_cell(quoted) + " has text after its closing quote";
}

std::string not_encoded_problem(std::string_view invalid_message, std::string_view cell)
{
    return std::string(invalid_message) + " in the cell " + quoted_cell(cell);
}
