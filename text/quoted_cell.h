// A cell's text as a problem line or a note quotes it, so that the row is
// found without the file open.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

// The code points of a cell a problem line quotes before it cuts the rest.
inline constexpr std::size_t quoted_characters = 24;

// A cell's text in a problem line: in the quotes of the language chosen
// (straight quotes in English), on its one line with
// every control and invisible character shown (visible_text), and cut after
// quoted_characters code points with "…".
std::string quoted_cell(std::string_view text);

}  // namespace text
