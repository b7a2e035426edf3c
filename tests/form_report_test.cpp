// A form checked whole, as the page has it checked: each answer's problem,
// each pair's, the pairs the volumes hold and the problem to fix first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "answers/answer_rules.h"
#include "answers/list_import.h"
#include "form/form_report.h"
#include "volume/list_names.h"

namespace {

// The answers typed as text, in the dialogue's order, the end pair last.
form::FormAnswers typed_form(const std::vector<std::string>& texts)
{
    // Position is the only thing that tells the answers apart: 0 is the program name, 1 the volume
    // name, then word and definition by turns, so the first pair is answers 2 and 3. The caller
    // must give both strings of the end pair, since nothing is added here.
    std::vector<form::FormField> fields;
    for (const std::string& text : texts) {
        // Marked as text, each string goes through the typing step, which turns it into calculator
        // codes or records why it cannot. Bytes that are codes already need is_text false, which
        // this helper never sets.
        fields.push_back({.value = text, .is_text = true});
    }
    return form::form_answers(fields);
}

// Each case gives a form and the whole report expected of it. The cases fix which pairs count as
// part of the volume, and that the first problem is found by place in the form, whether it belongs
// to a field or to a pair.
TEST(FormReportTest, ProblemsAtTheirFieldsAndPairs)
{
    const std::string empty_pair = "this pair is empty: fill it in or remove it";
    const struct {
        const char* label;
        form::FormAnswers form;
        // One string for each answer, empty where there is no problem. Written {6, ""} it means
        // six empty strings: an int does not convert to std::string, so the count-and-value
        // constructor is taken. {"", ""} is a list of two strings.
        std::vector<std::string> problems;      // by answer
        // Eight answers are two names and three pairs, so three entries here. A pair's own problem
        // is kept apart from those of its two fields, and a case can have both kinds at once.
        std::vector<std::string> row_problems;  // by pair, the end pair last
        // Counts up to the last pair with something in it, not the pairs that have something. An
        // empty pair, then CAT and FELINE, gives 2; empty pairs after the last filled one add
        // nothing.
        int filled_pairs;
        // Index of the answer to fix first, or -1 when the first problem is a pair's own or there
        // is none. At most one of this and first_pair is set; both are -1 for a form with no
        // problem.
        int first_answer;
        // Index of the pair whose own problem comes first, else -1. The end pair counts as the one
        // after the last ordinary pair, so with CAT and FELINE alone before it, it is pair 1.
        int first_pair;
    } cases[] = {
        {"a fresh form",
         typed_form({"", "", "", "", "END", "END"}),
         {"First character must be a letter A - Z!", "", "", "", "", ""},
         {"", ""},
         0,
         0,
         -1},
        {"a whole form", typed_form({"ANIMALS", "Pets", "CAT", "FELINE", "END", "END"}), {6, ""}, {"", ""}, 1, -1, -1},
        {"empty pairs at the end are not part of the volume",
         typed_form({"ANIMALS", "Pets", "CAT", "FELINE", "", "", "", "", "END", "END"}),
         {10, ""},
         {"", "", "", ""},
         1,
         -1,
         -1},
        {"an empty pair between filled ones",
         typed_form({"ANIMALS", "Pets", "", "", "CAT", "FELINE", "END", "END"}),
         {8, ""},
         {empty_pair, "", ""},
         2,
         -1,
         0},
        {"a pair that would end the list early",
         typed_form({"ANIMALS", "Pets", "END", "ENDING", "CAT", "FELINE", "END", "END"}),
         {8, ""},
         {"this pair would end the list here: its word and definition both begin with END", "", ""},
         2,
         -1,
         0},
        {"text with no calculator code keeps the text and says why",
         typed_form({"ANIMALS", "Pets", "\xE6\x97\xA5", "sun", "END", "END"}),
         {"", "", "\xE2\x80\x9C\xE6\x97\xA5\xE2\x80\x9D (U+65E5) has no calculator character", "", "", ""},
         {"", ""},
         1,
         2,
         -1},
        {"an end pair that closes nothing",
         typed_form({"ANIMALS", "Pets", "CAT", "FELINE", "X", "END"}),
         {"", "", "", "", "", ""},
         {"", "the end word and the end definition must both begin with END"},
         1,
         -1,
         1},
        {"a field's problem comes before a later pair's own problem",
         typed_form({"ANIMALS", "Pets", "CAT", std::string(17, 'D'), "", "", "DOG", "CANINE", "END", "END"}),
         {"", "", "", "16 characters max!", "", "", "", "", "", ""},
         {"", empty_pair, "", ""},
         3,
         3,
         -1},
        {"a pair's own problem comes before a later field's",
         typed_form({"ANIMALS", "Pets", "", "", std::string(17, 'D'), "CANINE", "END", "END"}),
         {"", "", "", "", "16 characters max!", "", "", ""},
         {empty_pair, "", ""},
         2,
         -1,
         0},
        {"a list's problems with a name and a row hold until they are typed",
         [] {
             // A list's problems are not made by typing, so they are set on the form once it is
             // built. The name's stands in place of the usual complaint about the first character.
             // row_problems has two entries, for the two ordinary pairs, while the report has a
             // third for the end pair.
             form::FormAnswers form = typed_form({"", "Pets", "CAT", "FELINE", "DOG", "", "END", "END"});
             form.name_problems = {"no program name can be made from the file name x.csv", ""};
             form.row_problems = {"", "the row has no definition"};
             return form;
         }(),
         {"no program name can be made from the file name x.csv", "", "", "", "", "", "", ""},
         {"", "the row has no definition", ""},
         2,
         0,
         -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const form::FormReport report = form::form_report(c.form);
        EXPECT_EQ(report.problems, c.problems);
        EXPECT_EQ(report.row_problems, c.row_problems);
        EXPECT_EQ(report.filled_pairs, c.filled_pairs);
        EXPECT_EQ(report.first_answer, c.first_answer);
        EXPECT_EQ(report.first_pair, c.first_pair);
        // Field and pair problems are counted together. With a 17-character definition and an
        // empty pair further on, the count is 1 + 1 = 2.
        EXPECT_EQ(report.problem_count,
                  static_cast<std::size_t>(std::count_if(c.problems.begin(), c.problems.end(),
                                                         [](const std::string& p) { return !p.empty(); }) +
                                           std::count_if(c.row_problems.begin(), c.row_problems.end(),
                                                         [](const std::string& p) { return !p.empty(); })));
    }
}

TEST(FormReportTest, TextIsTypedAndCodesKept)
{
    // The first two fields reach the same codes by different ways: the first is UTF-8 text to be
    // typed, the second is codes to be kept. The third is text with no calculator character.
    const std::vector<form::FormField> fields{{.value = "\xC3\xA9t\xC3\xA9", .is_text = true},
                                              {.value = "\x96t\x96", .is_text = false},
                                              {.value = "\xE6\x97\xA5", .is_text = true}};
    const form::FormAnswers form = form::form_answers(fields);
    // é is code 0x96; text that cannot be typed stays as it was, with its reason.
    EXPECT_EQ(form.answers, (std::vector<std::string>{"\x96t\x96", "\x96t\x96", "\xE6\x97\xA5"}));
    // typing_problems runs parallel to the answers, with an empty string where typing worked.
    EXPECT_EQ(form.typing_problems[0], "");
    EXPECT_EQ(form.typing_problems[1], "");
    EXPECT_NE(form.typing_problems[2], "");
    // Lengths in the calculator's characters, or in characters of text that cannot be typed.
    const form::FormReport report = form::form_report(form);
    // The first field is five bytes of UTF-8 but three codes, so 3. The last stays as three bytes
    // of UTF-8 and counts as the one character they spell, so byte length would be wrong for both.
    EXPECT_EQ(report.lengths, (std::vector<std::size_t>{3, 3, 1}));
}

// A field's typography is written as a list's cell's is: its codes are the
// import's for the same cell, and the field says what it is written as.
TEST(FormReportTest, TypographyIsWrittenInItsPlainFormAsInAList)
{
    const struct {
        std::string text;
        std::string note;
        std::string problem;
    } cases[] = {
        {"die Stra\u00DFe", "written as die Strasse", ""},
        {"l\u2019\u00E9cole", "written as l'\u00E9cole", ""},
        {"\u2014", "written as -", ""},
        {"\u00ABoui\u00BB\u00A0\u0153uf", "written as \"oui\" oeuf", ""},
        {"\u00E9t\u00E9", "", ""},
        {"cat", "", ""},
        // Longer in its plain form than a word may be: said, and why it is refused.
        {"\u00DF\u00DF\u00DF\u00DF\u00DF\u00DF\u00DF\u00DF\u00DF", "written as ssssssssssssssssss",
         "16 characters max!"},
        // What has no plain form is refused by name as before, with no note.
        {"Stra\u00DFe \u20B9", "", "\u201C\u20B9\u201D (U+20B9) has no calculator character"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The text under test is the first pair's word, answer 2, hence the index into notes and
        // problems below. The definition x and good names keep the rest of the form free of
        // problems.
        const form::FormReport report = form::form_report(typed_form({"WORDS", "words", c.text, "x", "END", "END"}));
        EXPECT_EQ(report.notes[2], c.note);
        EXPECT_EQ(report.problems[2], c.problem);
        if (c.problem.empty()) {
            // None of the texts has a comma, a double quote or a line break, so joined to ",x"
            // each makes one row of two cells with no CSV quoting.
            const std::string row = c.text + ",x\n";  // the list's rows view it
            const answers::ImportedList list = answers::import_list(row, answers::ListFormat::csv);
            // An assertion rather than an expectation, because rows[0] is read next and would be
            // out of range if no row came back.
            ASSERT_EQ(list.rows.size(), 1U);
            EXPECT_EQ(form::form_answer(typed_form({"WORDS", "words", c.text, "x", "END", "END"}), 2),
                      list.rows[0].word);
        }
    }
    // Every field of the form, the names and the end pair too; codes kept from a file are as they are.
    const form::FormAnswers form = form::form_answers({{.value = "STRA\u1E9EE", .is_text = true},
                                                       {.value = "l\u2019\u00E9t\u00E9", .is_text = true},
                                                       {.value = "\xE2\x80\x94", .is_text = false}});
    // The capital sharp s becomes two letters, so the six characters typed are seven in the
    // answer.
    EXPECT_EQ(form.answers[0], "STRASSE");
    // The last field's bytes are the UTF-8 of the long dash that a case above writes as "-". Given
    // as codes they are not rewritten, so there is no note.
    EXPECT_EQ(form::form_report(form).notes,
              (std::vector<std::string>{"written as STRASSE", "written as l'\u00E9t\u00E9", ""}));
}

// A pair is added until the form holds as many as a list: a long form's
// pairs are parts, as a long list's rows are.
TEST(FormReportTest, APairIsAddedUpToAListsRows)
{
    // Built from the constant, so the expected message follows the limit if that changes.
    const std::string refused = "a form holds at most " + std::to_string(volume::most_list_rows) +
                                " pairs, as many as a list, so no pair can be added";
    const struct {
        // The number of pairs held before the new one. One below the limit is allowed, since
        // adding brings the form exactly to it; at the limit or past it the answer is a refusal,
        // so the check must not be for equality alone.
        std::size_t pairs;
        std::string problem;
    } cases[] = {
        {0, ""},
        {answers::pairs_before_end, ""},
        {volume::most_list_rows - 1, ""},
        {volume::most_list_rows, refused},
        {volume::most_list_rows + 1, refused},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(form::added_pair_problem(c.pairs), c.problem) << c.pairs;
    }
}

// A field's count is told against the length its own check refuses past;
// the volume name's, against none.
TEST(FormReportTest, CountsToEachFieldsLimit)
{
    // Pairs each counted kind with an answer of that kind, so the number shown and the check that
    // refuses are held to each other rather than to a figure written here.
    const struct {
        form::FieldKind kind;
        int answer;
    } cases[] = {
        {form::FieldKind::progname, answers::progname_answer},
        {form::FieldKind::word, answers::word_answer(0)},
        {form::FieldKind::definition, answers::definition_answer(0)},
    };
    for (const auto& c : cases) {
        // Both sides of the edge are tried: a definition of 16 characters passes and one of 17 is
        // refused. The filler A is a letter, so the program name's rule on its first character
        // cannot cause the refusal.
        const std::size_t limit = form::counted_limit(c.kind);
        const answers::Answer kind = answers::answer_kind(c.answer);
        EXPECT_EQ(answers::answer_problem(std::string(limit, 'A'), kind), "") << c.answer;
        EXPECT_NE(answers::answer_problem(std::string(limit + 1, 'A'), kind), "") << c.answer;
    }
    // Zero stands for no limit to count against, not for a field that must be empty: the next
    // check has a volume name of the longest answer accepted.
    EXPECT_EQ(form::counted_limit(form::FieldKind::volname), 0U);
    EXPECT_EQ(answers::answer_problem(std::string(answers::longest_answer, 'A'), answers::Answer::volname), "");
}

// The way back from an answer's index to its field. The two names belong to no pair and give -1;
// from there on an even index is a word and an odd one a definition, so the definition of pair 61
// is answer 125.
TEST(FormReportTest, AnswersAtTheirFields)
{
    const struct {
        int answer;
        form::FieldPlace field;
    } cases[] = {
        {answers::progname_answer, {form::FieldKind::progname, -1}},
        {answers::volname_answer, {form::FieldKind::volname, -1}},
        {answers::word_answer(0), {form::FieldKind::word, 0}},
        {answers::definition_answer(0), {form::FieldKind::definition, 0}},
        {answers::definition_answer(61), {form::FieldKind::definition, 61}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(form::field_of_answer(c.answer), c.field) << c.answer;
    }
}

// The problem to fix first as the field the page shows it at: a pair's own at its word.
TEST(FormReportTest, FirstProblemAsAField)
{
    const struct {
        // Kept as plain strings and typed in the loop, so each case goes through the same steps as
        // a filled form.
        std::vector<std::string> answers;
        // Empty when nothing is wrong. The flag after the place is true when the problem is the
        // pair's own and false when it is the field's, which tells a bad word from a bad pair
        // shown at that same word. The end pair after one ordinary pair is given as pair 1.
        std::optional<form::FirstProblem> first;
    } cases[] = {
        {{"ANIMALS", "Pets", "CAT", "FELINE", "END", "END"}, std::nullopt},
        {{"animals", "Pets", "CAT", "FELINE", "END", "END"},
         form::FirstProblem{{form::FieldKind::progname, -1}, false}},
        {{"ANIMALS", "Pets", "CAT", std::string(17, 'x'), "END", "END"},
         form::FirstProblem{{form::FieldKind::definition, 0}, false}},
        {{"ANIMALS", "Pets", "", "", "CAT", "FELINE", "END", "END"},
         form::FirstProblem{{form::FieldKind::word, 0}, true}},
        {{"ANIMALS", "Pets", "CAT", "FELINE", "X", "END"}, form::FirstProblem{{form::FieldKind::word, 1}, true}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(form::form_report(typed_form(c.answers)).first_problem, c.first) << c.answers[2];
    }
}

// One field edited, its report brought up to date, is the report of the
// edited form checked whole; the pairs said to have changed hold every pair
// whose problem did.
TEST(FormReportTest, AnEditReportsAsTheWholeCheck)
{
    // Two names, three pairs and the end pair, so word_answer(3) is the end word. The third pair
    // is empty on purpose: filling it moves the last filled pair on from 2 to 3.
    const std::vector<std::string> filled = {"ANIMALS", "Pets", "CAT", "FELINE", "DOG", "CANINE", "", "", "END", "END"};
    const struct {
        const char* label;
        std::vector<std::string> answers;
        int answer;
        std::string text;
    } cases[] = {
        {"a word too long", filled, answers::word_answer(0), std::string(17, 'x')},
        {"the last filled pair emptied", filled, answers::definition_answer(1), ""},
        {"a pair after the filled ones filled", filled, answers::word_answer(2), "EMU"},
        {"a pair between filled ones emptied", filled, answers::word_answer(0), ""},
        {"a pair that would end the list early", filled, answers::word_answer(1), "END"},
        {"the end pair", filled, answers::word_answer(3), "FIN"},
        {"the program name", filled, answers::progname_answer, "animals"},
        {"typography written plain", filled, answers::definition_answer(0), "die Stra\u00dfe"},
        {"an emptied pair's pair filled", {"A", "B", "", "", "", "", "END", "END"}, answers::word_answer(1), "X"},
        {"more pairs than a volume holds",
         [] {
             // Two names, 70 pairs and the end pair make 144 answers, enough for the report's
             // parts to matter. The edit empties the definition of the last pair, whose word
             // stays.
             std::vector<std::string> many = {"MANY", "Many"};
             for (int pair = 0; pair < 70; ++pair) {
                 many.insert(many.end(), {"w" + std::to_string(pair), "d"});
             }
             many.insert(many.end(), {"END", "END"});
             return many;
         }(),
         answers::definition_answer(69), ""},
    };
    for (const auto& c : cases) {
        form::FormAnswers form = typed_form(c.answers);
        form::FormReport report = form::form_report(form);
        // report_edit changes the report in place, so the old pair problems are copied first to
        // see which ones changed.
        const form::FormReport before = report;
        // The form is edited before the report is brought up to date, and the report must be the
        // one for the form as it stood just before this edit. Skipping either step would leave the
        // two out of line.
        form::edit_form_field(form, c.answer, {.value = c.text, .is_text = true});
        const form::PairRange changed = form::report_edit(form, c.answer, report);

        std::vector<std::string> edited = c.answers;
        edited[static_cast<std::size_t>(c.answer)] = c.text;
        // The reference is built from the edited strings with no use of the updated form or
        // report, so a mistake in the update cannot hide in both sides.
        const form::FormReport whole = form::form_report(typed_form(edited));
        EXPECT_EQ(report.problems, whole.problems) << c.label;
        EXPECT_EQ(report.lengths, whole.lengths) << c.label;
        EXPECT_EQ(report.notes, whole.notes) << c.label;
        EXPECT_EQ(report.row_problems, whole.row_problems) << c.label;
        EXPECT_EQ(report.problem_count, whole.problem_count) << c.label;
        EXPECT_EQ(report.filled_pairs, whole.filled_pairs) << c.label;
        EXPECT_EQ(report.parts, whole.parts) << c.label;
        EXPECT_EQ(report.first_problem, whole.first_problem) << c.label;
        // Stops short of the last entry, the end pair's, which is not held to the range. Writing
        // pair + 1 < size avoids the unsigned wrap that size - 1 would give on an empty vector.
        for (std::size_t pair = 0; pair + 1 < whole.row_problems.size(); ++pair) {
            // Checked one way: a changed problem must lie in the range from first up to but not
            // including end, while the range may also hold pairs that did not change. The changed
            // pair need not be the edited one: with two empty pairs, typing X in the second makes
            // the first an empty pair before a filled one.
            if (before.row_problems[pair] != whole.row_problems[pair]) {
                EXPECT_TRUE(static_cast<int>(pair) >= changed.first && static_cast<int>(pair) < changed.end)
                    << c.label << ": pair " << pair;
            }
        }
    }
}

// An edited field lets go of the problem its list gave its row or its name.
TEST(FormReportTest, AnEditLetsGoOfTheListsProblem)
{
    // CAT and FELINE are a good pair as typed, so the row's problem set below can come from the
    // list alone.
    form::FormAnswers form = typed_form({"", "Pets", "CAT", "FELINE", "END", "END"});
    form.name_problems = {"the file name makes no program name", ""};
    form.row_problems = {"this row has a third cell"};
    form::FormReport report = form::form_report(form);
    // Both of the list's problems must be in the report first, or finding them gone later would
    // prove nothing.
    ASSERT_EQ(report.problems[0], "the file name makes no program name");
    ASSERT_EQ(report.row_problems[0], "this row has a third cell");

    // Editing either field of a pair is enough to drop its row's problem; here it is the
    // definition. The program name was not touched, so its problem has to stay.
    form::edit_form_field(form, answers::definition_answer(0), {.value = "CATS", .is_text = true});
    form::report_edit(form, answers::definition_answer(0), report);
    EXPECT_EQ(report.row_problems[0], "");
    EXPECT_EQ(report.problems[0], "the file name makes no program name");
    // The new name must also pass the field's own check, or that problem would take the place of
    // the list's.
    form::edit_form_field(form, answers::progname_answer, {.value = "ANIMALS", .is_text = true});
    form::report_edit(form, answers::progname_answer, report);
    EXPECT_EQ(report.problems[0], "");
    // Two problems at the start, one dropped by each edit, so the count kept up through the
    // updates has to come to zero.
    EXPECT_EQ(report.problem_count, 0U);
}

}  // namespace
