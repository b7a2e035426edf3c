// The TI-83's own characters: the text each of the 256 codes of its large
// font shows, and the code that each character is typed as. Volumes hold
// codes, not Latin-1 or UTF-8; every front end goes through these functions
// to turn what a person types into codes and codes into what they read.
//
// The table follows libticonv's ti83p_charset (the TI-83 Plus table, whose
// ti83_charset repeats letters at 0x95-0x98 and 0xB5). Where libticonv has no
// character for a code (it shows `_` or `?`, or a control character) the code
// shows as calculator_placeholder; at 0x1B and 0xD7 it means 𝖤 and 𝒊 but
// spells them with a wrong surrogate, and they show as what it means. Where
// the TI-83's own chart differs from that TI-83 Plus table, the chart holds:
// 0xF2 and 0xF4 have no character ($ and ß there are later systems'), and
// 0x0A, 0x0B and 0xD8 are the chart's □, ⁺ and p̂ (libticonv: °, ¸ and none).
// tests/ticonv_test.cpp checks every code against libticonv and names each
// departure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "bytes/made.h"
#include "bytes/utf8.h"

namespace answers {

// U+2370 APL FUNCTIONAL SYMBOL QUAD QUESTION, a question mark in a box: what a
// code with no character of its own shows. No code shows it as a character,
// and it is not typed as any code.
inline constexpr std::string_view calculator_placeholder = "\xE2\x8D\xB0";

// What code shows, as UTF-8: its letter or calculator symbol, or for a code
// with no character of its own calculator_placeholder. Never a control
// character, codes below 0x20 included: they are calculator symbols.
std::string_view shown_character(std::uint8_t code);
// The codes as a person reads them: every code visible, none a control character.
std::string shown_text(std::string_view codes);
// Lines of codes, each ended by a line feed (as an answer list is), as a
// person reads them: every other code shown, the line feeds kept as line ends.
std::string shown_lines(std::string_view lines);

// The codes, or why not, naming the first character that has no code.
using TypedText = bytes::Made<std::string>;
// The codes that type this UTF-8 text: one code a character.
// - Where several codes show the same character, the ordinary one is typed:
//   the ASCII code that shows it where there is one (`v` is 0x76, not 0x03),
//   otherwise the lowest code (`°` is 0x14, not 0xD4). A code that an answer
//   cannot hold is not typed for the character it shows (□ is 0x0A, a line
//   feed to the console): such a character is refused as one no answer holds.
// - A letter followed by its combining accent (NFD) is the accented letter;
//   a few other spellings of a calculator character type as it too: x and y
//   with a combining macron, and ȳ as one character, as the means x̄ and ȳ
//   (0xCB, 0xCC), the micro sign
//   µ as μ, the ohm sign Ω as Ω, and φ as the calculator's ϕ.
// - NUL, line feed, carriage return and code 26 are typed as those codes, so
//   that the answer rules refuse them by name as they refuse them typed.
// - Anything else with no code is refused, named as itself and as U+XXXX:
//   `“€” (U+20AC) has no calculator character`; a control or invisible
//   character is named by its number only. Text that is not UTF-8 is refused
//   as such, naming the first byte that is not.
// Typing stops once the codes are one more than most_codes, so that a text
// too long for its answer is told so in time linear in that answer.
TypedText typed_text(std::string_view utf8, std::size_t most_codes = std::string_view::npos);
// The codes of a text that types whole in at most out.size() codes, none of
// them one that ends an answer (NUL, line feed, carriage return, code 26),
// written to out: how many, or npos where the text is anything else (a
// character with no code, bytes that are not UTF-8, such a code, more
// codes), for append_typed_text and the answer rules to tell. One pass over
// the text, for the many answers that type so.
std::size_t typed_within(std::string_view utf8, std::span<char> out);
// How many of the calculator's characters the text is: one a character as
// typing takes them (a letter and its combining accent are one), a character
// with no code and a byte that is not UTF-8 counted as one each too.
std::size_t calculator_length(std::string_view utf8);
// True for a byte that types as itself, one code: the ASCII that shows
// itself, the blank to the tilde but for $ and [ (the calculator's ⁴ and θ).
// Inline, for scans that ask it of every byte along with other questions.
constexpr bool byte_types_as_itself(char c) { return c >= ' ' && c <= '~' && c != '$' && c != '['; }
// True when the text types as its own bytes, one code a byte: ASCII that
// shows itself throughout.
bool types_as_itself(std::string_view utf8);
// The same, the codes appended to codes, at most most_codes + 1 of them;
// returns the problem, where there is one with codes left as they were.
std::string append_typed_text(std::string& codes, std::string_view utf8,
                              std::size_t most_codes = std::string_view::npos);
// The character that append_typed_text refuses, with its combining marks
// (or the first byte that is not UTF-8), for a caller that tells one
// character otherwise; empty where it refuses none.
std::string_view refused_character(std::string_view utf8, std::size_t most_codes = std::string_view::npos);
// The same without wording the problem: whether the codes were appended.
bool append_typed_codes(std::string& codes, std::string_view utf8, std::size_t most_codes = std::string_view::npos);

}  // namespace answers
