// Volumes written back out as a list to keep in a spreadsheet: a volume's
// pairs, or those of several in order (a group's, a list's parts), as CSV or
// as a workbook, from which folioscriber-make writes the same files again.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bytes/made.h"
#include "volume/volume.h"

namespace form {

// The heading row a saved list begins with, which the list's reading skips.
inline constexpr std::array<std::string_view, 2> saved_headings = {"Word", "Definition"};

struct SavedList {
    std::string name;  // the first volume's name, as the calculator shows it
    // The heading row, then each pair as the calculator shows it; a
    // volume's end pair is left out where folioscriber-make closes the list
    // with the same (END and END after one pair or more), and kept as the
    // last row where it is the last volume's own.
    std::vector<std::array<std::string, 2>> rows;
};

// The list, or why a cell would not read back as its answer ("volume 2 of
// 3: the word of pair 7 holds the byte 0xF2, which no calculator character
// stands for"), or why a volume before the last closes with a pair of its
// own, which only a list's last row may be.
bytes::Made<SavedList> saved_list(std::span<const volume::Volume> volumes);

// The name a list saved of a form's volumes takes, with its extension
// (.csv, .xlsx): the volume name where opening a list of that name makes
// the form's names again (Unit 3.csv for UNIT3, "Unit 3"), since the list
// holds no names; else the program name, as its volume's file is named.
std::string saved_list_file_name(std::string_view progname, std::string_view volname, std::string_view extension);

// The list as CSV (RFC 4180, UTF-8, CR LF).
std::string saved_list_csv(const SavedList& list);
// The list as an .xlsx workbook of one sheet, named after the list, every cell text.
std::string saved_list_workbook(const SavedList& list);

}  // namespace form
