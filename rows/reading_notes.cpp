#include "rows/reading_notes.h"

#include "bytes/number_text.h"
#include "bytes/utf8.h"
#include "text/quoted_cell.h"

namespace rows {

namespace {

// A separator as a command line takes it, and as a person reads it: quoted.
std::string quoted(std::string_view separator) { return "'" + std::string(separator) + "'"; }

// Between word and definition, and between pairs where the pairs are not lines.
std::string separators_text(ShownSeparators separators)
{
    return quoted(separators.separator) + " between word and definition" +
           (separators.row_separator.empty() ? "" : " and " + quoted(separators.row_separator) + " between pairs");
}

}  // namespace

std::string separator_note(ShownSeparators found, text::OptionWords words)
{
    const bool rows = !found.row_separator.empty();
    return "read with " + separators_text(found) +
           (words == text::OptionWords::page ? "; choose others under Separators"
            : rows                           ? "; --separator and --row-separator give others"
                                             : "; --separator gives another");
}

std::string heading_note(std::string_view word, std::string_view definition, text::OptionWords words)
{
    return "its first row (" + text::quoted_cell(word) + ", " + text::quoted_cell(definition) +
           ") is read as headings; " +
           (words == text::OptionWords::page ? "type it in to keep it as a pair" : "--no-header keeps it as a pair");
}

std::string first_sheet_note(std::string_view sheet, std::size_t sheets, text::OptionWords words)
{
    return "its first sheet, " + bytes::visible_text(sheet) + ", is read, 1 of " + bytes::decimal(sheets) + "; " +
           (words == text::OptionWords::page ? "choose another under Sheet" : "--sheet all makes every sheet");
}

std::string separator_suggestion(ShownSeparators suggested, text::OptionWords words)
{
    if (words == text::OptionWords::page) {
        return "choose " + separators_text(suggested) + " under Separators and open it again";
    }
    return "try --separator " + quoted(suggested.separator) +
           (suggested.row_separator.empty() ? "" : " --row-separator " + quoted(suggested.row_separator));
}

}  // namespace rows
