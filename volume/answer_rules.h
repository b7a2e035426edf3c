// What an answer may be: the checks the dialogue makes, the end test, the
// capacity of a volume, and the characters that one typed answer can hold.
// Every front end asks these functions; none restates them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Code 26 ends typed input as the end of a file does.
inline constexpr char end_of_input = 26;
// The most characters one token or line of typed input keeps.
inline constexpr std::size_t longest_answer = 1023;
inline constexpr std::size_t progname_limit = 8;
inline constexpr std::size_t entry_limit = 16;
// Pairs a volume takes before its end pair; the dialogue adds END/END itself
// after the last of them.
inline constexpr int pairs_before_end = 62;

inline constexpr std::string_view progname_too_long_message = "No more than 8 characters!";
inline constexpr std::string_view progname_bad_start_message = "First character must be a letter A - Z!";
inline constexpr std::string_view entry_too_long_message = "16 characters max!";

enum class Answer { progname, volname, entry };  // an entry is a word or a definition

struct ProgramNameCheck {
    bool too_long = false;
    bool bad_start = false;  // empty, or the first character is not A to Z
    bool accepted() const { return !too_long && !bad_start; }
};

ProgramNameCheck check_progname(std::string_view progname);
bool entry_fits(std::string_view entry);
// Both begin with END, compared by character code.
bool is_end_pair(std::string_view word, std::string_view definition);

// Why a pair that is not the last would end the list early; empty when it does not.
std::string pair_problem(std::string_view word, std::string_view definition);
// Why the last pair, after pairs_before pairs, does not close the list as the
// dialogue would; empty when it does.
std::string end_pair_problem(int pairs_before, std::string_view word, std::string_view definition);

// The position of the first character that typed input cannot carry in this
// answer (it would end the answer or the input, or be dropped), or npos.
std::size_t first_untypable(std::string_view answer, Answer kind);

// Why this answer could not be typed and accepted as it stands, in the tool's
// own words where it has them; empty when it can.
std::string answer_problem(std::string_view answer, Answer kind);
