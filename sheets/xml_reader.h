// A strict reader of the XML that spreadsheet files hold: elements with their
// namespaces, attributes, text with the five predefined entities and numeric
// character references, CDATA, comments and processing instructions. It reads
// one item at a time. A document type declaration is refused, so that no
// entity a document defines can grow it; so is anything else that is not
// well-formed, in one line that names the document's line.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sheets {

enum class XmlItem { none, start, end, text, finished, failed };  // none: nothing read yet

struct XmlName {
    std::string_view space;  // the namespace's URI, empty for none
    std::string_view local;
};

struct XmlAttribute {
    std::string_view qualified;  // as written, with its prefix
    XmlName name;
    std::string_view raw;  // the value between its quotes, references not yet decoded
};

struct XmlReader {
    std::string_view document;
    // Namespaces the caller compares names with: a binding of one of them
    // holds the caller's own view of it, so that its names compare in place.
    std::span<const std::string_view> known_spaces;
    std::size_t at = 0;
    // The item read last, and for a start its name and attributes, for an
    // end its name, for text its characters as written.
    XmlItem item = XmlItem::none;
    XmlName name;
    std::vector<XmlAttribute> attributes;
    std::string_view text;
    bool cdata = false;  // the text is a CDATA section's, taken as it is
    // The text's characters are its bytes as written: it holds no reference
    // to decode and no CR to make LF.
    bool as_written = false;
    std::string failure;  // "line 3: ..." once failed

    // The elements open, by their qualified names and their names resolved
    // (which their ends take again), and the namespace prefixes bound, each
    // with the number of elements open where it was and the binding of the
    // same prefix it hides, if any. A prefix is looked up in innermost, in
    // time that does not grow with the bindings.
    struct OpenElement {
        std::string_view qualified;
        XmlName name;
    };
    std::vector<OpenElement> open;
    struct Binding {
        std::string_view prefix;
        std::string_view space;
        std::size_t depth;
        std::optional<std::size_t> hidden;
    };
    std::vector<Binding> bindings;
    std::unordered_map<std::string_view, std::size_t> innermost;  // a prefix's binding in force, by its place
    // The last few prefixes looked up and the namespaces they resolved to,
    // until a binding is made or undone.
    struct ResolvedPrefix {
        std::string_view prefix;
        std::string_view space;
    };
    std::array<std::optional<ResolvedPrefix>, 4> recent_prefixes{};
    std::size_t next_recent = 0;
    std::optional<std::string_view> unprefixed_space;  // the default namespace in force, once looked up
    bool closing_empty = false;                        // <name/>: its end is the next item
    bool had_root = false;
};

// A reader at the document's start: UTF-8, with or without a byte order mark,
// and without characters XML does not allow; otherwise it has failed already.
// known_spaces must outlast it.
XmlReader xml_reader(std::string_view document, std::span<const std::string_view> known_spaces = {});

// Reads the next item; false at the document's end, or when it has failed.
bool next_xml_item(XmlReader& reader);

// After a start: reads on past that element's end.
void skip_xml_element(XmlReader& reader);

// Two names the same: compared a byte at a time in place, as names are
// shorter than a call to compare them costs.
inline bool xml_same_name(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t at = 0; at < a.size(); ++at) {
        if (a[at] != b[at]) {
            return false;
        }
    }
    return true;
}

// A name's namespace is that one: at once where it is the same view, as
// one of the reader's known spaces is.
inline bool xml_space_is(std::string_view space, std::string_view known)
{
    return space.size() == known.size() && (space.data() == known.data() || space == known);
}

// Inline, so that a name compared with a literal is compared in place.
inline bool xml_name_is(const XmlName& name, std::string_view space, std::string_view local)
{
    return xml_same_name(name.local, local) && xml_space_is(name.space, space);
}

// The start's attribute of that name, or null.
inline const XmlAttribute* xml_attribute(const XmlReader& reader, std::string_view space, std::string_view local)
{
    const auto found = std::find_if(reader.attributes.begin(), reader.attributes.end(),
                                    [&](const XmlAttribute& a) { return xml_name_is(a.name, space, local); });
    return found == reader.attributes.end() ? nullptr : &*found;
}
// Its value with references decoded, blanks and line ends made spaces; empty where there is none.
std::string xml_attribute_value(const XmlReader& reader, std::string_view space, std::string_view local);
// The same value, as the document's own bytes where decoding changes none of
// them, as it mostly does, or else decoded into held: valid while both are.
std::string_view xml_attribute_view(const XmlReader& reader, std::string_view space, std::string_view local,
                                    std::string& held);

// The text item's characters, references decoded and line ends made LF.
void append_xml_text(std::string& out, const XmlReader& reader);

}  // namespace sheets
