#include "answers/answer_rules.h"

#include <algorithm>
#include <cstdint>

#include "bytes/number_text.h"
#include "bytes/scan.h"

namespace answers {

namespace {

bool starts_with_end(std::string_view answer) { return answer.substr(0, closing_word.size()) == closing_word; }

bool is_empty_pair(std::string_view word, std::string_view definition) { return word.empty() && definition.empty(); }

// One test for the four codes, as it is asked of every code of every answer.
constexpr std::uint32_t answer_ends = 1U << 0U | 1U << '\n' | 1U << '\r' | 1U << static_cast<unsigned>(end_of_input);
bool ends_any_answer(char c)
{
    const auto code = static_cast<unsigned char>(c);
    return code < 32 && ((answer_ends >> code) & 1U) != 0;
}

std::string why_untypable(char c)
{
    switch (c) {
        case '\0':
            return "a NUL character (code 0) ends an answer";
        case '\n':
            return "a line break ends an answer";
        case '\r':
            return "a carriage return is dropped from typed input";
        case end_of_input:
            return "code 26 ends the input";
        default:
            break;
    }
    // Only a program name refuses the other blanks: it is read as one token.
    return c == ' ' ? "a program name has no spaces"
           : c == '\t'
               ? "a program name has no tabs"
               : "a program name has no blanks (code " + bytes::decimal(static_cast<unsigned char>(c)) + " here)";
}

}  // namespace

ProgramNameCheck check_progname(std::string_view progname)
{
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
    return is_end_pair(word, definition)
               ? "this pair would end the list here: its word and definition both begin with END"
               : "";
}

std::string full_volume_rule()
{
    return "after " + bytes::decimal(pairs_before_end) + " pairs the dialogue closes the list with " +
           std::string(closing_word) + " and " + std::string(closing_word) + " itself";
}

std::string end_pair_problem(int pairs_before, std::string_view word, std::string_view definition)
{
    if (!is_end_pair(word, definition)) {
        return "the end word and the end definition must both begin with END";
    }
    // After the last pair the table can take, the dialogue ends the list with END/END itself.
    if (pairs_before >= pairs_before_end && (word != closing_word || definition != closing_word)) {
        return full_volume_rule();
    }
    return {};
}

int pairs_filled_in(std::span<const std::string> answers)
{
    int pairs = std::max(pairs_in(answers.size()) - 1, 0);  // the end pair is not counted
    const auto entry = [answers](int answer) -> const std::string& {
        return answers[static_cast<std::size_t>(answer)];
    };
    while (pairs > 0 && is_empty_pair(entry(word_answer(pairs - 1)), entry(definition_answer(pairs - 1)))) {
        --pairs;
    }
    return pairs;
}

std::string empty_pair_problem(std::string_view word, std::string_view definition)
{
    return is_empty_pair(word, definition) ? "this pair is empty: fill it in or remove it" : "";
}

std::size_t first_untypable(std::string_view answer, Answer kind)
{
    const auto found = kind == Answer::progname
                           ? std::find_if(answer.begin(), answer.end(),
                                          [](char c) { return ends_any_answer(c) || bytes::is_blank(c); })
                           : std::find_if(answer.begin(), answer.end(), ends_any_answer);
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
    return true;
}

std::string answer_problem(std::string_view answer, Answer kind)
{
    const std::size_t untypable = first_untypable(answer, kind);
    if (untypable != std::string_view::npos) {
        return why_untypable(answer[untypable]);
    }
    switch (kind) {
        case Answer::progname: {
            // Both messages where both apply, the length first, as the dialogue shows them.
            const ProgramNameCheck check = check_progname(answer);
            std::string problem(check.too_long ? progname_too_long_message : "");
            if (check.bad_start) {
                problem += (problem.empty() ? "" : " ") + std::string(progname_bad_start_message);
            }
            return problem;
        }
        case Answer::volname:
            return answer.size() > longest_answer ? bytes::decimal(longest_answer) + " characters max!" : "";
        case Answer::entry:
            return entry_fits(answer) ? "" : std::string(entry_too_long_message);
    }
    return {};
}

}  // namespace answers
