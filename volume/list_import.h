// Word lists as spreadsheets and flash-card apps keep them, read into pairs
// of calculator codes: CSV, or one pair a line separated by a tab. Every row
// is checked with the answer rules, and every problem is kept with its line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The largest list read: far more than any word list, and small enough that
// the number of a part always leaves a letter of its program name.
inline constexpr std::size_t largest_list = std::size_t{16} * 1024 * 1024;

enum class ListFormat {
    csv,  // separated by , or by ; where the first line holds more ; than , outside quotes
    tab,  // separated by tabs, with # header lines before the first pair
};
// A .csv file (any case) is CSV; any other is tab-separated.
ListFormat list_format(std::string_view file_name);

struct ListRow {
    int line = 0;  // where the row begins, counted from 1
    std::string word;
    std::string definition;

    friend bool operator==(const ListRow&, const ListRow&) = default;
};

struct ListProblem {
    int line = 0;  // 0: the list as a whole
    std::string message;

    friend bool operator==(const ListProblem&, const ListProblem&) = default;
};

struct ImportedList {
    std::vector<ListRow> rows;  // the pairs in order, when there are no problems
    std::vector<ListProblem> problems;
};

// Reads the list's UTF-8 text (a BOM is skipped; lines end in LF or CRLF).
ImportedList import_list(std::string_view text, ListFormat format);
