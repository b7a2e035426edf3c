#include "volume/answer_list.h"

#include <utility>

#include "answers/answer_rules.h"
#include "bytes/number_text.h"

namespace volume {

namespace {

AnswerList untypable(const std::string& what, const std::string& why)
{
    return {.value = {}, .reason = what + " cannot be typed: " + why};
}

}  // namespace

AnswerList list_answers(const Volume& volume)
{
    const int last_pair = volume.n / 2 - 2;  // counted from 0, as the answers are
    std::string problem = answers::answer_problem(volume.progname, answers::Answer::progname);
    if (!problem.empty()) {
        return untypable("the program name", problem);
    }
    problem = answers::answer_problem(volume.list[answers::volname_answer], answers::Answer::volname);
    if (!problem.empty()) {
        return untypable("the volume name", problem);
    }
    // An answer no table entry holds (no pair places it) is empty.
    const auto entry = [&volume](int answer) -> const std::string& {
        static const std::string none;
        const auto at = static_cast<std::size_t>(answer);
        return answer >= 0 && at < volume.list.size() ? volume.list[at] : none;
    };
    for (int pair = 0; pair <= last_pair; ++pair) {
        for (const bool is_word : {true, false}) {
            problem = answers::answer_problem(
                entry(is_word ? answers::word_answer(pair) : answers::definition_answer(pair)), answers::Answer::entry);
            if (!problem.empty()) {
                const std::string what = is_word ? "word" : "definition";
                return untypable(pair == last_pair ? "the end " + what : what + " " + bytes::decimal(pair + 1),
                                 problem);
            }
        }
        problem = pair < last_pair ? answers::pair_problem(entry(answers::word_answer(pair)),
                                                           entry(answers::definition_answer(pair)))
                                   : "";
        if (!problem.empty()) {
            return untypable("pair " + bytes::decimal(pair + 1), problem);
        }
    }
    problem = answers::end_pair_problem(last_pair, entry(answers::word_answer(last_pair)),
                                        entry(answers::definition_answer(last_pair)));
    if (!problem.empty()) {
        return untypable("the end pair", problem);
    }

    AnswerList list;
    list.value = volume.progname + "\n";
    for (int index = answers::volname_answer; index < volume.n; ++index) {
        list.value += volume.list[static_cast<std::size_t>(index)] + "\n";
    }
    return list;
}

bytes::Made<Volume> volume_of_answers(const std::vector<std::string>& answers)
{
    bytes::Made<Volume> made;
    if (answers.size() < static_cast<std::size_t>(answers::word_answer(1)) ||
        (answers.size() - answers::word_answer(0)) % 2 != 0) {
        made.reason = "the answers do not end in a pair";
        return made;
    }
    // The table has no room beyond these: the dialogue closes the list itself there.
    const int pairs_before = answers::pairs_in(answers.size()) - 1;
    if (pairs_before > answers::pairs_before_end) {
        made.reason = "a volume holds at most " + bytes::decimal(answers::pairs_before_end) +
                      " pairs before its end pair, not " + bytes::decimal(pairs_before);
        return made;
    }
    Volume& volume = made.value;
    set_progname(volume, answers[answers::progname_answer]);
    store_tag(volume);
    store_volname(volume, answers[answers::volname_answer]);
    for (auto index = static_cast<std::size_t>(answers::word_answer(0)); index < answers.size(); ++index) {
        append_string(volume, answers[index]);
    }
    return made;
}

CheckedVolume checked_volume(const std::vector<std::string>& answers)
{
    CheckedVolume made = volume_of_answers(answers);
    if (made.made()) {
        AnswerList list = list_answers(made.value);
        if (!list.made()) {
            return {.value = {}, .reason = std::move(list.reason)};
        }
    }
    return made;
}

std::vector<std::string> filled_answers(const std::vector<std::string>& answers)
{
    const int pairs = answers::pairs_in(answers.size());
    if (pairs < 1) {
        return answers;
    }
    std::vector<std::string> filled(answers.begin(),
                                    answers.begin() + answers::word_answer(answers::pairs_filled_in(answers)));
    filled.insert(filled.end(), answers.begin() + answers::word_answer(pairs - 1), answers.end());
    return filled;
}

}  // namespace volume
