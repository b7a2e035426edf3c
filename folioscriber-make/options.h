// folioscriber-make's command line: its usage, and the options it gives.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "answers/list_import.h"
#include "sheets/sheet_rows.h"

namespace make_options {

struct Options {
    std::optional<std::string> progname;
    std::optional<std::string> volname;
    std::optional<std::string> directory;
    bool force = false;
    bool group = false;
    bool help = false;
    answers::ListReading reading;
    std::optional<std::string> sheet;  // the last --sheet
    std::vector<std::string> sheets;   // every --sheet, in order
    std::optional<std::string> list;

    // --sheet all, or --sheet given more than once: each sheet its own list.
    bool several_sheets() const
    {
        return sheets.size() > 1 || std::find(sheets.begin(), sheets.end(), sheets::every_sheet) != sheets.end();
    }
};

// The usage, with the encodings' names.
std::string usage();

// What is wrong with the command line, in one line; empty where nothing is.
std::string parse(const std::vector<std::string>& arguments, Options& options);

}  // namespace make_options
