/*
 * Words the notes on how a list was read and what to try instead. The caller passes what was found
 * and an OptionWords value, which decides whether the advice names the page's controls or
 * command-line options; the facts before it stay the same.
 */
#include "lists/reading_notes.h"

#include "common/number_text.h"
#include "common/utf8.h"
#include "lists/quoted_cell.h"

namespace {

// A separator as a command line takes it, and as a person reads it: quoted.
std::string quoted(std::string_view separator) { return "'" + std::string(separator) + "'"; }

// Between word and definition, and between pairs where the pairs are not lines.
std::string separators_text(ShownSeparators separators)
{
    // An empty row_separator means that each pair is a line, so the second half is left out.
    return quoted(separators.separator) + " between word and definition" +
           (separators.row_separator.empty() ? "" : " and " + quoted(separators.row_separator) + " between pairs");
}

}  // namespace

std::string separator_note(ShownSeparators found, OptionWords words)
{
    // Matters only to the command-line wording: the page has one Separators control for both,
    // while --row-separator is mentioned only where pairs are not lines.
    const bool rows = !found.row_separator.empty();
    return "read with " + separators_text(found) +
           (words == OptionWords::page ? "; choose others under Separators"
            : rows                     ? "; --separator and --row-separator give others"
                                       : "; --separator gives another");
}

std::string heading_note(std::string_view word, std::string_view definition, OptionWords words)
{
    return "its first row (" + quoted_cell(word) + ", " + quoted_cell(definition) + ") is read as headings; " +
           (words == OptionWords::page ? "type it in to keep it as a pair" : "--no-header keeps it as a pair");
}

std::string first_sheet_note(std::string_view sheet, std::size_t sheets, OptionWords words)
{
    return "its first sheet, " + visible_text(sheet) + ", is read, 1 of " + decimal(sheets) + "; " +
           (words == OptionWords::page ? "choose another under Sheet" : "--sheet all makes every sheet");
}

std::string separator_suggestion(ShownSeparators suggested, OptionWords words)
{
    if (words == OptionWords::page) {
        return "choose " + separators_text(suggested) + " under Separators and open it again";
    }
    // The options themselves tell the two separators apart, so separators_text is not needed: ";"
    // and "|" give "try --separator ';' --row-separator '|'".
    return "try --separator " + quoted(suggested.separator) +
           (suggested.row_separator.empty() ? "" : " --row-separator " + quoted(suggested.row_separator));
}
