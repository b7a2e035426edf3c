#include "lists/form_report.h"

#include <algorithm>

#include "answers/calculator_characters.h"
#include "answers/plain_characters.h"
#include "answers/typed_answer.h"

namespace {

// The first non-empty entry from the start, or -1.
int first_with_problem(const std::vector<std::string>& problems)
{
    const auto found = std::find_if(problems.begin(), problems.end(), [](const std::string& p) { return !p.empty(); });
    return found == problems.end() ? -1 : static_cast<int>(found - problems.begin());
}

// What a person counts in text: its characters, not its bytes.
std::size_t characters_in(std::string_view text)
{
    const auto continuation = [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80; };
    return text.size() - static_cast<std::size_t>(std::count_if(text.begin(), text.end(), continuation));
}

}  // namespace

const std::string& form_answer(const FormAnswers& form, int answer)
{
    static const std::string none;
    return answer >= 0 && static_cast<std::size_t>(answer) < form.answers.size()
               ? form.answers[static_cast<std::size_t>(answer)]
               : none;
}

FieldPlace field_of_answer(int answer)
{
    if (answer == progname_answer || answer == volname_answer) {
        return {.kind = answer == progname_answer ? FieldKind::progname : FieldKind::volname, .pair = -1};
    }
    const int pair = pairs_in(static_cast<std::size_t>(answer));
    return {.kind = answer == word_answer(pair) ? FieldKind::word : FieldKind::definition, .pair = pair};
}

void add_form_codes(FormAnswers& form, std::string_view codes)
{
    form.answers.emplace_back(codes);
    form.typing_problems.emplace_back();
    form.written_plain.push_back(false);
}

void add_form_text(FormAnswers& form, std::string_view text)
{
    // A field's typography is written as a list's cell's is, so that the
    // form saves what folioscriber-make saves for the same row.
    PlainCounts replaced;
    std::string spelled;
    const std::string_view plain = plain_characters(text, replaced, spelled);
    const TypedText typed = typed_text(plain);
    const std::string problem = typed.reason.empty()
                                    ? std::string()
                                    : typed_answer(plain, answer_kind(static_cast<int>(form.answers.size()))).reason;
    form.answers.emplace_back(problem.empty() ? typed.value : std::string(plain));
    form.typing_problems.push_back(problem);
    form.written_plain.push_back(plain != text);
}

FormAnswers form_answers(const std::vector<FormField>& fields)
{
    FormAnswers form;
    form.answers.reserve(fields.size());
    form.typing_problems.reserve(fields.size());
    form.written_plain.reserve(fields.size());
    for (const FormField& field : fields) {
        if (field.is_text) {
            add_form_text(form, field.value);
        } else {
            add_form_codes(form, field.value);
        }
    }
    return form;
}

FormReport form_report(const FormAnswers& form)
{
    FormReport report;
    const std::size_t answers = form.answers.size();
    report.problems.resize(answers);
    report.lengths.resize(answers);
    report.notes.resize(answers);
    for (std::size_t index = 0; index < answers; ++index) {
        const std::string& typing = form.typing_problems[index];
        const std::string& answer = form.answers[index];
        report.problems[index] = typing.empty() ? answer_problem(answer, answer_kind(static_cast<int>(index))) : typing;
        report.lengths[index] = typing.empty() ? answer.size() : characters_in(answer);
        if (typing.empty() && form.written_plain[index]) {
            report.notes[index] = "written as " + shown_text(answer);
        }
    }
    // A name the import could not make is a problem until it is typed: an
    // empty volume name is a sound answer, but not the name the list asked for.
    for (std::size_t index = 0; index < form.name_problems.size() && index < answers; ++index) {
        if (!form.name_problems[index].empty()) {
            report.problems[index] = form.name_problems[index];
        }
    }
    const int pairs = pairs_in(answers);
    report.row_problems.resize(static_cast<std::size_t>(pairs));
    report.filled_pairs = pairs_filled_in(form.answers);
    for (int pair = 0; pair < report.filled_pairs; ++pair) {
        const std::string& word = form_answer(form, word_answer(pair));
        const std::string& definition = form_answer(form, definition_answer(pair));
        std::string& problem = report.row_problems[static_cast<std::size_t>(pair)];
        problem = pair_problem(word, definition);
        if (problem.empty()) {
            problem = empty_pair_problem(word, definition);
        }
    }
    // A row's problem from its list comes first, wherever the row stands: it
    // made the import refuse the row whatever its answers are.
    for (std::size_t pair = 0; pair < form.row_problems.size() && pair + 1 < report.row_problems.size(); ++pair) {
        if (!form.row_problems[pair].empty()) {
            report.row_problems[pair] = form.row_problems[pair];
        }
    }
    // Rows between the last filled one and the end pair are not part of the
    // volume: no problem there. More pairs than a volume holds make parts,
    // each closed by the end pair.
    if (pairs > 0) {
        report.row_problems.back() =
            end_pair_problem(std::min(report.filled_pairs, pairs_before_end), form_answer(form, word_answer(pairs - 1)),
                             form_answer(form, definition_answer(pairs - 1)));
    }
    const ListNames names{.progname = form_answer(form, progname_answer),
                          .volname = form_answer(form, volname_answer),
                          .progname_problem = {},
                          .volname_problem = {}};
    report.parts = split_list(names, static_cast<std::size_t>(report.filled_pairs));
    const auto with_problem = [](const std::string& problem) { return !problem.empty(); };
    report.problem_count =
        static_cast<std::size_t>(std::count_if(report.problems.begin(), report.problems.end(), with_problem) +
                                 std::count_if(report.row_problems.begin(), report.row_problems.end(), with_problem));
    report.first_answer = first_with_problem(report.problems);
    report.first_pair = first_with_problem(report.row_problems);
    // A pair's own problem comes before the answers of the pairs after it.
    if (report.first_pair >= 0 && report.first_answer > definition_answer(report.first_pair)) {
        report.first_answer = -1;
    }
    if (report.first_answer >= 0) {
        report.first_pair = -1;
        report.first_problem = FirstProblem{.field = field_of_answer(report.first_answer), .at_pair = false};
    } else if (report.first_pair >= 0) {
        report.first_problem =
            FirstProblem{.field = {.kind = FieldKind::word, .pair = report.first_pair}, .at_pair = true};
    }
    return report;
}
