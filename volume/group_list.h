// What a group file's volumes hold: the parts of one long list, as
// folioscriber-make --group and the page save them (VERB150A to VERB150C,
// "verbes 150 (1/3)" to "(3/3)"), or one volume as it is. Every front end
// that reads a group asks group_parts, so that they agree on what it holds.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "bytes/made.h"
#include "volume/list_names.h"
#include "volume/volume.h"

namespace volume {

struct GroupParts {
    // The list's: the stem its parts' program names share and the volume
    // name before their part numbers; a lone volume's own names.
    ListNames names;
    std::size_t first_part = 1;  // the part the group's first volume is, from 1
    std::size_t parts = 1;       // in the whole list, which other group files may share
};

// The list whose parts the volumes are, in order, or why they are not one
// list's parts in the order split_list makes them: a volume name without
// its part's number, parts of different lists, a gap or a repeat in the
// numbers, a program name that is not its part's, a part before the last
// that holds fewer than pairs_before_end pairs, or another end pair.
bytes::Made<GroupParts> group_parts(const std::vector<Volume>& volumes);

// Why a group of only some of its list's parts (one of the several group
// files of a list too long for one) does not open as a list by itself: as a
// list of its own, its parts would be named and numbered again, and sent
// to the calculator in place of the whole list's first parts.
std::string some_parts_reason(const GroupParts& group, std::size_t volumes);

}  // namespace volume
