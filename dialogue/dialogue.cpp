#include "dialogue/dialogue.h"

#include <string_view>

#include "answers/answer_rules.h"
#include "bytes/number_text.h"

namespace dialogue {

namespace {

bool ask_name(Console& console, std::string& progname)
{
    for (;;) {
        print(console, "Program name (Max 8 char; only chars A-Z and 0-9): ");
        if (!read_token(console, progname)) {
            return false;
        }
        const answers::ProgramNameCheck check = answers::check_progname(progname);
        if (check.too_long) {
            print(console, answers::progname_too_long_message);
            print(console, "\n");
        }
        if (check.bad_start) {
            print(console, answers::progname_bad_start_message);
            print(console, "\n");
        }
        if (check.accepted()) {
            return true;
        }
    }
}

bool ask_entry(Console& console, std::string_view prompt, std::string& answer)
{
    for (;;) {
        print(console, prompt);
        if (!read_line(console, answer)) {
            return false;
        }
        if (answers::entry_fits(answer)) {
            return true;
        }
        print(console, answers::entry_too_long_message);
        print(console, " Try again.\n");
    }
}

}  // namespace

Collection collect_volume(Console& console, volume::Volume& volume)
{
    std::string progname;
    std::string volname;
    std::string word;
    std::string definition;

    print(console,
          "Folioscriber for Brindlewick\n"
          "Word lists as TI-83 program files, version 1.0\n"
          "\n");
    if (!ask_name(console, progname)) {
        return Collection::input_ended;
    }
    volume::set_progname(volume, progname);
    volume::store_tag(volume);

    print(console, "Volume name: ");
    discard_line(console);
    if (!read_line(console, volname)) {
        return Collection::input_ended;
    }
    volume::store_volname(volume, volname);
    print(console, "\n** Type END for word and definition when you are done **\n\n");

    for (int pairs = 0;; ++pairs) {
        if (pairs == answers::pairs_before_end) {
            print(console, "Volume full: " + bytes::decimal(answers::pairs_before_end) +
                               " pairs is the most it holds; END added.\n");
            volume::append_string(volume, answers::closing_word);
            volume::append_string(volume, answers::closing_word);
            return Collection::filled;
        }
        if (!ask_entry(console, "Word (16 characters max): ", word)) {
            return Collection::input_ended;
        }
        volume::append_string(volume, word);
        if (!ask_entry(console, "Definition (16 characters max): ", definition)) {
            return Collection::input_ended;
        }
        volume::append_string(volume, definition);
        if (answers::is_end_pair(word, definition)) {
            return Collection::ended_by_pair;
        }
    }
}

AnswerListCollection collect_answer_list(std::string_view answers)
{
    Console console = make_memory_console(answers);
    AnswerListCollection collected;
    collected.outcome = collect_volume(console, collected.volume);
    // A full volume's own list ends with END and END, as the dialogue closes it: nothing of it is left out.
    std::string word;
    std::string definition;
    collected.left_out =
        collected.outcome == Collection::filled && read_line(console, word) &&
        !(read_line(console, definition) && word == answers::closing_word && definition == answers::closing_word);
    return collected;
}

}  // namespace dialogue
