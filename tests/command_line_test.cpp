// Runs folioscriber-make and folioscriber-list with command lines they
// cannot run, and with the other names of the encodings, and checks the
// fault each names, the status, and that a refused run writes nothing.
// FOLIOSCRIBER_MAKE_TOOL and FOLIOSCRIBER_LIST_TOOL name other builds to test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "example_volume.h"
#include "scratch_directory.h"
#include "tool_run.h"
#include "volume/answer_list.h"
#include "volume/program_file.h"

namespace fs = std::filesystem;

namespace {

// UTF-16 LE, with its byte order mark, of ASCII text and é.
std::string utf16_le(const std::string& latin1)
{
    // The two bytes FF FE are the mark that tells a reader the low byte of each unit comes first,
    // which is the order the loop below writes.
    std::string bytes = "\xFF\xFE";
    for (const char c : latin1) {
        // Latin-1 codes equal the first 256 Unicode code points, so the byte itself is the low
        // half and zero the high half: E9 becomes E9 00. The braces pass a list of two characters;
        // the same two written as a string literal would end at the zero and lose it.
        bytes.append({c, '\0'});
    }
    return bytes;
}

// The lists and the volume every run finds beside it: é in Windows-1252, in
// Mac Roman (where Windows-1252 has Ž, which the calculator lacks) and in
// UTF-16; the example volume under another file name.
std::vector<std::pair<std::string, std::string>> fixtures()
{
    // Held in a named vector because the string for PETS.83P is built from a begin and an end that
    // must belong to the same object.
    const std::vector<std::uint8_t> example = example_file();
    // A hex escape runs on for as long as hex digits follow it. The comma or tab after each one
    // here ends it; a letter from a to f in that place would be taken into the number.
    return {{"animals.csv", "CAT,FELINE\nDOG,CANINE\n"},
            {"fr.csv", "caf\xE9,coffee\n"},
            {"mac.csv", "caf\x8E,coffee\n"},
            {"wide.txt", utf16_le("caf\xE9\tcoffee\n")},
            {"PETS.83P", std::string(example.begin(), example.end())}};
}

// The bytes a tool should have written for these answers, built in-process by the volume library,
// so a comparison covers the whole file and not only its text.
std::string file_of(const std::vector<std::string>& answers)
{
    const std::vector<std::uint8_t> file = volume::program_file_image(volume::volume_of_answers(answers).value);
    return {file.begin(), file.end()};
}

// Without its newline. Text that has no newline comes back whole, since find then gives npos, and
// empty text gives an empty line.
std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

}  // namespace

// Table-driven: each case runs one tool in a folder of its own, then compares status, error,
// output and the folder itself. The status steers the checks: 2 also fixes the whole of standard
// error, and a case that lists answers has its written file compared.
TEST(CommandLineTest, FaultsAreNamedAndEncodingsByTheirUsualNames)
{
    const fs::path maker = tool_under_test("FOLIOSCRIBER_MAKE_TOOL", FOLIOSCRIBER_MAKE_BINARY);
    const fs::path lister = tool_under_test("FOLIOSCRIBER_LIST_TOOL", FOLIOSCRIBER_LIST_BINARY);
    const std::string encodings = "use utf-8, utf-16, windows-1252 or mac-roman";
    // Name, title, one pair, then the two END entries. The three fixtures hold é as E9, as 8E and
    // as E9 00, and each has to arrive as the single byte 96; read under the wrong encoding,
    // mac.csv could not match this list.
    const std::vector<std::string> cafe{"FR", "fr", "caf\x96", "coffee", "END", "END"};
    const struct {
        // A reference, so maker and lister must stay alive as long as the table does.
        const fs::path& tool;
        std::vector<std::string> arguments;
        int status;
        std::string error;                 // the first line of standard error
        std::string output;                // all of standard output
        // Left empty where the folder must not change, which holds for the refusals and also for a
        // lister run that succeeds and answers on standard output.
        std::vector<std::string> written;  // the answers of the volume the output's first line names
    } cases[] = {
        {maker, {"-x", "animals.csv"}, 2, "folioscriber-make: unknown option -x", "", {}},
        {maker, {"--help", "--colour"}, 2, "folioscriber-make: unknown option --colour", "", {}},
        {maker,
         {"--encoding", "latin9", "animals.csv"},
         2,
         "folioscriber-make: --encoding latin9: not an encoding it reads; " + encodings,
         "",
         {}},
        {maker,
         {"--encoding", "", "animals.csv"},
         2,
         "folioscriber-make: --encoding \"\": not an encoding it reads; " + encodings,
         "",
         {}},
        // A value on more than one line is told on the fault's one line.
        {maker,
         {"--encoding", "utf\n8", "animals.csv"},
         2,
         "folioscriber-make: --encoding utf\u240A8: not an encoding it reads; " + encodings,
         "",
         {}},
        {maker, {"animals.csv", "-p"}, 2, "folioscriber-make: option -p needs a value", "", {}},
        {maker, {"animals.csv", "--sheet"}, 2, "folioscriber-make: option --sheet needs a value", "", {}},
        {maker,
         {"--output-dir", "", "animals.csv"},
         2,
         "folioscriber-make: --output-dir \"\": no folder has an empty name; without it the files go to the "
         "current directory",
         "",
         {}},
        {maker,
         {"--separator", "", "animals.csv"},
         2,
         "folioscriber-make: --separator \"\": an empty separator splits nothing",
         "",
         {}},
        {maker,
         {"--row-separator", "", "animals.csv"},
         2,
         "folioscriber-make: --row-separator \"\": an empty separator splits nothing",
         "",
         {}},
        {maker,
         {"--sheet", "", "animals.csv"},
         2,
         "folioscriber-make: --sheet \"\": no sheet has an empty name; give its name or its number",
         "",
         {}},
        {maker,
         {"animals.csv", "fr.csv"},
         2,
         "folioscriber-make: two lists given, animals.csv and fr.csv: it reads one at a time",
         "",
         {}},
        {maker, {"-f"}, 2, "folioscriber-make: no list given; - reads one from standard input", "", {}},
        // Windows-1252 by every name of it and of Latin-1, in any case: no note of a guess.
        {maker, {"--encoding", "windows-1252", "fr.csv"}, 0, "", "FR.83P: 1 pair, \"fr\"\n", cafe},
        {maker, {"--encoding", "Windows1252", "fr.csv"}, 0, "", "FR.83P: 1 pair, \"fr\"\n", cafe},
        {maker, {"--encoding", "CP1252", "fr.csv"}, 0, "", "FR.83P: 1 pair, \"fr\"\n", cafe},
        {maker, {"--encoding", "latin1", "fr.csv"}, 0, "", "FR.83P: 1 pair, \"fr\"\n", cafe},
        {maker, {"--encoding", "Latin-1", "fr.csv"}, 0, "", "FR.83P: 1 pair, \"fr\"\n", cafe},
        {maker, {"--encoding", "ISO-8859-1", "fr.csv"}, 0, "", "FR.83P: 1 pair, \"fr\"\n", cafe},
        {maker,
         {"--encoding", "macintosh", "-p", "FR", "-v", "fr", "mac.csv"},
         0,
         "",
         "FR.83P: 1 pair, \"fr\"\n",
         cafe},
        {maker, {"--encoding", "MacRoman", "-p", "FR", "-v", "fr", "mac.csv"}, 0, "", "FR.83P: 1 pair, \"fr\"\n", cafe},
        {maker,
         {"--encoding", "Mac-Roman", "-p", "FR", "-v", "fr", "mac.csv"},
         0,
         "",
         "FR.83P: 1 pair, \"fr\"\n",
         cafe},
        {maker, {"--encoding", "Utf-16", "-p", "FR", "-v", "fr", "wide.txt"}, 0, "", "FR.83P: 1 pair, \"fr\"\n", cafe},
        {maker, {"--encoding", "utf16", "-p", "FR", "-v", "fr", "wide.txt"}, 0, "", "FR.83P: 1 pair, \"fr\"\n", cafe},
        {maker,
         {"--encoding", "utf8", "animals.csv"},
         0,
         "",
         "ANIMALS.83P: 2 pairs, \"animals\"\n",
         {"ANIMALS", "animals", "CAT", "FELINE", "DOG", "CANINE", "END", "END"}},
        // UTF-8 named is UTF-8 read: the byte of é in Windows-1252 is a problem.
        {maker,
         {"--encoding", "UTF8", "fr.csv"},
         1,
         "fr.csv:1: the text is not UTF-8 in the cell \"caf\xEF\xBF\xBD\"",
         "",
         {}},
        {lister, {"--verbose", "PETS.83P"}, 2, "folioscriber-list: unknown option --verbose", "", {}},
        {lister, {"--text"}, 2, "folioscriber-list: no file given; - reads one from standard input", "", {}},
        {lister,
         {"PETS.83P", "-"},
         2,
         "folioscriber-list: two files given, PETS.83P and -: it reads one at a time",
         "",
         {}},
        {lister, {"--text", "--text", "PETS.83P"}, 2, "folioscriber-list: --text given twice", "", {}},
        {lister,
         {"--csv", "--xlsx", "PETS.83P"},
         2,
         "folioscriber-list: --csv and --xlsx choose two outputs: give one",
         "",
         {}},
        {lister, {"--csv", "-", "-"}, 2, "folioscriber-list: - given twice: standard input is read once", "", {}},
        {lister, {"--part", "1", "--part", "1", "PETS.83P"}, 2, "folioscriber-list: --part given twice", "", {}},
        {lister, {"--text", "--help"}, 2, "folioscriber-list: --help goes alone, without other arguments", "", {}},
        {maker,
         {"--sheet", "all", "-p", "UNITS", "units.xlsx"},
         2,
         "folioscriber-make: --sheet all makes a list of every sheet, each named after its sheet: -p and -v cannot "
         "serve several sheets",
         "",
         {}},
        {maker,
         {"-v", "Units", "--sheet", "all", "units.xlsx"},
         2,
         "folioscriber-make: --sheet all makes a list of every sheet, each named after its sheet: -p and -v cannot "
         "serve several sheets",
         "",
         {}},
        {lister, {"PETS.83P", "--part"}, 2, "folioscriber-list: option --part needs a value", "", {}},
        {lister,
         {"--part", "0", "PETS.83P"},
         2,
         "folioscriber-list: --part 0: not a volume's number; they count from 1",
         "",
         {}},
        {lister,
         {"--part", "", "PETS.83P"},
         2,
         "folioscriber-list: --part \"\": not a volume's number; they count from 1",
         "",
         {}},
        {lister,
         {"--part", "-1", "PETS.83P"},
         2,
         "folioscriber-list: --part -1: not a volume's number; they count from 1",
         "",
         {}},
        {lister,
         {"--part", "1x", "PETS.83P"},
         2,
         "folioscriber-list: --part 1x: not a volume's number; they count from 1",
         "",
         {}},
        {lister,
         {"--part", "99999999999999999999999", "PETS.83P"},
         2,
         "folioscriber-list: --part 99999999999999999999999: no file holds that many volumes",
         "",
         {}},
        {lister, {"--part", "01", "PETS.83P"}, 0, "", "ANIMALS\nPets\nCAT\nFELINE\nDOG\nCANINE\nEND\nEND\n", {}},
    };
    for (const auto& c : cases) {
        // The first and last arguments identify the case in a failure, such as "--encoding ...
        // fr.csv". The empty check comes first because front and back of an empty vector are
        // undefined.
        SCOPED_TRACE(c.arguments.empty() ? "no arguments" : c.arguments.front() + " ... " + c.arguments.back());
        // A new folder for each case, so that FR.83P left by one encoding cannot pass for the
        // result of the next.
        const ScratchDirectory directory;
        // The cases that name units.xlsx find no such file here: their fault lies in the options
        // alone and has to be told without the workbook.
        for (const auto& [name, bytes] : fixtures()) {
            write_file(directory.path / name, bytes);
        }
        // Taken after the fixtures are in place, so any difference later comes from the run.
        const std::string before = list_directory(directory.path);
        const ToolRun run = run_tool(c.tool, directory.path, "", {}, c.arguments);
        EXPECT_EQ(run.status, c.status);
        // Only the first line is compared, so the status 1 case leaves open what follows its
        // problem line.
        EXPECT_EQ(first_line(run.error), c.error);
        EXPECT_EQ(run.output, c.output);
        // A refused command line gets exactly two lines, the fault and the hint to --help, and
        // nothing after them.
        if (c.status == 2) {
            // The stem drops an extension such as .exe. A build under another file name changes
            // the hint expected here, but not the tool name spelled out in the table's messages.
            const std::string name = c.tool.filename().stem().string();
            EXPECT_EQ(run.error, c.error + "\nTry '" + name + " --help'.\n");
        }
        // A successful listing of PETS.83P is held to this too: reading a volume leaves the folder
        // as it was.
        if (c.written.empty()) {
            EXPECT_EQ(list_directory(directory.path), before);
        } else {
            // The file name is what stands before the colon in the expected output: "FR.83P: 1
            // pair" has it at index 6, which gives "FR.83P". A missing file is an empty optional,
            // equal to no string, so it fails the comparison.
            EXPECT_EQ(read_file(directory.path / c.output.substr(0, c.output.find(':'))), file_of(c.written));
        }
    }
}

// The tools speak the language the environment asks for, and write the same
// bytes in every one: only what is said changes.
TEST(CommandLineTest, TheToolsSpeakTheLanguageAskedFor)
{
    const fs::path maker = tool_under_test("FOLIOSCRIBER_MAKE_TOOL", FOLIOSCRIBER_MAKE_BINARY);
    const fs::path lister = tool_under_test("FOLIOSCRIBER_LIST_TOOL", FOLIOSCRIBER_LIST_BINARY);
    const struct {
        std::string language;
        fs::path tool;
        std::vector<std::string> arguments;
        // All of standard error, with the quotation marks and no-break spaces of each language.
        // The last case asks for Portuguese and expects the English text.
        std::string error;
    } cases[] = {
        {"de_DE.UTF-8",
         lister,
         {"--bogus"},
         "folioscriber-list: unbekannte Option --bogus\nVersuchen Sie \u201Efolioscriber-list --help\u201C.\n"},
        {"fr_FR.UTF-8",
         maker,
         {"a.csv", "b.csv"},
         "folioscriber-make: deux listes donn\u00E9es, a.csv et b.csv\u00A0: il en lit une \u00E0 la fois\n"
         "Essayez \u00AB\u00A0folioscriber-make --help\u00A0\u00BB.\n"},
        {"es_ES.UTF-8",
         lister,
         {},
         "folioscriber-list: no se dio ning\u00FAn archivo; - lee uno de la entrada est\u00E1ndar\n"
         "Pruebe \u00ABfolioscriber-list --help\u00BB.\n"},
        {"pt_BR.UTF-8",
         lister,
         {"--bogus"},
         "folioscriber-list: unknown option --bogus\nTry 'folioscriber-list --help'.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // Left empty: a.csv and b.csv do not exist, and the fault expected is still the one about
        // two lists.
        const ScratchDirectory directory;
        const ToolRun run = run_tool(c.tool, directory.path, "", {.language = c.language}, c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.error, c.error);
        EXPECT_EQ(run.output, "");
    }
    // The same volume, whatever the language.
    std::vector<std::string> files;
    for (const char* language : {"", "de_DE.UTF-8", "fr_FR.UTF-8", "es_ES.UTF-8"}) {
        // A folder for each language, so a run that writes nothing cannot be credited with the
        // file of the run before.
        const ScratchDirectory directory;
        write_file(directory.path / "animals.csv", "CAT,FELINE\nDOG,CANINE\n");
        const ToolRun run = run_tool(maker, directory.path, "", {.language = language}, {"animals.csv"});
        // An expectation, not an assertion: the loop goes on after a failure, and files still gets
        // one entry for each language.
        EXPECT_EQ(run.status, 0) << language << ": " << run.error;
        // A file that is missing is recorded as an empty string, which the last check of this test
        // relies on.
        files.push_back(read_file(directory.path / "ANIMALS.83P").value_or(""));
    }
    // Counts the entries equal to the first, itself included, so the 4 must follow the number of
    // languages in the loop above.
    EXPECT_EQ(std::count(files.begin(), files.end(), files.front()), 4) << "the files differ by language";
    // Four missing files would be four equal empty strings and satisfy the count, so the first
    // must also hold something.
    EXPECT_FALSE(files.front().empty());
}
