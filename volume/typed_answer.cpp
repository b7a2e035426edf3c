#include "volume/typed_answer.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Eight bytes at text that are all ASCII, as nearly every byte of a list is.
bool is_ascii_word(const char* text)
{
    std::uint64_t word = 0;
    std::memcpy(&word, text, sizeof word);
    return (word & 0x8080808080808080U) == 0;
}

}  // namespace

std::size_t first_invalid_utf8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        if (text.size() - at >= 8 && is_ascii_word(text.data() + at)) {
            at += 8;
            continue;
        }
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = decode_utf8(text, at).length;
        if (length == 0) {
            return at;
        }
        at += length;
    }
    return std::string_view::npos;
}

std::string append_typed_answer(std::string& codes, std::string_view utf8, Answer kind)
{
    // Text that types as its own bytes, nearly every cell of a list, is checked as the codes it is.
    if (types_as_itself(utf8)) {
        std::string problem = answer_problem(utf8, kind);
        if (problem.empty()) {
            codes.append(utf8);
        }
        return problem;
    }
    if (first_invalid_utf8(utf8) != std::string_view::npos) {
        return std::string(not_utf8_message);
    }
    // A line break and the like in the console's own words, before any character is looked up.
    if (first_untypable(utf8, kind) != std::string_view::npos) {
        return answer_problem(utf8, kind);
    }
    // An answer longer than its limit is refused as that, however long it is.
    const std::size_t limit = kind == Answer::progname ? progname_limit
                              : kind == Answer::entry  ? entry_limit
                                                       : longest_answer;
    const std::size_t start = codes.size();
    std::string problem = append_typed_text(codes, utf8, limit);
    if (problem.empty()) {
        problem = answer_problem(std::string_view(codes).substr(start), kind);
    }
    if (!problem.empty()) {
        codes.resize(start);
    }
    return problem;
}

TypedText typed_answer(std::string_view utf8, Answer kind)
{
    TypedText typed;
    typed.reason = append_typed_answer(typed.value, utf8, kind);
    return typed;
}

std::string self_typed_entry_problem(std::string_view entry)
{
    return entry_fits(entry) ? std::string() : std::string(entry_too_long_message);
}
