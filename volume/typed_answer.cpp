#include "volume/typed_answer.h"

#include <string>

std::size_t first_invalid_utf8(std::string_view text)
{
    // The smallest code point that each length of sequence may encode.
    constexpr unsigned least[] = {0, 0, 0x80, 0x800, 0x10000};
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80            ? 1
                                   : (lead >> 5U) == 0x6  ? 2
                                   : (lead >> 4U) == 0xE  ? 3
                                   : (lead >> 3U) == 0x1E ? 4
                                                          : 0;
        if (length == 0 || length > text.size() - at) {
            return at;
        }
        unsigned code = length == 1 ? lead : lead & (0x7FU >> length);
        for (std::size_t next = 1; next < length; ++next) {
            const auto byte = static_cast<unsigned char>(text[at + next]);
            if ((byte & 0xC0U) != 0x80) {
                return at;
            }
            code = code << 6U | (byte & 0x3FU);
        }
        if (length > 1 && (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))) {
            return at;
        }
        at += length;
    }
    return std::string_view::npos;
}

TypedText typed_answer(std::string_view utf8, Answer kind)
{
    if (first_invalid_utf8(utf8) != std::string_view::npos) {
        return {.codes = {}, .problem = std::string(not_utf8_message)};
    }
    // A line break and the like in the console's own words, before any character is looked up.
    if (first_untypable(utf8, kind) != std::string_view::npos) {
        return {.codes = {}, .problem = answer_problem(utf8, kind)};
    }
    TypedText typed = typed_text(utf8);
    if (typed.problem.empty()) {
        typed.problem = answer_problem(typed.codes, kind);
    }
    if (!typed.problem.empty()) {
        typed.codes.clear();
    }
    return typed;
}
