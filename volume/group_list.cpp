#include "volume/group_list.h"

#include <cstddef>
#include <string_view>

#include "answers/answer_rules.h"
#include "answers/calculator_characters.h"
#include "bytes/number_text.h"

namespace volume {

namespace {

// A part's place in its list, as split_list writes it after the list's
// volume name: "NAME (2/3)".
struct PartMark {
    std::string_view name;
    std::size_t part = 0;
    std::size_t parts = 0;
};

// The number that digits are as decimal writes it (no sign, no leading
// zero, no more digits than a list's parts take); 0 where they are not.
std::size_t number_of(std::string_view digits)
{
    if (digits.empty() || digits.size() > 7 || digits.front() == '0') {
        return 0;
    }
    std::size_t number = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9') {
            return 0;
        }
        number = number * 10 + static_cast<std::size_t>(digit - '0');
    }
    return number;
}

// The part that volname marks; parts 0 where it marks none.
PartMark part_mark_of(std::string_view volname)
{
    const std::size_t open = volname.rfind(" (");
    const std::size_t slash = volname.rfind('/');
    if (open == std::string_view::npos || slash == std::string_view::npos || slash < open || !volname.ends_with(')')) {
        return {};
    }
    const std::size_t part = number_of(volname.substr(open + 2, slash - open - 2));
    const std::size_t parts = number_of(volname.substr(slash + 1, volname.size() - slash - 2));
    if (part == 0 || parts < 2 || part > parts) {
        return {};
    }
    return {.name = volname.substr(0, open), .part = part, .parts = parts};
}

int pairs_of(const Volume& volume) { return (volume.n - 2) / 2 - 1; }

std::string_view end_word(const Volume& volume) { return volume.list[static_cast<std::size_t>(volume.n - 2)]; }
std::string_view end_definition(const Volume& volume) { return volume.list[static_cast<std::size_t>(volume.n - 1)]; }

// A volume of the group (counted from 1) by its place and program name.
std::string volume_place(std::size_t volume, const Volume& of)
{
    return "volume " + bytes::decimal(volume) + " of the group (" + answers::shown_text(of.progname) + ")";
}

std::string quoted(std::string_view codes) { return "\"" + answers::shown_text(codes) + "\""; }

std::string part_of_list(const PartMark& mark)
{
    return "part " + bytes::decimal(mark.part) + " of " + bytes::decimal(mark.parts) + " of " + quoted(mark.name);
}

// The program name the first part's program name is made from: the
// longest beginning of it that names that part.
std::string stem_of(const std::string& progname, const PartMark& mark)
{
    for (std::size_t length = progname.size(); length-- > 1;) {
        std::string stem = progname.substr(0, length);
        if (part_progname(stem, mark.part, mark.parts) == progname) {
            return stem;
        }
    }
    return {};
}

bytes::Made<GroupParts> refuse(std::string reason) { return {.value = {}, .reason = std::move(reason)}; }

}  // namespace

bytes::Made<GroupParts> group_parts(const std::vector<Volume>& volumes)
{
    if (volumes.size() == 1) {
        const Volume& volume = volumes.front();
        return {.value = {.names = {.progname = volume.progname,
                                    .volname = volume.list[answers::volname_answer],
                                    .progname_problem = {},
                                    .volname_problem = {}},
                          .first_part = 1,
                          .parts = 1},
                .reason = {}};
    }
    if (volumes.empty()) {
        return refuse("the group holds no variable");
    }
    const Volume& first = volumes.front();
    const PartMark list = part_mark_of(first.list[answers::volname_answer]);
    const std::string stem = list.parts == 0 ? std::string() : stem_of(first.progname, list);
    for (std::size_t at = 0; at < volumes.size(); ++at) {
        const Volume& volume = volumes[at];
        const std::string place = volume_place(at + 1, volume);
        const PartMark mark = part_mark_of(volume.list[answers::volname_answer]);
        if (mark.parts == 0) {
            return refuse(place + ": its volume name " + quoted(volume.list[answers::volname_answer]) +
                          " has no part number, such as (1/3), as a long list's parts have");
        }
        if (mark.name != list.name || mark.parts != list.parts) {
            return refuse(place + " is " + part_of_list(mark) + ", and volume 1 " + part_of_list(list) +
                          ": a group holds one list's parts");
        }
        const std::size_t expected = list.part + at;
        if (mark.part < expected) {
            return refuse(place + " is part " + bytes::decimal(mark.part) + " of " + quoted(list.name) +
                          ", which comes after part " + bytes::decimal(expected - 1) +
                          ": its parts are repeated or out of order");
        }
        if (mark.part > expected) {
            return refuse("the group holds no part " + bytes::decimal(expected) + " of " + quoted(list.name) + ": " +
                          place + " is part " + bytes::decimal(mark.part));
        }
        const std::string progname = stem.empty() ? std::string() : part_progname(stem, mark.part, mark.parts);
        if (volume.progname != progname) {
            return refuse(stem.empty() ? place + " is named as no part " + bytes::decimal(mark.part) + " of " +
                                             bytes::decimal(mark.parts) + " of a list is"
                                       : place + " is not named " + answers::shown_text(progname) + ", as " +
                                             part_of_list(mark) + " is");
        }
        if (mark.part < mark.parts && pairs_of(volume) != answers::pairs_before_end) {
            return refuse(place + " holds " + bytes::decimal(static_cast<std::size_t>(pairs_of(volume))) +
                          " pairs; every part of a list but its last holds " +
                          bytes::decimal(answers::pairs_before_end));
        }
        if (pairs_of(volume) == 0) {
            return refuse(place + ", the list's last part, holds no pairs");
        }
        if (end_word(volume) != end_word(first) || end_definition(volume) != end_definition(first)) {
            return refuse(place + " ends with another end pair than volume 1: a list's parts share one");
        }
    }
    return {.value = {.names = {.progname = stem,
                                .volname = std::string(list.name),
                                .progname_problem = {},
                                .volname_problem = {}},
                      .first_part = list.part,
                      .parts = list.parts},
            .reason = {}};
}

std::string some_parts_reason(const GroupParts& group, std::size_t volumes)
{
    return "the group holds parts " + bytes::decimal(group.first_part) + " to " +
           bytes::decimal(group.first_part + volumes - 1) + " of the " + bytes::decimal(group.parts) + " of " +
           quoted(group.names.volname) +
           ", and other group files the rest: the form opens only a whole list, so open the list they were made "
           "from";
}

}  // namespace volume
