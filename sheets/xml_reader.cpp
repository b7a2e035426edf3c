#include "sheets/xml_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>

#include "bytes/scan.h"
#include "bytes/utf8.h"
#include "messages/messages.h"
#include "sheets/xml_references.h"

namespace sheets {

namespace {

constexpr std::string_view xml_space = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view xmlns_space = "http://www.w3.org/2000/xmlns/";
// More than any element of these files has (Calc's document element has 50).
constexpr std::size_t most_attributes = 1024;
// The namespaces one element may declare: more than any of these files
// declares (Calc's document element declares about 40).
constexpr std::size_t most_declarations = 256;

using messages::Message;

constexpr bool is_xml_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A name runs up to a blank or to markup.
constexpr bool ends_name(char c)
{
    return is_xml_blank(c) || c == '/' || c == '>' || c == '=' || c == '<' || c == '"' || c == '\'' || c == '&' ||
           c == '?' || c == '!';
}

// What each byte is to a name, so that a name is scanned and checked a load
// a byte: a byte of the name, its prefix's colon, or a byte that ends it.
enum class NameByte : unsigned char { part, colon, end };
using NameTable = std::array<NameByte, 256>;
constexpr NameTable name_bytes_table()
{
    NameTable bytes{};
    for (std::size_t c = 0; c < bytes.size(); ++c) {
        bytes[c] = ends_name(static_cast<char>(c)) ? NameByte::end : c == ':' ? NameByte::colon : NameByte::part;
    }
    return bytes;
}
constexpr NameTable name_bytes = name_bytes_table();

// Where the document's next byte that is not printable ASCII lies, from
// from on: a control character, a blank other than the space, or a byte of
// a character beyond ASCII. Sixteen bytes a step with SSE2, eight in a word
// otherwise; the bytes before it need no further look.
std::size_t next_unprintable(std::string_view document, std::size_t from)
{
    const char* at = document.data() + from;
    const char* const end = document.data() + document.size();
#ifdef FOLIOSCRIBER_SSE2
    // Compared as signed bytes, those from 0x80 up are below 0x20 too.
    const __m128i space = _mm_set1_epi8(' ');
    for (; end - at >= 16; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const auto stops = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(bytes, space)));
        if (stops != 0) {
            return static_cast<std::size_t>(at - document.data()) + static_cast<std::size_t>(std::countr_zero(stops));
        }
    }
#else
    // A byte below 0x20 borrows into its own high bit; the first such byte
    // has no borrow from below it, so none is missed.
    constexpr std::uint64_t ones = 0x0101010101010101U;
    for (; end - at >= 8; at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, at, sizeof word);
        if ((((word - ' ' * ones) | word) & (0x80 * ones)) != 0) {
            break;
        }
    }
#endif
    const auto* stop = std::find_if(at, end, [](char c) { return c < ' ' || c > '~'; });
    return static_cast<std::size_t>(stop - document.data());
}

// The failure, told at the line the reader is on.
bool fail(XmlReader& reader, Message message)
{
    if (reader.item != XmlItem::failed || reader.failure.empty()) {
        const auto line =
            std::count(reader.document.begin(), reader.document.begin() + static_cast<std::ptrdiff_t>(reader.at), '\n');
        reader.failure = messages::say(message, {{"line", static_cast<std::size_t>(line) + 1}});
    }
    reader.item = XmlItem::failed;
    return false;
}

// A name as written where the reader is, and where its prefix's colon lies
// (npos for none).
struct QualifiedName {
    std::string_view text;
    std::size_t colon = std::string_view::npos;
    bool valid = false;  // one that XML allows: not empty, not begun by a digit, '-', '.' or ':', one colon at most
};

QualifiedName name_at(const XmlReader& reader)
{
    const char* const from = reader.document.data() + reader.at;
    const char* const end = reader.document.data() + reader.document.size();
    const auto part_at = [end](const char* at) {
        return at != end && name_bytes[static_cast<unsigned char>(*at)] == NameByte::part;
    };
    QualifiedName name;
    std::size_t colons = 0;
    const char* at = from;
    while (part_at(at)) {
        ++at;
    }
    // A prefix's colon, and a second one, which makes the name one XML does not allow.
    for (; at != end && *at == ':'; ++colons) {
        name.colon = colons == 0 ? static_cast<std::size_t>(at - from) : name.colon;
        for (++at; part_at(at); ++at) {
        }
    }
    name.text = std::string_view(from, static_cast<std::size_t>(at - from));
    const char first = name.text.empty() ? '\0' : name.text[0];
    name.valid = !name.text.empty() && !(first >= '0' && first <= '9') && first != '-' && first != '.' &&
                 first != ':' && colons <= 1 && name.colon + 1 != name.text.size();
    return name;
}

void skip_blanks_in(XmlReader& reader)
{
    while (reader.at < reader.document.size() && is_xml_blank(reader.document[reader.at])) {
        ++reader.at;
    }
}

std::string_view remember_prefix(XmlReader& reader, std::string_view prefix, std::string_view space)
{
    reader.recent_prefixes[reader.next_recent] = XmlReader::ResolvedPrefix{.prefix = prefix, .space = space};
    reader.next_recent = (reader.next_recent + 1) % reader.recent_prefixes.size();
    return space;
}

void forget_prefixes(XmlReader& reader)
{
    reader.recent_prefixes = {};
    reader.next_recent = 0;
    reader.unprefixed_space.reset();
}

// The namespace bound to prefix where the reader is; nullopt when none is.
std::optional<std::string_view> bound_space(XmlReader& reader, std::string_view prefix)
{
    // Most elements have no prefix, and take the default namespace in force.
    if (prefix.empty()) {
        if (!reader.unprefixed_space) {
            const auto binding = reader.innermost.find(prefix);
            reader.unprefixed_space =
                binding != reader.innermost.end() ? reader.bindings[binding->second].space : std::string_view{};
        }
        return reader.unprefixed_space;
    }
    if (prefix == "xml") {
        return xml_space;
    }
    if (prefix == "xmlns") {
        return xmlns_space;
    }
    // The prefixes resolved since the bindings last changed, the few that a
    // document's elements use over and over.
    const auto recent = std::find_if(
        reader.recent_prefixes.begin(), reader.recent_prefixes.end(),
        [prefix](const std::optional<XmlReader::ResolvedPrefix>& known) { return known && known->prefix == prefix; });
    if (recent != reader.recent_prefixes.end()) {
        return (*recent)->space;
    }
    // The innermost binding of the prefix, the last one made.
    const auto binding = reader.innermost.find(prefix);
    if (binding != reader.innermost.end()) {
        return remember_prefix(reader, prefix, reader.bindings[binding->second].space);
    }
    return std::nullopt;
}

// The local name after the prefix's colon, or the whole name without one.
std::string_view local_name(std::string_view qualified, std::size_t colon)
{
    return colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
}

// The name's prefix resolved, its local name already taken; an attribute
// without a prefix is in no namespace.
bool resolve(XmlReader& reader, std::string_view qualified, bool attribute, XmlName& name)
{
    const bool prefixed = name.local.size() != qualified.size();
    const std::string_view prefix =
        prefixed ? qualified.substr(0, qualified.size() - name.local.size() - 1) : std::string_view{};
    if (attribute && prefix.empty()) {
        name.space = {};
        return true;
    }
    const std::optional<std::string_view> space = bound_space(reader, prefix);
    if (!space) {
        return false;
    }
    name.space = *space;
    return true;
}

// What read_attributes found in a start's attributes, so that the start
// looks no further where there is nothing to look for.
struct AttributesRead {
    bool empty = false;     // <name/>
    bool prefixed = false;  // some attribute has a prefix
    bool xmlns = false;     // some attribute may bind a namespace
};

bool read_attributes(XmlReader& reader, AttributesRead& found)
{
    const std::string_view document = reader.document;
    reader.attributes.clear();
    for (;;) {
        const std::size_t before = reader.at;
        skip_blanks_in(reader);
        if (reader.at == document.size()) {
            return fail(reader, Message::xml_ends_inside_tag);
        }
        if (document[reader.at] == '>' || document.substr(reader.at, 2) == "/>") {
            found.empty = document[reader.at] == '/';
            reader.at += found.empty ? 2 : 1;
            return true;
        }
        const QualifiedName qualified = name_at(reader);
        if (reader.at == before || !qualified.valid) {
            return fail(reader, Message::xml_tag_malformed);
        }
        reader.at += qualified.text.size();
        skip_blanks_in(reader);
        if (reader.at == document.size() || document[reader.at] != '=') {
            return fail(reader, Message::xml_attribute_without_value);
        }
        ++reader.at;
        skip_blanks_in(reader);
        const char quote = reader.at < document.size() ? document[reader.at] : '\0';
        // One pass, sixteen bytes a step, finds the closing quote and the bytes that need a look.
        const char* const end = document.data() + document.size();
        const char* const value = quote == '"' || quote == '\'' ? document.data() + reader.at + 1 : end;
        const char* close = value;
        const char* first_reference = nullptr;
        bool less_than = false;
        for (close = bytes::find_any_of(close, end, quote, '<', '&'); close != end && *close != quote;
             close = bytes::find_any_of(close + 1, end, quote, '<', '&')) {
            less_than = less_than || *close == '<';
            first_reference = first_reference == nullptr && *close == '&' ? close : first_reference;
        }
        if (close == end) {
            return fail(reader, Message::xml_attribute_unquoted);
        }
        const std::string_view raw(value, static_cast<std::size_t>(close - value));
        if (less_than || (first_reference != nullptr &&
                          !references_whole(raw.substr(static_cast<std::size_t>(first_reference - value))))) {
            return fail(reader, Message::xml_attribute_malformed);
        }
        reader.at = static_cast<std::size_t>(close - document.data()) + 1;
        if (reader.attributes.size() == most_attributes) {
            return fail(reader, Message::xml_attribute_twice);
        }
        found.prefixed = found.prefixed || qualified.colon != std::string_view::npos;
        found.xmlns = found.xmlns || qualified.text.starts_with("xmlns");
        reader.attributes.push_back({.qualified = qualified.text,
                                     .name = {.space = {}, .local = local_name(qualified.text, qualified.colon)},
                                     .raw = raw});
    }
}

// No attribute twice: compared in pairs where they are few, as they mostly are, sorted otherwise.
bool attributes_distinct(const std::vector<XmlAttribute>& attributes)
{
    constexpr std::size_t few = 16;
    if (attributes.size() <= few) {
        for (auto a = attributes.begin(); a != attributes.end(); ++a) {
            if (std::any_of(attributes.begin(), a,
                            [a](const XmlAttribute& b) { return xml_same_name(b.qualified, a->qualified); })) {
                return false;
            }
        }
        return true;
    }
    std::vector<std::string_view> names(attributes.size());
    std::transform(attributes.begin(), attributes.end(), names.begin(),
                   [](const XmlAttribute& attribute) { return attribute.qualified; });
    std::sort(names.begin(), names.end());
    return std::adjacent_find(names.begin(), names.end()) == names.end();
}

bool read_start(XmlReader& reader)
{
    if (reader.open.empty() && reader.had_root) {
        return fail(reader, Message::xml_second_root);
    }
    ++reader.at;
    const QualifiedName name = name_at(reader);
    if (!name.valid) {
        return fail(reader, Message::xml_tag_malformed);
    }
    const std::string_view qualified = name.text;
    reader.at += qualified.size();
    AttributesRead found;
    if (!read_attributes(reader, found)) {
        return false;
    }
    if (!attributes_distinct(reader.attributes)) {
        return fail(reader, Message::xml_attribute_twice);
    }
    const std::size_t depth = reader.open.size() + 1;
    std::size_t declarations = 0;
    for (const XmlAttribute& attribute : found.xmlns ? std::span(reader.attributes) : std::span<XmlAttribute>{}) {
        if (attribute.qualified == "xmlns" || attribute.qualified.starts_with("xmlns:")) {
            if (++declarations > most_declarations) {
                return fail(reader, Message::xml_too_many_namespaces);
            }
            const std::string_view prefix =
                attribute.qualified.substr(std::min<std::size_t>(6, attribute.qualified.size()));
            // A namespace's URI is compared as written: these files write none with a reference.
            const auto in_force = reader.innermost.find(prefix);
            const auto known = std::find(reader.known_spaces.begin(), reader.known_spaces.end(), attribute.raw);
            reader.bindings.push_back({.prefix = prefix,
                                       .space = known != reader.known_spaces.end() ? *known : attribute.raw,
                                       .depth = depth,
                                       .hidden = in_force == reader.innermost.end()
                                                     ? std::nullopt
                                                     : std::optional<std::size_t>(in_force->second)});
            reader.innermost[prefix] = reader.bindings.size() - 1;
            forget_prefixes(reader);
        }
    }
    // An attribute without a prefix is in no namespace, as read_attributes left it.
    for (XmlAttribute& attribute : found.prefixed ? std::span(reader.attributes) : std::span<XmlAttribute>{}) {
        if (!resolve(reader, attribute.qualified, true, attribute.name)) {
            return fail(reader, Message::xml_attribute_prefix_unbound);
        }
    }
    reader.name.local = local_name(qualified, name.colon);
    if (!resolve(reader, qualified, false, reader.name)) {
        return fail(reader, Message::xml_element_prefix_unbound);
    }
    reader.open.push_back({.qualified = qualified, .name = reader.name});
    reader.had_root = true;
    reader.closing_empty = found.empty;
    reader.item = XmlItem::start;
    return true;
}

void close_element(XmlReader& reader)
{
    const std::size_t depth = reader.open.size();
    while (!reader.bindings.empty() && reader.bindings.back().depth == depth) {
        const XmlReader::Binding& binding = reader.bindings.back();
        if (binding.hidden) {
            reader.innermost[binding.prefix] = *binding.hidden;
        } else {
            reader.innermost.erase(binding.prefix);
        }
        reader.bindings.pop_back();
        forget_prefixes(reader);
    }
    reader.open.pop_back();
    reader.item = XmlItem::end;
}

// The end tag's name at the reader's place: mostly the open element's,
// which is compared without scanning for the name's end first.
std::string_view end_name_at(const XmlReader& reader)
{
    const std::string_view rest = reader.document.substr(reader.at);
    if (!reader.open.empty()) {
        const std::string_view open = reader.open.back().qualified;
        if (rest.size() > open.size() && name_bytes[static_cast<unsigned char>(rest[open.size()])] == NameByte::end &&
            xml_same_name(rest.substr(0, open.size()), open)) {
            return rest.substr(0, open.size());
        }
    }
    return name_at(reader).text;
}

bool read_end(XmlReader& reader)
{
    reader.at += 2;
    const std::string_view qualified = end_name_at(reader);
    reader.at += qualified.size();
    skip_blanks_in(reader);
    if (reader.at == reader.document.size() || reader.document[reader.at] != '>') {
        return fail(reader, Message::xml_end_tag_malformed);
    }
    ++reader.at;
    if (reader.open.empty() || !xml_same_name(reader.open.back().qualified, qualified)) {
        return fail(reader, Message::xml_end_tag_unopened);
    }
    reader.name = reader.open.back().name;
    close_element(reader);
    return true;
}

// From at, past the first end marker after it; false when nothing ends what began there.
bool skip_past(XmlReader& reader, std::string_view end_marker, std::size_t from)
{
    const std::size_t end = reader.document.find(end_marker, from);
    if (end == std::string_view::npos) {
        return false;
    }
    reader.at = end + end_marker.size();
    return true;
}

// Markup that is not an element: a comment, CDATA, a processing instruction
// or a declaration. True where the reader goes on to the next item.
bool read_other_markup(XmlReader& reader, bool& is_item)
{
    const std::string_view rest = reader.document.substr(reader.at);
    is_item = false;
    if (rest.starts_with("<!--")) {
        return skip_past(reader, "-->", reader.at + 4) || fail(reader, Message::xml_comment_unclosed);
    }
    if (rest.starts_with("<![CDATA[")) {
        if (reader.open.empty()) {
            return fail(reader, Message::xml_text_outside);
        }
        const std::size_t start = reader.at + 9;
        if (!skip_past(reader, "]]>", start)) {
            return fail(reader, Message::xml_cdata_unclosed);
        }
        reader.text = reader.document.substr(start, reader.at - 3 - start);
        reader.cdata = true;
        reader.as_written = reader.text.find('\r') == std::string_view::npos;
        reader.item = XmlItem::text;
        is_item = true;
        return true;
    }
    if (rest.starts_with("<!DOCTYPE")) {
        return fail(reader, Message::xml_document_type);
    }
    if (rest.starts_with("<?")) {
        const bool declaration = rest.size() > 5 && rest.starts_with("<?xml") && is_xml_blank(rest[5]);
        if (declaration && reader.at != (reader.document.starts_with("\xEF\xBB\xBF") ? 3 : 0)) {
            return fail(reader, Message::xml_declaration_not_at_start);
        }
        return skip_past(reader, "?>", reader.at + 2) || fail(reader, Message::xml_instruction_unclosed);
    }
    return fail(reader, Message::xml_markup_unknown);
}

// Text up to the next markup; blanks outside the document's element are no item.
bool read_text(XmlReader& reader, bool& is_item)
{
    // One pass, sixteen bytes a step, to the markup, noting the references and CRs on the way.
    const char* const begin = reader.document.data() + reader.at;
    const char* const end = reader.document.data() + reader.document.size();
    const char* first_reference = nullptr;
    bool carriage_return = false;
    const char* found = bytes::find_any_of(begin, end, '<', '&', '\r');
    for (; found != end && *found != '<'; found = bytes::find_any_of(found + 1, end, '<', '&', '\r')) {
        carriage_return = carriage_return || *found == '\r';
        first_reference = first_reference == nullptr && *found == '&' ? found : first_reference;
    }
    const auto stop = static_cast<std::size_t>(found - reader.document.data());
    const std::string_view text = reader.document.substr(reader.at, stop - reader.at);
    is_item = !reader.open.empty();
    if (!is_item) {
        if (!std::all_of(text.begin(), text.end(), is_xml_blank)) {
            return fail(reader, Message::xml_text_outside);
        }
        reader.at = stop;
        return true;
    }
    if (first_reference != nullptr &&
        !references_whole(text.substr(static_cast<std::size_t>(first_reference - begin)))) {
        return fail(reader, Message::xml_reference_unknown);
    }
    reader.at = stop;
    reader.text = text;
    reader.cdata = false;
    reader.as_written = first_reference == nullptr && !carriage_return;
    reader.item = XmlItem::text;
    return true;
}

// The encoding that the declaration names, where it names one, is UTF-8.
bool declares_utf8(std::string_view document)
{
    if (!document.starts_with("<?xml")) {
        return true;
    }
    const std::string_view declaration = document.substr(0, document.find("?>"));
    const std::size_t at = declaration.find("encoding");
    if (at == std::string_view::npos) {
        return true;
    }
    const std::size_t quote = declaration.find_first_of("\"'", at);
    if (quote == std::string_view::npos) {
        return false;
    }
    const std::string_view name =
        declaration.substr(quote + 1, declaration.find(declaration[quote], quote + 1) - quote - 1);
    return name.size() == 5 && std::equal(name.begin(), name.end(), "utf-8", [](char a, char b) {
               return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
           });
}

}  // namespace

XmlReader xml_reader(std::string_view document, std::span<const std::string_view> known_spaces)
{
    XmlReader reader;
    reader.document = document;
    reader.known_spaces = known_spaces;
    for (std::size_t at = next_unprintable(document, 0); at < document.size(); at = next_unprintable(document, at)) {
        const auto c = static_cast<unsigned char>(document[at]);
        if (c >= 0x80) {
            const std::size_t length = bytes::decode_utf8(document, at).length;
            if (length == 0) {
                reader.at = at;
                fail(reader, Message::xml_not_utf8);
                return reader;
            }
            at += length;
            continue;
        }
        if (c < 0x20 && !is_xml_blank(static_cast<char>(c))) {
            reader.at = at;
            fail(reader, Message::xml_control_character);
            return reader;
        }
        ++at;
    }
    if (document.starts_with("\xEF\xBB\xBF")) {
        reader.at = 3;
    }
    if (!declares_utf8(document.substr(reader.at))) {
        fail(reader, Message::xml_encoding_not_utf8);
    }
    return reader;
}

bool next_xml_item(XmlReader& reader)
{
    if (reader.item == XmlItem::failed || reader.item == XmlItem::finished) {
        return false;
    }
    if (reader.closing_empty) {
        reader.closing_empty = false;
        close_element(reader);
        return true;
    }
    const std::string_view document = reader.document;
    while (reader.at < document.size()) {
        const char after = reader.at + 1 < document.size() ? document[reader.at + 1] : '\0';
        if (document[reader.at] == '<' && after == '/') {
            return read_end(reader);
        }
        if (document[reader.at] == '<' && after != '!' && after != '?') {
            return read_start(reader);
        }
        bool is_item = false;
        const bool read = document[reader.at] == '<' ? read_other_markup(reader, is_item) : read_text(reader, is_item);
        if (!read || is_item) {
            return read;
        }
    }
    if (!reader.open.empty()) {
        return fail(reader, Message::xml_elements_unended);
    }
    if (!reader.had_root) {
        return fail(reader, Message::xml_no_element);
    }
    reader.item = XmlItem::finished;
    return false;
}

void skip_xml_element(XmlReader& reader)
{
    const std::size_t depth = reader.open.size();
    while (reader.open.size() >= depth && next_xml_item(reader)) {
    }
}

std::string_view xml_attribute_view(const XmlReader& reader, std::string_view space, std::string_view local,
                                    std::string& held)
{
    const XmlAttribute* attribute = xml_attribute(reader, space, local);
    if (attribute == nullptr) {
        return {};
    }
    const std::string_view raw = attribute->raw;
    // Mostly there is nothing to decode, and the value is its bytes.
    if (std::none_of(raw.begin(), raw.end(), changed_in_value)) {
        return raw;
    }
    held.clear();
    append_decoded(held, raw, true, true);
    return held;
}

std::string xml_attribute_value(const XmlReader& reader, std::string_view space, std::string_view local)
{
    std::string held;
    const std::string_view value = xml_attribute_view(reader, space, local, held);
    return value.data() == held.data() ? std::move(held) : std::string(value);
}

void append_xml_text(std::string& out, const XmlReader& reader)
{
    append_decoded(out, reader.text, !reader.cdata, false);
}

}  // namespace sheets
