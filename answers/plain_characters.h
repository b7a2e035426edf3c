// Typography the calculator has no code for, written as its plain form, as a
// person would type it on the calculator: curly quotes as straight ones,
// dashes as a hyphen, the no-break spaces as a blank, the ligatures and ß as
// their letters, common signs as glibc's transliteration writes them (€ as
// EUR, ™ as (TM), ½ as 1/2). Every other character without a code is refused
// by name.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace answers {

// How often each stand-in replaced its character, in the order of the stand-ins.
inline constexpr std::size_t plain_stand_ins = 47;
struct PlainCounts {
    std::array<std::size_t, plain_stand_ins> replaced{};
};

// The UTF-8 text with every character that has a plain form replaced by it,
// counted: the text itself where it has none (ASCII at once), else the text
// replaced, kept in spelled.
std::string_view plain_characters(std::string_view utf8, PlainCounts& counts, std::string& spelled);

// What was replaced and how often, as one sentence: "written in plain
// characters: ’ (U+2019) as ' 12 times, ..."; empty when nothing was.
std::string plain_characters_note(const PlainCounts& counts);

}  // namespace answers
