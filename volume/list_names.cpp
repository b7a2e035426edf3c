#include "volume/list_names.h"

#include <algorithm>
#include <array>
#include <utility>

#include "answers/answer_rules.h"
#include "answers/calculator_characters.h"
#include "answers/plain_characters.h"
#include "answers/typed_answer.h"
#include "bytes/letters.h"
#include "bytes/number_text.h"
#include "bytes/utf8.h"
#include "messages/messages.h"
#include "volume/group_file.h"
#include "volume/program_file.h"

namespace volume {

namespace {

// A part's number has at most 7 digits, and its letters at most 4, and
// either leaves a letter of the program name.
constexpr std::size_t most_parts = most_list_rows / answers::pairs_before_end + 1;
static_assert(answers::progname_limit == 8 && most_parts < 10'000'000 && most_parts < std::size_t{26} * 26 * 26 * 26);

// The file name without its folders and without its extension.
std::string_view stem(std::string_view file_name)
{
    const std::size_t folder_end = file_name.find_last_of("/\\");
    file_name = folder_end == std::string_view::npos ? file_name : file_name.substr(folder_end + 1);
    const std::size_t dot = file_name.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? file_name : file_name.substr(0, dot);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The name cut to length by the characters before its trailing number, so
// that the number (a unit's, a part's) stays whole: "FRENCHUNIT12" is FRENCH12.
std::string cut_before_number(const std::string& name, std::size_t length)
{
    if (name.size() <= length) {
        return name;
    }
    const auto last_other = std::find_if_not(name.rbegin(), name.rend(), is_digit);
    const auto number = static_cast<std::size_t>(last_other - name.rbegin());
    const std::size_t kept_number = std::min(number, length - 1);
    return name.substr(0, length - kept_number) + name.substr(name.size() - number, kept_number);
}

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// For each calculator code, the ASCII letter it is with a mark on it (0x96 é
// is e), or 0: found as the typing takes a letter and a combining mark after
// it (U+0300 to U+036F) as one code, so that every accented letter the
// calculator has is here and no other.
const std::array<char, 256>& marked_letters()
{
    static const std::array<char, 256> letters = [] {
        std::array<char, 256> found{};
        for (int c = 0; c < 128; ++c) {
            const char letter = static_cast<char>(c);
            if (!is_letter(letter)) {
                continue;
            }
            for (char32_t mark = 0x300; mark <= 0x36F; ++mark) {
                std::string text(1, letter);
                bytes::append_utf8(text, mark);
                std::string code;
                if (answers::append_typed_codes(code, text) && code.size() == 1) {
                    found[static_cast<unsigned char>(code[0])] = letter;
                }
            }
        }
        return found;
    }();
    return letters;
}

// The ASCII letter of a character beyond ASCII: the letter it is with a mark
// on it where it types as such a code (É is E), else 0 (α, ж, ã).
char letter_under_mark(std::string_view character)
{
    std::string code;
    return answers::append_typed_codes(code, character) && code.size() == 1
               ? marked_letters()[static_cast<unsigned char>(code[0])]
               : '\0';
}

// The name's letters made capitals and its digits, without leading digits,
// cut to 8; an accented letter is its letter (Élève is ELEVE), another
// character beyond ASCII is dropped. A combining mark after a letter has no
// code alone and is dropped, so that a decomposed letter is its letter too.
std::string progname_from(std::string_view name)
{
    std::string all;
    for (std::size_t at = 0; at < name.size();) {
        const bytes::Utf8Point point = bytes::decode_utf8(name, at);
        const std::size_t length = std::max<std::size_t>(point.length, 1);
        const char c = point.point < 0x80 ? name[at] : letter_under_mark(name.substr(at, length));
        at += length;
        if (is_letter(c) || (is_digit(c) && !all.empty())) {
            all += c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c;
        }
    }
    return cut_before_number(all, answers::progname_limit);
}

// A part's mark after the program name: its number, or, after a name that
// ends in a digit, its letters (A to Z, then AA), so that UNIT1's parts are
// not UNIT11's and UNIT12's names.
std::string part_mark(std::size_t part, bool lettered)
{
    if (!lettered) {
        return bytes::decimal(part);
    }
    std::string letters;
    for (std::size_t left = part; left > 0; left = (left - 1) / 26) {
        letters.insert(letters.begin(), static_cast<char>('A' + (left - 1) % 26));
    }
    return letters;
}

// What the names of the parts of a list under progname share before their
// marks: the name cut before its trailing number as far as the last part's
// mark needs.
std::string parts_stem(const std::string& progname, std::size_t parts)
{
    const bool lettered = !progname.empty() && is_digit(progname.back());
    return cut_before_number(progname, answers::progname_limit - part_mark(parts, lettered).size());
}

// The part that mark (digits, or letters where lettered) stands for, as
// part_mark writes it; 0 where it is no part's mark.
std::size_t part_of_mark(std::string_view mark, bool lettered)
{
    std::size_t part = 0;
    for (const char c : mark) {
        const bool letter = c >= 'A' && c <= 'Z';
        if (lettered ? !letter : !is_digit(c)) {
            return 0;
        }
        part = lettered ? part * 26 + static_cast<std::size_t>(c - 'A' + 1)
                        : part * 10 + static_cast<std::size_t>(c - '0');
    }
    return part_mark(part, lettered) == mark ? part : 0;
}

// The most parts whose marks are size long, within the most a list can make.
std::size_t most_parts_marked_in(std::size_t size, bool lettered)
{
    std::size_t most = 0;
    std::size_t of_size = 1;
    for (std::size_t length = 1; length <= size; ++length) {
        of_size *= lettered ? 26 : 10;
        most = lettered ? most + of_size : of_size - 1;
    }
    return std::min(most, most_parts);
}

}  // namespace

ListNames list_names(std::string_view name, std::optional<std::string_view> progname,
                     std::optional<std::string_view> volname, NamedAfter named_after)
{
    answers::PlainCounts replaced;
    std::string spelled_name;
    const std::string_view plain_name =
        answers::plain_characters(named_after == NamedAfter::file_name ? stem(name) : name, replaced, spelled_name);
    ListNames names;
    const std::string made = progname_from(plain_name);
    if (!progname && made.empty()) {
        names.progname_problem = name.empty() ? messages::say(messages::Message::no_program_name_without_file_name)
                                              : messages::say(named_after == NamedAfter::file_name
                                                                  ? messages::Message::no_program_name_from_file_name
                                                                  : messages::Message::no_program_name_from_sheet_name,
                                                              {{"name", name}});
    } else {
        std::string spelled_progname;
        const answers::TypedText typed = answers::typed_answer(
            progname ? answers::plain_characters(*progname, replaced, spelled_progname) : std::string_view(made),
            answers::Answer::progname);
        names.progname = typed.value;
        names.progname_problem =
            typed.reason.empty() ? ""
                                 : messages::say(messages::Message::program_name_untypable, {{"reason", typed.reason}});
    }
    std::string spelled_volname;
    const std::string_view volume_text = volname        ? answers::plain_characters(*volname, replaced, spelled_volname)
                                         : name.empty() ? progname.value_or("")
                                                        : plain_name;
    const answers::TypedText typed = answers::typed_answer(volume_text, answers::Answer::volname);
    names.volname = typed.value;
    names.volname_problem =
        typed.reason.empty() ? "" : messages::say(messages::Message::volume_name_untypable, {{"reason", typed.reason}});
    return names;
}

std::vector<ListPart> split_list(const ListNames& names, std::size_t rows)
{
    if (rows <= static_cast<std::size_t>(answers::pairs_before_end)) {
        return {{.progname = names.progname, .volname = names.volname, .first_row = 0, .rows = rows}};
    }
    const std::size_t per_part = answers::pairs_before_end;
    const std::size_t count = (rows + per_part - 1) / per_part;
    const std::string total = bytes::decimal(count);
    std::vector<ListPart> parts;
    for (std::size_t part = 1; part <= count; ++part) {
        const std::string number = bytes::decimal(part);
        const std::size_t first_row = (part - 1) * per_part;
        std::string volname = names.volname;
        volname.append(" (").append(number).append("/").append(total).append(")");
        parts.push_back({.progname = part_progname(names.progname, part, count),
                         .volname = std::move(volname),
                         .first_row = first_row,
                         .rows = std::min(per_part, rows - first_row)});
    }
    return parts;
}

std::string part_progname(const std::string& progname, std::size_t part, std::size_t parts)
{
    const bool lettered = !progname.empty() && is_digit(progname.back());
    return parts_stem(progname, parts) + part_mark(part, lettered);
}

bool is_part_file_name(std::string_view file_name, const std::string& progname)
{
    if (!bytes::has_extension(file_name, program_file_suffix)) {
        return false;
    }
    const std::string_view stem = file_name.substr(0, file_name.size() - program_file_suffix.size());
    const bool lettered = !progname.empty() && is_digit(progname.back());
    // Parts whose count has a mark of the same size share one cut of the
    // name. The mark ends the stem, or comes before the _ that follows a
    // device's name.
    const std::size_t largest_mark = part_mark(most_parts, lettered).size();
    for (std::size_t size = 1; size <= largest_mark; ++size) {
        const std::size_t parts = most_parts_marked_in(size, lettered);
        for (const std::size_t after : {std::size_t{0}, std::size_t{1}}) {
            for (std::size_t length = 1; length <= size && length + after <= stem.size(); ++length) {
                const std::size_t part = part_of_mark(stem.substr(stem.size() - after - length, length), lettered);
                if (part != 0 && part <= parts && saved_stem(part_progname(progname, part, parts)) == stem) {
                    return true;
                }
            }
        }
    }
    return false;
}

std::vector<std::string> part_answers(const ListPart& part, const std::vector<answers::ListRow>& rows,
                                      std::string_view end_word, std::string_view end_definition)
{
    std::vector<std::string> answers{part.progname, part.volname};
    for (std::size_t row = part.first_row; row < part.first_row + part.rows; ++row) {
        answers.emplace_back(rows[row].word);
        answers.emplace_back(rows[row].definition);
    }
    answers.emplace_back(end_word);
    answers.emplace_back(end_definition);
    return answers;
}

namespace {

// Group files or their places alike: only where each begins and how many parts it holds count.
template <typename Group>
std::string group_file_name_in(const std::string& progname, const std::vector<Group>& groups, std::size_t group)
{
    const std::size_t parts = groups.empty() ? 0 : groups.back().first_volume + groups.back().volumes;
    const std::string name = parts == 1           ? progname
                             : groups.size() == 1 ? parts_stem(progname, parts)
                                                  : part_progname(progname, groups[group].first_volume + 1, parts);
    return saved_stem(name) + std::string(group_file_suffix);
}

}  // namespace

std::string group_file_name(const std::string& progname, const std::vector<GroupFile>& groups, std::size_t group)
{
    return group_file_name_in(progname, groups, group);
}

std::string group_file_name(const std::string& progname, const std::vector<GroupPlace>& groups, std::size_t group)
{
    return group_file_name_in(progname, groups, group);
}

}  // namespace volume
