// A word list made into volumes: imported, named, split, and each part
// checked to be a volume the console dialogue collects, with its file. The
// one way from a list to files, for folioscriber-make and the page alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "answers/list_import.h"
#include "volume/group_file.h"
#include "volume/list_names.h"

namespace volume {

struct ListVolume {
    std::string file_name;  // NAME.83P, in UTF-8 as volume_file_name makes it
    std::string progname;   // calculator codes
    std::string volname;    // calculator codes
    std::size_t pairs = 0;  // before the end pair
    std::vector<std::uint8_t> file;
};

struct ListVolumes {
    std::vector<ListVolume> volumes;  // in order, when there are no problems
    std::vector<answers::ListProblem> problems;
    std::size_t untold_problems = 0;  // beyond those, as the import tells them
    std::vector<std::string> notes;   // how the list was read (ImportedList::notes)
};

// The volumes of rows already imported (a list's, a form's), each part closed
// by the end pair. The names must be without problems.
ListVolumes row_volumes(const std::vector<answers::ListRow>& rows, const ListNames& names,
                        std::string_view end_word = answers::closing_word,
                        std::string_view end_definition = answers::closing_word);
// The volumes of a list imported (a text list's, a sheet's rows), or its
// problems. The names must be without problems.
ListVolumes imported_volumes(answers::ImportedList list, const ListNames& names);
// The names must be without problems.
ListVolumes list_volumes(std::string_view bytes, answers::ListFormat format, const ListNames& names,
                         const answers::ListReading& reading = {});
// The group files that hold the volumes made, in order, as few as hold them.
std::vector<GroupFile> volume_groups(const ListVolumes& made);

}  // namespace volume
