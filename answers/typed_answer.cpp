#include "answers/typed_answer.h"

#include <algorithm>
#include <span>
#include <string>

#include "messages/messages.h"

namespace answers {

namespace {

std::size_t answer_limit(Answer kind)
{
    return kind == Answer::progname ? progname_limit : kind == Answer::entry ? entry_limit : longest_answer;
}

// Which of the checks of a typed answer refused it, in the order they are made.
enum class Refusal {
    none,
    text_rule,  // an answer rule of the text itself: it types as itself, or holds a line break or the like
    not_utf8,
    no_code,     // a character with no code
    codes_rule,  // an answer rule of its codes: too long, or a program name's
};

// The checks of one answer, its codes appended where it passes them: which refused it.
Refusal typed_or_refused(std::string& codes, std::string_view utf8, Answer kind)
{
    // Text that types as its own bytes, nearly every cell of a list, is checked as the codes it is.
    if (types_as_itself(utf8)) {
        if (!answer_accepted(utf8, kind)) {
            return Refusal::text_rule;
        }
        codes.append(utf8);
        return Refusal::none;
    }
    const std::size_t limit = answer_limit(kind);
    const std::size_t start = codes.size();
    // An entry or a volume name typed whole within its limit, with none of
    // the codes that end it, is accepted, in one pass. (A program name's
    // blanks are refused too: × is code 9, a tab.) Such a code is typed just
    // where its text holds that byte, and the text's own checks below tell it.
    if (kind != Answer::progname) {
        codes.resize(start + std::min(utf8.size(), limit));
        const std::size_t typed = typed_within(utf8, std::span(codes).subspan(start));
        codes.resize(start + (typed == std::string_view::npos ? 0 : typed));
        if (typed != std::string_view::npos) {
            return Refusal::none;
        }
    }
    if (bytes::first_invalid_utf8(utf8) != std::string_view::npos) {
        return Refusal::not_utf8;
    }
    // A line break and the like in the console's own words, before any character is looked up.
    if (first_untypable(utf8, kind) != std::string_view::npos) {
        return Refusal::text_rule;
    }
    // An answer longer than its limit is refused as that, however long it is.
    if (!append_typed_codes(codes, utf8, limit)) {
        return Refusal::no_code;
    }
    if (!answer_accepted(std::string_view(codes).substr(start), kind)) {
        codes.resize(start);
        return Refusal::codes_rule;
    }
    return Refusal::none;
}

using messages::Message;
using messages::say;

// What typed_or_refused found, worded.
std::string refusal_problem(Refusal refusal, std::string_view utf8, Answer kind)
{
    switch (refusal) {
        case Refusal::none:
            break;
        case Refusal::text_rule:
            return answer_problem(utf8, kind);
        case Refusal::not_utf8:
            return say(Message::typed_text_not_utf8);
        case Refusal::no_code: {
            // $ is refused as every character without a code is, and told how a dollar amount is written.
            if (refused_character(utf8, answer_limit(kind)) == "$") {
                return say(Message::dollar_no_calculator_character);
            }
            std::string codes;
            return append_typed_text(codes, utf8, answer_limit(kind));
        }
        case Refusal::codes_rule:
            return answer_problem(typed_text(utf8, answer_limit(kind)).value, kind);
    }
    return {};
}

}  // namespace

std::string append_typed_answer(std::string& codes, std::string_view utf8, Answer kind)
{
    return refusal_problem(typed_or_refused(codes, utf8, kind), utf8, kind);
}

bool append_accepted_answer(std::string& codes, std::string_view utf8, Answer kind)
{
    return typed_or_refused(codes, utf8, kind) == Refusal::none;
}

bool refused_for_length(std::string_view utf8, Answer kind)
{
    // Only the rule of its length refuses it: it is longer than its limit,
    // every code is one it may hold, and a program name's first is a letter.
    const auto only_length = [kind](std::string_view answer) {
        return answer.size() > answer_limit(kind) && first_untypable(answer, kind) == std::string_view::npos &&
               (kind != Answer::progname || !check_progname(answer).bad_start);
    };
    std::string codes;
    switch (typed_or_refused(codes, utf8, kind)) {
        case Refusal::text_rule:
            return only_length(utf8);
        case Refusal::codes_rule:
            return only_length(typed_text(utf8, answer_limit(kind)).value);
        case Refusal::none:
        case Refusal::not_utf8:
        case Refusal::no_code:
            break;
    }
    return false;
}

TypedText typed_answer(std::string_view utf8, Answer kind)
{
    TypedText typed;
    typed.reason = append_typed_answer(typed.value, utf8, kind);
    return typed;
}

}  // namespace answers
