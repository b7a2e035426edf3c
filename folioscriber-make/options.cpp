/*
 * Turns the command line's arguments into an Options, or into one line of text saying what is
 * wrong. A single pass over the arguments sends each one to a place for a value, a flag or the
 * list operand. The encoding and the separators are held as text during the pass and converted
 * into options.reading after it, while the columns are converted at once. The first fault ends the
 * parse with options partly filled, so the returned text has to be looked at before options is
 * used.
 */
#include "folioscriber-make/options.h"

#include <cstddef>
#include <optional>

#include "bytes/made.h"
#include "messages/messages.h"
#include "rows/list_columns.h"
#include "text/list_text.h"
#include "tools/command_line.h"

namespace make_options {

using messages::Message;
using messages::say;

std::string usage() { return say(Message::make_usage, {{"encodings", text::encoding_names()}}); }

std::string parse(const std::vector<std::string>& arguments, Options& options)
{
    std::optional<std::string> encoding;
    std::optional<std::string> separator;
    std::optional<std::string> row_separator;
    std::optional<std::string> columns;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string& argument = arguments[at];
        // Points at the place the option's value goes to, and serves below as the option's
        // identity: the checks compare this pointer instead of the spelling, so -o and
        // --output-dir need one test. Null means that the argument takes no value.
        std::optional<std::string>* const value = argument == "-p" || argument == "--program"      ? &options.progname
                                                  : argument == "-v" || argument == "--volume"     ? &options.volname
                                                  : argument == "-o" || argument == "--output-dir" ? &options.directory
                                                  : argument == "--encoding"                       ? &encoding
                                                  : argument == "--separator"                      ? &separator
                                                  : argument == "--row-separator"                  ? &row_separator
                                                  : argument == "--sheet"                          ? &options.sheet
                                                  : argument == "--columns"                        ? &columns
                                                                                                   : nullptr;
        if (value != nullptr) {
            // The next argument is the value whatever it looks like: "-o -f" names the folder "-f"
            // and leaves force unset.
            if (at + 1 == arguments.size()) {
                return tools::missing_value(argument);
            }
            *value = arguments[++at];
            // An empty folder would name the root; an empty separator splits nothing.
            const std::optional<Message> empty_fault =
                value == &options.directory                      ? std::optional(Message::empty_folder_name)
                : value == &separator || value == &row_separator ? std::optional(Message::empty_separator)
                : value == &options.sheet                        ? std::optional(Message::empty_sheet_name)
                                                                 : std::nullopt;
            if (value->value().empty() && empty_fault) {
                return say(*empty_fault, {{"option", tools::given(argument, "")}});
            }
            // Checked for each --encoding as it is read, because the conversion after the loop
            // dereferences encoding_named without a test.
            if (value == &encoding && !text::encoding_named(*encoding)) {
                return say(Message::unknown_encoding,
                           {{"option", tools::given(argument, *encoding)}, {"encodings", text::encoding_names()}});
            }
            // sheet is overwritten while sheets grows: "--sheet 1 --sheet 2" leaves "2" in sheet
            // and both in sheets, which several_sheets() counts.
            if (value == &options.sheet) {
                options.sheets.push_back(*options.sheet);
            }
            if (value == &columns) {
                const bytes::Made<rows::ColumnChoice> choice = rows::column_choice(*columns);
                if (!choice.made()) {
                    return tools::given(argument, *columns) + ": " + choice.reason;
                }
                options.reading.columns = choice.value;
            }
        } else if (argument == "-f" || argument == "--force") {
            options.force = true;
        } else if (argument == "-g" || argument == "--group") {
            options.group = true;
        } else if (argument == "--header" || argument == "--no-header") {
            options.reading.heading = argument == "--header" ? answers::HeadingRow::skipped : answers::HeadingRow::kept;
        } else if (argument == "--help") {
            // Does not end the loop, so a fault in a later argument is still reported; it only
            // excuses a missing list at the end.
            options.help = true;
        } else if (tools::is_option(argument)) {
            return tools::unknown_option(argument);
        } else if (options.list) {
            return tools::second_operand(tools::Operand::list, *options.list, argument);
        } else {
            options.list = argument;
        }
    }
    // Waits for the end of the loop because the order is free: in "--sheet 1 -p A --sheet 2" the
    // conflict shows only with the last option.
    if (options.several_sheets() && (options.progname || options.volname)) {
        // With a single entry in sheets, several_sheets() holds only where that entry is
        // every_sheet, so the second message can name it.
        return options.sheets.size() > 1
                   ? say(Message::names_for_each_sheet)
                   : say(Message::names_for_every_sheet, {{"option", tools::given("--sheet", sheets::every_sheet)}});
    }
    options.reading.encoding = encoding ? *text::encoding_named(*encoding) : text::ListEncoding::automatic;
    options.reading.separator = answers::named_separator(separator.value_or(""));
    options.reading.row_separator = answers::named_separator(row_separator.value_or(""));
    return options.help || options.list ? "" : tools::missing_operand(tools::Operand::list);
}

}  // namespace make_options
