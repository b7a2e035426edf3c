// Lists as teachers have them: the encodings spreadsheets save in, typography
// written in its plain form, heading rows, flash-card and study-set exports.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "answers/list_import.h"
#include "text/flash_card_text.h"
#include "text/list_text.h"

namespace answers {
// GoogleTest finds PrintTo by argument-dependent lookup, so these must stand in namespace answers,
// beside the types they print. With them a failed EXPECT_EQ on a vector of rows or problems shows
// readable text instead of a dump of each object's bytes.
void PrintTo(const ListRow& row, std::ostream* out);
void PrintTo(const ListProblem& problem, std::ostream* out);
// The cells go through PrintToString, which quotes them and escapes bytes that do not print,
// because a refused cell can hold line breaks or stray bytes such as \xE9. The problem is a
// sentence made to be read and is written as it stands.
void PrintTo(const RefusedRow& row, std::ostream* out)
{
    *out << row.line << ": " << testing::PrintToString(row.word) << " / " << testing::PrintToString(row.definition)
         << " (" << row.problem << ")";
}
}  // namespace answers

namespace {

using namespace std::string_literals;

// The text as UTF-16, each unit low byte first or high byte first.
std::string utf16(std::u16string_view text, bool big_endian)
{
    // No byte order mark is added: a case that needs one puts "\xFF\xFE" or "\xFE\xFF" in front
    // itself. The result has to be a std::string built byte by byte, since half the bytes of plain
    // text in UTF-16 are zero and a C string would end at the first of them.
    std::string bytes;
    // The loop goes by code units, not characters, and checks nothing, so a surrogate without its
    // partner, such as \xD800, passes through unchanged. The cases on broken UTF-16 depend on
    // that.
    for (const char16_t unit : text) {
        // For é, 0x00E9, low is 0xE9 and high is 0x00: the bytes are E9 00 with the low byte first
        // and 00 E9 with the high byte first.
        const char low = static_cast<char>(unit & 0xFFU);
        const char high = static_cast<char>(unit >> 8U);
        bytes += big_endian ? high : low;
        bytes += big_endian ? low : high;
    }
    return bytes;
}

// One list and what reading it must give. The cases are written as aggregates, so the order of the
// fields is the order of the values in each braced list; moving a field means rewriting the cases.
struct ReadingCase {
    const char* label;
    // What the list is taken for before its text is looked at. A tab list can still turn out to be
    // split at commas or another separator, as the study-set cases show.
    answers::ListFormat format;
    // What the user has settled beforehand; whatever is left at its default is worked out from the
    // text.
    answers::ListReading reading;
    // Bytes as they stand in a file, in whatever encoding the case is about. A hex escape takes in
    // as many hex digits as follow it, so "d\x8E" and "finition" are written as two literals:
    // joined, the f would become part of the escape.
    std::string bytes;
    // Expected cells are in the calculator's character codes, not in UTF-8: é is \x96 and ñ is
    // \xB5. The line is the one in the file, counting empty lines, headings and header lines.
    std::vector<answers::ListRow> rows;
    // Problems are told in UTF-8 and show the cell as it was in the list, so the same é that is
    // \x96 in a row stays an é here.
    std::vector<answers::ListProblem> problems;
    // Notes are compared as a whole vector, so their order counts: the encoding guessed comes
    // before the characters written in plain form.
    std::vector<std::string> notes;
};

// Runs each case through import_list and compares the rows, problems and notes in full, so an
// extra problem or note fails a case just as a missing one does. Suggested separators and refused
// rows are not compared here; the tests that need them call import_list themselves.
void check(const std::vector<ReadingCase>& cases)
{
    for (const ReadingCase& c : cases) {
        // The expectations below sit on the same lines for each case, so the label in the trace is
        // what tells which case failed.
        SCOPED_TRACE(c.label);
        const answers::ImportedList list = answers::import_list(c.bytes, c.format, c.reading);
        // EXPECT rather than ASSERT: a case whose rows differ still shows its problems and notes,
        // which often tell why, and the cases after it still run.
        EXPECT_EQ(list.rows, c.rows);
        EXPECT_EQ(list.problems, c.problems);
        EXPECT_EQ(list.notes, c.notes);
    }
}

// Names the encoding and leaves the rest of the reading at its defaults, so headings and
// separators are still found from the text.
answers::ListReading encoded(text::ListEncoding encoding)
{
    answers::ListReading reading;
    reading.encoding = encoding;
    return reading;
}
// Settles only whether the first row is headings. The encoding and the separators are still worked
// out from the text.
answers::ListReading headed(answers::HeadingRow heading)
{
    answers::ListReading reading;
    reading.heading = heading;
    return reading;
}
// Both separators are given at once. An empty row separator leaves the rows to end at line ends,
// as separated(" - ", "") does. Naming a tab is not the same as leaving the default: the list then
// gets no suggestion of another separator, which one of the cases below checks.
answers::ListReading separated(std::string separator, std::string row_separator)
{
    answers::ListReading reading;
    reading.separator = std::move(separator);
    reading.row_separator = std::move(row_separator);
    return reading;
}

// Short names for the tables below, where format and reading stand in nearly each case.
const answers::ListFormat csv = answers::ListFormat::csv;
const answers::ListFormat tab = answers::ListFormat::tab;
// Nothing named: encoding, headings and separators are all left to be found.
const answers::ListReading as_found{};
// The one row that many encodings of the same word must come to, which is what makes those cases
// comparable: the bytes differ, the row does not.
const std::vector<answers::ListRow> cafe{{1, "caf\x96", "coffee"}};  // é is code 0x96
// Expected when the bytes are not UTF-8 and Windows-1252 is chosen. The note names the other
// candidate as the option to give, so each of the two notes points at the other encoding.
const std::string guessed = "read as Windows-1252, since it is not UTF-8; --encoding mac-roman reads it otherwise";
const std::string guessed_mac_roman =
    "read as Mac Roman, since it is not UTF-8; --encoding windows-1252 reads it otherwise";

TEST(ListReadingTest, Encodings)
{
    const answers::ListReading utf8 = encoded(text::ListEncoding::utf8);
    const answers::ListReading utf16_named = encoded(text::ListEncoding::utf16);
    // Used on "ni\x96o", which left to the guess is Mac Roman's niño. Named as Windows-1252, 0x96
    // is an en dash, and the word comes out as "ni-o" with only the note on the dash.
    const answers::ListReading windows1252 = encoded(text::ListEncoding::windows1252);
    // Used on "caf\xE9", which left to the guess is Windows-1252's café. In Mac Roman 0xE9 is È,
    // the calculator's \x93, so the expected word differs from the shared café row.
    const answers::ListReading mac_roman = encoded(text::ListEncoding::mac_roman);
    // Differs from as_found only in the wording of the notes: the same bytes are read the same
    // way, but the note stops before the part that names a command-line option.
    answers::ListReading on_page;
    on_page.option_words = text::OptionWords::page;
    // The order of decisions shows in the cases: a mark settles the encoding, UTF-16 is also known
    // without one, text that fits UTF-8 is UTF-8, and the rest is Windows-1252 or Mac Roman by
    // which reading puts letters where words have them. In "caf\x8E" the last byte is é in Mac
    // Roman but a capital Ž in Windows-1252, and a capital does not end a small word, so Mac Roman
    // is chosen. A tie goes to Windows-1252. An unpaired surrogate becomes U+FFFD and costs only
    // its own row.
    check({
        {"UTF-8", csv, as_found, "caf\xC3\xA9,coffee\n", cafe, {}, {}},
        {"UTF-8 with its mark",
         csv,
         as_found,
         "\xEF\xBB\xBF"
         "caf\xC3\xA9,coffee\n",
         cafe,
         {},
         {}},
        {"UTF-16 LE with its mark", tab, as_found, "\xFF\xFE" + utf16(u"caf\u00E9\tcoffee\r\n", false), cafe, {}, {}},
        {"UTF-16 BE with its mark", tab, as_found, "\xFE\xFF" + utf16(u"caf\u00E9\tcoffee\n", true), cafe, {}, {}},
        {"UTF-16 LE without a mark", csv, as_found, utf16(u"caf\u00E9,coffee\n", false), cafe, {}, {}},
        {"UTF-16 BE without a mark", csv, as_found, utf16(u"caf\u00E9,coffee", true), cafe, {}, {}},
        {"UTF-16 beyond the BMP, and a surrogate alone at its line",
         tab,
         as_found,
         "\xFF\xFE" + utf16(u"a\tb\nc\t\U0001F600\nd\t\xD800x\n", false),
         {{1, "a", "b"}},
         {{2,
           "the definition \"\U0001F600\" cannot be typed: \u201C\U0001F600\u201D (U+1F600) has no calculator "
           "character"},
          {3, "the text is not UTF-16 in the cell \"\uFFFDx\""}},
         {}},
        {"UTF-16 named, a last byte alone",
         tab,
         utf16_named,
         utf16(u"a\tb\n", false) + "c",
         {{1, "a", "b"}},
         {{2, "the text is not UTF-16 in the cell \"\uFFFD\""}},
         {}},
        {"not UTF-8: Windows-1252, told once",
         csv,
         as_found,
         "caf\xE9,coffee\nna\xEFve,\x93naive\x94\n",
         {{1, "caf\x96", "coffee"}, {2, "na\xA1ve", "\"naive\""}},
         {},
         {guessed, "written in plain characters: \u201C (U+201C) as \" once, \u201D (U+201D) as \" once"}},
        {"the five codes Windows-1252 leaves free are control characters",
         csv,
         as_found,
         "a\x81,b\n",
         {},
         {{1, "the word \"a\uFFFD\" cannot be typed: the control character U+0081 has no calculator character"}},
         {guessed}},
        // Mac Roman's small accented letters from 0x80 to 0x9F stand inside
        // words, where Windows-1252 has punctuation, capitals or control characters.
        {"Mac Roman, Spanish, its lines ended by a CR alone",
         csv,
         as_found,
         "el ni\x96o,the child\rel a\x96o,the year\rla canci\x97n,the song\r",
         {{1, "el ni\xB5o", "the child"}, {2, "el a\xB5o", "the year"}, {3, "la canci\xA6n", "the song"}},
         {},
         {guessed_mac_roman}},
        {"Mac Roman, French, its apostrophe too",
         csv,
         as_found,
         "la d\x8E"
         "finition,the definition\r\nl\xD5\x8Et\x8E,the summer\r\nNo\x91l \xD0 f\x90te,Christmas\r\n",
         {{1,
           "la d\x96"
           "finition",
           "the definition"},
          {2, "l'\x96t\x96", "the summer"},
          {3, "No\x99l - f\x98te", "Christmas"}},
         {},
         {guessed_mac_roman, "written in plain characters: \u2019 (U+2019) as ' once, \u2013 (U+2013) as - once"}},
        {"Mac Roman, German",
         csv,
         as_found,
         "B\x8Ar,bear\rM\x9Fller,miller\rsch\x9An,beautiful\r",
         {{1, "B\x91r", "bear"}, {2, "M\xB1ller", "miller"}, {3, "sch\xA9n", "beautiful"}},
         {},
         {guessed_mac_roman}},
        {"Mac Roman: a control character in Windows-1252",
         csv,
         as_found,
         "gar\x8Don,boy\n",
         {{1, "gar\xB3on", "boy"}},
         {},
         {guessed_mac_roman}},
        {"Mac Roman: é ending a word, a capital in Windows-1252",
         csv,
         as_found,
         "caf\x8E,coffee\n",
         cafe,
         {},
         {guessed_mac_roman}},
        {"Windows-1252: an apostrophe inside words",
         csv,
         as_found,
         "aujourd\x92hui,today\ndon\x92t,do not\n",
         {{1, "aujourd'hui", "today"}, {2, "don't", "do not"}},
         {},
         {guessed, "written in plain characters: \u2019 (U+2019) as ' twice"}},
        // Windows-1252's small accented letters from 0xA0 on are capitals and
        // symbols in Mac Roman; its ’ œ “ ” are small letters there (í ú ì î),
        // which fit a word as well, so a text of only those is a tie.
        {"Windows-1252 with ’ « » œ é",
         csv,
         as_found,
         "l\x92\xE9l\xE8ve,the pupil\n\xAB oui \xBB,yes\n\x9Cuvre,work\nun \x96 deux,one - two\n",
         {{1, "l'\x96l\x97ve", "the pupil"},
          {2, "\" oui \"", "yes"},
          {3, "oeuvre", "work"},
          {4, "un - deux", "one - two"}},
         {},
         {guessed,
          "written in plain characters: \u2019 (U+2019) as ' once, \u00AB (U+00AB) as \" once, \u00BB (U+00BB) as "
          "\" once, \u2013 (U+2013) as - once, \u0153 (U+0153) as oe once"}},
        {"a tie: Windows-1252",
         csv,
         as_found,
         "\x9Cuvre,work\n",
         {{1, "oeuvre", "work"}},
         {},
         {guessed, "written in plain characters: \u0153 (U+0153) as oe once"}},
        // A text without a byte from 0x80 to 0x9F is Latin-1, whatever Mac
        // Roman would make of it (l’homme).
        {"no byte from 0x80 to 0x9F: Windows-1252",
         csv,
         as_found,
         "l\xD5homme,the man\n",
         {},
         {{1, "the word \"l\u00D5homme\" cannot be typed: \u201C\u00D5\u201D (U+00D5) has no calculator character"}},
         {guessed}},
        // The page has no choice of encoding: its note names none.
        {"Mac Roman on the page",
         csv,
         on_page,
         "ni\x96o,child\n",
         {{1, "ni\xB5o", "child"}},
         {},
         {"read as Mac Roman, since it is not UTF-8"}},
        {"Windows-1252 on the page",
         csv,
         on_page,
         "caf\xE9,coffee\n",
         cafe,
         {},
         {"read as Windows-1252, since it is not UTF-8"}},
        // A named code page is read as named, whatever the text looks like.
        {"Windows-1252 named: no note",
         csv,
         windows1252,
         "ni\x96o,child\n",
         {{1, "ni-o", "child"}},
         {},
         {"written in plain characters: \u2013 (U+2013) as - once"}},
        {"Mac Roman named: no note", csv, mac_roman, "caf\xE9,coffee\n", {{1, "caf\x93", "coffee"}}, {}, {}},
        {"UTF-8 named: text that is not is a problem at its line",
         csv,
         utf8,
         "CAT,FELINE\nDOG,CAN\xC9\n\"A\nB\xFF\",x\n\xC0\xAF,x\n",
         {{1, "CAT", "FELINE"}},
         {{2, "the text is not UTF-8 in the cell \"CAN\uFFFD\""},
          {4, "the text is not UTF-8 in the cell \"A\u240AB\uFFFD\""},
          {5, "the text is not UTF-8 in the cell \"\uFFFD\uFFFD\""}},
         {}},
    });
    // The name given in the note about a guess has to be one that encoding_named knows, or
    // following the note would fail.
    EXPECT_EQ(text::encoding_named("mac-roman"), text::ListEncoding::mac_roman);
    // Names are matched without regard to case, and the hyphen of "UTF-8" may be left out.
    EXPECT_EQ(text::encoding_named("UTF8"), text::ListEncoding::utf8);
    // An unknown name gives no value rather than a default, so a caller can tell a mistyped
    // encoding from one to be guessed.
    EXPECT_EQ(text::encoding_named("latin-9"), std::nullopt);
}

TEST(ListReadingTest, TypographyInItsPlainForm)
{
    // The counts can be traced in the first case: ’ stands once in l’École and twice in ‘it’s’,
    // which makes 3 times. The note lists characters in an order of its own, not the order they
    // are met in. Length is checked on the plain form: nine æ become 18 letters, past the 16 that
    // fit, so that row is refused, yet its nine still count in the note. ½ brings a blank with it
    // so that 1½ becomes "1 1/2" and not "11/2".
    check({
        {"quotes, dashes and spaces",
         csv,
         as_found,
         "l\u2019\u00E9cole,\u00AB\u00A0oui\u00A0\u00BB \u2013 \u201Eja\u201C\n"
         "\u2018it\u2019s\u2019,\u201Cso\u201D\u2014\u2012\u202Fa\u2009b\n",
         {{1,
           "l'\x96"
           "cole",
           "\" oui \" - \"ja\""},
          {2, "'it's'", "\"so\"-- a b"}},
         {},
         {"written in plain characters: \u2019 (U+2019) as ' 3 times, \u2018 (U+2018) as ' once, "
          "\u201C (U+201C) as \" twice, \u201D (U+201D) as \" once, \u201E (U+201E) as \" once, "
          "\u00AB (U+00AB) as \" once, \u00BB (U+00BB) as \" once, \u2013 (U+2013) as - once, "
          "\u2014 (U+2014) as - once, \u2012 (U+2012) as - once, the no-break space (U+00A0) as a blank twice, "
          "the narrow no-break space (U+202F) as a blank once, the thin space (U+2009) as a blank once"}},
        {"ligatures and the sharp s, counted after they are written",
         csv,
         as_found,
         "\u0153uvre,\u00C6sop\n\u00DF\u1E9E,Stra\u00DFe\n\u00E6\u00E6\u00E6\u00E6\u00E6\u00E6\u00E6\u00E6\u00E6,x\n",
         {{1, "oeuvre", "AEsop"}, {2, "ssSS", "Strasse"}},
         {{3, "the word \"aeaeaeaeaeaeaeaeae\" has 18 characters; 16 fit"}},
         {"written in plain characters: \u0153 (U+0153) as oe once, \u00E6 (U+00E6) as ae 9 times, "
          "\u00C6 (U+00C6) as AE once, \u00DF (U+00DF) as ss twice, \u1E9E (U+1E9E) as SS once"}},
        {"the calculator's own ellipsis stays",
         csv,
         as_found,
         "etc\u2026,and so on\n",
         {{1, "etc\xCE", "and so on"}},
         {},
         {}},
        {"signs the calculator lacks, as glibc's transliteration writes them",
         csv,
         as_found,
         "\"1,249.50 \u20AC\",the price\n1\u00BD cups,\u00A9 2024\n",
         {{1, "1,249.50 EUR", "the price"}, {2, "1 1/2 cups", "(C) 2024"}},
         {},
         {"written in plain characters: \u20AC (U+20AC) as EUR once, \u00A9 (U+00A9) as (C) once, "
          "\u00BD (U+00BD) as a blank and 1/2 once"}},
        {"other characters without a code are refused by name, $ with how to write it",
         csv,
         as_found,
         "5\u20B9,five rupees\n$5,five dollars\n",
         {},
         {{1, "the word \"5\u20B9\" cannot be typed: \u201C\u20B9\u201D (U+20B9) has no calculator character"},
          {2,
           "the word \"$5\" cannot be typed: \u201C$\u201D (U+0024) has no calculator character; write it as USD or "
           "dollars"}},
         {}},
    });
}

TEST(ListReadingTest, HeadingRows)
{
    // The first row is dropped whatever it holds, without a note: the user asked for it, so there
    // is nothing to tell.
    const answers::ListReading skipped = headed(answers::HeadingRow::skipped);
    // The first row stays a pair even when both its cells are heading words, the way out that the
    // note offers.
    const answers::ListReading kept = headed(answers::HeadingRow::kept);
    const std::vector<answers::ListRow> pair{{2, "CAT", "FELINE"}};
    // The note of a row skipped as headings, as the command line says it.
    const auto headings = [](std::string word, std::string definition) {
        // Returns a whole vector so that it can stand as the notes of a case, with this note as
        // the only one. The cells are expected as the list has them, in UTF-8, with accents and
        // case kept, though the heading words are matched without regard to case.
        return std::vector<std::string>{"its first row (\"" + word + "\", \"" + definition + "\"" +
                                        ") is read as headings; --no-header keeps it as a pair"};
    };
    check({
        {"English", csv, as_found, "Term,Meaning\nCAT,FELINE\n", pair, {}, headings("Term", "Meaning")},
        {"French, with and without accents",
         csv,
         as_found,
         "Mot,D\u00E9finition\nCAT,FELINE\n",
         pair,
         {},
         headings("Mot", "D\u00E9finition")},
        {"French without its accent",
         csv,
         as_found,
         "MOT,DEFINITION\nCAT,FELINE\n",
         pair,
         {},
         headings("MOT", "DEFINITION")},
        {"Spanish",
         csv,
         as_found,
         "palabra;traducci\u00F3n\nCAT;FELINE\n",
         pair,
         {},
         headings("palabra", "traducci\u00F3n")},
        {"German, decomposed",
         tab,
         as_found,
         "Wort\tU\u0308bersetzung\nCAT\tFELINE\n",
         pair,
         {},
         headings("Wort", "U\u0308bersetzung")},
        {"Italian", csv, as_found, "parola,significato\nCAT,FELINE\n", pair, {}, headings("parola", "significato")},
        {"Portuguese",
         csv,
         as_found,
         "palavra,tradu\u00E7\u00E3o\nCAT,FELINE\n",
         pair,
         {},
         headings("palavra", "tradu\u00E7\u00E3o")},
        {"Dutch", csv, as_found, "woord,betekenis\nCAT,FELINE\n", pair, {}, headings("woord", "betekenis")},
        {"languages by their names",
         csv,
         as_found,
         "Espa\u00F1ol,Ingl\u00E9s\nCAT,FELINE\n",
         pair,
         {},
         headings("Espa\u00F1ol", "Ingl\u00E9s")},
        {"languages in German",
         csv,
         as_found,
         "Franz\u00F6sisch,Englisch\nCAT,FELINE\n",
         pair,
         {},
         headings("Franz\u00F6sisch", "Englisch")},
        {"Latin and Greek", csv, as_found, "Latin,Greek\nCAT,FELINE\n", pair, {}, headings("Latin", "Greek")},
        {"a heading word and a language",
         csv,
         as_found,
         "Word,English\nCAT,FELINE\n",
         pair,
         {},
         headings("Word", "English")},
        {"after empty lines",
         csv,
         as_found,
         "\n\nfront,back\nCAT,FELINE\n",
         {{4, "CAT", "FELINE"}},
         {},
         headings("front", "back")},
        {"one heading word is a pair", csv, as_found, "Latin,FELINE\n", {{1, "Latin", "FELINE"}}, {}, {}},
        {"a heading word with more is a pair", csv, as_found, "word list,x\n", {{1, "word list", "x"}}, {}, {}},
        {"only the first row",
         csv,
         as_found,
         "CAT,FELINE\nword,definition\n",
         {{1, "CAT", "FELINE"}, {2, "word", "definition"}},
         {},
         {}},
        {"--header skips any first row", csv, skipped, "CAT,FELINE\nDOG,CANINE\n", {{2, "DOG", "CANINE"}}, {}, {}},
        {"--no-header keeps a heading row", csv, kept, "Word,Definition\n", {{1, "Word", "Definition"}}, {}, {}},
    });
}

TEST(ListReadingTest, FlashCardExports)
{
    check({
        {"the separator named, and the note's other columns left out",
         tab,
         as_found,
         "#separator:Semicolon\n#html:false\n#guid column:1\n#notetype column:2\n#deck column:5\n#tags column:6\n"
         "#columns:guid;notetype;Front;Back;deck;tags\n"
         "f0Gx;Basic;CAT;FELINE;Animals;zoo\n",
         {{8, "CAT", "FELINE"}},
         {},
         {}},
        {"the separator as itself, quoting as in CSV",
         tab,
         as_found,
         "#separator:|\nCAT|\"FEL|INE\"\n",
         {{2, "CAT", "FEL|INE"}},
         {},
         {}},
        {"pipe by name", tab, as_found, "#separator:pipe\nCAT|FELINE\n", {{2, "CAT", "FELINE"}}, {}, {}},
        {"HTML: sounds, breaks, tags and references",
         tab,
         as_found,
         "#separator:tab\r\n#html:true\r\n"
         "[sound:cat.mp3]CAT\t<div>FEL<b>INE</b></div><div>wild</div>\n"
         "&eacute;t&#233;&#xE9;\tsummer<br/>&ndash;&nbsp;&hellip;\n"
         "&lt;b&gt;\t&amp;lt; &oelig; &bogus;\n"
         "&#0;\t&#xD800;\n",
         {{3, "CAT", "FELINE wild"},
          {4, "\x96t\x96\x96", "summer - \xCE"},
          {5, "<b>", "&lt; oe &bogus;"},
          {6, "&#0;", "&#xD800;"}},
         {},
         {"written in plain characters: \u2013 (U+2013) as - once, the no-break space (U+00A0) as a blank once, "
          "\u0153 (U+0153) as oe once"}},
        // [ is the calculator's code 0xC1.
        {"an unclosed tag and sound are text",
         tab,
         as_found,
         "#html:true\na < b\t[sound:x\n",
         {{2, "a < b", "\xC1sound:x"}},
         {},
         {}},
        {"tags are text without #html:true",
         tab,
         as_found,
         "CAT\t<b>F</b>&amp;\n",
         {{1, "CAT", "<b>F</b>&amp;"}},
         {},
         {}},
        {"a cloze note",
         tab,
         as_found,
         "#html:true\n{{c1::Paris}} is in France\tx\nCAT\tFELINE\n",
         {{3, "CAT", "FELINE"}},
         {{2, "the cloze note \"{{c1::Paris}} is in Fran\u2026\" has no word and definition"}},
         {}},
    });
}

TEST(ListReadingTest, StudySetSeparators)
{
    // The blanks belong to the separator, so a hyphen inside a word would not split it.
    const answers::ListReading dash = separated(" - ", "");
    // With a semicolon between rows, a line end no longer ends a row, but it is still counted for
    // the line numbers.
    const answers::ListReading semicolons = separated("\t", ";");
    // A row separator can be longer than one character, and the one after the last row adds no
    // empty row.
    const answers::ListReading both = separated(":", "||");
    check({
        {"a separator of its own: no quoting, split at the first",
         tab,
         dash,
         "CAT - FELINE - wild\n\"DOG\" - CANINE\r\n\nfish\n",
         {{1, "CAT", "FELINE - wild"}, {2, "\"DOG\"", "CANINE"}},
         {{4, "the row \"fish\" has no definition"}},
         {}},
        {"rows separated by semicolons, lines counted",
         csv,
         semicolons,
         "CAT\tFELINE;DOG\tCANINE\n;BIRD\ta, b;",
         {{1, "CAT", "FELINE"}, {1, "DOG", "CANINE"}, {2, "BIRD", "a, b"}},
         {},
         {}},
        {"both", tab, both, "a:b||c:d:e||", {{1, "a", "b"}, {1, "c", "d:e"}}, {}, {}},
        {"a .txt without a tab where every line has a comma: split at the first",
         tab,
         as_found,
         "CAT,FELINE, wild\n\n\"DOG\",CANINE\n",
         {{1, "CAT", "FELINE, wild"}, {3, "\"DOG\"", "CANINE"}},
         {},
         {}},
        {"a line without a comma: tab-separated as ever",
         tab,
         as_found,
         "CAT,FELINE\nDOG\n",
         {},
         {{1, "the row \"CAT,FELINE\" has no definition"}, {2, "the row \"DOG\" has no definition"}},
         {}},
        {"a semicolon list with an inch mark in its first line",
         csv,
         as_found,
         "2\" pipe;tube, short;plumbing\n",
         {{1, "2\" pipe", "tube, short"}},
         {},
         {}},
    });
    // Words stand for separators that are awkward to type as an argument.
    EXPECT_EQ(answers::named_separator("tab"), "\t");
    EXPECT_EQ(answers::named_separator("semicolon"), ";");
    EXPECT_EQ(answers::named_separator("newline"), "\n");
    // Text that is no known name is the separator itself, returned with its blanks, which are
    // needed to tell " = " from a bare equals sign.
    EXPECT_EQ(answers::named_separator(" = "), " = ");
}

// Lists whose separators nobody named: a study set's, read with the one
// every line shows and said; ordinary tab and CSV lists, and lists whose
// lines show no one separator, read as ever; rows refused as too long that
// hold one suggest it; a first row skipped as headings is said once.
TEST(ListReadingTest, SeparatorsFoundAndHeadingsSaid)
{
    // Expected when a separator is found rather than named. It is shown in quotes so that its
    // blanks can be seen.
    const std::string equals_note = "read with ' = ' between word and definition; --separator gives another";
    // Unlike the helper of the same name in HeadingRows, this returns a single string, so that it
    // can be put after equals_note where a list has both notes.
    const auto headings = [](const std::string& word, const std::string& definition) {
        return "its first row (\"" + word + "\", \"" + definition +
               "\") is read as headings; --no-header keeps it as a "
               "pair";
    };
    // Repeats a whole piece of text. The constructor of std::string that repeats takes a single
    // char, and U+0308 is two bytes in UTF-8.
    const auto repeated = [](std::string_view text, int times) {
        std::string all;
        for (int time = 0; time < times; ++time) {
            all += text;
        }
        return all;
    };
    // Serves lists with one pair to a line and nothing between; a case with an empty line writes
    // its own rows, since its line numbers differ.
    const std::vector<answers::ListRow> pets{{1, "CAT", "FELINE"}, {2, "DOG", "CANINE"}};
    // Both separators empty means that nothing is suggested.
    const rows::ShownSeparators none{};
    // A table of its own instead of ReadingCase, because these cases compare the suggested
    // separators and leave the problems out. Where no rows are expected, the list was refused;
    // what decides the case is then whether a separator is suggested.
    const struct {
        const char* label;
        answers::ListFormat format;
        answers::ListReading reading;
        std::string text;
        std::vector<answers::ListRow> rows;
        // When both apply, the note on the separator comes before the one on the headings.
        std::vector<std::string> notes;
        // Filled only where the list was not read with the separator it seems to have: " = " and
        // ";" for a CSV line of pairs, or " / " with an empty row separator where a title above
        // the pairs kept it from being found. A list read with a separator it found suggests none.
        // The qualifier rows:: still means the namespace beside the member called rows, since a
        // name before :: is looked up among namespaces and types only.
        rows::ShownSeparators suggested;
    } cases[] = {
        // Found: the separator every line shows, split at its first.
        {"' = ' in every line",
         tab,
         as_found,
         "CAT = FELINE\r\n\nDOG = CANINE\r\n",
         {{1, "CAT", "FELINE"}, {3, "DOG", "CANINE"}},
         {equals_note},
         none},
        {"' - ', a definition holding it too",
         tab,
         as_found,
         "CAT - FELINE - wild\nDOG - CANINE\n",
         {{1, "CAT", "FELINE - wild"}, {2, "DOG", "CANINE"}},
         {"read with ' - ' between word and definition; --separator gives another"},
         none},
        {"an en dash",
         tab,
         as_found,
         "CAT \u2013 FELINE\nDOG \u2013 CANINE\n",
         pets,
         {"read with ' \u2013 ' between word and definition; --separator gives another"},
         none},
        {"a spaced colon before a colon",
         tab,
         as_found,
         "CAT : FELINE\nDOG : CANINE: tame\n",
         {{1, "CAT", "FELINE"}, {2, "DOG", "CANINE: tame"}},
         {"read with ' : ' between word and definition; --separator gives another"},
         none},
        {"a colon",
         tab,
         as_found,
         "CAT:FELINE\nDOG:CANINE\n",
         pets,
         {"read with ':' between word and definition; --separator gives another"},
         none},
        {"a bar",
         tab,
         as_found,
         "CAT|FELINE\nDOG|CANINE\n",
         pets,
         {"read with '|' between word and definition; --separator gives another"},
         none},
        {"one line of pairs separated by ;, a definition holding a comma",
         tab,
         as_found,
         "el ni\u00F1o = the child;la casa = the house, home;\n",
         {{1, "el ni\xB5o", "the child"}, {1, "la casa", "the house, home"}},
         {"read with ' = ' between word and definition and ';' between pairs; --separator and --row-separator give "
          "others"},
         none},
        {"one line whose ; is in a definition",
         tab,
         as_found,
         "CAT = FELINE; wild\n",
         {{1, "CAT", "FELINE; wild"}},
         {equals_note},
         none},
        {"before each line's first comma",
         tab,
         as_found,
         "CAT = FELINE, wild\nDOG = CANINE, tame\n",
         {{1, "CAT", "FELINE, wild"}, {2, "DOG", "CANINE, tame"}},
         {equals_note},
         none},
        {"a heading row with it, both said",
         tab,
         as_found,
         "Begriff = Erkl\u00E4rung\nHund = dog\n",
         {{2, "Hund", "dog"}},
         {equals_note, headings("Begriff", "Erkl\u00E4rung")},
         none},
        // Not found: lists that read as ever.
        {"a comma list whose definitions hold colons",
         tab,
         as_found,
         "lunch,12:30\ndinner,19:00\n",
         {{1, "lunch", "12:30"}, {2, "dinner", "19:00"}},
         {},
         none},
        {"a tab list with colons inside its cells",
         tab,
         as_found,
         "Note: CAT\tFELINE: wild\nDOG\tCANINE: tame\n",
         {{1, "Note: CAT", "FELINE: wild"}, {2, "DOG", "CANINE: tame"}},
         {},
         none},
        {"CSV by its name: its rows without a definition are read with the one they hold",
         csv,
         as_found,
         "CAT = FELINE\nDOG = CANINE\n",
         {},
         {},
         {" = ", ""}},
        {"a study set's slash, found",
         tab,
         as_found,
         "to run / correr\nto eat / comer\n",
         {{1, "to run", "correr"}, {2, "to eat", "comer"}},
         {"read with ' / ' between word and definition; --separator gives another"},
         none},
        {"a study set's slash under a title: suggested",
         tab,
         as_found,
         "Spanish verbs\nto run / correr\nto eat / comer\n",
         {},
         {},
         {" / ", ""}},
        {"none that would refuse the rows for another reason: cloze notes",
         tab,
         as_found,
         "#separator:tab\n#html:true\n#notetype column:1\n#deck column:2\n"
         "Cloze\tSpanish\t{{c1::el perro}} is the dog\t\nCloze\tSpanish\t{{c1::el gato}} is the cat\t\n"
         "Basic\tSpanish\tel sol: the sun and the star we see\tx\n",
         {},
         {},
         none},
        {"CSV with colons",
         csv,
         as_found,
         "CAT:x,FELINE\nDOG:y,CANINE\n",
         {{1, "CAT:x", "FELINE"}, {2, "DOG:y", "CANINE"}},
         {},
         none},
        {"mixed separators", tab, as_found, "CAT = FELINE\nDOG - CANINE\n", {}, {}, none},
        {"a line without one", tab, as_found, "Animals\nCAT = FELINE\n", {}, {}, none},
        {"a header line names the separator", tab, as_found, "#separator:tab\nCAT = FELINE\n", {}, {}, none},
        {"a separator named",
         tab,
         separated(" - ", ""),
         "CAT = FELINE - wild\n",
         {{1, "CAT = FELINE", "wild"}},
         {},
         none},
        // Suggested: most refused rows hold one in their word, one too long.
        {"a CSV line of pairs separated by ;",
         csv,
         as_found,
         "photosynthesis = making food;respiration = releasing energy\n",
         {},
         {},
         {" = ", ";"}},
        {"mixed separators, most rows one of them",
         tab,
         as_found,
         "photosynthesis = making food\nrespiration - releasing energy\nchlorophyll = green pigment\n",
         {},
         {},
         {" = ", ""}},
        {"a comma list whose words hold it",
         tab,
         as_found,
         "photosynthesis = food, in plants\ncat, feline\n",
         {{2, "cat", "feline"}},
         {},
         {" = ", ""}},
        {"none where no row is too long", tab, as_found, "CAT = FELINE\nDOG - CANINE\n", {}, {}, none},
        {"none where only definitions hold it", tab, as_found, "cell\tthe smallest unit - of life\n", {}, {}, none},
        {"none where a separator was named", tab, separated("\t", ""), "photosynthesis = making food\n", {}, {}, none},
        // Headings said, in more words; cells shown cut where long.
        {"German",
         csv,
         as_found,
         "Begriff;Erkl\u00E4rung\nHund;dog\n",
         {{2, "Hund", "dog"}},
         {headings("Begriff", "Erkl\u00E4rung")},
         none},
        {"French",
         csv,
         as_found,
         "Terme,Explication\nchien,dog\n",
         {{2, "chien", "dog"}},
         {headings("Terme", "Explication")},
         none},
        {"Spanish",
         csv,
         as_found,
         "Concepto,Explicaci\u00F3n\nperro,dog\n",
         {{2, "perro", "dog"}},
         {headings("Concepto", "Explicaci\u00F3n")},
         none},
        {"Italian",
         csv,
         as_found,
         "Termine,Spiegazione\ncane,dog\n",
         {{2, "cane", "dog"}},
         {headings("Termine", "Spiegazione")},
         none},
        {"Portuguese",
         csv,
         as_found,
         "Conceito,Explica\u00E7\u00E3o\ncachorro,dog\n",
         {{2, "cachorro", "dog"}},
         {headings("Conceito", "Explica\u00E7\u00E3o")},
         none},
        {"Dutch",
         csv,
         as_found,
         "Begrip,Uitleg\nhond,dog\n",
         {{2, "hond", "dog"}},
         {headings("Begrip", "Uitleg")},
         none},
        {"English",
         csv,
         as_found,
         "Term,Explanation\ndog,chien\n",
         {{2, "dog", "chien"}},
         {headings("Term", "Explanation")},
         none},
        {"a long cell cut",
         csv,
         as_found,
         "Wort,U" + repeated("\u0308", 30) + "bersetzung\nHund,dog\n",
         {{2, "Hund", "dog"}},
         {headings("Wort", "U" + repeated("\u0308", 23) + "\u2026")},
         none},
        {"--header skips the row unsaid",
         csv,
         headed(answers::HeadingRow::skipped),
         "Begriff;Erkl\u00E4rung\nHund;dog\n",
         {{2, "Hund", "dog"}},
         {},
         none},
    };
    // The cases are read by reference, as each holds strings and vectors.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The import works on c.text, which outlives the list, so rows that refer to the text stay
        // valid for the comparisons.
        const answers::ImportedList list = answers::import_list(c.text, c.format, c.reading);
        EXPECT_EQ(list.rows, c.rows);
        EXPECT_EQ(list.notes, c.notes);
        // The two separators are compared one by one, so a failure shows which of them is wrong.
        EXPECT_EQ(list.suggested.separator, c.suggested.separator);
        EXPECT_EQ(list.suggested.row_separator, c.suggested.row_separator);
    }
}

// A list saved on a classic Mac ends each line in a CR alone, which ends a
// line wherever a text has no LF at all: rows, problems at their lines (the
// empty ones counted), cells quoted across a line, header lines and
// separators read as in a list of LF lines. A text with an LF keeps a CR
// alone inside its line.
TEST(ListReadingTest, ClassicMacLineEnds)
{
    // Named so that a byte that is not UTF-8 is a problem at its line and does not turn the whole
    // list into a guess at a code page.
    const answers::ListReading utf8 = encoded(text::ListEncoding::utf8);
    // Named, so the expected notes are empty. The same bytes left to the guess would bring the
    // note on the encoding.
    const answers::ListReading mac_roman = encoded(text::ListEncoding::mac_roman);
    // The lines are 1 and 2, just as they would be if the rows ended in an LF.
    const std::vector<answers::ListRow> pets{{1, "CAT", "FELINE"}, {2, "DOG", "CANINE"}};
    check({
        {"CSV", csv, as_found, "CAT,FELINE\rDOG,CANINE\r", pets, {}, {}},
        {"the last line without its CR", csv, as_found, "CAT,FELINE\rDOG,CANINE", pets, {}, {}},
        {"tab-separated, empty lines counted",
         tab,
         as_found,
         "CAT\tFELINE\r\r\rDOG\r",
         {{1, "CAT", "FELINE"}},
         {{4, "the row \"DOG\" has no definition"}},
         {}},
        {"a quoted cell across a line, and the lines after it",
         csv,
         as_found,
         "\"two\rlines\",x\rDOG,CANINE\r",
         {{3, "DOG", "CANINE"}},
         {{1, "the word \"two\u240Alines\" cannot be typed: a line break ends an answer"}},
         {}},
        {"a quote that nothing closes, told at its line",
         csv,
         as_found,
         "CAT,FELINE\rDOG,\"CANINE\rBIRD,AVIAN\r",
         {{1, "CAT", "FELINE"}},
         {{2, "a quote opens the cell \"CANINE\u240ABIRD,AVIAN\u240A\" that nothing closes"}},
         {}},
        {"header lines, then the rows",
         tab,
         as_found,
         "#separator:semicolon\r#html:true\rCAT;<b>FELINE</b>\rDOG;CANINE\r",
         {{3, "CAT", "FELINE"}, {4, "DOG", "CANINE"}},
         {},
         {}},
        {"a study set split at its first comma",
         tab,
         as_found,
         "CAT,FELINE\rDOG,CANINE, wild\r",
         {{1, "CAT", "FELINE"}, {2, "DOG", "CANINE, wild"}},
         {},
         {}},
        {"a separator named", tab, separated(" - ", ""), "CAT - FELINE\rDOG - CANINE\r", pets, {}, {}},
        {"rows separated by semicolons, lines counted",
         tab,
         separated("\t", ";"),
         "CAT\tFELINE;DOG\tCANINE\r;BIRD\tAVIAN;",
         {{1, "CAT", "FELINE"}, {1, "DOG", "CANINE"}, {2, "BIRD", "AVIAN"}},
         {},
         {}},
        {"Mac Roman",
         csv,
         mac_roman,
         "caf\x8E,coffee\rna\x95ve,naive\r",
         {{1, "caf\x96", "coffee"}, {2, "na\xA1ve", "naive"}},
         {},
         {}},
        {"UTF-16",
         tab,
         as_found,
         "\xFF\xFE" + utf16(u"caf\u00E9\tcoffee\rtea\tth\u00E9\r", false),
         {{1, "caf\x96", "coffee"}, {2, "tea", "th\x96"}},
         {},
         {}},
        {"text that is not UTF-8, at its line past a quoted line break",
         csv,
         utf8,
         "CAT,FELINE\r\"A\rB\xFF\",x\rDOG,CAN\xC9\r",
         {{1, "CAT", "FELINE"}},
         {{3, "the text is not UTF-8 in the cell \"A\u240AB\uFFFD\""},
          {4, "the text is not UTF-8 in the cell \"CAN\uFFFD\""}},
         {}},
        {"a CR alone inside a line of a CRLF text",
         csv,
         as_found,
         "CA\rT,FELINE\r\nDOG,CANINE\r\n",
         {{2, "DOG", "CANINE"}},
         {{1, "the word \"CA\u240DT\" cannot be typed: a carriage return is dropped from typed input"}},
         {}},
    });
}

// Only a text whose lines end in a CR alone is copied to be read; one of LF
// or CRLF lines is read where its bytes are, and so are its rows.
TEST(ListReadingTest, ATextOfLineFeedsIsReadInPlace)
{
    // The braces hold plain C strings, so a std::string is made for each turn of the loop. It must
    // stay alive and unchanged through the body, since the text and the rows are expected to point
    // into it.
    for (const std::string bytes : {"CAT,FELINE\nDOG,CANINE\n", "CAT,FELINE\r\nDOG,CANINE\r\n", "CAT,FELINE"}) {
        SCOPED_TRACE(bytes);
        // The variable may be called text like the namespace, even in its own initializer, because
        // a name before :: is never taken for a variable.
        const text::ListText text = text::list_text(bytes, text::ListEncoding::automatic);
        // Comparing addresses, not contents, is the point: a copy would have equal contents and a
        // different address.
        EXPECT_EQ(text.text.data(), bytes.data());
        EXPECT_EQ(text.text.size(), bytes.size());
        // Tells whether a cell lies within bytes from its first character to its last. The end may
        // touch the end of bytes, as the last cell of a text without a final line end does.
        const auto in_bytes = [&bytes](std::string_view cell) {
            // The built-in <= gives no dependable answer for pointers into different blocks of
            // memory, which is just the case a failing test would have. std::less_equal orders any
            // two pointers.
            const std::less_equal<const char*> not_after;
            return not_after(bytes.data(), cell.data()) &&
                   not_after(cell.data() + cell.size(), bytes.data() + bytes.size());
        };
        // Called without a reading, so its defaults hold, as with as_found.
        const answers::ImportedList list = answers::import_list(bytes, csv);
        // Without this the loop below would pass on a list with no rows, having checked nothing.
        ASSERT_FALSE(list.rows.empty());
        for (const answers::ListRow& row : list.rows) {
            // The cells here are plain ASCII, whose calculator codes are the same bytes, so a row
            // has no need of storage of its own. A word with an é could not pass, as its code \x96
            // is nowhere in the text.
            EXPECT_TRUE(in_bytes(row.word) && in_bytes(row.definition)) << row.line;
        }
    }
    // Each lone CR becomes one LF, so the text keeps its length and its lines their numbers.
    EXPECT_EQ(text::list_text("CAT,FELINE\rDOG,CANINE\r", text::ListEncoding::automatic).text,
              "CAT,FELINE\nDOG,CANINE\n");
    // The mark is dropped and the CR changed in the same call, even with the encoding named.
    EXPECT_EQ(text::list_text("\xEF\xBB\xBFw\rx", text::ListEncoding::utf8).text, "w\nx");
}

// A front end that shows a list's rows in place gets every refused row, its
// cells as text, and the row's own problem where its cells do not tell it.
TEST(ListReadingTest, RefusedRowsAsText)
{
    // Five kinds of row in one list: a pair, a word alone, a character without a code, a pair that
    // would end the list before its last row, and a quote left open that takes in the rest of the
    // text, the BIRD line included.
    const answers::ImportedList list = answers::import_list(
        "CAT,FELINE\nDOG\n5\u20B9,euros\nEND,ENDE\n\"open,x\nBIRD,AVIAN\n", answers::ListFormat::csv);
    // Rows after a refused one are still read, but BIRD is no row of its own, since it stands
    // inside the open quote.
    EXPECT_EQ(list.rows, (std::vector<answers::ListRow>{{1, "CAT", "FELINE"}}));
    EXPECT_EQ(list.refused,
              (std::vector<answers::RefusedRow>{
                  {2, "DOG", "", "the row \"DOG\" has no definition"},
                  {3, "5\u20B9", "euros", ""},
                  {4, "END", "ENDE", "the pair \"END\", \"ENDE\" would end the list here: both begin with END"},
                  {5, "open,x\nBIRD,AVIAN\n", "",
                   "a quote opens the cell \"open,x\u240ABIRD,AVIAN\u240A\" that nothing closes"},
              }));
    EXPECT_EQ(list.problems.size(), 4U);
}

// A list full of problems keeps its first hundred and counts the rest; a
// cell is told too long whatever follows its seventeenth character.
TEST(ListReadingTest, ProblemsAreBounded)
{
    // Each of the 150 rows has one problem, its word, so problems and lines run in step.
    std::string list;
    for (int i = 0; i < 150; ++i) {
        list += "\u20B9,x\n";
    }
    const answers::ImportedList many = answers::import_list(list, answers::ListFormat::csv);
    EXPECT_EQ(many.problems.size(), answers::most_problems_told);
    EXPECT_EQ(many.problems.back().line, 100);
    // The 150 problems less the 100 kept.
    EXPECT_EQ(many.untold_problems, 50U);
    // The character without a code is the eighteenth, past the 16 that fit. The cell could be
    // refused for either reason, and the length is the one told.
    const answers::ImportedList long_cell = answers::import_list(
        std::string(17, 'a') + "\u20B9" + std::string(100000, 'b') + ",x\n", answers::ListFormat::csv);
    // The count covers the whole cell, 17 + 1 + 100000 = 100018 characters, while the text shown
    // is cut after 24 characters, 17 + 1 + 6, so a huge cell does not make a huge message.
    EXPECT_EQ(long_cell.problems,
              (std::vector<answers::ListProblem>{
                  {1, "the word \"aaaaaaaaaaaaaaaaa\u20B9bbbbbb\u2026\" has 100018 characters; 16 fit"}}));
}

// A row kept to be fixed keeps its own problem past the problems told.
TEST(ListReadingTest, KeptRowsKeepTheirProblemsPastThoseTold)
{
    std::string text;
    // Twenty rows past the bound on problems told, so the last rows are ones whose problem is only
    // counted in the list.
    for (std::size_t row = 0; row < answers::most_problems_told + 20; ++row) {
        // An empty cell after the comma is the same as no definition at all.
        text += "chat,\n";
    }
    const answers::ImportedList list = answers::import_list(text, csv);
    // Asserted, since the last expectation takes back() of this vector.
    ASSERT_EQ(list.refused.size(), answers::most_problems_told + 20);
    EXPECT_EQ(list.problems.size(), answers::most_problems_told);
    // Each row has a single problem, so the ones not told are just the rows past the bound.
    EXPECT_EQ(list.untold_problems, 20U);
    // The last row's problem is not among those told, so the row itself is the only place it can
    // be read from. If the text were made only for problems that are told, this would be empty.
    EXPECT_EQ(list.refused.back().problem, "the row \"chat\" has no definition");
}

// A list keeps the text of no more rows with problems than a form takes to
// fix, and counts the rest, whether it is imported, checked or a sheet's;
// rows refused for their cells and rows refused as a whole alike.
TEST(ListReadingTest, RefusedRowsAreBounded)
{
    // A bound separate from most_problems_told and larger: rows past the hundredth problem are
    // still kept as text.
    const std::size_t most = answers::most_problems_to_fix;
    // At the bound, one past it and well past it: the first catches a count that starts too early,
    // the second a bound that is off by one.
    for (const std::size_t more : {std::size_t{0}, std::size_t{1}, std::size_t{40}}) {
        SCOPED_TRACE(more);
        std::string text = "gato,cat\n";
        std::vector<sheets::SheetRow> sheet{{.line = 1, .cells = {"gato", "cat"}, .problems = {}}};
        for (std::size_t row = 0; row < most + more; ++row) {
            // The two kinds take turns: a cloze note is refused as a whole, ₹ only for its cell. A
            // bound that held for one kind alone would show in the counts.
            const bool whole = row % 2 == 1;
            text += whole ? "{{c1::x}},x\n" : "\u20B9,x\n";
            sheet.push_back(
                {.line = static_cast<int>(row) + 2, .cells = {whole ? "{{c1::x}}" : "\u20B9", "x"}, .problems = {}});
        }
        // The three ways in are given the same rows and have to keep and count the same ones.
        const answers::ImportedList imported = answers::import_list(text, csv);
        const answers::ImportedList checked = answers::check_list(text, csv);
        // The sheet is moved in and not used again; each turn of the loop builds a new one.
        const answers::ImportedList from_sheet = answers::import_sheet_rows(std::move(sheet));
        // Pointers, so the lists are looked at where they are and not copied into the braces.
        for (const answers::ImportedList* list : {&imported, &checked, &from_sheet}) {
            // Asserted because front() and back() below need a vector that is not empty.
            ASSERT_EQ(list->refused.size(), most);
            EXPECT_EQ(list->unkept_refused, more);
            EXPECT_EQ(list->refused.front().line, 2);
            EXPECT_EQ(list->refused.back().line, static_cast<int>(most) + 1);
            // Each bad row gives one problem, told or only counted, so the two together come to
            // the number of bad rows even where rows are no longer kept.
            EXPECT_EQ(list->problems.size() + list->untold_problems, most + more);
        }
        // The bound on refused rows does not touch the good ones.
        EXPECT_EQ(imported.rows, (std::vector<answers::ListRow>{{1, "gato", "cat"}}));
        // Equal in full, cells and problems too, so a list can be checked first and imported later
        // with the same rows to fix.
        EXPECT_EQ(checked.refused, imported.refused);
        EXPECT_EQ(from_sheet.refused, imported.refused);
    }
}

// A list whose every row is a problem, of each kind, is told its first
// hundred problems and counts the rest, keeps the text of the rows a form
// takes to fix, each with its own problem, and counts the others; checked,
// imported or read from a sheet, it holds nothing more for more bad rows.
TEST(ListReadingTest, EveryRowAProblemIsCountedPastThoseKept)
{
    // A hundred past the rows kept, and so past the problems told as well; both bounds are crossed
    // in the same list.
    constexpr std::size_t bad_rows = answers::most_problems_to_fix + 100;
    answers::ListReading as_utf8;
    as_utf8.encoding = text::ListEncoding::utf8;
    // Each list is one line repeated, so the expected counts follow from the number of rows and
    // the problems in each.
    const struct {
        const char* label;
        std::string row;  // every line of the list
        answers::ListFormat format;
        answers::ListReading reading;
        // Two where both cells are bad. The bound on problems is then reached at half as many
        // lines.
        std::size_t problems_a_row;
        std::string first_problem;      // at line 1
        // The line is written out as 500, the value of most_problems_to_fix, so changing that
        // constant means changing these rows. The problem is empty where the cells show it
        // themselves, and given where the row is refused as a whole or its bytes are not UTF-8.
        answers::RefusedRow last_kept;  // the row at line most_problems_to_fix
        // The defaulted last field lets the other cases leave it out. It is set for the END pair,
        // which is refused wherever rows follow it but is a proper end on the last line.
        bool last_closes = false;       // the last row is no problem: it closes the list
    } cases[] = {
        {"a word with no calculator character",
         "\u20B9\tx",
         tab,
         {},
         1,
         "the word \"\u20B9\" cannot be typed: \u201C\u20B9\u201D (U+20B9) has no calculator character",
         {500, "\u20B9", "x", ""}},
        {"both cells with no calculator character",
         "\u20B9\t\u00A7",
         tab,
         {},
         2,
         "the word \"\u20B9\" cannot be typed: \u201C\u20B9\u201D (U+20B9) has no calculator character",
         {500, "\u20B9", "\u00A7", ""}},
        {"a word too long",
         "a word far too long for any answer,x",
         csv,
         {},
         1,
         "the word \"a word far too long for \u2026\" has 34 characters; 16 fit",
         {500, "a word far too long for any answer", "x", ""}},
        {"no definition",
         "word",
         tab,
         {},
         1,
         "the row \"word\" has no definition",
         {500, "word", "", "the row \"word\" has no definition"}},
        {"a pair that would end the list",
         "END\tEND",
         tab,
         {},
         1,
         "the pair \"END\", \"END\" would end the list here: both begin with END",
         {500, "END", "END", "the pair \"END\", \"END\" would end the list here: both begin with END"},
         true},
        {"a cloze note",
         "{{c1::a}}\tx",
         tab,
         {},
         1,
         "the cloze note \"{{c1::a}}\" has no word and definition",
         {500, "{{c1::a}}", "x", "the cloze note \"{{c1::a}}\" has no word and definition"}},
        {"text after a closing quote",
         "\"ab\"c\tx",
         tab,
         {},
         1,
         "the quoted cell \"ab\" has text after its closing quote",
         {500, "abc", "x", "the quoted cell \"ab\" has text after its closing quote"}},
        {"text that is not UTF-8",
         "\xE9\tx",
         tab,
         as_utf8,
         1,
         "the text is not UTF-8 in the cell \"\uFFFD\"",
         {500, "\xE9", "x", "the text is not UTF-8 in the cell \"\uFFFD\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::string text;
        for (std::size_t row = 0; row < bad_rows; ++row) {
            text += c.row + "\n";
        }
        // Imported and checked from the same text, so the comparisons at the end of the loop cover
        // both the counts and the wording.
        const answers::ImportedList imported = answers::import_list(text, c.format, c.reading);
        const answers::ImportedList checked = answers::check_list(text, c.format, c.reading);
        for (const answers::ImportedList* list : {&imported, &checked}) {
            // Holds for the END list too: the pair that closes the list is not one of its rows.
            EXPECT_TRUE(list->rows.empty());
            ASSERT_EQ(list->problems.size(), answers::most_problems_told);
            EXPECT_EQ(list->problems.front(), (answers::ListProblem{1, c.first_problem}));
            EXPECT_EQ(list->problems.back().line, static_cast<int>(answers::most_problems_told / c.problems_a_row));
            // For one problem to a row, 600 - 100 = 500 are left untold; for two, 1200 - 100 =
            // 1100; for the END list, 600 - 100 - 1 = 499, as its last row is no problem.
            EXPECT_EQ(list->untold_problems,
                      bad_rows * c.problems_a_row - answers::most_problems_told - (c.last_closes ? 1 : 0));
            // The closing pair is kept apart from the rows, and is there only when the list's last
            // row is such a pair.
            EXPECT_EQ(list->end_pair.has_value(), c.last_closes);
            ASSERT_EQ(list->refused.size(), answers::most_problems_to_fix);
            EXPECT_EQ(list->refused.back(), c.last_kept);
            // 600 - 500 = 100 rows are counted without their text, or 99 when the last one closes
            // the list.
            EXPECT_EQ(list->unkept_refused, bad_rows - answers::most_problems_to_fix - (c.last_closes ? 1 : 0));
            // No codes are kept for a row refused.
            for (const std::string& block : list->codes) {
                // Bad rows must not make the list grow: a code written for a cell before its row
                // was refused would show here as a block that is not empty.
                EXPECT_EQ(block.size(), 0U);
            }
        }
        EXPECT_EQ(checked.problems, imported.problems);
        EXPECT_EQ(checked.refused, imported.refused);
    }
    // A sheet's rows refused by its reader, each for its own cell.
    std::vector<sheets::SheetRow> sheet;
    // Names the cell as a sheet does, column and row, so each row's problem is a different text
    // and one put at the wrong row is noticed.
    const auto date_problem = [](std::size_t row) {
        return "cell A" + std::to_string(row) + " holds a date; type it as text";
    };
    // Counts from 1, since the number is used both as the sheet's row number and in the cell's
    // name.
    for (std::size_t row = 1; row <= bad_rows; ++row) {
        // The problems stand in the order of the cells: the first is the word's, and the empty one
        // says that the definition has none. The word is empty because its cell gave no text.
        sheet.push_back({.line = static_cast<int>(row), .cells = {"", "x"}, .problems = {date_problem(row), ""}});
    }
    const answers::ImportedList from_sheet = answers::import_sheet_rows(std::move(sheet));
    EXPECT_TRUE(from_sheet.rows.empty());
    ASSERT_EQ(from_sheet.problems.size(), answers::most_problems_told);
    // The reader's own words are told as they are, at the row's number.
    EXPECT_EQ(from_sheet.problems.back(), (answers::ListProblem{100, date_problem(100)}));
    EXPECT_EQ(from_sheet.untold_problems, bad_rows - answers::most_problems_told);
    ASSERT_EQ(from_sheet.refused.size(), answers::most_problems_to_fix);
    // The row carries the problem here although it belongs to one cell: the empty word would
    // otherwise look like a word left out, and the date would go unmentioned.
    EXPECT_EQ(from_sheet.refused.back(), (answers::RefusedRow{500, "", "x", date_problem(500)}));
    EXPECT_EQ(from_sheet.unkept_refused, bad_rows - answers::most_problems_to_fix);
}

// In a tab-separated list a quoted cell is whole: text after its closing
// quote is a problem, and quotes inside a cell that does not begin with one
// are kept as typed.
TEST(ListReadingTest, QuotesInTabSeparatedLists)
{
    // Blanks after a closing quote are no text, so "FELINE" followed by two blanks is accepted.
    // The same text after a quote has two outcomes: in a tab list "ab"c is a problem, in CSV it is
    // the cell abc.
    check({
        {"text after the closing quote",
         tab,
         as_found,
         "\"Hamlet\" quote\tplay\nCAT\t\"FELINE\"  \n",
         {{2, "CAT", "FELINE"}},
         {{1, "the quoted cell \"Hamlet\" has text after its closing quote"}},
         {}},
        {"quotes inside a cell", tab, as_found, "say \"hi\"\t5\" pipe\n", {{1, "say \"hi\"", "5\" pipe"}}, {}, {}},
        {"CSV joins the text to the cell", csv, as_found, "\"ab\"c,d\n", {{1, "abc", "d"}}, {}, {}},
    });
}

// A sheet's rows go through the same checks, each problem at its row's number.
TEST(ListReadingTest, SheetRowsAsAList)
{
    // The line numbers have gaps because they are the sheet's own: row 3 is not given at all and
    // row 4 is empty, which is passed over without a problem. Cells past the second are left out,
    // and a row may have fewer than two, as row 8 does.
    const answers::ImportedList list = answers::import_sheet_rows({
        {.line = 1, .cells = {"Espa\u00F1ol", "English"}, .problems = {}},
        {.line = 2, .cells = {"ni\u00F1o", "boy", "a third column"}, .problems = {}},
        {.line = 4, .cells = {"", ""}, .problems = {}},
        {.line = 5, .cells = {"l\u2019eau", "water"}, .problems = {}},
        {.line = 7, .cells = {"d\u00EDa", ""}, .problems = {"", "cell B7 holds a date; type it as text"}},
        {.line = 8, .cells = {"sol"}, .problems = {}},
    });
    // Row 7 is told with the date its reader found and not as a row without a definition, though
    // its second cell is empty. A cell's own problem goes before the one its emptiness would give.
    EXPECT_EQ(list.rows, (std::vector<answers::ListRow>{{2, "ni\xB5o", "boy"}, {5, "l'eau", "water"}}));
    EXPECT_EQ(list.problems, (std::vector<answers::ListProblem>{{7, "cell B7 holds a date; type it as text"},
                                                                {8, "the row \"sol\" has no definition"}}));
    // The first row is known as headings just as in a text list. The ñ of its note is in UTF-8, as
    // the sheet gave it.
    EXPECT_EQ(list.notes,
              (std::vector<std::string>{
                  "its first row (\"Espa\u00F1ol\", \"English\") is read as headings; --no-header keeps it as a pair",
                  "written in plain characters: \u2019 (U+2019) as ' once"}));
}

TEST(FlashCardTextTest, ClozeNotes)
{
    // What marks a cloze is two braces, a c, a number and two colons.
    EXPECT_TRUE(text::is_cloze("{{c1::Paris}}"));
    // The number can have more than one digit, the mark may stand anywhere in the text, and a hint
    // after a second pair of colons changes nothing.
    EXPECT_TRUE(text::is_cloze("a {{c12::b::hint}}"));
    // Without a number after the c it is ordinary text, even with the colons.
    EXPECT_FALSE(text::is_cloze("{{c::x}}"));
    // A word in double braces that merely begins with c must stay a word, or its row would be
    // refused as a note without word and definition.
    EXPECT_FALSE(text::is_cloze("{{cat}}"));
}

}  // namespace
