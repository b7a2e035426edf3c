// Word lists from spreadsheets and flash-card apps: the import of their rows,
// the names their volumes get, the split of a long list, and the volumes made.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "answers/answer_rules.h"
#include "answers/calculator_characters.h"
#include "answers/list_import.h"
#include "answers/typed_answer.h"
#include "volume/list_names.h"
#include "volume/list_volumes.h"
#include "volume/program_file.h"
#include "volume/volume_reader.h"

namespace answers {
// GoogleTest finds a PrintTo through the namespace of the printed type, so this one has to stand
// in answers, not in the unnamed namespace of the tests. PrintToString quotes and escapes the
// cells, so that blanks at their ends and calculator codes such as \x96 show in a failure.
void PrintTo(const ListRow& row, std::ostream* out)
{
    *out << row.line << ": " << testing::PrintToString(row.word) << " / " << testing::PrintToString(row.definition);
}
// A line of 0 is a problem of the list as a whole, not of one row: "0: the list holds no pairs".
void PrintTo(const ListProblem& problem, std::ostream* out) { *out << problem.line << ": " << problem.message; }
}  // namespace answers
namespace volume {
// The rows are told as a zero-based start and a count: part 2 of 63 rows prints as LONGLIS2 "Long
// (2/2)" rows 62+1, its one row being the list's 63rd.
void PrintTo(const ListPart& part, std::ostream* out)
{
    *out << part.progname << " " << testing::PrintToString(part.volname) << " rows " << part.first_row << "+"
         << part.rows;
}
}  // namespace volume

namespace {

using namespace std::string_literals;

// One list as bytes and what its import must give. Lines count from 1 and are lines of the text,
// not rows: skipped headers, empty lines and line breaks inside quotes all move them on.
struct ImportCase {
    const char* label;
    answers::ListFormat format;
    std::string text;
    // In the order of the text, since the vectors are compared whole.
    std::vector<answers::ListRow> rows;
    // Empty where the list must import without a complaint; otherwise the exact wording, so a
    // changed message has to be changed here too.
    std::vector<answers::ListProblem> problems;
};

// Checks rows and problems together for each list, since a refused row has to be missing from the
// one and present in the other.
TEST(ListImportTest, RowsAndProblemsWithTheirLines)
{
    const answers::ListFormat csv = answers::ListFormat::csv;
    const answers::ListFormat tab = answers::ListFormat::tab;
    const std::vector<ImportCase> cases{
        {"comma-separated", csv, "CAT,FELINE\nDOG,CANINE\n", {{1, "CAT", "FELINE"}, {2, "DOG", "CANINE"}}, {}},
        {"semicolons where the first line has more of them than commas",
         csv,
         "word;definition;note, more\nCAT;FELINE, wild;x\nDOG;CANINE\n",
         {{2, "CAT", "FELINE, wild"}, {3, "DOG", "CANINE"}},
         {}},
        {"as many semicolons as commas: commas", csv, "a;b,c\n", {{1, "a;b", "c"}}, {}},
        {"separators inside quotes do not count", csv, "\"a;b;c\",x\n", {{1, "a;b;c", "x"}}, {}},
        {"quoting with doubled quotes, blanks outside the quotes",
         csv,
         "\"say \"\"hi\"\"\" ,  \"x,y\"  \n",
         {{1, "say \"hi\"", "x,y"}},
         {}},
        {"text after a closing quote joins the cell", csv, "\"ab\"c,d\"e\n", {{1, "abc", "d\"e"}}, {}},
        {"BOM and CRLF",
         csv,
         "\xEF\xBB\xBF"
         "CAT,FELINE\r\nDOG,CANINE\r\n",
         {{1, "CAT", "FELINE"}, {2, "DOG", "CANINE"}},
         {}},
        {"blanks around cells, empty lines, blank rows and further columns",
         csv,
         "  CAT  ,\tFELINE\t,extra,more\n\n   \n,,\nDOG,CANINE",
         {{1, "CAT", "FELINE"}, {5, "DOG", "CANINE"}},
         {}},
        {"a header row in any case", csv, "\n Front , BACK\nCAT,FELINE\n", {{3, "CAT", "FELINE"}}, {}},
        {"a header row only as the first row",
         csv,
         "CAT,FELINE\nword,definition\n",
         {{1, "CAT", "FELINE"}, {2, "word", "definition"}},
         {}},
        {"half a header is a pair", csv, "question,FELINE\n", {{1, "question", "FELINE"}}, {}},
        {"a line break inside a quoted cell, and the lines after it",
         csv,
         "\"two\r\nlines\",x\nDOG,CANINE\n",
         {{3, "DOG", "CANINE"}},
         {{1, "the word \"two\u240Alines\" cannot be typed: a line break ends an answer"}}},
        {"a quote that nothing closes",
         csv,
         "CAT,FELINE\nDOG,\"CANINE\nBIRD,AVIAN\n",
         {{1, "CAT", "FELINE"}},
         {{2, "a quote opens the cell \"CANINE\u240ABIRD,AVIAN\u240A\" that nothing closes"}}},
        {"rows without a word or a definition",
         csv,
         "CAT\n,FELINE\nDOG,\n\" \",x\n",
         {},
         {{1, "the row \"CAT\" has no definition"},
          {2, "the row \"FELINE\" has no word"},
          {3, "the row \"DOG\" has no definition"},
          {4, "the row \"x\" has no word"}}},
        {"sixteen characters and seventeen",
         csv,
         "1234567890123456,12345678901234567\n12345678901234567,x\n",
         {},
         {{1, "the definition \"12345678901234567\" has 17 characters; 16 fit"},
          {2, "the word \"12345678901234567\" has 17 characters; 16 fit"}}},
        {"a pair that would end the list",
         csv,
         "END,ENDING\nEND,FIN\nENDE,END\nFIN,END\n",
         {{2, "END", "FIN"}, {4, "FIN", "END"}},
         {{1, "the pair \"END\", \"ENDING\" would end the list here: both begin with END"},
          {3, "the pair \"ENDE\", \"END\" would end the list here: both begin with END"}}},
        {"a carriage return inside a cell",
         csv,
         "CA\rT,FELINE\n",
         {},
         {{1, "the word \"CA\u240DT\" cannot be typed: a carriage return is dropped from typed input"}}},
        {"a character without a code",
         csv,
         "CAT,\xE2\x98\x83\n",
         {},
         {{1, "the definition \"\xE2\x98\x83\" cannot be typed: " + answers::typed_text("\xE2\x98\x83").reason}}},
        {"nothing but a header", csv, "word,definition\r\n\r\n", {}, {{0, "the list holds no pairs"}}},
        {"nothing at all", tab, "\xEF\xBB\xBF", {}, {{0, "the list holds no pairs"}}},
        {"tab-separated, with header lines before the first pair",
         tab,
         "#separator:tab\n#columns:Front\tBack\nCAT\tFELINE\tnotes\n#no header\tx\n",
         {{3, "CAT", "FELINE"}, {4, "#no header", "x"}},
         {}},
        {"commas and semicolons are text there", tab, "a,b;c\td\n", {{1, "a,b;c", "d"}}, {}},
        {"quoted cells there too", tab, "\"it's\"\t\"say \"\"hi\"\" there\"\n", {{1, "it's", "say \"hi\" there"}}, {}},
        {"a tab quoted into a cell, which the calculator would show as another sign",
         tab,
         "CAT\t\"a\tb\"\n",
         {},
         {{1, "the definition \"a\u2409b\" cannot be typed: " + answers::typed_text("\t").reason}}},
        {"a header row there", tab, "term\tMEANING\nCAT\tFELINE\n", {{2, "CAT", "FELINE"}}, {}},
        {"#html:true: tags removed and entities decoded",
         tab,
         "#separator:tab\r\n#html:true\r\nCAT\t<b>FELINE</b>&nbsp;\n&lt;DOG&gt;\tA &amp; B &quot;c&quot; &#39;d&#39;\n"
         "&amp;lt;\ta < b\n",
         {{3, "CAT", "FELINE"}, {4, "<DOG>", "A & B \"c\" 'd'"}, {5, "&lt;", "a < b"}},
         {}},
        {"tags kept without #html:true", tab, "CAT\t<b>F</b>&amp;\n", {{1, "CAT", "<b>F</b>&amp;"}}, {}},
        {"a lone cell", tab, "CAT\n", {}, {{1, "the row \"CAT\" has no definition"}}},
    };
    for (const ImportCase& c : cases) {
        SCOPED_TRACE(c.label);
        const answers::ImportedList list = answers::import_list(c.text, c.format);
        // EXPECT, not ASSERT, so that a row lost from here can still be seen turning up among the
        // problems below.
        EXPECT_EQ(list.rows, c.rows);
        EXPECT_EQ(list.problems, c.problems);
    }
}

// Makes tab-separated rows numbered from 1, so they must be read as ListFormat::tab. The longest
// cell here, "definition 150", has 14 characters; from six digits on the definitions would pass
// the 16 that fit and be refused.
std::string numbered_rows(int count)
{
    std::string text;
    for (int i = 1; i <= count; ++i) {
        text += "word " + std::to_string(i) + "\tdefinition " + std::to_string(i) + "\n";
    }
    return text;
}

// The same kind of pair that is a problem in the middle of a list is taken out of the rows and
// kept as end_pair when no pair follows it. The test follows it from the import through the check
// into a volume read back.
TEST(ListImportTest, ALastPairThatBeginsWithEndClosesTheList)
{
    // Blank lines and a row of empty cells do not count as pairs that follow, so END, END before
    // them is still the last. An end pair alone gives neither rows nor the problem that the list
    // holds no pairs. In the last case "the end" does not begin with END, so the pair is an
    // ordinary row.
    const struct {
        const char* label;
        std::string text;
        std::vector<answers::ListRow> rows;
        std::optional<answers::EndPair> end_pair;
    } cases[] = {
        {"after the pairs", "CAT,FELINE\nENDE,ENDING\n", {{1, "CAT", "FELINE"}}, answers::EndPair{2, "ENDE", "ENDING"}},
        {"before blank lines", "CAT,FELINE\nEND,END\n\n,\n", {{1, "CAT", "FELINE"}}, answers::EndPair{2, "END", "END"}},
        {"alone, a list of no pairs", "ENDE,ENDING\n", {}, answers::EndPair{1, "ENDE", "ENDING"}},
        {"not an end pair: one cell begins otherwise",
         "CAT,FELINE\nENDE,the end\n",
         {{1, "CAT", "FELINE"}, {2, "ENDE", "the end"}},
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const answers::ImportedList imported = answers::import_list(c.text, answers::ListFormat::csv);
        EXPECT_EQ(imported.rows, c.rows);
        EXPECT_TRUE(imported.problems.empty());
        // Has to stop the test on a mismatch: the lines below read imported.end_pair wherever the
        // case has one, and reading an empty optional is undefined.
        ASSERT_EQ(imported.end_pair.has_value(), c.end_pair.has_value());
        if (c.end_pair) {
            EXPECT_EQ(imported.end_pair->line, c.end_pair->line);
            EXPECT_EQ(imported.end_pair->word, c.end_pair->word);
            EXPECT_EQ(imported.end_pair->definition, c.end_pair->definition);
            // A check keeps no rows but still has to tell of the end pair.
            EXPECT_TRUE(answers::check_list(c.text, answers::ListFormat::csv).end_pair.has_value());
        }
    }
    // The volume closes with it, as the dialogue's does when it is typed.
    const volume::ListNames names = volume::list_names("", "PETS", "Pets");
    const volume::ListVolumes made = volume::list_volumes("CAT,FELINE\nENDE,ENDING\n", answers::ListFormat::csv, names);
    // Stops here if no volume was made, since front() of an empty vector is undefined.
    ASSERT_EQ(made.volumes.size(), 1U);
    const volume::VolumeReading reading = volume::read_volume_file(made.volumes.front().file);
    ASSERT_TRUE(reading.made()) << reading.reason;
    // Two names, CAT and FELINE, and the list's own closing pair make 6 answers. A count of 8
    // would mean that END, END had been added after ENDE, ENDING.
    EXPECT_EQ(reading.value.n, 6);
    EXPECT_EQ(reading.value.list[4], "ENDE");
    EXPECT_EQ(reading.value.list[5], "ENDING");
    // After the 62 pairs a volume takes, only END and END close it.
    const volume::ListVolumes full =
        volume::list_volumes(numbered_rows(62) + "ENDE\tENDING\n", answers::ListFormat::tab, names);
    // Here the closing pair comes 63rd. It is refused, not moved to a second volume, and only the
    // rule's own text is looked for, so the rest of the message may change.
    ASSERT_EQ(full.problems.size(), 1U);
    EXPECT_NE(full.problems.front().message.find(answers::full_volume_rule()), std::string::npos);
}

// Tests both sides of the size limit: one byte over it gives a single problem for the whole list,
// and exactly at it the list is read.
TEST(ListImportTest, ALargerListThanAnyWordListIsRefusedWhole)
{
    // Line breaks alone would otherwise give "the list holds no pairs", so the message tells that
    // the size was judged first.
    const answers::ImportedList list =
        answers::import_list(std::string(bytes::largest_list + 1, '\n'), answers::ListFormat::tab);
    EXPECT_EQ(list.problems,
              (std::vector<answers::ListProblem>{{0, "the list is larger than 16 MiB, more than any word list"}}));
    // The two cells and their tabs take 4 bytes, so the text is exactly largest_list long. The
    // filler stands in a third column, which the import drops; in the word or the definition it
    // would break the limit of 16 characters.
    const std::string at_the_limit = "a\tb\t" + std::string(bytes::largest_list - 4, 'c');
    EXPECT_EQ(answers::import_list(at_the_limit, answers::ListFormat::tab).rows,
              (std::vector<answers::ListRow>{{1, "a", "b"}}));
}

// A check keeps no rows, and tells just what the import does of the same list:
// whether it holds pairs at all, the rows refused, every problem and note.
TEST(ListImportTest, ACheckTellsWhatTheImportTellsWithoutTheRows)
{
    // Rows 0, 3, 6 and so on are pairs, so 50 of the 150 rows import and 100 lack a definition.
    // That many refusals bring the counts of refused rows and untold problems into the comparison,
    // not just a short list of messages.
    std::string many_problems;
    for (int row = 0; row < 150; ++row) {
        many_problems += row % 3 == 0 ? "CAT,FELINE\n" : "CAT\n";
    }
    // The lists differ in what they have to tell: pairs alone, a header alone, nothing, a lone
    // cell, characters that need another form or have none, a quote left open, HTML fields. In the
    // sixth, \xE9 followed by t is not valid UTF-8, unlike the \xC3\xA9 of the fifth.
    const std::vector<std::pair<answers::ListFormat, std::string>> lists{
        {answers::ListFormat::csv, "CAT,FELINE\nDOG,CANINE\n"},
        {answers::ListFormat::csv, "word,definition\r\n\r\n"},
        {answers::ListFormat::tab, ""},
        {answers::ListFormat::csv, "CAT\n"},
        {answers::ListFormat::csv, "\xC3\xA9t\xC3\xA9,summer\nl\u2019eau,\xE2\x98\x83\nEND,ENDING\n"},
        {answers::ListFormat::csv, "\xE9t\xE9,summer\n12345678901234567,x\n\"open,y\n"},
        {answers::ListFormat::tab, "#html:true\n<b>CAT</b>\tFELINE\n{{c1::a}}\tb\n"},
        {answers::ListFormat::csv, many_problems},
    };
    for (const auto& [format, text] : lists) {
        // The first 40 bytes name the list in a failure without printing all of the 150-row one;
        // for the empty list substr(0, 40) is just empty.
        SCOPED_TRACE(text.substr(0, 40));
        // The import supplies the expected values, so this test pins agreement only. The wording
        // of the messages is pinned by the cases of the first test.
        const answers::ImportedList imported = answers::import_list(text, format);
        const answers::ImportedList checked = answers::check_list(text, format);
        EXPECT_EQ(checked.rows, std::vector<answers::ListRow>{});
        EXPECT_EQ(checked.refused, imported.refused);
        EXPECT_EQ(checked.problems, imported.problems);
        EXPECT_EQ(checked.untold_problems, imported.untold_problems);
        EXPECT_EQ(checked.notes, imported.notes);
    }
}

// Accented letters type as the calculator's own codes, one code a letter.
TEST(ListImportTest, AccentedCellsTypeAsCalculatorCodes)
{
    // Sixteen letters but 32 bytes of UTF-8, so a limit counted in bytes would refuse the word.
    std::string sixteen;
    for (int i = 0; i < 16; ++i) {
        sixteen += "\xC3\xA9";  // é
    }
    // Row 1 has a word of exactly 16 letters and must pass; row 2 has one more in its definition
    // and must not. Rows come back in calculator codes, é as \x96 and ñ as \xB5, while the problem
    // quotes the cell in UTF-8 as the list wrote it.
    const answers::ImportedList list =
        answers::import_list(sixteen + ",a\xC3\xB1o\n\xC3\x89lan," + sixteen + "\xC3\xA9\n", answers::ListFormat::csv);
    EXPECT_EQ(list.rows, (std::vector<answers::ListRow>{{1, std::string(16, '\x96'), "a\xB5o"}}));
    EXPECT_EQ(list.problems, (std::vector<answers::ListProblem>{
                                 {2, "the definition \"" + sixteen + "\xC3\xA9\" has 17 characters; 16 fit"}}));
}

// Each % of a pattern made the row's number.
std::string numbered(std::string_view pattern, int number)
{
    std::string text;
    for (const char c : pattern) {
        // Both branches have to be strings, as a number's text and a single char have no common
        // type. A pattern with several % gets the number at each: "w%,x%" with 12 is "w12,x12".
        text += c == '%' ? std::to_string(number) : std::string(1, c);
    }
    return text;
}

// Rows whose codes are not the bytes read as they stand keep them past
// whatever they were read through: the text a list was decoded into, a cell
// spelled out afresh for each row, a sheet's cells; over enough rows to fill
// several blocks of codes, and with the list moved.
TEST(ListImportTest, RowsKeepTheirCodesPastWhatTheyWereReadThrough)
{
    // Five digits at most, so the longest cells, such as l'10000, stay well within 16 characters
    // and no row is refused for its length.
    constexpr int rows = 10000;
    // The row, word and definition are patterns in which % stands for the row's number, so one
    // case describes 10000 different rows and a cell that took over its neighbour's text would
    // show.
    struct KeptCase {
        const char* label;
        answers::ListFormat format;
        text::ListEncoding encoding;
        // Put once before the rows and not numbered, for a line such as #html:true; empty where
        // the list needs none.
        std::string header;
        std::string row;  // the row's bytes
        // The cell as calculator codes, not as the bytes of the row: é is \x96 here.
        std::string word;
        std::string definition;
    };
    // In the first case row 7 is written "a""7","b""7" and has to give a"7 and b"7. The curly
    // apostrophe becomes a plain one, and [ becomes \xC1, so these cells cannot be mere views of
    // the row's bytes. The Windows-1252 and CR cases hold plain ASCII: their cells look the same
    // as the input, and what differs is the encoding asked for or the line end.
    const std::vector<KeptCase> cases{
        {"doubled quotes", answers::ListFormat::csv, text::ListEncoding::automatic, "", "\"a\"\"%\",\"b\"\"%\"\n",
         "a\"%", "b\"%"},
        {"text after a closing quote", answers::ListFormat::csv, text::ListEncoding::automatic, "", "\"a\"%,b\n", "a%",
         "b"},
        {"plain characters", answers::ListFormat::csv, text::ListEncoding::automatic, "", "l\u2019%,d\u2019%\n", "l'%",
         "d'%"},
        {"codes other than the bytes", answers::ListFormat::csv, text::ListEncoding::automatic, "", "\u00E9%,[%\n",
         "\x96%", "\xC1%"},
        {"decoded from Windows-1252", answers::ListFormat::csv, text::ListEncoding::windows1252, "", "w%,x%\n", "w%",
         "x%"},
        {"lines ended by a CR alone", answers::ListFormat::csv, text::ListEncoding::automatic, "", "w%,x%\r", "w%",
         "x%"},
        {"HTML fields", answers::ListFormat::tab, text::ListEncoding::automatic, "#html:true\n", "<b>w%</b>\tx&amp;%\n",
         "w%", "x&%"},
    };
    for (const KeptCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::string bytes = c.header;
        std::vector<std::string> words;
        std::vector<std::string> definitions;
        // Input and expected cells grow in the same loop, so element 0 of both vectors belongs to
        // number 1.
        for (int number = 1; number <= rows; ++number) {
            bytes += numbered(c.row, number);
            words.push_back(numbered(c.word, number));
            definitions.push_back(numbered(c.definition, number));
        }
        answers::ListReading reading;
        reading.encoding = c.encoding;
        // Kept in a variable of its own so that the next line is a real move. Initialising the
        // const list straight from the call would build it in place, and nothing would be moved.
        answers::ImportedList read = answers::import_list(bytes, c.format, reading);
        const answers::ImportedList list = std::move(read);
        ASSERT_EQ(list.problems, std::vector<answers::ListProblem>{});
        // Guards the indexing below. The problems are asserted first, as their messages explain a
        // short list better than its size does.
        ASSERT_EQ(list.rows.size(), static_cast<std::size_t>(rows));
        for (std::size_t row = 0; row < list.rows.size(); ++row) {
            // ASSERT ends the whole test at the first wrong cell, so a mistake common to all rows
            // is reported once and not 10000 times.
            ASSERT_EQ(list.rows[row].word, words[row]) << "row " << row + 1;
            ASSERT_EQ(list.rows[row].definition, definitions[row]) << "row " << row + 1;
        }
    }
    // The same check for rows that come as ready cells from a sheet and not from text. Each
    // carries its own line number and no problems.
    std::vector<sheets::SheetRow> sheet;
    for (int number = 1; number <= rows; ++number) {
        sheet.push_back({.line = number, .cells = {numbered("w%", number), numbered("x%", number)}, .problems = {}});
    }
    // The sheet is handed over and must not be read after this, which is why the expected cells
    // are spelled out anew in the loop.
    const answers::ImportedList from_sheet = answers::import_sheet_rows(std::move(sheet));
    ASSERT_EQ(from_sheet.rows.size(), static_cast<std::size_t>(rows));
    for (std::size_t row = 0; row < from_sheet.rows.size(); ++row) {
        // The index counts from 0 and the names in the cells from 1.
        const int number = static_cast<int>(row) + 1;
        ASSERT_EQ(from_sheet.rows[row].word, numbered("w%", number));
        ASSERT_EQ(from_sheet.rows[row].definition, numbered("x%", number));
    }
}

// Covers which name is used, how a program name is cut to 8 characters, and that a problem with
// one name leaves the other standing.
TEST(ListNamesTest, GivenOrMadeFromTheFileName)
{
    // Not given, which differs from given as empty: with ANIMALS and no volume name the volume is
    // called ANIMALS too, while "" leaves it without a name and without a problem.
    const std::optional<std::string_view> none;
    // FRENCHUNIT12 is too long, so letters before the closing number go: FRENCH12. The nine digits
    // of A123456789 cannot be kept whole behind a letter, so it is simply cut to A1234567. Digits
    // in front are dropped, since a program name starts with a letter, and 123.csv then leaves
    // nothing. Folders go with either slash, and only the last extension goes: archive.tar.gz
    // gives archive.tar. A given name such as animals is refused, not turned into capitals.
    const struct {
        std::string file_name;
        std::optional<std::string_view> progname;
        std::optional<std::string_view> volname;
        // In the order program name, volume name, problem of the program name, problem of the
        // volume name. A name with a problem is empty.
        volume::ListNames names;
    } cases[] = {
        {"spanish-1.csv", none, none, {"SPANISH1", "spanish-1", "", ""}},
        // A unit's number stays whole, the letters before it cut.
        {"French Unit 1.csv", none, none, {"FRENCHU1", "French Unit 1", "", ""}},
        {"French Unit 12.csv", none, none, {"FRENCH12", "French Unit 12", "", ""}},
        {"Unit1 part 2.txt", none, none, {"UNIT1PA2", "Unit1 part 2", "", ""}},
        {"a 123456789.csv", none, none, {"A1234567", "a 123456789", "", ""}},
        {"C:\\lists\\2024 French verbs.csv", none, none, {"FRENCHVE", "2024 French verbs", "", ""}},
        {"lists.d/archive.tar.gz", none, none, {"ARCHIVET", "archive.tar", "", ""}},
        {"no_extension", none, none, {"NOEXTENS", "no_extension", "", ""}},
        {"words.csv", "Ab-c", "My words", {"Ab-c", "My words", "", ""}},
        {"", "ANIMALS", none, {"ANIMALS", "ANIMALS", "", ""}},
        {"", "ANIMALS", "", {"ANIMALS", "", "", ""}},
        {"123.csv", none, none, {"", "123", "no program name can be made from the file name 123.csv", ""}},
        {"", none, none, {"", "", "no program name can be made for a list without a file name", ""}},
        {"words.csv",
         "animals",
         none,
         {"", "words", "the program name cannot be typed: First character must be a letter A - Z!", ""}},
        {"words.csv",
         "TOOLONGNAME",
         none,
         {"", "words", "the program name cannot be typed: No more than 8 characters!", ""}},
        {"words.csv", "A B", none, {"", "words", "the program name cannot be typed: a program name has no spaces", ""}},
        {"words.csv", "\xFF", none, {"", "words", "the program name cannot be typed: the text is not UTF-8", ""}},
        {"words.csv",
         none,
         "two\nlines",
         {"WORDS", "", "", "the volume name cannot be typed: a line break ends an answer"}},
        {"words.csv",
         none,
         std::string_view("\xE2\x98\x83"),
         {"WORDS", "", "", "the volume name cannot be typed: " + answers::typed_text("\xE2\x98\x83").reason}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file_name + " " + std::string(c.progname.value_or("-")));
        // Called without a NamedAfter, which treats the name as a file's: folder and extension go.
        const volume::ListNames names = volume::list_names(c.file_name, c.progname, c.volname);
        EXPECT_EQ(names.progname, c.names.progname);
        EXPECT_EQ(names.volname, c.names.volname);
        EXPECT_EQ(names.progname_problem, c.names.progname_problem);
        EXPECT_EQ(names.volname_problem, c.names.volname_problem);
    }
}

// A name made from a file or a sheet takes a cell's plain forms before it is
// typed, so that a dash or a curly apostrophe in it is what the list's own
// text would write; a sheet's name is taken whole, its dots and slashes too.
// Names given take them too, as the page's fields do.
TEST(ListNamesTest, MadeInTheCellsPlainCharacters)
{
    // As in the test above, not given, so that the name is made.
    const std::optional<std::string_view> none;
    // Followed by "file name" or "sheet name" and the name as it was given: 2024 – 2025.csv keeps
    // its long dash in the message, though the volume name has a plain one.
    const std::string no_program = "no program name can be made from the ";
    const std::string untypable = "the volume name cannot be typed: ";
    // Week 1.5 as a sheet keeps its .5, which a file name would lose as an extension. MOTSLECON3
    // is cut before its number to MOTSLEC3. The literals "l'\x96" and "cole" are apart because c
    // is a hex digit and would be read into the escape. A given CŒUR becomes COEUR, but a given
    // ÉCOLE is refused: dropping the accent is only for names made from a file or a sheet. Reasons
    // come from typed_text and typed_answer, so their wording is not repeated here.
    const struct {
        std::string name;
        volume::NamedAfter named_after;
        std::optional<std::string_view> progname;
        std::optional<std::string_view> volname;
        volume::ListNames names;
    } cases[] = {
        {"Unit 2 \u2013 Verbs.csv", volume::NamedAfter::file_name, none, none, {"UNIT2VER", "Unit 2 - Verbs", "", ""}},
        {"lists/l\u2019\u00E9cole.csv",
         volume::NamedAfter::file_name,
         none,
         none,
         {"LECOLE",
          "l'\x96"
          "cole",
          "", ""}},
        {"\u00ABMots\u00BB \u2014 Le\u00E7on 3.txt",
         volume::NamedAfter::file_name,
         none,
         none,
         {"MOTSLEC3", answers::typed_text("\"Mots\" - Le\u00E7on 3").value, "", ""}},
        {"Stra\u00DFe.csv", volume::NamedAfter::file_name, none, none, {"STRASSE", "Strasse", "", ""}},
        {"C\u0153ur \u00E6ther.csv", volume::NamedAfter::file_name, none, none, {"COEURAET", "Coeur aether", "", ""}},
        {"Verbs\u00A0A1.csv", volume::NamedAfter::file_name, none, none, {"VERBSA1", "Verbs A1", "", ""}},
        {"2024 \u2013 2025.csv",
         volume::NamedAfter::file_name,
         none,
         none,
         {"", "2024 - 2025", no_program + "file name 2024 \u2013 2025.csv", ""}},
        {"\u65E5\u672C\u8A9E.csv",
         volume::NamedAfter::file_name,
         none,
         none,
         {"", "", no_program + "file name \u65E5\u672C\u8A9E.csv",
          untypable + answers::typed_text("\u65E5\u672C\u8A9E").reason}},
        {"Unit 2 \u2013 Verbs", volume::NamedAfter::sheet_name, none, none, {"UNIT2VER", "Unit 2 - Verbs", "", ""}},
        {"Week 1.5", volume::NamedAfter::sheet_name, none, none, {"WEEK15", "Week 1.5", "", ""}},
        {"a/b", volume::NamedAfter::sheet_name, none, none, {"AB", "a/b", "", ""}},
        {"2024", volume::NamedAfter::sheet_name, none, none, {"", "2024", no_program + "sheet name 2024", ""}},
        {"words.csv",
         volume::NamedAfter::file_name,
         none,
         "l\u2019\u00E9cole",
         {"WORDS",
          "l'\x96"
          "cole",
          "", ""}},
        {"words.csv", volume::NamedAfter::file_name, "C\u0152UR", none, {"COEUR", "words", "", ""}},
        {"words.csv",
         volume::NamedAfter::file_name,
         "\u00C9COLE",
         none,
         {"", "words",
          "the program name cannot be typed: " + answers::typed_answer("\u00C9COLE", answers::Answer::progname).reason,
          ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fourth argument decides whether dots and slashes are part of the name.
        const volume::ListNames names = volume::list_names(c.name, c.progname, c.volname, c.named_after);
        EXPECT_EQ(names.progname, c.names.progname);
        EXPECT_EQ(names.volname, c.names.volname);
        EXPECT_EQ(names.progname_problem, c.names.progname_problem);
        EXPECT_EQ(names.volname_problem, c.names.volname_problem);
    }
}

// A program name made from a file or a sheet takes each accented letter as
// the letter under its accent, decomposed or not, and ß œ æ as their plain
// forms' letters; a letter the calculator has no accented form of (ø ã č)
// and one with no Latin letter under it (Greek, Cyrillic) are dropped. The
// volume name is the name as it is.
TEST(ListNamesTest, AProgramNameMadeFromANameKeepsItsAccentedLetters)
{
    // Only the Cyrillic case uses it: with its letters dropped just the 2 is left, and a program
    // name cannot begin with a digit.
    const std::string no_program = "no program name can be made from the ";
    // Letters are turned or dropped first and the cut to 8 comes after: Größe Œuvre gives
    // GROSSEOEUVRE, then GROSSEOE. In Ærø São Česky the ø, ã and Č go, leaving AERSOESKY, cut to
    // AERSOESK. The third case is the first with its accents as separate combining marks, and has
    // to give the same name.
    const struct {
        std::string name;
        volume::NamedAfter named_after;
        std::string progname;
        std::string progname_problem;
    } cases[] = {
        {"\u00C9l\u00E8ve-\u00DCbung.txt", volume::NamedAfter::file_name, "ELEVEUBU", ""},
        {"Le\u00E7on 1.csv", volume::NamedAfter::file_name, "LECON1", ""},
        {"E\u0301le\u0300ve-U\u0308bung.txt", volume::NamedAfter::file_name, "ELEVEUBU", ""},
        {"Ni\u00F1o \u00CEle \u00D3pera.csv", volume::NamedAfter::file_name, "NINOILEO", ""},
        {"Gr\u00F6\u00DFe \u0152uvre.csv", volume::NamedAfter::file_name, "GROSSEOE", ""},
        {"\u00C6r\u00F8 S\u00E3o \u010Cesky.csv", volume::NamedAfter::file_name, "AERSOESK", ""},
        {"\u0233 x\u0304 \u03B1\u03B2\u03B3 2.txt", volume::NamedAfter::file_name, "YX2", ""},
        {"\u0420\u0443\u0441\u0441\u043A\u0438\u0439 2.csv", volume::NamedAfter::file_name, "",
         no_program + "file name \u0420\u0443\u0441\u0441\u043A\u0438\u0439 2.csv"},
        {"\u00DCbung 3", volume::NamedAfter::sheet_name, "UBUNG3", ""},
        {"Caf\u00E9.Th\u00E9", volume::NamedAfter::sheet_name, "CAFETHE", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const volume::ListNames names = volume::list_names(c.name, std::nullopt, std::nullopt, c.named_after);
        EXPECT_EQ(names.progname, c.progname);
        EXPECT_EQ(names.progname_problem, c.progname_problem);
    }
    // The accents are kept here: the volume name equals the whole name, without its extension,
    // typed as calculator codes.
    EXPECT_EQ(volume::list_names("\u00C9l\u00E8ve-\u00DCbung.txt", std::nullopt, std::nullopt).volname,
              answers::typed_text("\u00C9l\u00E8ve-\u00DCbung").value);
}

// A long list under a name made from an accented name: its parts numbered or
// lettered after the letters kept, its group files named alike: one after
// the stem its parts share, each of several after its first part.
TEST(ListNamesTest, ThePartsOfAListNamedAfterAnAccentedName)
{
    // Makes rows whose cells can be widened to make larger volumes. The number stands before the
    // w's, so at width 12 row 2480 has a word of 4 + 12 = 16 characters, the most that fit; a
    // longer list would need a smaller width.
    const auto rows = [](int count, std::size_t width) {
        std::string text;
        for (int row = 1; row <= count; ++row) {
            text += std::to_string(row) + std::string(width, 'w') + "\t" + std::string(width, 'd') + "\n";
        }
        return text;
    };
    // 63 rows make 2 parts and 150 make 3. ÜBUNG ends in a letter, so its parts are numbered;
    // ELEVE1 ends in a digit, so its three run from A to C. The 62 * 40 rows fill 40 volumes
    // exactly, and these go into two groups.
    const struct {
        std::string name;
        int rows;
        std::size_t width;
        std::vector<std::string> first_and_last_parts;
        std::size_t groups;
        std::string first_group;
    } cases[] = {
        {"\u00DCbung.txt", 63, 1, {"UBUNG1.83P", "UBUNG2.83P"}, 1, "UBUNG.83G"},
        {"\u00C9l\u00E8ve 1.csv", 150, 1, {"ELEVE1A.83P", "ELEVE1C.83P"}, 1, "ELEVE1.83G"},
        {"Le\u00E7ons.txt", 62 * 40, 12, {"LECONS1.83P", "LECONS40.83P"}, 2, "LECONS1.83G"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const volume::ListNames names = volume::list_names(c.name, std::nullopt, std::nullopt);
        const volume::ListVolumes made = volume::list_volumes(rows(c.rows, c.width), answers::ListFormat::tab, names);
        // Without this a refused row would leave no volumes, and front() and back() below would
        // have nothing to read.
        ASSERT_EQ(made.problems, std::vector<answers::ListProblem>{});
        EXPECT_EQ((std::vector<std::string>{made.volumes.front().file_name, made.volumes.back().file_name}),
                  c.first_and_last_parts);
        const std::vector<volume::GroupFile> groups = volume::volume_groups(made);
        ASSERT_EQ(groups.size(), c.groups);
        // With one group the name has no part number, UBUNG.83G; with two the first is called
        // after its first part, LECONS1.83G.
        EXPECT_EQ(volume::group_file_name(names.progname, groups, 0), c.first_group);
        // Runs only for the list with two groups. first_volume is an index into made.volumes, so
        // the expected name is taken from the volume that opens the group.
        for (std::size_t group = 1; group < groups.size(); ++group) {
            EXPECT_EQ(volume::group_file_name(names.progname, groups, group),
                      made.volumes[groups[group].first_volume].progname + ".83G");
        }
    }
}

TEST(ListSplitTest, PartsOfSixtyTwoTheLastHoldingTheRest)
{
    // Eight letters, the full length of a program name, so that any part number forces a cut.
    const volume::ListNames names{
        .progname = "LONGLIST", .volname = "Long", .progname_problem = {}, .volname_problem = {}};
    // A list that fits one volume keeps both names as they are. From 63 rows on the last letter
    // gives way to the part's digit and the volume name gets its place, as in "Long (1/2)". The
    // third column is the zero-based first row, the fourth the count.
    const struct {
        std::size_t rows;
        std::vector<volume::ListPart> parts;
    } cases[] = {
        {1, {{"LONGLIST", "Long", 0, 1}}},
        {62, {{"LONGLIST", "Long", 0, 62}}},
        {63, {{"LONGLIS1", "Long (1/2)", 0, 62}, {"LONGLIS2", "Long (2/2)", 62, 1}}},
        {124, {{"LONGLIS1", "Long (1/2)", 0, 62}, {"LONGLIS2", "Long (2/2)", 62, 62}}},
        {125,
         {{"LONGLIS1", "Long (1/3)", 0, 62}, {"LONGLIS2", "Long (2/3)", 62, 62}, {"LONGLIS3", "Long (3/3)", 124, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        EXPECT_EQ(volume::split_list(names, c.rows), c.parts);
    }
    // Every part's name is cut as far as the largest number needs.
    const std::vector<volume::ListPart> many = volume::split_list(names, 10000);
    // 161 full parts hold 9982 rows and the last one the remaining 18. The number 162 takes three
    // places, so part 10 is LONGL10, not LONGLI10. ASSERT guards the indexes below.
    ASSERT_EQ(many.size(), 162U);
    EXPECT_EQ(many[0], (volume::ListPart{"LONGL1", "Long (1/162)", 0, 62}));
    EXPECT_EQ(many[9].progname, "LONGL10");
    EXPECT_EQ(many[161], (volume::ListPart{"LONGL162", "Long (162/162)", 9982, 18}));
    // After a name that ends in a digit, parts are lettered, cut before the number.
    EXPECT_EQ(volume::part_progname("UNIT1", 1, 2), "UNIT1A");
    // The letters count like spreadsheet columns: part 26 is Z, 27 is AA, 702 is ZZ and 703 is
    // AAA. How many are needed follows from the number of parts, and what gives way is the text
    // before the digits: FRENCHU1 loses its U for one letter, FRENCHU1 of 30 parts also its H, and
    // UNIT12 of 703 parts its T.
    EXPECT_EQ(volume::part_progname("FRENCHU1", 2, 2), "FRENCH1B");
    EXPECT_EQ(volume::part_progname("FRENCHU1", 27, 30), "FRENC1AA");
    EXPECT_EQ(volume::part_progname("FRENCHU1", 3, 3), "FRENCH1C");
    EXPECT_EQ(volume::part_progname("UNIT12", 702, 702), "UNIT12ZZ");
    EXPECT_EQ(volume::part_progname("UNIT12", 703, 703), "UNI12AAA");
    EXPECT_EQ(volume::part_progname("LONGLIST", 10, 12), "LONGLI10");
    // One letter leaves room for the number, so nothing is cut. The empty volume name still gets
    // its part, blank included, and 630 rows leave 10 for part 11, which starts at row 620.
    const volume::ListNames short_name{.progname = "A", .volname = "", .progname_problem = {}, .volname_problem = {}};
    EXPECT_EQ(volume::split_list(short_name, 630).back(), (volume::ListPart{"A11", " (11/11)", 620, 10}));
}

// The files an earlier list's parts may have been saved as: a cut of the
// program name and a part's number, or its letters after a name that ends in
// a digit, for any number of parts; not another name that merely starts alike.
TEST(ListSplitTest, TheFilesOfAnEarlierListsParts)
{
    // A part's number has no leading zero and is not 0, and the whole name has at most 8
    // characters, so LONGLIS10 is out. LO1 would need a count of six digits: a row takes at least
    // 4 bytes, so 16 MiB hold about 4.2 million rows, or some 67 thousand parts. COM1 is a
    // reserved name on Windows, so that part's file is COM1_, while COM10 needs no change; a slash
    // becomes an underscore. The extension may be in either case, the name may not.
    const struct {
        std::string progname;
        std::string file_name;
        // Whether the file may be a part of a list with this program name.
        bool part;
    } cases[] = {
        // 699 pairs made LONGLI1 to LONGLI12; 199 make LONGLIS1 to LONGLIS4.
        {"LONGLIST", "LONGLI1.83P", true},
        {"LONGLIST", "LONGLI12.83P", true},
        {"LONGLIST", "LONGLIS1.83P", true},
        {"LONGLIST", "LONGLIS4.83P", true},
        {"LONGLIST", "LONGL100.83P", true},
        {"LONGLIST", "LON1.83P", true},  // part 1 of more than 9999
        {"LONGLIST", "LONGLIS1.83p", true},
        {"LONGLIST", "LONGLIST.83P", false},  // the list unsplit
        {"LONGLIST", "LONGLISTX.83P", false},
        {"LONGLIST", "LONGLI.83P", false},
        {"LONGLIST", "LONGLIS10.83P", false},
        {"LONGLIST", "LONGLI01.83P", false},
        {"LONGLIST", "LONGLIS0.83P", false},
        {"LONGLIST", "LONGLISA.83P", false},
        {"LONGLIST", "LO1.83P", false},  // more parts than the largest list makes
        {"LONGLIST", "longlis1.83P", false},
        {"LONGLIST", "LONGLIS1.83G", false},
        {"LONGLIST", "LONGLIS1.txt", false},
        {"LONGLIST", "LONGLIS1", false},
        {"LONGLIST", "LONGLIS1.83P.tmp", false},
        {"UNIT1", "UNIT1A.83P", true},
        {"UNIT1", "UNIT1B.83P", true},
        {"UNIT1", "UNIT1AA.83P", true},
        {"UNIT1", "UNIT1.83P", false},
        {"UNIT1", "UNIT11.83P", false},  // another unit's list
        {"UNIT1", "UNIT12.83P", false},
        {"UNIT1", "UNIT1a.83P", false},
        {"UNIT1", "UNIT1A1.83P", false},
        {"FRENCHU1", "FRENCH1A.83P", true},
        {"FRENCHU1", "FRENC1AA.83P", true},
        {"FRENCHU1", "FRENCHU1A.83P", false},
        {"FRENCHU1", "FRENCHU1.83P", false},
        {"ABCDEFGH", "ABCDEFG1.83P", true},
        {"ABCDEFGH", "ABCDEF10.83P", true},
        {"ABCDEFGH", "ABCDEFGH1.83P", false},
        {"COM", "COM1_.83P", true},  // saved after a Windows device's name
        {"COM", "COM10.83P", true},
        {"COM", "COM1.83P", false},
        {"A/B", "A_B1.83P", true},
        {"A/B", "A/B1.83P", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progname + " " + c.file_name);
        EXPECT_EQ(volume::is_part_file_name(c.file_name, c.progname), c.part);
    }
    // Every part of a split list is saved under such a name.
    for (const std::string progname : {"LONGLIST", "UNIT1", "FRENCHU1", "A", "COM"}) {
        // The volume name plays no part in the file names, so a short one does.
        const volume::ListNames names{
            .progname = progname, .volname = "v", .progname_problem = {}, .volname_problem = {}};
        // The counts reach the places where names change their cut: 63 rows make 2 parts, 699 make
        // 12, 6138 make exactly 99, 10000 make 162, 43587 make 704, which takes three letters
        // after a digit, and 62001 make 1001, which takes four digits.
        for (const std::size_t rows : {63, 199, 699, 6138, 10000, 43587, 62001}) {
            for (const volume::ListPart& part : volume::split_list(names, rows)) {
                // Goes through volume_file_name, since that is where COM1 gets its underscore and
                // the extension is added. This ties the two functions together: a change to how
                // files are named has to be followed in is_part_file_name.
                ASSERT_TRUE(volume::is_part_file_name(volume::volume_file_name(part.progname), progname))
                    << part.progname;
            }
        }
    }
}

TEST(ListSplitTest, APartsAnswersEndWithTheEndPair)
{
    // The part starts at index 1, so CAT must be missing from its answers. The two names come
    // first, then word and definition in turn, then END twice.
    const std::vector<answers::ListRow> rows{{1, "CAT", "FELINE"}, {2, "DOG", "CANINE"}, {3, "BIRD", "AVIAN"}};
    EXPECT_EQ(volume::part_answers({"PETS2", "Pets (2/2)", 1, 2}, rows),
              (std::vector<std::string>{"PETS2", "Pets (2/2)", "DOG", "CANINE", "BIRD", "AVIAN", "END", "END"}));
}

// A 150-pair list makes three files that read back as its rows, in order.
TEST(ListVolumesTest, ALongListBecomesFilesThatReadBackAsItsRows)
{
    // The folder and extension go and the blank is dropped from the program name only, which makes
    // LONGLIST and "Long List".
    const volume::ListNames names = volume::list_names("lists/Long List.txt", std::nullopt, std::nullopt);
    const volume::ListVolumes made = volume::list_volumes(numbered_rows(150), answers::ListFormat::tab, names);
    ASSERT_EQ(made.problems, std::vector<answers::ListProblem>{});
    ASSERT_EQ(made.volumes.size(), 3U);
    // Runs on through all three files and is not reset, so a row lost, doubled or moved at the
    // seam between two parts shows as a wrong number.
    int row = 0;
    for (std::size_t part = 0; part < 3; ++part) {
        SCOPED_TRACE(part);
        const volume::ListVolume& volume = made.volumes[part];
        const std::string number = std::to_string(part + 1);
        EXPECT_EQ(volume.file_name, "LONGLIS" + number + ".83P");
        EXPECT_EQ(volume.volname, "Long List (" + number + "/3)");
        // 62 + 62 + 26 are the 150 pairs; the closing END pair is not counted.
        EXPECT_EQ(volume.pairs, part < 2 ? 62U : 26U);
        const volume::VolumeReading reading = volume::read_volume_file(volume.file);
        ASSERT_TRUE(reading.made()) << reading.reason;
        EXPECT_EQ(reading.value.progname, "LONGLIS" + number);
        EXPECT_EQ(reading.value.list[answers::volname_answer], volume.volname);
        // Two names, then two answers for each pair and for the closing pair: 128 for a full part,
        // 56 for the last. Asserted because the indexes below rely on it.
        ASSERT_EQ(reading.value.n, 2 + 2 * (static_cast<int>(volume.pairs) + 1));
        for (std::size_t pair = 0; pair < volume.pairs; ++pair) {
            // Raised before the comparison, as numbered_rows counts from 1.
            ++row;
            // word_answer and definition_answer turn a pair's place within its own volume, from 0,
            // into an index of the answers.
            EXPECT_EQ(reading.value.list[static_cast<std::size_t>(answers::word_answer(static_cast<int>(pair)))],
                      "word " + std::to_string(row));
            EXPECT_EQ(reading.value.list[static_cast<std::size_t>(answers::definition_answer(static_cast<int>(pair)))],
                      "definition " + std::to_string(row));
        }
        EXPECT_EQ(reading.value.list[static_cast<std::size_t>(reading.value.n - 1)], "END");
    }
    EXPECT_EQ(row, 150);
}

// One problem in a row or in a name keeps back all volumes, so a list is never made in part.
TEST(ListVolumesTest, ProblemsWriteNothing)
{
    const volume::ListNames names = volume::list_names("words.txt", std::nullopt, std::nullopt);
    const volume::ListVolumes bad_row =
        volume::list_volumes(numbered_rows(70) + "END\tEND\nlast\trow\n", answers::ListFormat::tab, names);
    EXPECT_EQ(bad_row.problems, (std::vector<answers::ListProblem>{
                                    {71, "the pair \"END\", \"END\" would end the list here: both begin with END"}}));
    // The first 62 rows would fill a volume of their own, yet none is made.
    EXPECT_TRUE(bad_row.volumes.empty());
    // A volume name that fits alone but not with its part's number.
    const volume::ListNames long_volname = volume::list_names("words.txt", std::nullopt, std::string(1018, 'v'));
    // 1018 characters are within the 1023 allowed, so the problem can only show once the list is
    // split.
    ASSERT_EQ(long_volname.volname_problem, "");
    // 63 rows make two parts, whose " (1/2)" adds 6 characters: 1018 + 6 = 1024, one too many.
    const volume::ListVolumes too_long =
        volume::list_volumes(numbered_rows(63), answers::ListFormat::tab, long_volname);
    const std::string problem = "the volume name cannot be typed: 1023 characters max!";
    EXPECT_EQ(too_long.problems,
              (std::vector<answers::ListProblem>{{0, "WORDS1.83P: " + problem}, {0, "WORDS2.83P: " + problem}}));
    EXPECT_TRUE(too_long.volumes.empty());
}

}  // namespace
