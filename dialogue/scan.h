// Bulk scans over a block of input bytes: each returns the first position in
// [first, last) that it stops at, or last.
#pragma once

#include <algorithm>
#include <cstring>

// Whitespace between tokens: tab, line feed, vertical tab, form feed,
// carriage return and blank.
constexpr bool is_blank(char c) { return (c >= 9 && c <= 13) || c == ' '; }

inline const char* skip_blanks(const char* first, const char* last)
{
    return std::find_if_not(first, last, is_blank);
}

inline const char* find_blank(const char* first, const char* last)
{
    return std::find_if(first, last, is_blank);
}

inline const char* find_byte(const char* first, const char* last, char wanted)
{
    const void* found = std::memchr(first, wanted, static_cast<std::size_t>(last - first));
    return found != nullptr ? static_cast<const char*>(found) : last;
}
