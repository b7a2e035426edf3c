#include "lists/reading_notes.h"

#include "common/utf8.h"

namespace {

// A heading's cell is shown up to so many characters.
constexpr std::size_t longest_cell_shown = 24;

// A separator as a command line takes it, and as a person reads it: quoted.
std::string quoted(std::string_view separator) { return "'" + std::string(separator) + "'"; }

// Between word and definition, and between pairs where the pairs are not lines.
std::string separators_text(ShownSeparators separators)
{
    return quoted(separators.separator) + " between word and definition" +
           (separators.row_separator.empty() ? "" : " and " + quoted(separators.row_separator) + " between pairs");
}

std::string shown_cell(std::string_view cell)
{
    std::size_t at = 0;
    for (std::size_t characters = 0; at < cell.size() && characters < longest_cell_shown; ++characters) {
        const std::size_t length = decode_utf8(cell, at).length;
        at += length == 0 ? 1 : length;
    }
    return visible_text(cell.substr(0, at)) + (at < cell.size() ? "\xE2\x80\xA6" : "");
}

}  // namespace

std::string separator_note(ShownSeparators found, OptionWords words)
{
    const bool rows = !found.row_separator.empty();
    return "read with " + separators_text(found) +
           (words == OptionWords::page ? "; choose others under Separators"
            : rows                     ? "; --separator and --row-separator give others"
                                       : "; --separator gives another");
}

std::string heading_note(std::string_view word, std::string_view definition, OptionWords words)
{
    return "its first row (" + shown_cell(word) + ", " + shown_cell(definition) + ") is read as headings; " +
           (words == OptionWords::page ? "type it in to keep it as a pair" : "--no-header keeps it as a pair");
}

std::string separator_suggestion(ShownSeparators suggested, OptionWords words)
{
    if (words == OptionWords::page) {
        return "choose " + separators_text(suggested) + " under Separators and open it again";
    }
    return "try --separator " + quoted(suggested.separator) +
           (suggested.row_separator.empty() ? "" : " --row-separator " + quoted(suggested.row_separator));
}
