// What an answer may be: the checks the dialogue makes, the end test, the
// capacity of a volume, and the characters that one typed answer can hold.
// Every front end asks these functions; none restates them.
#pragma once

#include <cstddef>
#include <limits>
#include <span>
#include <string>
#include <string_view>

namespace answers {

// Code 26 ends typed input as the end of a file does.
inline constexpr char end_of_input = 26;
// The most characters one token or line of typed input keeps.
inline constexpr std::size_t longest_answer = 1023;
inline constexpr std::size_t progname_limit = 8;
inline constexpr std::size_t entry_limit = 16;
// The pairs a volume's table holds after the tag and the volume name, the end
// pair among them.
inline constexpr int most_pairs = 63;
// Pairs a volume takes before its end pair: the table's last pair is the end
// pair, which the dialogue fills with closing_word twice itself once the
// others are taken. The end pair of a fresh volume is the same.
inline constexpr int pairs_before_end = most_pairs - 1;
inline constexpr std::string_view closing_word = "END";

inline constexpr std::string_view progname_too_long_message = "No more than 8 characters!";
inline constexpr std::string_view progname_bad_start_message = "First character must be a letter A - Z!";
inline constexpr std::string_view entry_too_long_message = "16 characters max!";

// True when message names limit as a number; pins fixed wordings to their limits.
constexpr bool names_limit(std::string_view message, std::size_t limit)
{
    char digits[20] = {};
    std::size_t start = sizeof digits;
    do {
        digits[--start] = static_cast<char>('0' + limit % 10);
        limit /= 10;
    } while (limit != 0);
    return message.find(std::string_view(digits + start, sizeof digits - start)) != std::string_view::npos;
}
static_assert(names_limit(progname_too_long_message, progname_limit));
static_assert(names_limit(entry_too_long_message, entry_limit));

enum class Answer { progname, volname, entry };  // an entry is a word or a definition
// Which of a pair's two entries, as a message about one names it.
enum class Side { word, definition };

// The answers in the order the dialogue asks for them: the program name, the
// volume name, then the word and the definition of each pair (counted from
// 0), the end pair last. From the volume name on, an answer's place is its
// entry in the volume's table.
inline constexpr int progname_answer = 0;
inline constexpr int volname_answer = 1;
// The last pair whose answers an int places.
inline constexpr int last_placed_pair = (std::numeric_limits<int>::max() - 3) / 2;
// The places of a pair's word and definition; -1 for a pair no form holds
// (negative, or past what an int places).
constexpr int word_answer(int pair) { return pair < 0 || pair > last_placed_pair ? -1 : 2 + 2 * pair; }
constexpr int definition_answer(int pair) { return pair < 0 || pair > last_placed_pair ? -1 : word_answer(pair) + 1; }
static_assert(definition_answer(last_placed_pair) == std::numeric_limits<int>::max());
// How many pairs, the end pair included, so many answers hold.
constexpr int pairs_in(std::size_t answers)
{
    return answers < static_cast<std::size_t>(word_answer(0)) ? 0 : static_cast<int>((answers - word_answer(0)) / 2);
}
constexpr Answer answer_kind(int answer)
{
    return answer == progname_answer ? Answer::progname : answer == volname_answer ? Answer::volname : Answer::entry;
}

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
// What the dialogue does once a volume is full, as every message says it:
// "after 62 pairs the dialogue closes the list with END and END itself".
std::string full_volume_rule();
// Why the last pair, after pairs_before pairs, does not close the list as the
// dialogue would; empty when it does.
std::string end_pair_problem(int pairs_before, std::string_view word, std::string_view definition);

// A form of rows, as on the page, may end with rows left empty (Enter after
// the last definition adds one): they are not part of the volume, and an
// empty row before a filled one is a problem at that row. The dialogue itself
// takes an empty word and definition typed to it as a pair like any other.
// Of answers in the dialogue's order, the end pair last, how many pairs before
// the end pair the volume holds.
int pairs_filled_in(std::span<const std::string> answers);
// Why a pair before the last filled one cannot be empty; empty when it is not.
std::string empty_pair_problem(std::string_view word, std::string_view definition);

// The position of the first character that typed input cannot carry in this
// answer (it would end the answer or the input, or be dropped), or npos.
std::size_t first_untypable(std::string_view answer, Answer kind);

// Why this answer could not be typed and accepted as it stands, in the tool's
// own words where it has them; empty when it can.
std::string answer_problem(std::string_view answer, Answer kind);
// Whether answer_problem is empty, without wording what it is not.
bool answer_accepted(std::string_view answer, Answer kind);

}  // namespace answers
