#include "rows/reading_notes.h"

#include "bytes/utf8.h"
#include "messages/messages.h"
#include "text/quoted_cell.h"

namespace rows {

namespace {

using messages::Message;
using messages::say;

// A separator as a command line takes it, and as a person reads it: quoted.
std::string quoted(std::string_view separator) { return "'" + std::string(separator) + "'"; }

// A note or a suggestion that names the separator between word and
// definition, and the one between pairs where the pairs are not lines.
std::string said_with(const ShownSeparators& separators, Message one, Message both)
{
    if (separators.row_separator.empty()) {
        return say(one, {{"separator", quoted(separators.separator)}});
    }
    return say(both,
               {{"separator", quoted(separators.separator)}, {"row_separator", quoted(separators.row_separator)}});
}

bool on_page(text::OptionWords words) { return words == text::OptionWords::page; }

}  // namespace

std::string separator_note(const ShownSeparators& found, text::OptionWords words)
{
    return on_page(words) ? said_with(found, Message::read_with_separator_page, Message::read_with_separators_page)
                          : said_with(found, Message::read_with_separator, Message::read_with_separators);
}

std::string heading_note(std::string_view word, std::string_view definition, text::OptionWords words)
{
    return say(on_page(words) ? Message::first_row_headings_page : Message::first_row_headings,
               {{"word", text::quoted_cell(word)}, {"definition", text::quoted_cell(definition)}});
}

std::string first_sheet_note(std::string_view sheet, std::size_t sheets, text::OptionWords words)
{
    return say(on_page(words) ? Message::first_sheet_read_page : Message::first_sheet_read,
               {{"sheet", bytes::visible_text(sheet)}, {"sheets", sheets}});
}

std::string separator_suggestion(const ShownSeparators& suggested, text::OptionWords words)
{
    return on_page(words) ? said_with(suggested, Message::try_separator_page, Message::try_separators_page)
                          : said_with(suggested, Message::try_separator, Message::try_separators);
}

}  // namespace rows
