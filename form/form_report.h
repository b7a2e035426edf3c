// A form of fields, as the page holds one, checked whole: every answer's
// problem, every pair's, the volumes the filled pairs make and the problem
// to fix first. The page only converts what crosses; the rules are these.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "volume/list_names.h"

namespace form {

// A field's value: UTF-8 text to type, or calculator codes kept from a file.
struct FormField {
    std::string_view value;
    bool is_text = false;
};

// The form's answers in the order the dialogue asks for them, the end pair last.
struct FormAnswers {
    std::vector<std::string> answers;  // codes; or, where typing failed, the text in its plain form
    // One per answer, always: why its text could not be typed; empty for codes.
    std::vector<std::string> typing_problems;
    // One per answer, always: whether its text had typography written in its
    // plain form, as a list's cell has (die Straße as die Strasse).
    std::vector<bool> written_plain;
    // By answer, for the two names: why a list's import could not make
    // that name from the file name, a problem until the name is typed.
    std::vector<std::string> name_problems;
    // By pair: the list import's problem with the row itself, which no
    // check of its answers tells; kept until the pair is edited.
    std::vector<std::string> row_problems;
};

// The answer at this place, or an empty one where the form has none.
const std::string& form_answer(const FormAnswers& form, int answer);

// The fields, in the dialogue's order, as answers: text typed, codes as they are.
FormAnswers form_answers(const std::vector<FormField>& fields);
// The field's text in its plain form, typed as the answer at that place, or
// kept as text with why it could not be.
void add_form_text(FormAnswers& form, std::string_view text);
void add_form_codes(FormAnswers& form, std::string_view codes);
// The field at this answer edited to this value, text typed or codes as they
// are: its name's or its row's problem from the list is let go, as an edited
// field's is. An answer the form does not hold is left alone.
void edit_form_field(FormAnswers& form, int answer, FormField field);

// Why a form of this many pairs before its end pair takes no other pair
// (it holds as many as a list: most_list_rows); empty where it takes one.
std::string added_pair_problem(std::size_t pairs);

// A field of the form by its kind and its pair (counted from 0, the end pair
// after the pairs; -1 for the names), as the page names its fields: the
// answer it holds is the one at that place in the dialogue's order.
enum class FieldKind { progname, volname, word, definition };
struct FieldPlace {
    FieldKind kind = FieldKind::progname;
    int pair = -1;

    friend bool operator==(const FieldPlace&, const FieldPlace&) = default;
};
FieldPlace field_of_answer(int answer);
// The answer a field holds; -1 for a field no form has.
int answer_of_field(FieldPlace field);
// The characters a field's count is told against: a name's or an entry's
// limit; 0 for the volume name, whose limit (longest_answer) is no one's to
// count to.
std::size_t counted_limit(FieldKind kind);

// The problem to fix first: at a field, or a pair's own, told at its word.
struct FirstProblem {
    FieldPlace field;
    bool at_pair = false;

    friend bool operator==(const FirstProblem&, const FirstProblem&) = default;
};

struct FormReport {
    std::vector<std::string> problems;  // one per answer
    // One per answer: its length in the calculator's characters, or for text
    // that cannot be typed in its characters.
    std::vector<std::size_t> lengths;
    // One per answer: what text written in its plain form is written as
    // ("written as die Strasse"); empty for any other.
    std::vector<std::string> notes;
    std::vector<std::string> row_problems;  // one per pair, the end pair last
    std::size_t problem_count = 0;
    int filled_pairs = 0;                 // the pairs before the end pair that the volumes hold
    std::vector<volume::ListPart> parts;  // the volumes those make, named as a list's parts are
    // The first problem in the form's order (a pair's fields, then the pair
    // itself, then the pairs after it): at an answer, or else at a pair
    // (the end pair counted last); -1 where there is none.
    int first_answer = -1;
    int first_pair = -1;
    std::optional<FirstProblem> first_problem;  // the same, as a field
};

FormReport form_report(const FormAnswers& form);

// Pairs from first up to end, counted as FieldPlace counts them.
struct PairRange {
    int first = 0;
    int end = 0;
};
// The report of the form brought up to date after the one answer at this
// place was edited (edit_form_field), as form_report would make it anew, at
// the cost of that answer. The pairs before the end pair whose problems may
// have changed are answered; the end pair's and the form's as a whole are
// always made again.
PairRange report_edit(const FormAnswers& form, int answer, FormReport& report);

}  // namespace form
