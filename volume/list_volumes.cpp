#include "volume/list_volumes.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "volume/answer_list.h"
#include "volume/program_file.h"

namespace volume {

ListVolumes list_volumes(std::string_view bytes, answers::ListFormat format, const ListNames& names,
                         const answers::ListReading& reading)
{
    return imported_volumes(answers::import_list(bytes, format, reading), names);
}

ListVolumes imported_volumes(answers::ImportedList list, const ListNames& names)
{
    ListVolumes made =
        list.problems.empty()
            ? row_volumes(list.rows, names, list.end_pair ? list.end_pair->word : answers::closing_word,
                          list.end_pair ? list.end_pair->definition : answers::closing_word)
            : ListVolumes{.volumes = {}, .problems = std::move(list.problems), .untold_problems = 0, .notes = {}};
    made.untold_problems = list.untold_problems;
    made.notes = std::move(list.notes);
    return made;
}

ListVolumes row_volumes(const std::vector<answers::ListRow>& rows, const ListNames& names, std::string_view end_word,
                        std::string_view end_definition)
{
    ListVolumes made;
    for (const ListPart& part : split_list(names, rows.size())) {
        const std::string file_name = volume_file_name(part.progname);
        const CheckedVolume checked = checked_volume(part_answers(part, rows, end_word, end_definition));
        if (!checked.made()) {
            made.problems.push_back({0, file_name + ": " + checked.reason});
            continue;
        }
        made.volumes.push_back({.file_name = file_name,
                                .progname = part.progname,
                                .volname = part.volname,
                                .pairs = part.rows,
                                .file = program_file_image(checked.value)});
    }
    if (!made.problems.empty()) {
        made.volumes.clear();
    }
    return made;
}

std::vector<GroupFile> volume_groups(const ListVolumes& made)
{
    std::vector<std::vector<std::uint8_t>> files;
    std::transform(made.volumes.begin(), made.volumes.end(), std::back_inserter(files),
                   [](const ListVolume& volume) { return volume.file; });
    return group_files(files);
}

}  // namespace volume
