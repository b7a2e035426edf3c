#include "form/form_report.h"

#include <algorithm>

#include "answers/calculator_characters.h"
#include "answers/plain_characters.h"
#include "answers/typed_answer.h"
#include "messages/messages.h"

namespace form {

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

std::string added_pair_problem(std::size_t pairs)
{
    return pairs < volume::most_list_rows
               ? std::string()
               : messages::say(messages::Message::form_full, {{"most", volume::most_list_rows}});
}

std::size_t counted_limit(FieldKind kind)
{
    switch (kind) {
        case FieldKind::progname:
            return answers::progname_limit;
        case FieldKind::volname:
            return 0;
        case FieldKind::word:
        case FieldKind::definition:
            return answers::entry_limit;
    }
    return 0;
}

FieldPlace field_of_answer(int answer)
{
    if (answer == answers::progname_answer || answer == answers::volname_answer) {
        return {.kind = answer == answers::progname_answer ? FieldKind::progname : FieldKind::volname, .pair = -1};
    }
    const int pair = answers::pairs_in(static_cast<std::size_t>(answer));
    return {.kind = answer == answers::word_answer(pair) ? FieldKind::word : FieldKind::definition, .pair = pair};
}

int answer_of_field(FieldPlace field)
{
    switch (field.kind) {
        case FieldKind::progname:
            return answers::progname_answer;
        case FieldKind::volname:
            return answers::volname_answer;
        case FieldKind::word:
            return field.pair < 0 ? -1 : answers::word_answer(field.pair);
        case FieldKind::definition:
            return field.pair < 0 ? -1 : answers::definition_answer(field.pair);
    }
    return -1;
}

namespace {

// An answer of the form as it is kept: its codes, why its text could not be
// typed, and whether its text had typography written in its plain form.
struct FormEntry {
    std::string answer;
    std::string typing_problem;
    bool written_plain = false;
};

FormEntry codes_entry(std::string_view codes) { return {.answer = std::string(codes), .typing_problem = {}}; }

// A field's typography is written as a list's cell's is, so that the form
// saves what folioscriber-make saves for the same row.
FormEntry text_entry(std::string_view text, int answer)
{
    answers::PlainCounts replaced;
    std::string spelled;
    const std::string_view plain = answers::plain_characters(text, replaced, spelled);
    const answers::TypedText typed = answers::typed_text(plain);
    std::string problem =
        typed.reason.empty() ? std::string() : answers::typed_answer(plain, answers::answer_kind(answer)).reason;
    std::string kept = problem.empty() ? typed.value : std::string(plain);
    return {.answer = std::move(kept), .typing_problem = std::move(problem), .written_plain = plain != text};
}

void add_entry(FormAnswers& form, FormEntry entry)
{
    form.answers.push_back(std::move(entry.answer));
    form.typing_problems.push_back(std::move(entry.typing_problem));
    form.written_plain.push_back(entry.written_plain);
}

}  // namespace

void add_form_codes(FormAnswers& form, std::string_view codes) { add_entry(form, codes_entry(codes)); }

void add_form_text(FormAnswers& form, std::string_view text)
{
    add_entry(form, text_entry(text, static_cast<int>(form.answers.size())));
}

void edit_form_field(FormAnswers& form, int answer, FormField field)
{
    if (answer < 0 || static_cast<std::size_t>(answer) >= form.answers.size()) {
        return;
    }
    const auto index = static_cast<std::size_t>(answer);
    FormEntry entry = field.is_text ? text_entry(field.value, answer) : codes_entry(field.value);
    form.answers[index] = std::move(entry.answer);
    form.typing_problems[index] = std::move(entry.typing_problem);
    form.written_plain[index] = entry.written_plain;
    if (index < form.name_problems.size()) {
        form.name_problems[index].clear();
    }
    const int pair = field_of_answer(answer).pair;
    if (pair >= 0 && static_cast<std::size_t>(pair) < form.row_problems.size()) {
        form.row_problems[static_cast<std::size_t>(pair)].clear();
    }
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

namespace {

// An answer's problem, length and note.
void report_answer(const FormAnswers& form, std::size_t index, FormReport& report)
{
    const std::string& typing = form.typing_problems[index];
    const std::string& answer = form.answers[index];
    report.problems[index] =
        typing.empty() ? answers::answer_problem(answer, answers::answer_kind(static_cast<int>(index))) : typing;
    report.lengths[index] = typing.empty() ? answer.size() : characters_in(answer);
    report.notes[index] = typing.empty() && form.written_plain[index]
                              ? messages::say(messages::Message::written_as, {{"text", answers::shown_text(answer)}})
                              : std::string();
    // A name the import could not make is a problem until it is typed: an
    // empty volume name is a sound answer, but not the name the list asked for.
    if (index < form.name_problems.size() && !form.name_problems[index].empty()) {
        report.problems[index] = form.name_problems[index];
    }
}

// The problem of a pair before the end pair. Rows between the last filled
// one and the end pair are not part of the volume: no problem there. A
// row's problem from its list comes first, wherever the row stands: it made
// the import refuse the row whatever its answers are.
void report_pair(const FormAnswers& form, int pair, FormReport& report)
{
    std::string& problem = report.row_problems[static_cast<std::size_t>(pair)];
    problem.clear();
    if (pair < report.filled_pairs) {
        const std::string& word = form_answer(form, answers::word_answer(pair));
        const std::string& definition = form_answer(form, answers::definition_answer(pair));
        problem = answers::pair_problem(word, definition);
        if (problem.empty()) {
            problem = answers::empty_pair_problem(word, definition);
        }
    }
    const auto at = static_cast<std::size_t>(pair);
    if (at < form.row_problems.size() && !form.row_problems[at].empty()) {
        problem = form.row_problems[at];
    }
}

// What is of the form as a whole, once its answers and pairs are reported:
// the end pair's problem (more pairs than a volume holds make parts, each
// closed by the end pair), the parts, the count and the first problem.
void report_whole(const FormAnswers& form, FormReport& report)
{
    const int pairs = static_cast<int>(report.row_problems.size());
    if (pairs > 0) {
        report.row_problems.back() =
            answers::end_pair_problem(std::min(report.filled_pairs, answers::pairs_before_end),
                                      form_answer(form, answers::word_answer(pairs - 1)),
                                      form_answer(form, answers::definition_answer(pairs - 1)));
    }
    const volume::ListNames names{.progname = form_answer(form, answers::progname_answer),
                                  .volname = form_answer(form, answers::volname_answer),
                                  .progname_problem = {},
                                  .volname_problem = {}};
    report.parts = volume::split_list(names, static_cast<std::size_t>(report.filled_pairs));
    const auto with_problem = [](const std::string& problem) { return !problem.empty(); };
    report.problem_count =
        static_cast<std::size_t>(std::count_if(report.problems.begin(), report.problems.end(), with_problem) +
                                 std::count_if(report.row_problems.begin(), report.row_problems.end(), with_problem));
    report.first_answer = first_with_problem(report.problems);
    report.first_pair = first_with_problem(report.row_problems);
    report.first_problem.reset();
    // A pair's own problem comes before the answers of the pairs after it.
    if (report.first_pair >= 0 && report.first_answer > answers::definition_answer(report.first_pair)) {
        report.first_answer = -1;
    }
    if (report.first_answer >= 0) {
        report.first_pair = -1;
        report.first_problem = FirstProblem{.field = field_of_answer(report.first_answer), .at_pair = false};
    } else if (report.first_pair >= 0) {
        report.first_problem =
            FirstProblem{.field = {.kind = FieldKind::word, .pair = report.first_pair}, .at_pair = true};
    }
}

}  // namespace

FormReport form_report(const FormAnswers& form)
{
    FormReport report;
    const std::size_t answers = form.answers.size();
    report.problems.resize(answers);
    report.lengths.resize(answers);
    report.notes.resize(answers);
    for (std::size_t index = 0; index < answers; ++index) {
        report_answer(form, index, report);
    }
    const int pairs = answers::pairs_in(answers);
    report.row_problems.resize(static_cast<std::size_t>(pairs));
    report.filled_pairs = answers::pairs_filled_in(form.answers);
    for (int pair = 0; pair + 1 < pairs; ++pair) {
        report_pair(form, pair, report);
    }
    report_whole(form, report);
    return report;
}

PairRange report_edit(const FormAnswers& form, int answer, FormReport& report)
{
    const std::size_t answers = form.answers.size();
    if (answer < 0 || static_cast<std::size_t>(answer) >= answers || report.problems.size() != answers) {
        report = form_report(form);
        return {.first = 0, .end = static_cast<int>(report.row_problems.size())};
    }
    report_answer(form, static_cast<std::size_t>(answer), report);
    const int pairs = static_cast<int>(report.row_problems.size());
    const int pair = field_of_answer(answer).pair;
    // Filling the last filled pair or a later one, or emptying it, moves the
    // end of the volume: every pair between the two ends is another now.
    const int filled_before = report.filled_pairs;
    report.filled_pairs = answers::pairs_filled_in(form.answers);
    PairRange changed{.first = pair < 0 ? pairs : pair, .end = pair < 0 ? pairs : pair + 1};
    if (report.filled_pairs != filled_before) {
        changed.first = std::min(changed.first, std::min(filled_before, report.filled_pairs));
        changed.end = std::max(changed.end, std::max(filled_before, report.filled_pairs));
    }
    for (int at = changed.first; at < changed.end && at + 1 < pairs; ++at) {
        report_pair(form, at, report);
    }
    report_whole(form, report);
    return changed;
}

}  // namespace form
