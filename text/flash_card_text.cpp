#include "text/flash_card_text.h"

#include <algorithm>
#include <iterator>

#include "bytes/letters.h"
#include "bytes/utf8.h"

namespace text {

namespace {

struct NamedCharacter {
    std::string_view name;
    // cppcheck-suppress unusedStructMember ; read where a name is found
    char32_t point;
};
// HTML's names of every Latin-1 character and of the typography lists hold,
// in the order of their names, as they are searched.
// clang-format off
constexpr NamedCharacter named_characters[] = {
    {"AElig", 0x00C6}, {"Aacute", 0x00C1}, {"Acirc", 0x00C2}, {"Agrave", 0x00C0}, {"Aring", 0x00C5},
    {"Atilde", 0x00C3}, {"Auml", 0x00C4}, {"Ccedil", 0x00C7}, {"Dagger", 0x2021}, {"ETH", 0x00D0}, {"Eacute", 0x00C9},
    {"Ecirc", 0x00CA}, {"Egrave", 0x00C8}, {"Euml", 0x00CB}, {"Iacute", 0x00CD}, {"Icirc", 0x00CE}, {"Igrave", 0x00CC},
    {"Iuml", 0x00CF}, {"Ntilde", 0x00D1}, {"OElig", 0x0152}, {"Oacute", 0x00D3}, {"Ocirc", 0x00D4}, {"Ograve", 0x00D2},
    {"Oslash", 0x00D8}, {"Otilde", 0x00D5}, {"Ouml", 0x00D6}, {"Scaron", 0x0160}, {"THORN", 0x00DE},
    {"Uacute", 0x00DA}, {"Ucirc", 0x00DB}, {"Ugrave", 0x00D9}, {"Uuml", 0x00DC}, {"Yacute", 0x00DD}, {"Yuml", 0x0178},
    {"aacute", 0x00E1}, {"acirc", 0x00E2}, {"acute", 0x00B4}, {"aelig", 0x00E6}, {"agrave", 0x00E0}, {"amp", 0x0026},
    {"apos", 0x0027}, {"aring", 0x00E5}, {"atilde", 0x00E3}, {"auml", 0x00E4}, {"bdquo", 0x201E}, {"brvbar", 0x00A6},
    {"bull", 0x2022}, {"ccedil", 0x00E7}, {"cedil", 0x00B8}, {"cent", 0x00A2}, {"circ", 0x02C6}, {"copy", 0x00A9},
    {"curren", 0x00A4}, {"dagger", 0x2020}, {"deg", 0x00B0}, {"divide", 0x00F7}, {"eacute", 0x00E9}, {"ecirc", 0x00EA},
    {"egrave", 0x00E8}, {"emsp", 0x2003}, {"ensp", 0x2002}, {"eth", 0x00F0}, {"euml", 0x00EB}, {"euro", 0x20AC},
    {"fnof", 0x0192}, {"frac12", 0x00BD}, {"frac14", 0x00BC}, {"frac34", 0x00BE}, {"gt", 0x003E}, {"hellip", 0x2026},
    {"iacute", 0x00ED}, {"icirc", 0x00EE}, {"iexcl", 0x00A1}, {"igrave", 0x00EC}, {"iquest", 0x00BF}, {"iuml", 0x00EF},
    {"laquo", 0x00AB}, {"ldquo", 0x201C}, {"lsaquo", 0x2039}, {"lsquo", 0x2018}, {"lt", 0x003C}, {"macr", 0x00AF},
    {"mdash", 0x2014}, {"micro", 0x00B5}, {"middot", 0x00B7}, {"nbsp", 0x00A0}, {"ndash", 0x2013}, {"not", 0x00AC},
    {"ntilde", 0x00F1}, {"oacute", 0x00F3}, {"ocirc", 0x00F4}, {"oelig", 0x0153}, {"ograve", 0x00F2}, {"ordf", 0x00AA},
    {"ordm", 0x00BA}, {"oslash", 0x00F8}, {"otilde", 0x00F5}, {"ouml", 0x00F6}, {"para", 0x00B6}, {"permil", 0x2030},
    {"plusmn", 0x00B1}, {"pound", 0x00A3}, {"quot", 0x0022}, {"raquo", 0x00BB}, {"rdquo", 0x201D}, {"reg", 0x00AE},
    {"rsaquo", 0x203A}, {"rsquo", 0x2019}, {"sbquo", 0x201A}, {"scaron", 0x0161}, {"sect", 0x00A7}, {"shy", 0x00AD},
    {"sup1", 0x00B9}, {"sup2", 0x00B2}, {"sup3", 0x00B3}, {"szlig", 0x00DF}, {"thinsp", 0x2009}, {"thorn", 0x00FE},
    {"tilde", 0x02DC}, {"times", 0x00D7}, {"trade", 0x2122}, {"uacute", 0x00FA}, {"ucirc", 0x00FB}, {"ugrave", 0x00F9},
    {"uml", 0x00A8}, {"uuml", 0x00FC}, {"yacute", 0x00FD}, {"yen", 0x00A5}, {"yuml", 0x00FF},
};
// clang-format on

// The longest reference decoded, &#x10FFFF; and the longest name among them.
constexpr std::size_t longest_reference = 10;

// The tags that end a line or a block, which a field shows as a break: a blank here.
bool is_break_tag(std::string_view tag)
{
    std::string name;
    for (std::size_t at = tag.starts_with("</") ? 2 : 1; at < tag.size(); ++at) {
        const char c = bytes::lower(tag[at]);
        if (c < 'a' || c > 'z') {
            break;
        }
        name += c;
    }
    return name == "br" || name == "div" || name == "p";
}

// The code point of a numeric reference's digits (after &#), or 0 for none.
char32_t numeric_reference(std::string_view digits)
{
    const bool hexadecimal = !digits.empty() && bytes::lower(digits[0]) == 'x';
    digits.remove_prefix(hexadecimal ? 1 : 0);
    char32_t point = 0;
    for (const char c : digits) {
        const char d = bytes::lower(c);
        const int value = d >= '0' && d <= '9' ? d - '0' : hexadecimal && d >= 'a' && d <= 'f' ? d - 'a' + 10 : -1;
        if (value < 0 || point > 0x10FFFF) {
            return 0;
        }
        point = point * (hexadecimal ? 16 : 10) + static_cast<char32_t>(value);
    }
    const bool valid = !digits.empty() && point <= 0x10FFFF && !(point >= 0xD800 && point <= 0xDFFF);
    return valid ? point : 0;
}

// The character a reference (between & and ;) stands for, or 0.
char32_t referenced(std::string_view reference)
{
    if (reference.starts_with('#')) {
        return numeric_reference(reference.substr(1));
    }
    const auto* found =
        std::lower_bound(std::begin(named_characters), std::end(named_characters), reference,
                         [](const NamedCharacter& named, std::string_view name) { return named.name < name; });
    return found != std::end(named_characters) && found->name == reference ? found->point : 0;
}

// The field without its [sound:...] and its tags; each searched for from
// where the last search ended, so that an unclosed one is looked at once.
std::string untagged(std::string_view html)
{
    constexpr std::string_view sound = "[sound:";
    std::string text;
    text.reserve(html.size());
    std::size_t next_close = 0;  // the first '>' from here, or npos
    std::size_t next_bracket = 0;
    for (std::size_t at = 0; at < html.size(); ++at) {
        if (html[at] == '<') {
            if (next_close != std::string_view::npos && next_close <= at) {
                next_close = html.find('>', at);
            }
            if (next_close != std::string_view::npos) {
                text += is_break_tag(html.substr(at, next_close - at)) ? " " : "";
                at = next_close;
                continue;
            }
        } else if (html[at] == '[' && html.substr(at).starts_with(sound)) {
            if (next_bracket != std::string_view::npos && next_bracket <= at) {
                next_bracket = html.find(']', at);
            }
            if (next_bracket != std::string_view::npos) {
                at = next_bracket;
                continue;
            }
        }
        text += html[at];
    }
    return text;
}

}  // namespace

std::string flash_card_text(std::string_view html)
{
    const std::string text = untagged(html);
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '&') {
            // Looked for only as far as the longest reference, so that no & is searched from twice.
            const std::string_view reference = std::string_view(text).substr(at + 1, longest_reference + 1);
            const std::size_t length = reference.find(';');
            const char32_t point = length == std::string_view::npos ? 0 : referenced(reference.substr(0, length));
            const std::size_t end = at + 1 + length;
            if (point != 0) {
                bytes::append_utf8(decoded, point);
                at = end;
                continue;
            }
        }
        decoded += text[at];
    }
    return decoded;
}

bool is_cloze(std::string_view field)
{
    for (std::size_t at = field.find("{{c"); at != std::string_view::npos; at = field.find("{{c", at + 1)) {
        std::size_t digits = at + 3;
        while (digits < field.size() && field[digits] >= '0' && field[digits] <= '9') {
            ++digits;
        }
        if (digits > at + 3 && field.substr(digits).starts_with("::")) {
            return true;
        }
    }
    return false;
}

}  // namespace text
