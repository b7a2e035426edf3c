/*
 * Judges typed answers against the dialogue's limits and words the refusals. An answer is first
 * searched for characters that typing cannot carry, and only one without them reaches the length
 * and first-letter tests. answer_accepted and answer_problem apply the same tests in the same
 * order, one giving a bool and the other a message, so a change to either needs its match in the
 * other. The pair functions look at a word and definition together, for the END prefix or for
 * emptiness. No state is kept between calls.
 */
#include "answers/answer_rules.h"

#include <algorithm>
#include <cstdint>

#include "bytes/scan.h"
#include "messages/messages.h"

namespace answers {

using messages::Message;
using messages::say;

// The dialogue prints its own words; the page and folioscriber-make say the
// catalogue's, which are the same in English.
static_assert(messages::english_text(Message::program_name_too_long) == progname_too_long_message);
static_assert(messages::english_text(Message::program_name_bad_start) == progname_bad_start_message);
static_assert(messages::english_text(Message::program_name_too_long_bad_start).starts_with(progname_too_long_message));
static_assert(messages::english_text(Message::program_name_too_long_bad_start).ends_with(progname_bad_start_message));
// With the two checks above, this size leaves exactly one character between the two sentences.
static_assert(messages::english_text(Message::program_name_too_long_bad_start).size() ==
              progname_too_long_message.size() + 1 + progname_bad_start_message.size());
static_assert(messages::english_text(Message::entry_too_long) == entry_too_long_message);

namespace {

// substr shortens its count to what is there, so "EN" simply compares unequal, while "ENDING"
// counts as an end and "end" does not.
bool starts_with_end(std::string_view answer) { return answer.substr(0, closing_word.size()) == closing_word; }

bool is_empty_pair(std::string_view word, std::string_view definition) { return word.empty() && definition.empty(); }

// One test for the four codes, as it is asked of every code of every answer.
constexpr std::uint32_t answer_ends = 1U << 0U | 1U << '\n' | 1U << '\r' | 1U << static_cast<unsigned>(end_of_input);
bool ends_any_answer(char c)
{
    const auto code = static_cast<unsigned char>(c);
    // The range test must come first, since shifting a 32-bit value by 32 or more is undefined. A
    // line feed, code 10, finds bit 10 set; "A", code 65, stops at the range test.
    return code < 32 && ((answer_ends >> code) & 1U) != 0;
}

// Expects a character that first_untypable stopped on. A code added to answer_ends needs its own
// case here, or it would be worded as a blank.
std::string why_untypable(char c)
{
    switch (c) {
        case '\0':
            return say(Message::answer_ended_by_nul);
        case '\n':
            return say(Message::answer_ended_by_line_break);
        case '\r':
            return say(Message::answer_carriage_return_dropped);
        case end_of_input:
            return say(Message::answer_ended_by_code_26);
        default:
            break;
    }
    // Only a program name refuses the other blanks: it is read as one token.
    return c == ' '    ? say(Message::program_name_space)
           : c == '\t' ? say(Message::program_name_tab)
                       : say(Message::program_name_blank, {{"code", std::size_t{static_cast<unsigned char>(c)}}});
}

}  // namespace

ProgramNameCheck check_progname(std::string_view progname)
{
    // The empty test guards front(), which is undefined on an empty view. "abcdefghi" sets both
    // flags: 9 characters, and a small first letter.
    return {.too_long = progname.size() > progname_limit,
            .bad_start = progname.empty() || progname.front() < 'A' || progname.front() > 'Z'};
}

bool entry_fits(std::string_view entry) { return entry.size() <= entry_limit; }

bool is_end_pair(std::string_view word, std::string_view definition)
{
    return starts_with_end(word) && starts_with_end(definition);
}

std::string pair_problem(std::string_view word, std::string_view definition)
{
    return is_end_pair(word, definition) ? say(Message::pair_ends_list_early, {{"end", closing_word}}) : "";
}

std::string full_volume_rule()
{
    return say(Message::full_volume_rule,
               {{"pairs", static_cast<std::size_t>(pairs_before_end)}, {"end", closing_word}});
}

std::string end_pair_problem(int pairs_before, std::string_view word, std::string_view definition)
{
    if (!is_end_pair(word, definition)) {
        return say(Message::end_pair_not_end, {{"end", closing_word}});
    }
    // After the last pair the table can take, the dialogue ends the list with END/END itself.
    if (pairs_before >= pairs_before_end && (word != closing_word || definition != closing_word)) {
        // With 62 pairs before it, ENDING/END is refused here; with 61 it passes.
        return full_volume_rule();
    }
    return {};
}

int pairs_filled_in(std::span<const std::string> answers)
{
    // Eight answers hold three pairs, so two remain; fewer than four answers would give -1, which
    // max raises to 0.
    int pairs = std::max(pairs_in(answers.size()) - 1, 0);  // the end pair is not counted
    const auto entry = [answers](int answer) -> const std::string& {
        return answers[static_cast<std::size_t>(answer)];
    };
    // Counts back from the end only, so an empty row before a filled one stays counted. Testing
    // pairs > 0 first keeps word_answer from returning -1, which the cast would turn into a huge
    // index.
    while (pairs > 0 && is_empty_pair(entry(word_answer(pairs - 1)), entry(definition_answer(pairs - 1)))) {
        --pairs;
    }
    return pairs;
}

std::string empty_pair_problem(std::string_view word, std::string_view definition)
{
    return is_empty_pair(word, definition) ? say(Message::empty_pair) : "";
}

std::size_t first_untypable(std::string_view answer, Answer kind)
{
    const auto found = kind == Answer::progname
                           ? std::find_if(answer.begin(), answer.end(),
                                          [](char c) { return ends_any_answer(c) || bytes::is_blank(c); })
                           : std::find_if(answer.begin(), answer.end(), ends_any_answer);
    // npos marks "none found", because 0 is a real position.
    return found == answer.end() ? std::string_view::npos : static_cast<std::size_t>(found - answer.begin());
}

bool answer_accepted(std::string_view answer, Answer kind)
{
    if (first_untypable(answer, kind) != std::string_view::npos) {
        return false;
    }
    switch (kind) {
        case Answer::progname:
            return check_progname(answer).accepted();
        case Answer::volname:
            return answer.size() <= longest_answer;
        case Answer::entry:
            return entry_fits(answer);
    }
    // Each of the three kinds returns inside the switch, so only a value outside the enumeration
    // gets here.
    return true;
}

std::string answer_problem(std::string_view answer, Answer kind)
{
    const std::size_t untypable = first_untypable(answer, kind);
    if (untypable != std::string_view::npos) {
        // An untypable character hides any length problem: a 20-character entry containing a line
        // feed gets only the line-break message.
        return why_untypable(answer[untypable]);
    }
    switch (kind) {
        case Answer::progname: {
            // Both messages where both apply, the length first, as the dialogue shows them.
            const ProgramNameCheck check = check_progname(answer);
            if (check.too_long) {
                return say(check.bad_start ? Message::program_name_too_long_bad_start : Message::program_name_too_long);
            }
            return check.bad_start ? say(Message::program_name_bad_start) : "";
        }
        case Answer::volname:
            return answer.size() > longest_answer ? say(Message::volume_name_too_long, {{"limit", longest_answer}})
                                                  : "";
        case Answer::entry:
            return entry_fits(answer) ? "" : say(Message::entry_too_long);
    }
    return {};
}

}  // namespace answers
