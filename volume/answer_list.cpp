#include "volume/answer_list.h"

#include <utility>

#include "answers/answer_rules.h"
#include "messages/messages.h"

namespace volume {

namespace {

using messages::Message;
using messages::say;

AnswerList untypable(Message what, const std::string& why, std::size_t number = 0)
{
    return {.value = {}, .reason = say(what, {{"number", number}, {"reason", why}})};
}

}  // namespace

AnswerList list_answers(const Volume& volume)
{
    const int last_pair = volume.n / 2 - 2;  // counted from 0, as the answers are
    std::string problem = answers::answer_problem(volume.progname, answers::Answer::progname);
    if (!problem.empty()) {
        return untypable(Message::program_name_untypable, problem);
    }
    problem = answers::answer_problem(volume.list[answers::volname_answer], answers::Answer::volname);
    if (!problem.empty()) {
        return untypable(Message::volume_name_untypable, problem);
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
                const Message what = pair == last_pair
                                         ? (is_word ? Message::end_word_untypable : Message::end_definition_untypable)
                                     : is_word ? Message::numbered_word_untypable
                                               : Message::numbered_definition_untypable;
                return untypable(what, problem, static_cast<std::size_t>(pair) + 1);
            }
        }
        problem = pair < last_pair ? answers::pair_problem(entry(answers::word_answer(pair)),
                                                           entry(answers::definition_answer(pair)))
                                   : "";
        if (!problem.empty()) {
            return untypable(Message::numbered_pair_untypable, problem, static_cast<std::size_t>(pair) + 1);
        }
    }
    problem = answers::end_pair_problem(last_pair, entry(answers::word_answer(last_pair)),
                                        entry(answers::definition_answer(last_pair)));
    if (!problem.empty()) {
        return untypable(Message::end_pair_untypable, problem);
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
        made.reason = say(Message::answers_not_ending_in_pair);
        return made;
    }
    // The table has no room beyond these: the dialogue closes the list itself there.
    const int pairs_before = answers::pairs_in(answers.size()) - 1;
    if (pairs_before > answers::pairs_before_end) {
        made.reason =
            say(Message::too_many_pairs_before_end, {{"most", static_cast<std::size_t>(answers::pairs_before_end)},
                                                     {"pairs", static_cast<std::size_t>(pairs_before)}});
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
