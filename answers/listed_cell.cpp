/*
 * Turns an answer's codes into cell text and proves that text by typing it again, so a cell is
 * given only where the same codes come back. The checks go from single bytes to the edges and then
 * to the whole text, and the first that fails gives the reason. Both sides run the same checks and
 * differ only in the messages chosen.
 */
#include "answers/listed_cell.h"

#include <utility>

#include "answers/answer_rules.h"
#include "answers/calculator_characters.h"
#include "answers/typed_answer.h"
#include "bytes/number_text.h"
#include "messages/messages.h"
#include "text/flash_card_text.h"

namespace answers {

namespace {

using messages::Message;

std::string byte_name(unsigned char code) { return "0x" + bytes::hex(code, 2); }

// The message of a word's problem, or of a definition's.
Message of_side(Side side, Message word, Message definition) { return side == Side::word ? word : definition; }

// Why the code's character does not type as the code, or "".
std::string unlisted_code(unsigned char code, Side side, std::size_t pair)
{
    const std::string_view shown = shown_character(code);
    if (shown == calculator_placeholder) {
        return messages::say(of_side(side, Message::listed_word_byte_unshown, Message::listed_definition_byte_unshown),
                             {{"pair", pair}, {"byte", byte_name(code)}});
    }
    const TypedText typed = typed_text(shown);
    // The typed char is made unsigned before the compare: where char is signed, a code such as
    // 0xE9 would read as -23 and never equal 233.
    if (typed.made() && typed.value.size() == 1 && static_cast<unsigned char>(typed.value[0]) == code) {
        return {};
    }
    // One other code can be named in the message; a character that is refused, or that types as
    // several codes, falls to the last message.
    if (typed.made() && typed.value.size() == 1) {
        return messages::say(
            of_side(side, Message::listed_word_byte_typed_as, Message::listed_definition_byte_typed_as),
            {{"pair", pair},
             {"byte", byte_name(code)},
             {"character", shown},
             {"typed", byte_name(static_cast<unsigned char>(typed.value[0]))}});
    }
    return messages::say(of_side(side, Message::listed_word_byte_not_typed, Message::listed_definition_byte_not_typed),
                         {{"pair", pair}, {"byte", byte_name(code)}, {"character", shown}});
}

}  // namespace

bytes::Made<std::string> listed_cell(std::string_view codes, Side side, std::size_t pair)
{
    const auto refused = [side, pair](Message word, Message definition, std::string_view reason = {}) {
        return bytes::Made<std::string>{
            .value = {},
            .reason = messages::say(of_side(side, word, definition), {{"pair", pair}, {"reason", reason}})};
    };
    // This must come first, as front() and back() below need at least one code.
    if (codes.empty()) {
        return refused(Message::listed_word_empty, Message::listed_definition_empty);
    }
    for (const char c : codes) {
        std::string problem = unlisted_code(static_cast<unsigned char>(c), side, pair);
        if (!problem.empty()) {
            return {.value = {}, .reason = std::move(problem)};
        }
    }
    // Typing the blank alone does not show this, since it is lost only at a cell's edge: " a"
    // would be read back as "a".
    if (codes.front() == ' ') {
        return refused(Message::listed_word_begins_blank, Message::listed_definition_begins_blank);
    }
    if (codes.back() == ' ') {
        return refused(Message::listed_word_ends_blank, Message::listed_definition_ends_blank);
    }
    std::string text = shown_text(codes);
    if (text::is_cloze(text)) {
        return refused(Message::listed_word_cloze, Message::listed_definition_cloze);
    }
    // The list's reading types the cell as an entry: the same codes, or its refusal.
    const TypedText typed = typed_answer(text, Answer::entry);
    if (!typed.made()) {
        return refused(Message::listed_word_untypable, Message::listed_definition_untypable, typed.reason);
    }
    // Codes that pass one by one may still type differently side by side, so the whole is compared
    // too.
    if (typed.value != codes) {
        return refused(Message::listed_word_typed_otherwise, Message::listed_definition_typed_otherwise);
    }
    return {.value = std::move(text), .reason = {}};
}

}  // namespace answers
