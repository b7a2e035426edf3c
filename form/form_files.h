// The page's form and files: the form a volume or a list opens into, and the
// files the form makes, as folioscriber-make makes a list's.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "answers/list_import.h"
#include "form/form_report.h"
#include "volume/group_file.h"
#include "volume/list_names.h"
#include "volume/list_volumes.h"
#include "volume/volume.h"

namespace form {

// A volume's answers as the form holds them, its codes as they are.
FormAnswers form_of_volume(const volume::Volume& volume);
// A group's volumes, the parts of one list (group_parts), as the form of
// that list: its names, every part's pairs in order, and the end pair that
// closes each part, so that the form makes those volumes again.
FormAnswers form_of_group(std::span<const volume::Volume> volumes, const volume::ListNames& names);

struct ListForm {
    FormAnswers form;
    std::vector<int> refused_pairs;  // the pairs, counted from 0, of the rows with problems
};
// A list's rows in their order under its names, closed by END and END: the
// rows with problems as their text, so that their answers' checks tell what
// is wrong, each with the row's own problem in its list's words where it is
// not at one of its answers.
// A name that could not be made is empty, a problem until it is typed.
ListForm form_of_list(answers::ImportedList list, const volume::ListNames& names);

// What opening a list says of a name (problem, why its import could not make
// it) that the form is left to have typed: "no program name can be made from
// the file name 日本語.csv; type one in the form".
std::string name_to_type_note(std::string_view problem);

// The volumes the form's filled pairs make, each part closed by the form's
// end pair and checked to be the volume the dialogue collects; none, with
// the reason, where the report has problems.
volume::ListVolumes form_volumes(const FormAnswers& form, const FormReport& report);
// The group files that would hold the form's volumes, where each begins and
// its size, worked out from the answers' lengths without making a byte of
// them, so that what Download saves is said at every key of a long list.
// The report must have no problems.
std::vector<volume::GroupPlace> planned_groups(const FormAnswers& form, const FormReport& report);

}  // namespace form
