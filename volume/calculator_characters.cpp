#include "volume/calculator_characters.h"

// For now only the ASCII codes that show as themselves; the full table follows.
std::string_view shown_character(std::uint8_t code)
{
    static const std::string placeholder = "\xE2\x8D\xB0";  // U+2370
    static char ascii[128][2] = {};
    if (code >= 0x20 && code < 0x7F && code != '$' && code != '[') {
        ascii[code][0] = static_cast<char>(code);
        return {ascii[code], 1};
    }
    return placeholder;
}

std::string shown_text(std::string_view codes)
{
    std::string text;
    for (const char c : codes) {
        text += shown_character(static_cast<std::uint8_t>(c));
    }
    return text;
}

TypedText typed_text(std::string_view utf8)
{
    TypedText typed;
    for (const char c : utf8) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            typed.problem = "only ASCII characters can be typed yet";
            typed.codes.clear();
            return typed;
        }
        typed.codes += c;
    }
    return typed;
}
