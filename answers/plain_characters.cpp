#include "answers/plain_characters.h"
#include "common/number_text.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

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

// Which stand-in each character replaces, worked out once from stand_ins,
// so that a character is one look-up, not a compare with each stand-in.
struct StandInTable {
    // For each code point of two UTF-8 bytes from U+0080 on, its stand-in's place plus one, or 0.
    std::array<std::uint8_t, 0x800 - 0x80> two_bytes{};
    // The code points of more bytes and their stand-ins' places, sorted.
    std::vector<std::pair<char32_t, std::size_t>> wider;
};

const StandInTable& stand_in_table()
{
    static const StandInTable table = [] {
        StandInTable built;
        for (std::size_t place = 0; place < plain_stand_ins; ++place) {
            const char32_t point = decode_utf8(stand_ins[place].character, 0).point;
            if (point < 0x800) {
                built.two_bytes[point - 0x80] = static_cast<std::uint8_t>(place + 1);
            } else {
                built.wider.emplace_back(point, place);
            }
        }
        std::sort(built.wider.begin(), built.wider.end());
        return built;
    }();
    return table;
}

// The place in stand_ins of the character at at, or npos, and its length:
// 1 for a byte that is not UTF-8; two bytes, as most letters beyond ASCII
// are, told at once.
struct StandInAt {
    std::size_t place;
    std::size_t length;
};
StandInAt stand_in_at(const StandInTable& table, std::string_view utf8, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(utf8[at]);
    if (lead >= 0xC2 && lead <= 0xDF && utf8.size() - at >= 2 &&
        (static_cast<unsigned char>(utf8[at + 1]) & 0xC0U) == 0x80U) {
        const unsigned point = (lead & 0x1FU) << 6U | (static_cast<unsigned char>(utf8[at + 1]) & 0x3FU);
        return {static_cast<std::size_t>(table.two_bytes[point - 0x80]) - 1, 2};
    }
    const Utf8Point point = decode_utf8(utf8, at);
    if (point.length < 3) {
        return {std::string_view::npos, std::max<std::size_t>(point.length, 1)};
    }
    const auto found = std::lower_bound(table.wider.begin(), table.wider.end(), point.point,
                                        [](const auto& entry, char32_t wanted) { return entry.first < wanted; });
    const bool stands_in = found != table.wider.end() && found->first == point.point;
    return {stands_in ? found->second : std::string_view::npos, point.length};
}

}  // namespace

std::string_view plain_characters(std::string_view utf8, PlainCounts& counts, std::string& spelled)
{
    const StandInTable& table = stand_in_table();
    // The text as it is up to its first character with a stand-in, then spelled from there on.
    bool replacing = false;
    std::size_t kept_from = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        if (static_cast<unsigned char>(utf8[at]) < 0x80) {
            ++at;
            continue;
        }
        // Bytes that are not UTF-8 stay, for the typing to refuse.
        const StandInAt found = stand_in_at(table, utf8, at);
        if (found.place == std::string_view::npos) {
            at += found.length;
            continue;
        }
        if (!replacing) {
            spelled.clear();
            replacing = true;
        }
        ++counts.replaced[found.place];
        spelled.append(utf8.substr(kept_from, at - kept_from)).append(stand_ins[found.place].plain);
        at += found.length;
        kept_from = at;
    }
    if (!replacing) {
        return utf8;
    }
    return spelled.append(utf8.substr(kept_from));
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
