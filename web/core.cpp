// The page's way into the core: a handful of C functions over bytes in the
// module's memory. The page writes its input where fs_input points, calls one
// function, and reads answers, problems or file bytes back through
// fs_result_size. Every rule and every byte is decided by the volume core and
// the dialogue's own collection; nothing here throws.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "dialogue/checked_volume.h"
#include "dialogue/console.h"
#include "dialogue/dialogue.h"
#include "volume/answer_list.h"
#include "volume/answer_rules.h"
#include "volume/program_file.h"
#include "volume/volume_reader.h"

namespace {

std::vector<std::uint8_t> input;
// The program name, the volume name, then the word and definition of each
// pair, the end pair last: the answers in the order the dialogue asks for them.
std::vector<std::string> answers;
std::vector<std::string> problems;      // one per answer
std::vector<std::string> row_problems;  // one per pair, the end pair last
int filled_pairs = 0;                   // pairs before the end pair that the volume holds
bool list_left_out = false;             // the last list filled the volume and went on
std::string message;
std::vector<std::uint8_t> output;
std::size_t result_size = 0;

const char* result(const std::string& text)
{
    result_size = text.size();
    return text.c_str();
}

// A text made for this call, kept until the next such call.
const char* made_result(std::string text)
{
    static std::string made;
    made = std::move(text);
    return result(made);
}

// Out of range gives an empty text, so that no call can fail.
const std::string& entry_at(const std::vector<std::string>& list, int index)
{
    static const std::string none;
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)] : none;
}

int pair_count() { return pairs_in(answers.size()); }

void take_answers(const Volume& volume)
{
    answers.assign({volume.progname});
    answers.insert(answers.end(), volume.list.begin() + volname_answer, volume.list.begin() + volume.n);
}

std::string_view input_text() { return {reinterpret_cast<const char*>(input.data()), input.size()}; }

}  // namespace

extern "C" {

// Room for size bytes of input.
std::uint8_t* fs_input(std::size_t size)
{
    input.resize(size);
    return input.data();
}

void fs_clear_answers() { answers.clear(); }
// Appends the input as the next answer.
void fs_add_answer() { answers.emplace_back(input_text()); }
int fs_answer_count() { return static_cast<int>(answers.size()); }
const char* fs_answer(int index) { return result(entry_at(answers, index)); }
std::size_t fs_result_size() { return result_size; }

// Checks every answer and every pair; returns how many problems there are.
int fs_check()
{
    problems.assign(answers.size(), {});
    row_problems.assign(static_cast<std::size_t>(pair_count()), {});
    for (std::size_t index = 0; index < answers.size(); ++index) {
        problems[index] = answer_problem(answers[index], answer_kind(static_cast<int>(index)));
    }
    const int pairs = pair_count();
    filled_pairs = pairs_filled_in(answers);
    for (int pair = 0; pair < filled_pairs; ++pair) {
        const std::string& word = entry_at(answers, word_answer(pair));
        const std::string& definition = entry_at(answers, definition_answer(pair));
        std::string& problem = row_problems[static_cast<std::size_t>(pair)];
        for (const std::string& found :
             {pair_place_problem(pair), pair_problem(word, definition), empty_pair_problem(word, definition)}) {
            problem = problem.empty() ? found : problem;
        }
    }
    // Rows between the last filled one and the end pair are not part of the volume: no problem there.
    if (pairs > 0) {
        row_problems.back() = end_pair_problem(filled_pairs, entry_at(answers, word_answer(pairs - 1)),
                                               entry_at(answers, definition_answer(pairs - 1)));
    }
    const auto with_problem = [](const std::string& problem) { return !problem.empty(); };
    return static_cast<int>(std::count_if(problems.begin(), problems.end(), with_problem) +
                            std::count_if(row_problems.begin(), row_problems.end(), with_problem));
}

const char* fs_problem(int index) { return result(entry_at(problems, index)); }
const char* fs_row_problem(int pair) { return result(entry_at(row_problems, pair)); }

// After fs_check: how many pairs, the end pair not counted, the volume holds.
int fs_filled_pairs() { return filled_pairs; }

// Makes the file: the answers are checked to be the ones the dialogue would
// collect, so that the file is the one the console tool writes for them.
// Returns 1 with the file in fs_output, or 0 with the reason in fs_message.
int fs_build()
{
    output.clear();
    if (pair_count() < 1 || fs_check() != 0) {
        message = "some answers have problems";
        return 0;
    }
    const CheckedVolume checked = checked_volume(filled_answers(answers));
    if (!checked.collected) {
        message = checked.problem;
        return 0;
    }
    output = program_file_image(checked.volume);
    return 1;
}

const std::uint8_t* fs_output()
{
    result_size = output.size();
    return output.data();
}

// Reads the input as a volume file. Returns 1 with its answers in place of the
// current ones, or 0 with the reason in fs_message.
int fs_read_volume()
{
    const VolumeReading reading = read_volume_file(input);
    if (!reading.accepted) {
        message = reading.reason;
        return 0;
    }
    take_answers(reading.volume);
    return 1;
}

// Runs the dialogue's collection over the input as a prepared list and returns
// how it ended (fs_collection_*). Unless the list ended first, its answers
// take the place of the current ones.
int fs_collect_list()
{
    Console console = make_memory_console(input_text());
    Volume volume;
    const Collection outcome = collect_volume(console, volume);
    if (outcome != Collection::input_ended) {
        take_answers(volume);
    }
    // A full volume's own list ends with END and END, as the dialogue closes it: nothing of it is left out.
    std::string word;
    std::string definition;
    list_left_out = outcome == Collection::filled && read_line(console, word) &&
                    !(read_line(console, definition) && word == closing_word && definition == closing_word);
    return static_cast<int>(outcome);
}
// After fs_collect_list filled the volume: 1 when the list went on with more
// than the end pair that the dialogue adds itself.
int fs_list_left_out() { return list_left_out ? 1 : 0; }
int fs_collection_filled() { return static_cast<int>(Collection::filled); }
int fs_collection_input_ended() { return static_cast<int>(Collection::input_ended); }

const char* fs_message() { return result(message); }

// Where each answer stands among them (pairs counted from 0, the end pair last).
int fs_progname_answer() { return progname_answer; }
int fs_volname_answer() { return volname_answer; }
int fs_word_answer(int pair) { return word_answer(pair); }
int fs_definition_answer(int pair) { return definition_answer(pair); }
// The word and the definition of a fresh volume's end pair.
const char* fs_closing_word() { return made_result(std::string(closing_word)); }
// The file name a volume of the input's program name is saved under.
const char* fs_file_name() { return made_result(volume_file_name(input_text())); }

int fs_pairs_before_end() { return pairs_before_end; }
int fs_entry_limit() { return static_cast<int>(entry_limit); }
int fs_progname_limit() { return static_cast<int>(progname_limit); }
int fs_largest_file() { return static_cast<int>(largest_variable_file); }

}  // extern "C"
