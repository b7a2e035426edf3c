/*
 * Decodes raw XML text while appending it to an output string. append_decoded copies unchanged
 * runs whole and stops at a byte that must change; at an & it asks reference_at for the character
 * and for the length to skip, and writes U+FFFD where there is none. references_whole runs the
 * same parser over a text without writing anything. No state is kept between calls, and what out
 * already holds stays.
 */
#include "sheets/xml_references.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "bytes/scan.h"
#include "bytes/utf8.h"

namespace sheets {

namespace {

// A character XML allows, given by a reference.
constexpr bool is_xml_character(char32_t point)
{
    return point == 0x9 || point == 0xA || point == 0xD || (point >= 0x20 && point <= 0xD7FF) ||
           (point >= 0xE000 && point <= 0xFFFD) || (point >= 0x10000 && point <= 0x10FFFF);
}

// The character of the reference that begins at text[0] ('&'), and its length; nullopt when it is none.
struct Reference {
    char32_t point = 0;
    std::size_t length = 0;
};

std::optional<Reference> reference_at(std::string_view text)
{
    const std::size_t end = text.find(';');
    // At least one character must stand between & and the semicolon, so body is never empty and
    // body[0] can be read below.
    if (end == std::string_view::npos || end < 2) {
        return std::nullopt;
    }
    const std::string_view body = text.substr(1, end - 1);
    static constexpr std::pair<std::string_view, char> predefined[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [entity, c] : predefined) {
        if (body == entity) {
            return Reference{.point = static_cast<char32_t>(c), .length = end + 1};
        }
    }
    if (body[0] != '#') {
        return std::nullopt;
    }
    const bool hexadecimal = body.size() > 1 && body[1] == 'x';
    const std::string_view digits = body.substr(hexadecimal ? 2 : 1);
    // Eight digits give at most 0xFFFFFFFF or 99999999, so point cannot wrap in its 32 bits.
    if (digits.empty() || digits.size() > 8) {
        return std::nullopt;
    }
    std::uint32_t point = 0;
    for (const char c : digits) {
        const int digit = c >= '0' && c <= '9'                  ? c - '0'
                          : hexadecimal && c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : hexadecimal && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                                : -1;
        if (digit < 0) {
            return std::nullopt;
        }
        // For &#x41; this gives 4, then 4 * 16 + 1 = 65, the letter A, with a length of 6.
        point = point * (hexadecimal ? 16U : 10U) + static_cast<std::uint32_t>(digit);
    }
    if (!is_xml_character(point)) {
        return std::nullopt;
    }
    return Reference{.point = point, .length = end + 1};
}

}  // namespace

bool references_whole(std::string_view text)
{
    for (std::size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&', at + 1)) {
        if (!reference_at(text.substr(at))) {
            return false;
        }
    }
    return true;
}

void append_decoded(std::string& out, std::string_view raw, bool references, bool attribute)
{
    // The bytes that decoding changes: a CR, a reference's &, and in an
    // attribute's value every blank but the space. Text is scanned sixteen
    // bytes a step; a value is short, and scanned a load a byte.
    const char* const end = raw.data() + raw.size();
    for (std::size_t at = 0; at < raw.size();) {
        const char* const from = raw.data() + at;
        // Without references a '\r' takes the place of & among the bytes sought, so CDATA keeps
        // its & as it stands.
        const char* const found = attribute ? std::find_if(from, end, changed_in_value)
                                            : bytes::find_any_of(from, end, '\r', references ? '&' : '\r', '\r');
        const auto stop = static_cast<std::size_t>(found - raw.data());
        out.append(raw.substr(at, stop - at));
        if (stop == raw.size()) {
            return;
        }
        const char c = raw[stop];
        if (c == '&') {
            const std::optional<Reference> reference = reference_at(raw.substr(stop));
            // The character goes straight to out and is not scanned again: &amp;lt; ends as &lt;,
            // and &#13; stays a CR.
            bytes::append_utf8(out, reference ? reference->point : U'\uFFFD');
            // After a failed reference only the & is passed, so &x; becomes U+FFFD followed by x;.
            at = stop + (reference ? reference->length : 1);
            continue;
        }
        // CR LF is one line end: both bytes are passed and a single LF, or a single space in an
        // attribute's value, is written.
        at = stop + (c == '\r' && stop + 1 < raw.size() && raw[stop + 1] == '\n' ? 2 : 1);
        out += attribute ? ' ' : c == '\t' ? '\t' : '\n';
    }
}

}  // namespace sheets
