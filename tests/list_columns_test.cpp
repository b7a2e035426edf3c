// The columns a list's words are read from: the first two, the next two after
// a column that numbers the rows, or those chosen by number, letter or heading;
// a text list's and a sheet's alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "answers/list_import.h"
#include "rows/list_columns.h"

namespace answers {
// GoogleTest finds PrintTo by argument-dependent lookup, so these stand in the namespace of the
// types they print, ahead of the comparisons that use them. They are only declared here; the test
// program has to link their definitions.
void PrintTo(const ListRow& row, std::ostream* out);
void PrintTo(const ListProblem& problem, std::ostream* out);
}  // namespace answers

namespace {

// Compared word for word in several tests, so a change to the importer's wording has to be made
// here too.
const std::string numbered_note =
    "its first column numbers the rows; the words are read from the second and third; --columns 1,2 reads the first "
    "two";

answers::ListReading choosing(std::string_view columns)
{
    answers::ListReading reading;
    const bytes::Made<rows::ColumnChoice> choice = rows::column_choice(columns);
    // EXPECT, as this function returns a value. On a bad choice the reason is printed and the test
    // goes on, so look at this failure before those that follow from it.
    EXPECT_TRUE(choice.made()) << choice.reason;
    reading.columns = choice.value;
    return reading;
}

struct ColumnsCase {
    const char* label;
    answers::ListReading reading;
    std::string csv;
    std::vector<answers::ListRow> rows;
    std::vector<answers::ListProblem> problems;
    std::vector<std::string> notes;
};

TEST(ListColumnsTest, TheColumnsFoundOrChosen)
{
    const answers::ListReading as_found{};
    const std::string headed = "No.,Word,Meaning\n1,chat,cat\n2,chien,dog\n";
    // It quotes the two cells read as the pair, not the whole row, so No. is absent here; with
    // columns 1,2 chosen the same text is noted as No. and Word.
    const std::string headings_note =
        "its first row (\"Word\", \"Meaning\") is read as headings; --no-header keeps it as a pair";
    // An unheaded number column is passed over only if a third column exists and the numbers count
    // up by one over more than one row: 1, 2, 3 is, while 1, 3 or a lone 7 is kept as words.
    // Choosing by heading settles that the first row is headings, so no note is given. B,A as
    // letters would pick the same cells; the missing note shows they matched as headings. The row
    // of headed_columns commas puts Word one column past the last one searched, hence "holds
    // nothing".
    const ColumnsCase cases[] = {
        {"headed No.: the next two, the headings skipped",
         as_found,
         headed,
         {{2, "chat", "cat"}, {3, "chien", "dog"}},
         {},
         {numbered_note, headings_note}},
        {"numbers counting the rows, no heading",
         as_found,
         "1,chat,cat\n2,chien,dog\n3,oiseau,bird\n",
         {{1, "chat", "cat"}, {2, "chien", "dog"}, {3, "oiseau", "bird"}},
         {},
         {numbered_note}},
        {"headed # of another language, a count from 10",
         as_found,
         "#,Wort,Bedeutung\n10,Hund,dog\n11,Katze,cat\n",
         {{2, "Hund", "dog"}, {3, "Katze", "cat"}},
         {},
         {numbered_note,
          "its first row (\"Wort\", \"Bedeutung\") is read as headings; --no-header keeps it as a pair"}},
        {"a list of number words: two columns are read as they are",
         as_found,
         "1,un\n2,deux\n3,trois\n",
         {{1, "1", "un"}, {2, "2", "deux"}, {3, "3", "trois"}},
         {},
         {}},
        {"numbers that do not count the rows are words",
         as_found,
         "1,un,one\n3,trois,three\n",
         {{1, "1", "un"}, {2, "3", "trois"}},
         {},
         {}},
        {"a single numbered row says nothing of a column", as_found, "7,sept,seven\n", {{1, "7", "sept"}}, {}, {}},
        {"chosen by number",
         choosing("1,2"),
         headed,
         {{2, "1", "chat"}, {3, "2", "chien"}},
         {},
         {"its first row (\"No.\", \"Word\") is read as headings; --no-header keeps it as a pair"}},
        {"chosen by letter, definition first",
         choosing("c,B"),
         headed,
         {{2, "cat", "chat"}, {3, "dog", "chien"}},
         {},
         {"its first row (\"Meaning\", \"Word\") is read as headings; --no-header keeps it as a pair"}},
        {"chosen by heading in any case: the first row is headings",
         choosing("word,MEANING"),
         headed,
         {{2, "chat", "cat"}, {3, "chien", "dog"}},
         {},
         {}},
        {"a heading chosen before letters of that name", choosing("B,A"), "A,B\nx,y\n", {{2, "y", "x"}}, {}, {}},
        {"a heading that no column has",
         choosing("Word,Def"),
         headed,
         {},
         {{0, "no column is headed \"Def\": its first row holds \"No.\", \"Word\", \"Meaning\""}},
         {}},
        {"a heading that no column has, the first row's blank cells after its last left out",
         choosing("Word,Def"),
         "No.,Word,,Meaning,,\n1,chat,,cat\n",
         {},
         {{0, "no column is headed \"Def\": its first row holds \"No.\", \"Word\", \"\", \"Meaning\""}},
         {}},
        {"a heading that no column has, the first row's cells all past those read as headings",
         choosing("Word,Def"),
         std::string(rows::headed_columns, ',') + "Word\nx,y\n",
         {},
         {{0, "no column is headed \"Word\": its first row holds nothing"}},
         {}},
        {"a column past a row's last: its cell is missing",
         choosing("2,4"),
         "1,chat,cat\n",
         {},
         {{1, "the row \"chat\" has no definition"}},
         {}},
    };
    for (const ColumnsCase& c : cases) {
        SCOPED_TRACE(c.label);
        const answers::ImportedList list = answers::import_list(c.csv, answers::ListFormat::csv, c.reading);
        // Rows, problems and notes are each compared whole, so an extra note or problem fails a
        // case as surely as a missing one.
        EXPECT_EQ(list.rows, c.rows);
        EXPECT_EQ(list.problems, c.problems);
        EXPECT_EQ(list.notes, c.notes);
    }
}

TEST(ListColumnsTest, ChoicesAsGiven)
{
    // An empty reason means the choice is accepted. Only its form is judged here, as no list is at
    // hand: Word,Meaning passes, and whether such headings exist is found out at import. Case is
    // ignored in letters, so b,B names one column twice.
    const struct {
        const char* text;
        std::string reason;
    } cases[] = {
        {"2,3", ""},
        {" B , C ", ""},
        {"Word,Meaning", ""},
        {"2", "two columns, word then definition, are given with a comma between: 2,3, B,C or their headings"},
        {"1,2,3", "two columns, word then definition, are given with a comma between: 2,3, B,C or their headings"},
        {",3", "two columns, word then definition, are given with a comma between: 2,3, B,C or their headings"},
        {"b,B", "the word and the definition cannot be read from one column"},
        {"0,1", "columns are counted from 1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rows::column_choice(c.text).reason, c.reason) << c.text;
    }
    // A sheet is read as far as the columns chosen may reach.
    EXPECT_EQ(rows::columns_read({}), 3U);
    // The farther of the two columns decides, in whichever order they are given.
    EXPECT_EQ(rows::columns_read(rows::column_choice("2,7").value), 7U);
    // Letters count as in a spreadsheet: AB is 1 * 26 + 2 = 28.
    EXPECT_EQ(rows::columns_read(rows::column_choice("AB,2").value), 28U);
    // A heading may stand in any column that is searched, so the 2 beside it doesn't narrow the
    // reading.
    EXPECT_EQ(rows::columns_read(rows::column_choice("Word,2").value), rows::headed_columns);
}

// A sheet's rows are read for three columns: a refused cell counts only in
// the columns read as the pair.
TEST(ListColumnsTest, ASheetsNumberedRows)
{
    // The problems run parallel to the cells, with an empty string where a cell is fine; an empty
    // list means the row has none. Row 3 has its refused cell in column B, where the word is read
    // once the number column is passed over.
    const std::vector<sheets::SheetRow> rows{
        {.line = 1, .cells = {"Nr.", "Wort", "Bedeutung"}, .problems = {}},
        {.line = 2, .cells = {"1", "Hund", "dog"}, .problems = {}},
        {.line = 3, .cells = {"2", "", "x"}, .problems = {"", "cell B3 holds a date; type it as text", ""}},
        {.line = 4, .cells = {"3", "Katze", "cat"}, .problems = {}},
    };
    const answers::ImportedList numbered = answers::import_sheet_rows(rows);
    EXPECT_EQ(numbered.rows, (std::vector<answers::ListRow>{{2, "Hund", "dog"}, {4, "Katze", "cat"}}));
    // The cell's own problem is reported, not that the row lacks a word, and the row is left out
    // of the pairs.
    EXPECT_EQ(numbered.problems, (std::vector<answers::ListProblem>{{3, "cell B3 holds a date; type it as text"}}));
    EXPECT_EQ(numbered.notes.front(), numbered_note);

    // With A and C chosen, B3 is no part of the pair, so row 3 comes through as 2 and x without a
    // problem.
    const answers::ImportedList chosen = answers::import_sheet_rows(rows, choosing("A,C"));
    EXPECT_EQ(chosen.rows, (std::vector<answers::ListRow>{{2, "1", "dog"}, {3, "2", "x"}, {4, "3", "cat"}}));
    EXPECT_EQ(chosen.problems, std::vector<answers::ListProblem>{});
}

}  // namespace
