#include "dialogue/checked_volume.h"

#include <utility>

#include "dialogue/console.h"
#include "dialogue/dialogue.h"
#include "volume/answer_list.h"

CheckedVolume checked_volume(const std::vector<std::string>& answers)
{
    const Volume volume = volume_of_answers(answers);
    const AnswerList list = list_answers(volume);
    if (!list.typable) {
        return {.collected = false, .volume = {}, .problem = list.problem};
    }
    Console console = make_memory_console(list.text);
    Volume collected;
    if (collect_volume(console, collected) == Collection::input_ended || !(collected == volume)) {
        return {
            .collected = false, .volume = {}, .problem = "the dialogue would not collect these answers as they stand"};
    }
    return {.collected = true, .volume = std::move(collected), .problem = {}};
}
