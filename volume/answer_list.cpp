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
    const int last_pair = volume.n / 2 - 1;
    std::string problem = answer_problem(volume.progname, Answer::progname);
    if (!problem.empty()) {
        return untypable("the program name", problem);
    }
    problem = answer_problem(volume.list[1], Answer::volname);
    if (!problem.empty()) {
        return untypable("the volume name", problem);
    }
    for (int pair = 1; pair <= last_pair; ++pair) {
        for (const bool is_word : {true, false}) {
            const int index = 2 * pair + (is_word ? 0 : 1);
            problem = answer_problem(volume.list[static_cast<std::size_t>(index)], Answer::entry);
            if (!problem.empty()) {
                const std::string entry = is_word ? "word" : "definition";
                return untypable(pair == last_pair ? "the end " + entry : entry + " " + std::to_string(pair), problem);
            }
        }
        const auto word = static_cast<std::size_t>(pair) * 2;
        problem = pair < last_pair ? pair_problem(volume.list[word], volume.list[word + 1]) : "";
        if (!problem.empty()) {
            return untypable("pair " + std::to_string(pair), problem);
        }
    }
    problem = end_pair_problem(last_pair - 1, volume.list[static_cast<std::size_t>(volume.n - 2)],
                               volume.list[static_cast<std::size_t>(volume.n - 1)]);
    if (!problem.empty()) {
        return untypable("the end pair", problem);
    }

    AnswerList list{.typable = true, .text = {}, .problem = {}};
    list.text = volume.progname + "\n";
    for (int index = 1; index < volume.n; ++index) {
        list.text += volume.list[static_cast<std::size_t>(index)] + "\n";
    }
    return list;
}
