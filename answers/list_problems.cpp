/*
 * Words the problems that the checks find in a list's rows: the functions pick a message from the
 * catalogue and fill in the cell's text as quoted_cell gives it. Nothing is checked or kept here,
 * so the caller must already know what is wrong and on which side.
 */
#include "answers/list_problems.h"

#include "answers/answer_rules.h"
#include "answers/calculator_characters.h"
#include "messages/messages.h"
#include "text/quoted_cell.h"

namespace answers {

using messages::Message;
using messages::say;

std::string untyped_cell_problem(Side side, std::string_view cell, bool too_long, std::string_view why)
{
    const bool word = side == Side::word;
    // A cell that is too long is told by its length alone, and why goes unused. The count is
    // calculator_length's, not the size of the UTF-8 text, so that it can be set against
    // entry_limit.
    if (too_long) {
        return say(word ? Message::word_too_long : Message::definition_too_long,
                   {{"cell", text::quoted_cell(cell)}, {"count", calculator_length(cell)}, {"limit", entry_limit}});
    }
    return say(word ? Message::word_untypable : Message::definition_untypable,
               {{"cell", text::quoted_cell(cell)}, {"reason", why}});
}

std::string missing_cell_problem(Side missing, std::string_view other)
{
    const bool word = missing == Side::word;
    // With both cells empty there is no text to name the row by, so this message takes no cell.
    if (other.empty()) {
        return say(word ? Message::empty_row_has_no_word : Message::empty_row_has_no_definition);
    }
    return say(word ? Message::row_has_no_word : Message::row_has_no_definition, {{"cell", text::quoted_cell(other)}});
}

std::string ending_pair_problem(std::string_view word, std::string_view definition)
{
    return say(
        Message::pair_ends_list_here,
        {{"word", text::quoted_cell(word)}, {"definition", text::quoted_cell(definition)}, {"end", closing_word}});
}

std::string cloze_problem(std::string_view cell)
{
    return say(Message::cloze_note, {{"cell", text::quoted_cell(cell)}});
}

std::string unclosed_quote_problem(std::string_view cell)
{
    return say(Message::unclosed_quote, {{"cell", text::quoted_cell(cell)}});
}

std::string text_after_quote_problem(std::string_view quoted)
{
    return say(Message::text_after_quote, {{"cell", text::quoted_cell(quoted)}});
}

std::string not_encoded_problem(text::ListEncoding encoding, std::string_view cell)
{
    // Every encoding but utf16, automatic included, gets the UTF-8 message.
    return say(encoding == text::ListEncoding::utf16 ? Message::cell_not_utf16 : Message::cell_not_utf8,
               {{"cell", text::quoted_cell(cell)}});
}

std::string no_pairs_problem() { return say(Message::list_holds_no_pairs); }

}  // namespace answers
