#include "answers/plain_characters.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "answers/answer_rules.h"
#include "answers/calculator_characters.h"
#include "messages/messages.h"

namespace answers {

namespace {

struct StandIn {
    std::string_view character;  // UTF-8
    std::string_view plain;      // what is written instead
    std::string_view named;      // how the note names it; the blanks' names are the catalogue's
};
// Each plain form is the one glibc's transliteration writes (iconv's
// //TRANSLIT in the C locale) but where said below, as tests/characters_test.cpp
// checks. Signs that the calculator has a code for (… × · ≤ ≠ − →) keep it.
// clang-format off
constexpr StandIn stand_ins[] = {
    // Single quotation marks and the apostrophe: ’ ‘ ‚ ‹ ›, each as the ' a person
    // types (glibc writes ‚ ‹ › as , < >, after their shape)
    {"\u2019", "'", "\u2019 (U+2019)"}, {"\u2018", "'", "\u2018 (U+2018)"}, {"\u201A", "'", "\u201A (U+201A)"},
    {"\u2039", "'", "\u2039 (U+2039)"}, {"\u203A", "'", "\u203A (U+203A)"},
    // Double quotation marks: “ ” „ « », each as the " a person types (glibc: ,, << >>)
    {"\u201C", "\"", "\u201C (U+201C)"}, {"\u201D", "\"", "\u201D (U+201D)"}, {"\u201E", "\"", "\u201E (U+201E)"},
    {"\u00AB", "\"", "\u00AB (U+00AB)"}, {"\u00BB", "\"", "\u00BB (U+00BB)"},
    // Dashes: en, em, figure, then the horizontal bar, the hyphen and the no-break
    // hyphen; each one hyphen, as a dash is typed (glibc writes the em dash --,
    // two of an entry's 16 characters)
    {"\u2013", "-", "\u2013 (U+2013)"}, {"\u2014", "-", "\u2014 (U+2014)"}, {"\u2012", "-", "\u2012 (U+2012)"},
    {"\u2015", "-", "\u2015 (U+2015)"}, {"\u2010", "-", "\u2010 (U+2010)"}, {"\u2011", "-", "\u2011 (U+2011)"},
    // Spaces that a line is not broken at, and the narrow ones French puts before : ; ! ?
    {"\u00A0", " ", "the no-break space (U+00A0)"}, {"\u202F", " ", "the narrow no-break space (U+202F)"},
    {"\u2009", " ", "the thin space (U+2009)"},
    // Ligatures, and the sharp s small and capital
    {"\u0153", "oe", "\u0153 (U+0153)"}, {"\u0152", "OE", "\u0152 (U+0152)"},
    {"\u00E6", "ae", "\u00E6 (U+00E6)"}, {"\u00C6", "AE", "\u00C6 (U+00C6)"},
    {"\u00DF", "ss", "\u00DF (U+00DF)"}, {"\u1E9E", "SS", "\u1E9E (U+1E9E)"},
    // Primes, for feet and inches or minutes and seconds: ′ ″, as ' and "
    // (glibc leaves them unwritten)
    {"\u2032", "'", "\u2032 (U+2032)"}, {"\u2033", "\"", "\u2033 (U+2033)"},
    // The typesetter's ligatures of f: ﬀ ﬁ ﬂ ﬃ ﬄ, as text copied from a PDF has them
    {"\uFB00", "ff", "\uFB00 (U+FB00)"}, {"\uFB01", "fi", "\uFB01 (U+FB01)"}, {"\uFB02", "fl", "\uFB02 (U+FB02)"},
    {"\uFB03", "ffi", "\uFB03 (U+FB03)"}, {"\uFB04", "ffl", "\uFB04 (U+FB04)"},
    // Currency: € £ ¢ (not ¥, which glibc's JPY would write wrongly for the yuan)
    {"\u20AC", "EUR", "\u20AC (U+20AC)"}, {"\u00A3", "GBP", "\u00A3 (U+00A3)"}, {"\u00A2", "c", "\u00A2 (U+00A2)"},
    // Marks of trade and copyright: ™ © ®
    {"\u2122", "(TM)", "\u2122 (U+2122)"}, {"\u00A9", "(C)", "\u00A9 (U+00A9)"}, {"\u00AE", "(R)", "\u00AE (U+00AE)"},
    // Arithmetic: ÷ ±
    {"\u00F7", "/", "\u00F7 (U+00F7)"}, {"\u00B1", "+-", "\u00B1 (U+00B1)"},
    // Fractions: ½ ¼ ¾, after a blank so that 1½ is 1 1/2 (glibc puts a blank
    // after them too, which doubles the blank before the word that follows)
    {"\u00BD", " 1/2", "\u00BD (U+00BD)"}, {"\u00BC", " 1/4", "\u00BC (U+00BC)"},
    {"\u00BE", " 3/4", "\u00BE (U+00BE)"},
    // Arrows the calculator lacks (it has → and ↑ ↓): ← ↔ ⇒
    {"\u2190", "<-", "\u2190 (U+2190)"}, {"\u2194", "<->", "\u2194 (U+2194)"}, {"\u21D2", "=>", "\u21D2 (U+21D2)"},
    // The bullet: •
    {"\u2022", "o", "\u2022 (U+2022)"},
};
// clang-format on
static_assert(std::size(stand_ins) == plain_stand_ins, "one count a stand-in");

// Which stand-in each character replaces, worked out once from stand_ins,
// so that a character is one look-up, not a compare with each stand-in.
struct StandInTable {
    // For each code point of two UTF-8 bytes from U+0080 on, its stand-in's place plus one, or 0.
    std::array<std::uint8_t, 0x800 - 0x80> two_bytes{};
    static_assert(plain_stand_ins < 0xFF, "a stand-in's place plus one fits a byte");
    // The code points of more bytes and their stand-ins' places, sorted.
    std::vector<std::pair<char32_t, std::size_t>> wider;
};

const StandInTable& stand_in_table()
{
    static const StandInTable table = [] {
        StandInTable built;
        for (std::size_t place = 0; place < plain_stand_ins; ++place) {
            const char32_t point = bytes::decode_utf8(stand_ins[place].character, 0).point;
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
    const bytes::Utf8Point point = bytes::decode_utf8(utf8, at);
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

namespace {

using messages::Message;
using messages::say;

// How the note names a character: the blanks by their names, any other as itself and its number.
std::string named(const StandIn& stand_in)
{
    if (stand_in.character == "\u00A0") {
        return say(Message::no_break_space_named);
    }
    if (stand_in.character == "\u202F") {
        return say(Message::narrow_no_break_space_named);
    }
    if (stand_in.character == "\u2009") {
        return say(Message::thin_space_named);
    }
    return std::string(stand_in.named);
}

// A plain form as the note says it: a blank that begins it is said, as the no-break spaces' are.
std::string said_plain(std::string_view plain)
{
    if (!plain.starts_with(' ')) {
        return std::string(plain);
    }
    const std::string_view after_blank = plain.substr(1);
    return after_blank.empty() ? say(Message::plain_form_blank)
                               : say(Message::plain_form_blank_and, {{"text", after_blank}});
}

}  // namespace

std::string plain_characters_note(const PlainCounts& counts)
{
    std::string replacements;
    for (std::size_t i = 0; i < plain_stand_ins; ++i) {
        const std::size_t count = counts.replaced[i];
        if (count == 0) {
            continue;
        }
        const StandIn& stand_in = stand_ins[i];
        const std::string character = named(stand_in);
        const std::string plain = said_plain(stand_in.plain);
        replacements.append(replacements.empty() ? "" : ", ")
            .append(count == 1   ? say(Message::plain_form_once, {{"character", character}, {"plain", plain}})
                    : count == 2 ? say(Message::plain_form_twice, {{"character", character}, {"plain", plain}})
                                 : say(Message::plain_form_times,
                                       {{"character", character}, {"plain", plain}, {"count", count}}));
    }
    return replacements.empty() ? "" : say(Message::plain_characters_written, {{"replacements", replacements}});
}

}  // namespace answers
