#include "answers/plain_characters.h"
#include "common/number_text.h"

#include <algorithm>
#include <iterator>

#include "answers/answer_rules.h"
#include "answers/calculator_characters.h"

namespace {

struct StandIn {
    std::string_view character;  // UTF-8
    std::string_view plain;      // what is written instead
    std::string_view named;      // how the note names it
};
// clang-format off
constexpr StandIn stand_ins[] = {
    // Single quotation marks and the apostrophe: ’ ‘ ‚ ‹ ›
    {"\u2019", "'", "\u2019 (U+2019)"}, {"\u2018", "'", "\u2018 (U+2018)"}, {"\u201A", "'", "\u201A (U+201A)"},
    {"\u2039", "'", "\u2039 (U+2039)"}, {"\u203A", "'", "\u203A (U+203A)"},
    // Double quotation marks: “ ” „ « »
    {"\u201C", "\"", "\u201C (U+201C)"}, {"\u201D", "\"", "\u201D (U+201D)"}, {"\u201E", "\"", "\u201E (U+201E)"},
    {"\u00AB", "\"", "\u00AB (U+00AB)"}, {"\u00BB", "\"", "\u00BB (U+00BB)"},
    // Dashes: en, em, figure
    {"\u2013", "-", "\u2013 (U+2013)"}, {"\u2014", "-", "\u2014 (U+2014)"}, {"\u2012", "-", "\u2012 (U+2012)"},
    // Spaces that a line is not broken at, and the narrow ones French puts before : ; ! ?
    {"\u00A0", " ", "the no-break space (U+00A0)"}, {"\u202F", " ", "the narrow no-break space (U+202F)"},
    {"\u2009", " ", "the thin space (U+2009)"},
    // Ligatures, and the sharp s small and capital
    {"\u0153", "oe", "\u0153 (U+0153)"}, {"\u0152", "OE", "\u0152 (U+0152)"},
    {"\u00E6", "ae", "\u00E6 (U+00E6)"}, {"\u00C6", "AE", "\u00C6 (U+00C6)"},
    {"\u00DF", "ss", "\u00DF (U+00DF)"}, {"\u1E9E", "SS", "\u1E9E (U+1E9E)"},
};
// clang-format on
static_assert(std::size(stand_ins) == plain_stand_ins, "one count a stand-in");

}  // namespace

std::string_view plain_characters(std::string_view utf8, PlainCounts& counts, std::string& spelled)
{
    const auto is_ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    std::size_t at = static_cast<std::size_t>(std::find_if_not(utf8.begin(), utf8.end(), is_ascii) - utf8.begin());
    if (at == utf8.size()) {
        return utf8;
    }
    spelled.assign(utf8.substr(0, at));
    while (at < utf8.size()) {
        if (is_ascii(utf8[at])) {
            spelled += utf8[at++];
            continue;
        }
        // Bytes that are not UTF-8 stay, for the typing to refuse.
        const std::size_t length = std::max<std::size_t>(decode_utf8(utf8, at).length, 1);
        const std::string_view character = utf8.substr(at, length);
        const auto* stand_in = std::find_if(std::begin(stand_ins), std::end(stand_ins),
                                            [character](const StandIn& s) { return s.character == character; });
        if (stand_in != std::end(stand_ins)) {
            ++counts.replaced[static_cast<std::size_t>(stand_in - std::begin(stand_ins))];
            spelled += stand_in->plain;
        } else {
            spelled += character;
        }
        at += length;
    }
    return spelled;
}

std::string plain_characters_note(const PlainCounts& counts)
{
    std::string note;
    for (std::size_t i = 0; i < plain_stand_ins; ++i) {
        const std::size_t count = counts.replaced[i];
        if (count == 0) {
            continue;
        }
        const StandIn& stand_in = stand_ins[i];
        const std::string_view plain = stand_in.plain == " " ? "a blank" : stand_in.plain;
        note.append(note.empty() ? "written in plain characters: " : ", ")
            .append(stand_in.named)
            .append(" as ")
            .append(plain)
            .append(count == 1   ? " once"
                    : count == 2 ? " twice"
                                 : " ")
            .append(count > 2 ? decimal(count).append(" times") : "");
    }
    return note;
}
