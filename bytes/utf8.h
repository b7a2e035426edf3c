// UTF-8, the text every front end hands the core: one code point decoded or
// appended at a time, and where a text stops being well-formed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bytes {

struct Utf8Point {
    char32_t point = 0;
    std::size_t length = 0;  // 0 when the bytes at that place are not UTF-8
};
// The code point whose UTF-8 begins at text[at]: well-formed, neither
// overlong nor a surrogate, at most U+10FFFF.
Utf8Point decode_utf8(std::string_view text, std::size_t at);
// Appends the UTF-8 of a code point (at most U+10FFFF, not a surrogate).
void append_utf8(std::string& text, char32_t point);

// A character that draws nothing, or turns the text around it, on a terminal:
// the soft hyphen, the zero-width characters, the marks and overrides of
// direction, the byte order mark and the tags.
bool is_invisible(char32_t point);

// Text from a file as a message shows it, on its one line: each control
// character as its picture (a line feed as ␊, DEL as ␡), and the C1 controls,
// the invisible characters (the line and paragraph separators among them)
// and bytes that are not UTF-8 as �.
std::string visible_text(std::string_view text);

// The position of the first byte that does not belong to well-formed UTF-8, or npos.
std::size_t first_invalid_utf8(std::string_view text);

}  // namespace bytes
