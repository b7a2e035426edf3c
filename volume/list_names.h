// The names of a list's volumes, and a long list split into volumes: up to
// pairs_before_end pairs make one volume; more make parts of that many in
// order, the last holding the rest, numbered (or lettered) after a program
// name cut short enough for the mark.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "answers/answer_rules.h"
#include "answers/list_import.h"
#include "bytes/largest_list.h"
#include "volume/group_file.h"

namespace volume {

struct ListNames {
    std::string progname;  // calculator codes, when progname_problem is empty
    std::string volname;   // calculator codes, when volname_problem is empty
    std::string progname_problem;
    std::string volname_problem;
};

// What a list's names are made from where none is given: its file's name (a
// path is allowed; its folders and its extension are left out), or a
// workbook sheet's name as it is.
enum class NamedAfter { file_name, sheet_name };

// The names given, in UTF-8, or else the ones made from name (empty for a list
// without one, such as standard input): its typography in the plain forms a
// cell takes (plain_characters), then the program name its letters made
// capitals, an accented letter its letter (Leçon is LECON), and its digits,
// without leading digits, at most 8; the volume name
// that text, or the program name where there is no name. Names given take
// the plain forms too, as the list's own text and the page's fields do
// (C\u0152UR is COEUR). Either is checked with the answer rules.
ListNames list_names(std::string_view name, std::optional<std::string_view> progname,
                     std::optional<std::string_view> volname, NamedAfter named_after = NamedAfter::file_name);

// The most rows a list holds: its rows are more than three bytes apart ("a,b"
// and a line end) in at most largest_list bytes. A form holds no more pairs,
// so that its parts are named as a list's.
inline constexpr std::size_t most_list_rows = bytes::largest_list / 3;

struct ListPart {
    std::string progname;
    std::string volname;
    std::size_t first_row = 0;
    std::size_t rows = 0;

    friend bool operator==(const ListPart&, const ListPart&) = default;
};

// The parts of a list of this many rows (at least one), under names without problems.
std::vector<ListPart> split_list(const ListNames& names, std::size_t rows);
// The program name of part (from 1) of parts: the name cut before its
// trailing number as far as the last part's mark needs, then the part's
// number, or its letters where the name ends in a digit (UNIT1A, UNIT1B).
std::string part_progname(const std::string& progname, std::size_t part, std::size_t parts);
// Whether file_name (without a folder) is the volume file (.83P in any case)
// that a part of a list under progname is saved under, for any number of
// parts a list can make: the name cut as far as that number's mark needs,
// then a part's number or letters. An earlier run of a longer or shorter
// list of that name may have left it.
bool is_part_file_name(std::string_view file_name, const std::string& progname);

// A part's answers in the order the dialogue asks for them, the end pair last
// (END and END for a list; a form's own end pair closes each of its parts).
std::vector<std::string> part_answers(const ListPart& part, const std::vector<answers::ListRow>& rows,
                                      std::string_view end_word = answers::closing_word,
                                      std::string_view end_definition = answers::closing_word);

// The file name the group (counted from 0) of groups is saved under, for the
// parts of a list of this program name that they hold in order: one group is
// named after the stem its parts share, the program name cut as for their
// marks (VERB150.83G holding VERB150A to VERB150C), each of several after the
// first part it holds (LONGLI1.83G, LONGLI36.83G); made as saved_stem makes it.
std::string group_file_name(const std::string& progname, const std::vector<GroupFile>& groups, std::size_t group);
std::string group_file_name(const std::string& progname, const std::vector<GroupPlace>& groups, std::size_t group);

}  // namespace volume
