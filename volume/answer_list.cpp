#include "volume/answer_list.h"

#include "volume/answer_rules.h"

namespace {

AnswerList untypable(const std::string& what, const std::string& why)
{
    return {.typable = false, .text = {}, .problem = what + " cannot be typed: " + why};
}

}  // namespace

AnswerList list_answers(const Volume& volume)
{
    const int last_pair = volume.n / 2 - 2;  // counted from 0, as the answers are
    std::string problem = answer_problem(volume.progname, Answer::progname);
    if (!problem.empty()) {
        return untypable("the program name", problem);
    }
    problem = answer_problem(volume.list[volname_answer], Answer::volname);
    if (!problem.empty()) {
        return untypable("the volume name", problem);
    }
    const auto entry = [&volume](int answer) -> const std::string& {
        return volume.list[static_cast<std::size_t>(answer)];
    };
    for (int pair = 0; pair <= last_pair; ++pair) {
        for (const bool is_word : {true, false}) {
            problem = answer_problem(entry(is_word ? word_answer(pair) : definition_answer(pair)), Answer::entry);
            if (!problem.empty()) {
                const std::string what = is_word ? "word" : "definition";
                return untypable(pair == last_pair ? "the end " + what : what + " " + decimal(pair + 1), problem);
            }
        }
        problem = pair < last_pair ? pair_problem(entry(word_answer(pair)), entry(definition_answer(pair))) : "";
        if (!problem.empty()) {
            return untypable("pair " + decimal(pair + 1), problem);
        }
    }
    problem = end_pair_problem(last_pair, entry(word_answer(last_pair)), entry(definition_answer(last_pair)));
    if (!problem.empty()) {
        return untypable("the end pair", problem);
    }

    AnswerList list{.typable = true, .text = {}, .problem = {}};
    list.text = volume.progname + "\n";
    for (int index = volname_answer; index < volume.n; ++index) {
        list.text += volume.list[static_cast<std::size_t>(index)] + "\n";
    }
    return list;
}

Volume volume_of_answers(const std::vector<std::string>& answers)
{
    Volume volume;
    if (answers.size() <= volname_answer) {
        return volume;
    }
    set_progname(volume, answers[progname_answer]);
    store_tag(volume);
    store_volname(volume, answers[volname_answer]);
    for (auto index = static_cast<std::size_t>(word_answer(0)); index < answers.size() && volume.n < table_size;
         ++index) {
        append_string(volume, answers[index]);
    }
    return volume;
}

std::vector<std::string> filled_answers(const std::vector<std::string>& answers)
{
    const int pairs = pairs_in(answers.size());
    if (pairs < 1) {
        return answers;
    }
    std::vector<std::string> filled(answers.begin(), answers.begin() + word_answer(pairs_filled_in(answers)));
    filled.insert(filled.end(), answers.begin() + word_answer(pairs - 1), answers.end());
    return filled;
}
