#include "answers/listed_cell.h"

#include <utility>

#include "answers/answer_rules.h"
#include "answers/calculator_characters.h"
#include "answers/typed_answer.h"
#include "bytes/number_text.h"
#include "text/flash_card_text.h"

namespace answers {

namespace {

std::string byte_name(unsigned char code) { return "0x" + bytes::hex(code, 2); }

// Why the code's character does not type as the code, or "".
std::string unlisted_code(unsigned char code)
{
    const std::string_view shown = shown_character(code);
    if (shown == calculator_placeholder) {
        return "holds the byte " + byte_name(code) + ", which no calculator character stands for";
    }
    const TypedText typed = typed_text(shown);
    if (typed.made() && typed.value.size() == 1 && static_cast<unsigned char>(typed.value[0]) == code) {
        return {};
    }
    return "holds the byte " + byte_name(code) + ", shown as " + std::string(shown) + ", which a list types as " +
           (typed.made() && typed.value.size() == 1 ? byte_name(static_cast<unsigned char>(typed.value[0]))
                                                    : std::string("no byte"));
}

}  // namespace

bytes::Made<std::string> listed_cell(std::string_view codes)
{
    const auto refused = [](std::string reason) {
        return bytes::Made<std::string>{.value = {}, .reason = std::move(reason)};
    };
    if (codes.empty()) {
        return refused("is empty, and a list's row needs both its cells");
    }
    for (const char c : codes) {
        std::string problem = unlisted_code(static_cast<unsigned char>(c));
        if (!problem.empty()) {
            return refused(std::move(problem));
        }
    }
    if (codes.front() == ' ' || codes.back() == ' ') {
        return refused(std::string(codes.front() == ' ' ? "begins" : "ends") +
                       " with a blank, which a list's cell does not keep");
    }
    std::string text = shown_text(codes);
    if (text::is_cloze(text)) {
        return refused("reads as a flash-card cloze note");
    }
    // The list's reading types the cell as an entry: the same codes, or its refusal.
    const TypedText typed = typed_answer(text, Answer::entry);
    if (!typed.made()) {
        return refused("cannot be typed back: " + typed.reason);
    }
    if (typed.value != codes) {
        return refused("is typed back otherwise");
    }
    return {.value = std::move(text), .reason = {}};
}

}  // namespace answers
