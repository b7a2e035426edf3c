#include "answers/typed_answer.h"

#include <string>

std::string append_typed_answer(std::string& codes, std::string_view utf8, Answer kind)
{
    // Text that types as its own bytes, nearly every cell of a list, is checked as the codes it is.
    if (types_as_itself(utf8)) {
        std::string problem = answer_problem(utf8, kind);
        if (problem.empty()) {
            codes.append(utf8);
        }
        return problem;
    }
    const std::size_t limit = kind == Answer::progname ? progname_limit
                              : kind == Answer::entry  ? entry_limit
                                                       : longest_answer;
    const std::size_t start = codes.size();
    // An entry typed whole within its limit was well-formed UTF-8, and its
    // codes hold a code that ends an answer just where its text held that
    // byte, so that its codes alone say what the text would. (A program
    // name's blanks are not so: × is code 9, a tab.)
    if (kind == Answer::entry && append_typed_text(codes, utf8, limit).empty()) {
        if (codes.size() - start <= limit) {
            std::string problem = answer_problem(std::string_view(codes).substr(start), kind);
            if (!problem.empty()) {
                codes.resize(start);
            }
            return problem;
        }
        codes.resize(start);
    }
    if (first_invalid_utf8(utf8) != std::string_view::npos) {
        return std::string(not_utf8_message);
    }
    // A line break and the like in the console's own words, before any character is looked up.
    if (first_untypable(utf8, kind) != std::string_view::npos) {
        return answer_problem(utf8, kind);
    }
    // An answer longer than its limit is refused as that, however long it is.
    std::string problem = append_typed_text(codes, utf8, limit);
    if (problem.empty()) {
        problem = answer_problem(std::string_view(codes).substr(start), kind);
    }
    if (!problem.empty()) {
        codes.resize(start);
    }
    return problem;
}

TypedText typed_answer(std::string_view utf8, Answer kind)
{
    TypedText typed;
    typed.reason = append_typed_answer(typed.value, utf8, kind);
    return typed;
}

std::string self_typed_entry_problem(std::string_view entry)
{
    return entry_fits(entry) ? std::string() : std::string(entry_too_long_message);
}
