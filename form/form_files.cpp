/*
 * Lays out lists and volumes as the answers of one form, and makes volumes from such a form again.
 * The answers run in a fixed order: the two names, a word and a definition for each pair, and the
 * end pair last. Answers are found by their place alone, so the functions that fill a form must
 * add them in exactly this order. form_volumes and planned_groups read them back by place, with
 * the FormReport telling how many pairs are filled and how they fall into parts.
 */
#include "form/form_files.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "messages/messages.h"
#include "volume/answer_list.h"
#include "volume/program_file.h"
#include "volume/volume.h"

namespace form {

namespace {

// The filled pairs as rows, numbered from 1, as the list import gives them.
std::vector<answers::ListRow> form_rows(const FormAnswers& form, const FormReport& report)
{
    std::vector<answers::ListRow> rows;
    // A negative count is raised to 0, as the cast would turn it into an enormous size; the loop
    // below then runs not at all.
    rows.reserve(static_cast<std::size_t>(std::max(report.filled_pairs, 0)));
    for (int pair = 0; pair < report.filled_pairs; ++pair) {
        rows.push_back({.line = pair + 1,
                        .word = form_answer(form, answers::word_answer(pair)),
                        .definition = form_answer(form, answers::definition_answer(pair))});
    }
    return rows;
}

// The last pair of the form is its end pair. A form without any pair gives -1, which form_volumes
// tests for before it uses the place.
int end_pair(const FormAnswers& form) { return answers::pairs_in(form.answers.size()) - 1; }

}  // namespace

FormAnswers form_of_volume(const volume::Volume& volume)
{
    // A single volume is a group of one, so its own end pair is kept as the last part's.
    return form_of_group(std::span(&volume, 1), {.progname = volume.progname,
                                                 .volname = volume.list[answers::volname_answer],
                                                 .progname_problem = {},
                                                 .volname_problem = {}});
}

FormAnswers form_of_group(std::span<const volume::Volume> volumes, const volume::ListNames& names)
{
    FormAnswers form;
    add_form_codes(form, names.progname);
    add_form_codes(form, names.volname);
    // Each part's pairs, the end pair after the last part's.
    for (std::size_t at = 0; at < volumes.size(); ++at) {
        const volume::Volume& volume = volumes[at];
        // Each part closes with an end pair of two entries, and only the last part's is wanted.
        // With n of 9 and then 7, the first part stops after entry 6, leaving out 7 and 8, and the
        // second runs through its entry 6.
        const int end = at + 1 == volumes.size() ? volume.n : volume.n - 2;
        for (int entry = answers::volname_answer + 1; entry < end; ++entry) {
            add_form_codes(form, volume.list[static_cast<std::size_t>(entry)]);
        }
    }
    return form;
}

ListForm form_of_list(answers::ImportedList list, const volume::ListNames& names)
{
    ListForm opened;
    FormAnswers& form = opened.form;
    form.name_problems = {names.progname_problem, names.volname_problem};
    add_form_codes(form, names.progname);
    add_form_codes(form, names.volname);
    auto row = list.rows.begin();
    auto refused = list.refused.begin();
    for (int pair = 0; row != list.rows.end() || refused != list.refused.end(); ++pair) {
        if (refused == list.refused.end() || (row != list.rows.end() && row->line < refused->line)) {
            add_form_codes(form, row->word);
            add_form_codes(form, row->definition);
            ++row;
            continue;
        }
        add_form_text(form, refused->word);
        add_form_text(form, refused->definition);
        // Grows only as far as the latest refused pair: good pairs before it get an empty entry,
        // those after the last refused one get none, so row_problems may be shorter than the
        // pairs.
        form.row_problems.resize(static_cast<std::size_t>(pair) + 1);
        form.row_problems.back() = std::move(refused->problem);
        opened.refused_pairs.push_back(pair);
        ++refused;
    }
    // An end pair is added in every case, since end_pair takes the form's last pair for it and
    // would otherwise take the last real one.
    add_form_codes(form, list.end_pair ? list.end_pair->word : answers::closing_word);
    add_form_codes(form, list.end_pair ? list.end_pair->definition : answers::closing_word);
    return opened;
}

std::string name_to_type_note(std::string_view problem)
{
    return messages::say(messages::Message::type_name_in_form, {{"reason", problem}});
}

volume::ListVolumes form_volumes(const FormAnswers& form, const FormReport& report)
{
    if (end_pair(form) < 0 || report.problem_count != 0) {
        return {.volumes = {},
                .problems = {{0, messages::say(messages::Message::form_answers_have_problems)}},
                .untold_problems = 0,
                .notes = {}};
    }
    const volume::ListNames names{.progname = form_answer(form, answers::progname_answer),
                                  .volname = form_answer(form, answers::volname_answer),
                                  .progname_problem = {},
                                  .volname_problem = {}};
    return volume::row_volumes(form_rows(form, report), names, form_answer(form, answers::word_answer(end_pair(form))),
                               form_answer(form, answers::definition_answer(end_pair(form))));
}

// Works out the sizes from stored lengths without making the volumes. It tests nothing itself: the
// form must have an end pair, and the report must be of this same form, as its rows are used as
// places in it.
std::vector<volume::GroupPlace> planned_groups(const FormAnswers& form, const FormReport& report)
{
    const std::size_t end_pair_length =
        volume::stored_length(form_answer(form, answers::word_answer(end_pair(form)))) +
        volume::stored_length(form_answer(form, answers::definition_answer(end_pair(form))));
    // Each part's volume as volume_of_answers stores it: the tag, the part's
    // volume name, its pairs and the end pair, each with its end byte.
    std::vector<std::size_t> sizes(report.parts.size());
    std::transform(report.parts.begin(), report.parts.end(), sizes.begin(), [&](const volume::ListPart& part) {
        std::size_t body =
            volume::stored_length(volume::volume_tag) + volume::stored_length(part.volname) + end_pair_length;
        // Rows count from 0 just as pairs do: a first_row of 10 with 5 rows takes pairs 10 to 14.
        for (std::size_t row = part.first_row; row < part.first_row + part.rows; ++row) {
            const auto pair = static_cast<int>(row);
            body += volume::stored_length(form_answer(form, answers::word_answer(pair))) +
                    volume::stored_length(form_answer(form, answers::definition_answer(pair)));
        }
        return volume::program_file_size(body);
    });
    return volume::group_places(sizes);
}

}  // namespace form
