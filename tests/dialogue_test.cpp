/*
 * Runs the word list dialogue on scripted answers and compares the exact text shown, the error
 * text, the exit status and the bytes of OUTPUT.83P. The prompts and messages are kept once as
 * strings, which opening() and repeat() join into transcripts, and cases() pairs each input with
 * its transcript and, where a volume is completed, the expected file. The parameterized suite
 * plays that table through run_session at several piece sizes. Further tests look at when output
 * is written, at what becomes of a file already in the directory, and at checked_volume, which
 * takes ready answers under the dialogue's rules.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "example_volume.h"
#include "session.h"
#include "volume/answer_list.h"
#include "volume/program_file.h"

using namespace std::string_literals;

namespace {

// Transcripts are compared whole, so a changed blank or newline in the program's text has to be
// changed here too. Prompts end without a newline and typed answers are not in the captured
// output, so in a transcript one prompt follows directly on the last.
const std::string title = "Folioscriber for Brindlewick\nWord lists as TI-83 program files, version 1.0\n\n";
const std::string name_prompt = "Program name (Max 8 char; only chars A-Z and 0-9): ";
const std::string too_long = "No more than 8 characters!\n";
const std::string bad_start = "First character must be a letter A - Z!\n";
const std::string volume_prompt = "Volume name: ";
const std::string instructions = "\n** Type END for word and definition when you are done **\n\n";
const std::string word_prompt = "Word (16 characters max): ";
const std::string definition_prompt = "Definition (16 characters max): ";
const std::string pair_prompts = word_prompt + definition_prompt;
const std::string refused = "16 characters max! Try again.\n";
const std::string closing = "\nVolume created apparently successfully!";
const std::string ended_error = "Input ended before the END pair; no volume written.\n";

std::string repeat(const std::string& s, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i) {
        result += s;
    }
    return result;
}

// What a session shows once its name has been accepted, up to the first word prompt.
std::string opening(const std::string& before_volume_prompt = "")
{
    // The argument stands for what refused names add between the first name prompt and the volume
    // prompt. For a nine-character name it is too_long + name_prompt.
    return title + name_prompt + before_volume_prompt + volume_prompt + instructions;
}

struct Expected {
    std::string progname;
    std::vector<std::string> body;  // the table after the tag
};

struct Case {
    const char* label;
    std::string input;
    std::string output;
    std::optional<Expected> file;  // none: the input ends early
};

// Checks the name field and the body of a written file; the layout around them
// is checked byte for byte elsewhere.
void expect_file(const std::string& file, const Expected& expected)
{
    using namespace bytes::file_layout;
    // The tag is the first string of the body, so it is added here and not repeated in each case.
    std::vector<std::string> strings{"WORD"};
    strings.insert(strings.end(), expected.body.begin(), expected.body.end());
    const std::string body = body_of(strings);
    // The size has to match before the fields are cut out, since substr throws when its start lies
    // past the end of a short file. The ASSERT leaves this function alone, so the caller goes on.
    ASSERT_EQ(file.size(), framing + body.size());
    // Short names are filled up with NUL bytes to eight: for the name A the field is A and seven
    // NULs.
    EXPECT_EQ(file.substr(name_field.at, name_field.size), (expected.progname + std::string(8, '\0')).substr(0, 8));
    EXPECT_EQ(file.substr(body_at, body.size()), body);
}

// One answer takes at most 1023 characters of a line and leaves the rest for the next. As a volume
// name this line gives 1023 characters and then a word of 7; at the definition prompt its first
// 1023 are refused and the 7 left over accepted. A line of exactly 1023 takes its newline along,
// so no empty word follows.
const std::string long_line(1030, 'x');
const std::string full_line(1023, 'y');

std::vector<Case> cases()
{
    const std::string example_input = "ANIMALS\nPets\nCAT\nFELINE\nDOG\nCANINE\nEND\nEND\n";
    std::vector<std::string> full_body{"Full"};
    std::string full_input = "FULL\nFull\n";
    // W0 to W61 are 62 pairs, as many as a volume holds. The input has no end pair after them, for
    // the program has to add that itself.
    for (int i = 0; i < 62; ++i) {
        full_input += "W" + std::to_string(i) + "\nD\n";
        full_body.insert(full_body.end(), {"W" + std::to_string(i), "D"});
    }
    // The last pair makes way for the end pair, which leaves 61 pairs and 62 rounds of prompts.
    // The copy must come before full_body gets its own END strings, or those would be the two
    // dropped.
    std::vector<std::string> most_body(full_body.begin(), full_body.end() - 2);
    most_body.insert(most_body.end(), {"END", "END"});
    const std::string most_input = full_input.substr(0, full_input.rfind("W61")) + "END\nEND\n";
    full_body.insert(full_body.end(), {"END", "END"});

    // After an accepted name up to 80 more characters are dropped, stopping after a newline. With
    // 79 blanks the newline is the 80th and V is the volume name; with 80 the newline is left over
    // and reads as an empty name. A refused name leaves the rest of its line, so "bad GOOD" gives
    // a second name at once. A pair ends the list when both answers begin with END in capitals, so
    // END with FIN is stored as an ordinary pair.
    return {
        {"example", example_input, opening() + repeat(pair_prompts, 3) + closing,
         Expected{"ANIMALS", {"Pets", "CAT", "FELINE", "DOG", "CANINE", "END", "END"}}},
        {"crlf", "ANIMALS\r\nPets\r\nCAT\r\nFELINE\r\nEND\r\nEND\r\n", opening() + repeat(pair_prompts, 2) + closing,
         Expected{"ANIMALS", {"Pets", "CAT", "FELINE", "END", "END"}}},
        {"carriage return inside answers", "AN\rIMALS\nP\rets\r\nEND\nEND\n", opening() + pair_prompts + closing,
         Expected{"ANIMALS", {"Pets", "END", "END"}}},
        {"nine characters", "ANIMALSXY\nANIMALS\nV\nEND\nEND\n",
         opening(too_long + name_prompt) + pair_prompts + closing, Expected{"ANIMALS", {"V", "END", "END"}}},
        {"lower case", "animals\n1ABC\nZ\nV\nEND\nEND\n",
         opening(bad_start + name_prompt + bad_start + name_prompt) + pair_prompts + closing,
         Expected{"Z", {"V", "END", "END"}}},
        {"both messages in order", "animalsxy\nA\nV\nEND\nEND\n",
         opening(too_long + bad_start + name_prompt) + pair_prompts + closing, Expected{"A", {"V", "END", "END"}}},
        {"only the first character is checked", "Ab-c\nV\nEND\nEND\n", opening() + pair_prompts + closing,
         Expected{"Ab-c", {"V", "END", "END"}}},
        {"high first character", "\xC9TUDE\nA\nV\nEND\nEND\n",
         opening(bad_start + name_prompt) + pair_prompts + closing, Expected{"A", {"V", "END", "END"}}},
        {"two names on one line", "bad GOOD\nVol\nEND\nEND\n",
         opening(bad_start + name_prompt) + pair_prompts + closing, Expected{"GOOD", {"Vol", "END", "END"}}},
        {"blank lines before the name", "\n\n \t\n\v\fA\nV\nEND\nEND\n", opening() + pair_prompts + closing,
         Expected{"A", {"V", "END", "END"}}},
        {"79 characters after the name", "A" + std::string(79, ' ') + "\nV\nEND\nEND\n",
         opening() + pair_prompts + closing, Expected{"A", {"V", "END", "END"}}},
        {"80 characters after the name", "A" + std::string(80, ' ') + "\nEND\nEND\n",
         opening() + pair_prompts + closing, Expected{"A", {"", "END", "END"}}},
        {"81 characters after the name", "A" + std::string(80, ' ') + "Q\nEND\nEND\n",
         opening() + pair_prompts + closing, Expected{"A", {"Q", "END", "END"}}},
        {"volume name with spaces", "A\n  My \t words \nEND\nEND\n", opening() + pair_prompts + closing,
         Expected{"A", {"  My \t words ", "END", "END"}}},
        {"sixteen and seventeen",
         "A\nV\n1234567890123456X\n1234567890123456\n1234567890123456 \nabcdefghijklmnop\nEND\nEND\n",
         opening() + word_prompt + refused + word_prompt + definition_prompt + refused + definition_prompt +
             pair_prompts + closing,
         Expected{"A", {"V", "1234567890123456", "abcdefghijklmnop", "END", "END"}}},
        {"end test", "A\nV\nEND\nFIN\nend\nend\nEN\nEND\nEND\nEN\n\nEND\nEND\n\nENDING\nEND OF LIST\n",
         opening() + repeat(pair_prompts, 7) + closing,
         Expected{"A",
                  {"V", "END", "FIN", "end", "end", "EN", "END", "END", "EN", "", "END", "END", "", "ENDING",
                   "END OF LIST"}}},
        {"nul ends an answer", "AB\0CDEFGHIJK\nV\0xyz\nW\0 more than sixteen characters\nD\nEND\nEND\n"s,
         opening() + repeat(pair_prompts, 2) + closing, Expected{"AB", {"V", "W", "D", "END", "END"}}},
        {"empty name", "\0ABC\nA\nV\nEND\nEND\n"s, opening(bad_start + name_prompt) + pair_prompts + closing,
         Expected{"A", {"V", "END", "END"}}},
        {"line longer than the limit", "A\n" + long_line + "\n" + long_line + "\nEND\nEND\n",
         opening() + word_prompt + definition_prompt + refused + definition_prompt + pair_prompts + closing,
         Expected{"A", {long_line.substr(0, 1023), "xxxxxxx", "xxxxxxx", "END", "END"}}},
        {"line of exactly the limit", "A\n" + full_line + "\nEND\nEND\n", opening() + pair_prompts + closing,
         Expected{"A", {full_line, "END", "END"}}},
        {"token longer than the limit", std::string(3000, 'A') + " B\nV\nEND\nEND\n",
         opening(too_long + name_prompt) + pair_prompts + closing, Expected{"B", {"V", "END", "END"}}},
        {"last line without newline", "A\n\nEND\nEND", opening() + pair_prompts + closing,
         Expected{"A", {"", "END", "END"}}},
        {"code 26 after the end pair",
         "A\nV\nEND\nEND\n\x1A"
         "B\nC\n",
         opening() + pair_prompts + closing, Expected{"A", {"V", "END", "END"}}},
        {"code 26 ends the last line", "A\nV\nEND\nEND\x1AXYZ", opening() + pair_prompts + closing,
         Expected{"A", {"V", "END", "END"}}},
        {"62 pairs and the end pair", most_input, opening() + repeat(pair_prompts, 62) + closing,
         Expected{"FULL", most_body}},
        {"full volume", full_input + "MORE\nWORDS\n",
         opening() + repeat(pair_prompts, 62) + "Volume full: 62 pairs is the most it holds; END added.\n" + closing,
         Expected{"FULL", full_body}},
        {"ends at the name prompt", "", title + name_prompt + "\n", std::nullopt},
        {"ends after blank lines", "\n\n  \n", title + name_prompt + "\n", std::nullopt},
        {"ends after a refused name", "abc", title + name_prompt + bad_start + name_prompt + "\n", std::nullopt},
        {"ends at the volume name", "A\n", title + name_prompt + volume_prompt + "\n", std::nullopt},
        {"ends at a word", "A\nV\nCAT\nFELINE\n", opening() + pair_prompts + word_prompt + "\n", std::nullopt},
        {"ends at a definition", "A\nV\nCAT", opening() + word_prompt + definition_prompt + "\n", std::nullopt},
        {"code 26 before the end pair",
         "A\nV\nEND\n\x1A"
         "END\n",
         opening() + pair_prompts + "\n", std::nullopt},
    };
}

// The parameter is the size of the pieces in which run_session hands over the input. The
// transcript must not depend on it, so a case has one expected output for all sizes.
class DialogueTest : public testing::TestWithParam<std::size_t> {};

TEST_P(DialogueTest, TranscriptFileAndStatus)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.label);
        const SessionResult result = run_session(c.input, GetParam());
        EXPECT_EQ(result.output, c.output);
        if (c.file) {
            EXPECT_EQ(result.status, 0);
            EXPECT_EQ(result.error, "");
            // An ASSERT, since the next line dereferences the file; when it fails, the remaining
            // cases for this piece size are not run.
            ASSERT_TRUE(result.file.has_value());
            expect_file(*result.file, *c.file);
        } else {
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(result.error, ended_error);
            EXPECT_FALSE(result.file.has_value());
        }
    }
}

// Whole input at once, and in pieces that split every answer and every line end.
INSTANTIATE_TEST_SUITE_P(Pieces, DialogueTest, testing::Values(SIZE_MAX, 1, 2, 7, 1024));

TEST(DialogueOutputTest, EachPromptIsShownBeforeTheReaderWaits)
{
    // One line per read, as a user typing at the console delivers them.
    const std::vector<std::string> lines{"bad GOOD\n", "Pets\n", "CAT\n", "12345678901234567\n",
                                         "FELINE\n",   "END\n",  "END\n"};
    const ScratchDirectory directory;
    const SessionResult result = run_session(lines, directory);
    EXPECT_EQ(result.status, 0);
    ASSERT_EQ(result.output_at_each_read.size(), lines.size());
    // What the output ends with as each line is asked for. The first line holds a refused and an
    // accepted name, so no read falls between them and the second entry is already the volume
    // prompt. The 17 digits bring the refusal and the definition prompt again before the fifth
    // read. The last END finishes the run without a further read.
    const std::vector<std::string> last_shown{
        name_prompt, volume_prompt,    word_prompt, definition_prompt, refused + definition_prompt,
        word_prompt, definition_prompt};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_TRUE(result.output_at_each_read[i].ends_with(last_shown[i])) << i;
    }
}

TEST(DialogueOutputTest, OutputIsWrittenOnlyWhenTheReaderWaits)
{
    // The input comes in one piece, so the later prompts are held back and written together with
    // the closing line.
    const SessionResult result = run_session("ANIMALS\nPets\nCAT\nFELINE\nDOG\nCANINE\nEND\nEND\n");
    // Once before the only read, once at the end of the run.
    EXPECT_EQ(result.output_at_each_read, std::vector<std::string>{title + name_prompt});
    EXPECT_EQ(result.output_writes, 2);
}

TEST(DialogueFileTest, EarlyEndLeavesAnExistingFileAlone)
{
    const ScratchDirectory directory;
    write_file(directory.path / "OUTPUT.83P", "old bytes");
    const SessionResult result = run_session("A\nV\nCAT\n", SIZE_MAX, directory);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.file, "old bytes");
    // The listing would also show a temporary file left beside the old one.
    EXPECT_EQ(list_directory(directory.path), "OUTPUT.83P\n");
}

TEST(DialogueFileTest, CompletedRunReplacesAnExistingFile)
{
    const ScratchDirectory directory;
    // Longer than the 88 bytes that replace it, so old bytes left at the end would show in the
    // size.
    write_file(directory.path / "OUTPUT.83P", std::string(500, 'o'));
    const SessionResult result = run_session("A\n\nEND\nEND\n", SIZE_MAX, directory);
    EXPECT_EQ(result.status, 0);
    ASSERT_TRUE(result.file.has_value());
    EXPECT_EQ(result.file->size(), 88U);
    EXPECT_EQ(list_directory(directory.path), "OUTPUT.83P\n");
}

TEST(DialogueFileTest, DirectoryInTheWayIsReported)
{
    const ScratchDirectory directory;
    // A directory of this name makes the writing fail after all answers have been taken, so the
    // transcript has the prompts but not the closing line.
    std::filesystem::create_directory(directory.path / "OUTPUT.83P");
    const SessionResult result = run_session("A\n\nEND\nEND\n", SIZE_MAX, directory);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.output, opening() + pair_prompts + "\n");
    EXPECT_EQ(result.error, "Could not write OUTPUT.83P: Is a directory\n");
    EXPECT_EQ(list_directory(directory.path), "OUTPUT.83P\n");
}

// Answers from elsewhere than typing are taken only as the dialogue would collect them.
TEST(CheckedVolumeTest, AcceptsWhatTheDialogueCollectsAndSaysWhyNot)
{
    // 63 pairs between the names and the end pair, one more than a volume holds; the end pair does
    // not count towards the 62.
    std::vector<std::string> too_many{"A", "V"};
    for (int i = 0; i < 63; ++i) {
        too_many.insert(too_many.end(), {"W", "D"});
    }
    too_many.insert(too_many.end(), {"END", "END"});
    // An empty problem means that the answers must be accepted. The messages number pairs from 1
    // and leave out the two names, so the broken FELINE is definition 1. An end pair before the
    // last one is refused, because typing it would have ended the list there.
    const struct {
        std::vector<std::string> answers;
        std::string problem;
    } cases[] = {
        {{"ANIMALS", "Pets", "CAT", "FELINE", "DOG", "CANINE", "END", "END"}, ""},
        {{"ANIMALS", "Pets", "CAT", "FE\nLINE", "END", "END"},
         "definition 1 cannot be typed: a line break ends an answer"},
        {{"animals", "Pets", "END", "END"},
         "the program name cannot be typed: First character must be a letter A - Z!"},
        {too_many, "a volume holds at most 62 pairs before its end pair, not 63"},
        {{"A", "V", "END", "END", "X"}, "the answers do not end in a pair"},
        {{"A", "V"}, "the answers do not end in a pair"},
        {{"A", "V", "END", "END", "CAT", "FELINE", "END", "END"},
         "pair 1 cannot be typed: this pair would end the list here: its word and definition both begin with END"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        const volume::CheckedVolume checked = volume::checked_volume(c.answers);
        EXPECT_EQ(checked.made(), c.problem.empty());
        EXPECT_EQ(checked.reason, c.problem);
    }
    // Being accepted is not enough for the first row: its answers must also give the very bytes of
    // example_file().
    const volume::CheckedVolume example = volume::checked_volume(cases[0].answers);
    EXPECT_EQ(volume::program_file_image(example.value), example_file());
    // Answers past the table are refused, not cut to what it holds.
    EXPECT_EQ(volume::volume_of_answers(too_many).reason,
              "a volume holds at most 62 pairs before its end pair, not 63");
}

}  // namespace
