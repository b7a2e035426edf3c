// XML's character data as the reader decodes it: the five predefined
// entities and numeric character references, and line ends made LF.
#pragma once

#include <string>
#include <string_view>

namespace sheets {

// A byte that an attribute's value changes as it is decoded.
constexpr bool changed_in_value(char c) { return c == '&' || c == '\r' || c == '\n' || c == '\t'; }

// Every & in text begins a reference.
bool references_whole(std::string_view text);

// The text with its references decoded (where references says so; CDATA
// has none) and its line ends LF; in an attribute's value every blank and
// line end is a space. A reference that is none is U+FFFD.
void append_decoded(std::string& out, std::string_view raw, bool references, bool attribute);

}  // namespace sheets
