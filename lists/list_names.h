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
#include "lists/list_import.h"

struct ListNames {
    std::string progname;  // calculator codes, when progname_problem is empty
    std::string volname;   // calculator codes, when volname_problem is empty
    std::string progname_problem;
    std::string volname_problem;
};

// The names given, in UTF-8, or else the ones made from the list's file name
// (a path is allowed; empty for a list without one): the program name its
// letters made capitals and its digits, without leading digits, at most 8;
// the volume name the file name without its extension, or the program name
// where there is no file name. Either is checked with the answer rules.
ListNames list_names(std::string_view file_name, std::optional<std::string_view> progname,
                     std::optional<std::string_view> volname);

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
std::vector<std::string> part_answers(const ListPart& part, const std::vector<ListRow>& rows,
                                      std::string_view end_word = closing_word,
                                      std::string_view end_definition = closing_word);

// The file name group (from 1) of groups is saved under, for a list of this
// program name: NAME.83G where one group holds every volume, otherwise the
// group's part name (part_progname) with .83G; made as saved_stem makes it.
std::string group_file_name(const std::string& progname, std::size_t group, std::size_t groups);
