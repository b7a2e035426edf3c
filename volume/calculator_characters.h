// The TI-83's own characters: the text each of the 256 codes of its large
// font shows, and the code that each character is typed as. Volumes hold
// codes, not Latin-1 or UTF-8; every front end goes through these functions
// to turn what a person types into codes and codes into what they read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What code shows, as UTF-8: its letter or calculator symbol, or for a code
// with no character of its own a placeholder that no other code shows.
std::string_view shown_character(std::uint8_t code);
// The codes as a person reads them: every code visible, none a control character.
std::string shown_text(std::string_view codes);

struct TypedText {
    std::string codes;    // when problem is empty
    std::string problem;  // otherwise why not, naming the first character that has no code
};
// The codes that type this UTF-8 text: one code a character.
TypedText typed_text(std::string_view utf8);
