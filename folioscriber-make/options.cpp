#include "folioscriber-make/options.h"

#include <cstddef>
#include <string_view>

#include "bytes/made.h"
#include "rows/list_columns.h"
#include "text/list_text.h"
#include "tools/command_line.h"

namespace make_options {

namespace {

// The usage, around the encodings' names.
constexpr std::string_view usage_to_encodings =
    "usage: folioscriber-make [-p NAME] [-v TEXT] [-o DIR] [-f] [-g] [reading options] LIST\n"
    "Writes the volumes of a word list (a .csv file, one pair a line with a tab between, or an .xlsx or\n"
    ".ods spreadsheet) as .83P files.\n"
    "  -p, --program NAME     the program name; made from the list's file name if not given\n"
    "  -v, --volume TEXT      the volume name; the list's file name without its extension if not given\n"
    "  -o, --output-dir DIR   where the files go, made if missing; the current directory if not given\n"
    "  -f, --force            replace files that exist\n"
    "  -g, --group            write the volumes into TI-83 group files (.83G), as few as hold them\n"
    "Reading the list:\n"
    "  --sheet NAME|N|all     the spreadsheet's sheet to read, by name or number, its volumes named after\n"
    "                         it; all, or --sheet again: each sheet its own volumes; else the first\n"
    "  --encoding NAME        ";
constexpr std::string_view usage_from_encodings =
    ", or another usual name of one;\n"
    "                         otherwise UTF-8 or UTF-16 as the text shows, else Windows-1252 or Mac Roman\n"
    "  --columns WORD,DEF     the word's and definition's columns: number (2,3), letter (B,C) or heading;\n"
    "                         otherwise the first two, or the two after a column of row numbers\n"
    "  --header, --no-header  skip the first row, or never; otherwise it is skipped where both its\n"
    "                         cells are heading words (Word, Definition, Espa\xC3\xB1ol, English, ...)\n"
    "  --separator TEXT       between word and definition: the text, or tab, comma or semicolon\n"
    "  --row-separator TEXT   between pairs: the text, or newline or semicolon\n"
    "                         (with either, cells are not quoted and a row splits at its first separator)\n"
    "LIST - reads standard input as a tab-separated list or a spreadsheet, and then needs -p.\n"
    "A list that folioscriber-list --csv or --xlsx saved of volumes makes them again, given their names:\n"
    "  folioscriber-list --xlsx PETS.83P > pets.xlsx; folioscriber-make -p PETS -v Pets pets.xlsx\n";

}  // namespace

std::string usage()
{
    return std::string(usage_to_encodings) + text::encoding_names() + std::string(usage_from_encodings);
}

std::string parse(const std::vector<std::string>& arguments, Options& options)
{
    std::optional<std::string> encoding;
    std::optional<std::string> separator;
    std::optional<std::string> row_separator;
    std::optional<std::string> columns;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string& argument = arguments[at];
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
            if (at + 1 == arguments.size()) {
                return tools::missing_value(argument);
            }
            *value = arguments[++at];
            // An empty folder would name the root; an empty separator splits nothing.
            const std::string_view empty_fault =
                value == &options.directory ? "no folder has an empty name; without it the files go to the current "
                                              "directory"
                : value == &separator || value == &row_separator ? "an empty separator splits nothing"
                : value == &options.sheet ? "no sheet has an empty name; give its name or its number"
                                          : "";
            if (value->value().empty() && !empty_fault.empty()) {
                return tools::given(argument, "") + ": " + std::string(empty_fault);
            }
            if (value == &encoding && !text::encoding_named(*encoding)) {
                return tools::given(argument, *encoding) + ": not an encoding it reads; use " + text::encoding_names();
            }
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
            options.help = true;
        } else if (tools::is_option(argument)) {
            return tools::unknown_option(argument);
        } else if (options.list) {
            return tools::second_operand(tools::Operand::list, *options.list, argument);
        } else {
            options.list = argument;
        }
    }
    if (options.several_sheets() && (options.progname || options.volname)) {
        return (options.sheets.size() > 1
                    ? std::string("--sheet given more than once makes a list of each sheet")
                    : tools::given("--sheet", sheets::every_sheet) + " makes a list of every sheet") +
               ", each named after its sheet: -p and -v cannot serve several sheets";
    }
    options.reading.encoding = encoding ? *text::encoding_named(*encoding) : text::ListEncoding::automatic;
    options.reading.separator = answers::named_separator(separator.value_or(""));
    options.reading.row_separator = answers::named_separator(row_separator.value_or(""));
    return options.help || options.list ? "" : tools::missing_operand(tools::Operand::list);
}

}  // namespace make_options
