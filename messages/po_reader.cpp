#include "messages/po_reader.h"

#include <cstddef>
#include <string>

namespace messages {

namespace {

// The text of a quoted string of a .po line, its escapes undone.
std::string unquoted(std::string_view line)
{
    const std::size_t open = line.find('"');
    const std::size_t close = line.rfind('"');
    std::string text;
    if (open == std::string_view::npos || close <= open) {
        return text;
    }
    const std::string_view quoted = line.substr(open + 1, close - open - 1);
    for (std::size_t at = 0; at < quoted.size(); ++at) {
        if (quoted[at] != '\\' || at + 1 == quoted.size()) {
            text += quoted[at];
            continue;
        }
        const char escaped = quoted[++at];
        text += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
    }
    return text;
}

// The Plural-Forms value of a header, or "".
std::string header_plural_forms(std::string_view header)
{
    constexpr std::string_view key = "Plural-Forms: ";
    const std::size_t at = header.find(key);
    if (at == std::string_view::npos) {
        return {};
    }
    const std::size_t end = header.find('\n', at);
    return std::string(header.substr(at + key.size(), end == std::string_view::npos ? end : end - at - key.size()));
}

}  // namespace

Catalogue read_po(std::string_view po)
{
    Catalogue catalogue{.language = {}, .plural_forms = {}, .entries = {}};
    // Entries are separated by blank lines, as msgfmt and every editor write them.
    Translated entry;
    std::string* continued = nullptr;  // the string a line of only a quoted string goes on
    bool in_entry = false;
    const auto finish = [&] {
        if (in_entry) {
            if (entry.context.empty() && entry.english.empty()) {
                catalogue.plural_forms = header_plural_forms(entry.forms.empty() ? "" : entry.forms.front());
            } else {
                catalogue.entries.push_back(std::move(entry));
            }
        }
        entry = {};
        continued = nullptr;
        in_entry = false;
    };
    std::size_t at = 0;
    while (at < po.size()) {
        std::size_t end = po.find('\n', at);
        end = end == std::string_view::npos ? po.size() : end;
        std::string_view line = po.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty()) {
            finish();
            continue;
        }
        if (line.starts_with("#,")) {
            entry.fuzzy = entry.fuzzy || line.find("fuzzy") != std::string_view::npos;
            continue;
        }
        if (line.starts_with('#')) {
            continue;
        }
        if (line.starts_with('"')) {
            if (continued != nullptr) {
                *continued += unquoted(line);
            }
            continue;
        }
        in_entry = true;
        if (line.starts_with("msgctxt")) {
            entry.context = unquoted(line);
            continued = &entry.context;
        } else if (line.starts_with("msgid_plural")) {
            entry.english_plural = unquoted(line);
            continued = &entry.english_plural;
        } else if (line.starts_with("msgid")) {
            entry.english = unquoted(line);
            continued = &entry.english;
        } else if (line.starts_with("msgstr")) {
            entry.forms.push_back(unquoted(line));
            continued = &entry.forms.back();
        }
    }
    finish();
    return catalogue;
}

}  // namespace messages
