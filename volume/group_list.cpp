/*
 * Decides whether a group's volumes are consecutive parts of one long list. The first volume sets
 * the terms: its volume name gives the list's name, its part number and the number of parts, and
 * its program name gives the stem. Each volume, the first included, is then held against these,
 * and the first mismatch ends the check with a reason. The order of the tests matters, since later
 * messages rely on what earlier ones have settled. A lone volume skips all this and is taken as it
 * is.
 */
#include "volume/group_list.h"

#include <cstddef>
#include <string_view>

#include "answers/answer_rules.h"
#include "answers/calculator_characters.h"
#include "messages/messages.h"

namespace volume {

namespace {

using messages::Message;
using messages::say;

// A part's place in its list, as split_list writes it after the list's
// volume name: "NAME (2/3)".
struct PartMark {
    // A view into the volume name that was parsed, so that string must outlive the mark.
    std::string_view name;
    std::size_t part = 0;
    std::size_t parts = 0;
};

// The number that digits are as decimal writes it (no sign, no leading
// zero, no more digits than a list's parts take); 0 where they are not.
std::size_t number_of(std::string_view digits)
{
    // Seven digits at most keep the number below 10000000, so the sum below cannot overflow. A
    // leading zero is refused, which leaves 0 free to mean no number.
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
    // Searching from the end lets the list's own name hold brackets: "verbes (a) (2/3)" has the
    // name "verbes (a)".
    const std::size_t open = volname.rfind(" (");
    const std::size_t slash = volname.rfind('/');
    if (open == std::string_view::npos || slash == std::string_view::npos || slash < open || !volname.ends_with(')')) {
        return {};
    }
    // In "verbes 150 (2/3)" open is 10 and slash is 13, so the part is the one character at 12 and
    // the total the one at 14. The tests above keep both lengths from going below zero.
    const std::size_t part = number_of(volname.substr(open + 2, slash - open - 2));
    const std::size_t parts = number_of(volname.substr(slash + 1, volname.size() - slash - 2));
    // A part of 0 also covers text that number_of refused. Marks such as "(1/1)" and "(4/3)" count
    // as no mark.
    if (part == 0 || parts < 2 || part > parts) {
        return {};
    }
    return {.name = volname.substr(0, open), .part = part, .parts = parts};
}

// Leaves out the two leading entries and the end pair: n = 8 gives 2 pairs, and a full part with
// 62 pairs has n = 128.
int pairs_of(const Volume& volume) { return (volume.n - 2) / 2 - 1; }

// The end pair is the last two entries in use, so n must be at least 2. Both functions return
// views into the volume.
std::string_view end_word(const Volume& volume) { return volume.list[static_cast<std::size_t>(volume.n - 2)]; }
std::string_view end_definition(const Volume& volume) { return volume.list[static_cast<std::size_t>(volume.n - 1)]; }

// The program name the first part's program name is made from: the
// longest beginning of it that names that part.
std::string stem_of(const std::string& progname, const PartMark& mark)
{
    // Tries the name less its last character first, then ever shorter beginnings down to one
    // character. Asking part_progname itself keeps this in step with how parts are named. An empty
    // result means no beginning fits.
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
    // A lone volume is not examined for a part mark: even one named "verbes 150 (2/3)" keeps that
    // whole name and counts as part 1 of 1.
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
        return refuse(say(Message::group_holds_no_variable));
    }
    const Volume& first = volumes.front();
    const PartMark list = part_mark_of(first.list[answers::volname_answer]);
    // Without a mark there is nothing to make a stem from; the loop then refuses the first volume
    // before the stem is used.
    const std::string stem = list.parts == 0 ? std::string() : stem_of(first.progname, list);
    const std::string list_name = answers::shown_text(list.name);
    for (std::size_t at = 0; at < volumes.size(); ++at) {
        const Volume& volume = volumes[at];
        // The volume's place in the group (counted from 1) and its program name.
        const std::size_t place = at + 1;
        const std::string program = answers::shown_text(volume.progname);
        const PartMark mark = part_mark_of(volume.list[answers::volname_answer]);
        if (mark.parts == 0) {
            return refuse(say(Message::group_volume_not_a_part,
                              {{"volume", place},
                               {"program", program},
                               {"name", answers::shown_text(volume.list[answers::volname_answer])}}));
        }
        if (mark.name != list.name || mark.parts != list.parts) {
            return refuse(say(Message::group_volume_of_another_list, {{"volume", place},
                                                                      {"program", program},
                                                                      {"part", mark.part},
                                                                      {"parts", mark.parts},
                                                                      {"name", answers::shown_text(mark.name)},
                                                                      {"first_part", list.part},
                                                                      {"first_parts", list.parts},
                                                                      {"first_name", list_name}}));
        }
        // A group may begin in the middle of a list: if its first volume is part 4, the next two
        // must be parts 5 and 6.
        const std::size_t expected = list.part + at;
        // Cannot happen for the first volume, whose part is the expected one, so expected - 1 is
        // the part of the volume just before.
        if (mark.part < expected) {
            return refuse(say(Message::group_parts_out_of_order, {{"volume", place},
                                                                  {"program", program},
                                                                  {"part", mark.part},
                                                                  {"name", list_name},
                                                                  {"previous", expected - 1}}));
        }
        if (mark.part > expected) {
            return refuse(say(Message::group_part_missing, {{"expected", expected},
                                                            {"name", list_name},
                                                            {"volume", place},
                                                            {"program", program},
                                                            {"part", mark.part}}));
        }
        const std::string progname = stem.empty() ? std::string() : part_progname(stem, mark.part, mark.parts);
        // With no stem there is no expected name to show, so this case has its own message and
        // must come before the general one.
        if (volume.progname != progname && stem.empty()) {
            return refuse(say(Message::group_part_named_as_no_part,
                              {{"volume", place}, {"program", program}, {"part", mark.part}, {"parts", mark.parts}}));
        }
        if (volume.progname != progname) {
            return refuse(say(Message::group_part_misnamed, {{"volume", place},
                                                             {"program", program},
                                                             {"expected", answers::shown_text(progname)},
                                                             {"part", mark.part},
                                                             {"parts", mark.parts},
                                                             {"name", list_name}}));
        }
        // The last part may hold fewer pairs; the parts before it must hold exactly 62.
        if (mark.part < mark.parts && pairs_of(volume) != answers::pairs_before_end) {
            return refuse(
                say(Message::group_part_not_full, {{"volume", place},
                                                   {"program", program},
                                                   {"count", static_cast<std::size_t>(pairs_of(volume))},
                                                   {"most", static_cast<std::size_t>(answers::pairs_before_end)}}));
        }
        // Parts before the last have already been found full, so only the last part can be refused
        // here.
        if (pairs_of(volume) == 0) {
            return refuse(say(Message::group_last_part_empty, {{"volume", place}, {"program", program}}));
        }
        if (end_word(volume) != end_word(first) || end_definition(volume) != end_definition(first)) {
            return refuse(say(Message::group_end_pairs_differ, {{"volume", place}, {"program", program}}));
        }
    }
    // The name is copied into a string of its own, because list.name only points into the first
    // volume.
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
    // The last part follows from the parts being consecutive, as group_parts ensures: three
    // volumes from part 4 end at part 6. Whether the group is incomplete is for the caller to
    // decide, and volumes must be at least 1.
    return say(Message::group_holds_some_parts, {{"first", group.first_part},
                                                 {"last", group.first_part + volumes - 1},
                                                 {"parts", group.parts},
                                                 {"name", answers::shown_text(group.names.volname)}});
}

}  // namespace volume
