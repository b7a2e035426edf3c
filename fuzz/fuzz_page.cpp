// Drives the page core's exports in any order: each input is a run of calls,
// each a byte choosing the export, a byte for each number it takes, and for
// an export that reads the input, two bytes of length (least significant
// first) and the input structure given it. Every answer is checked: JSON is
// one well-formed object within its claimed size, a file's bytes are a
// calculator file or none, a list's are CSV or a workbook or none.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "web/core.h"

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// The bytes of one call, taken from the front.
struct Calls {
    const std::uint8_t* at;
    std::size_t left;

    std::uint8_t byte()
    {
        if (left == 0) {
            return 0;
        }
        --left;
        return *at++;
    }
};

// A number an export takes: the edges of an int, or a small one.
int number(Calls& calls)
{
    static constexpr int edges[] = {
        0, 1, 2, 3, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 1 << 30};
    const std::uint8_t byte = calls.byte();
    return byte < std::size(edges) ? edges[byte] : byte - static_cast<int>(std::size(edges));
}

void give_input(Calls& calls)
{
    std::size_t size = calls.byte();
    size |= static_cast<std::size_t>(calls.byte()) << 8U;
    size = std::min(size, calls.left);
    std::uint8_t* room = fs_input(size);
    if (room == nullptr && size != 0) {
        fail("no room for a small input");
    }
    if (size != 0) {
        std::memcpy(room, calls.at, size);
    }
    calls.at += size;
    calls.left -= size;
}

// One JSON value from at, within end; where it ends, or nullptr where it is no value.
const char* json_value(const char* at, const char* end, int depth);

const char* json_string(const char* at, const char* end)
{
    for (++at; at < end && *at != '"'; ++at) {
        if (static_cast<unsigned char>(*at) < 0x20) {
            return nullptr;
        }
        if (*at == '\\') {
            ++at;
            if (at < end && *at == 'u') {
                at += 4;
            } else if (at >= end || std::string_view("\"\\/bfnrt").find(*at) == std::string_view::npos) {
                return nullptr;
            }
        }
    }
    return at < end ? at + 1 : nullptr;
}

// An object's or an array's members, from after its opening bracket.
const char* json_members(const char* at, const char* end, int depth, char close)
{
    if (at < end && *at == close) {
        return at + 1;
    }
    while (at != nullptr && at < end) {
        if (close == '}') {
            if (*at != '"') {
                return nullptr;
            }
            at = json_string(at, end);
            if (at == nullptr || at >= end || *at != ':') {
                return nullptr;
            }
            ++at;
        }
        at = json_value(at, end, depth + 1);
        if (at == nullptr || at >= end) {
            return nullptr;
        }
        if (*at == close) {
            return at + 1;
        }
        if (*at != ',') {
            return nullptr;
        }
        ++at;
    }
    return nullptr;
}

const char* json_value(const char* at, const char* end, int depth)
{
    if (at >= end || depth > 64) {
        return nullptr;
    }
    if (*at == '{' || *at == '[') {
        return json_members(at + 1, end, depth, *at == '{' ? '}' : ']');
    }
    if (*at == '"') {
        return json_string(at, end);
    }
    for (const std::string_view word : {"true", "false", "null"}) {
        if (std::string_view(at, static_cast<std::size_t>(end - at)).starts_with(word)) {
            return at + word.size();
        }
    }
    const char* digits = at + (*at == '-' ? 1 : 0);
    const char* past = digits;
    while (past < end && *past >= '0' && *past <= '9') {
        ++past;
    }
    return past > digits ? past : nullptr;
}

void check_json(const char* answer)
{
    const std::size_t size = fs_result_size();
    if (answer == nullptr || size == 0 || answer[0] != '{' || answer[size] != '\0') {
        fail("a JSON answer is no object of its claimed size");
    }
    if (json_value(answer, answer + size, 0) != answer + size) {
        fail("a JSON answer is not well formed");
    }
}

void check_bytes(const std::uint8_t* bytes)
{
    const std::size_t size = fs_result_size();
    if (bytes == nullptr) {
        if (size != 0) {
            fail("no file, yet a size");
        }
        return;
    }
    // The whole file is copied, so that the sanitizer sees any byte claimed past it.
    const std::string file(reinterpret_cast<const char*>(bytes), size);
    if (!file.starts_with("**TI83**")) {
        fail("a file is no calculator file");
    }
}

// A list's bytes: none, or CSV under its heading row, or a zip file.
void check_list_bytes(const std::uint8_t* bytes)
{
    const std::size_t size = fs_result_size();
    if (bytes == nullptr) {
        if (size != 0) {
            fail("no list, yet a size");
        }
        return;
    }
    const std::string file(reinterpret_cast<const char*>(bytes), size);
    if (!file.starts_with("Word,Definition\r\n") && !file.starts_with("PK\x03\x04")) {
        fail("a list is neither CSV nor a workbook");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The form, the files made, the file being opened and the language as at
    // the start (the files of every sheet stay), so that an input's calls run alike.
    fs_input(0);
    fs_choose_language();
    fs_check();
    fs_build();
    fs_build_groups();
    fs_open();
    Calls calls{.at = data, .left = size};
    while (calls.left > 0) {
        switch (calls.byte() % 18) {
            case 0:
                give_input(calls);
                check_json(fs_check());
                break;
            case 1: {
                const int kind = number(calls);
                const int pair = number(calls);
                give_input(calls);
                check_json(fs_check_field(kind, pair));
                break;
            }
            case 2:
                check_json(fs_build());
                break;
            case 3:
                check_bytes(fs_output(number(calls)));
                break;
            case 4:
                check_json(fs_build_groups());
                break;
            case 5:
                check_bytes(fs_group_output(number(calls)));
                break;
            case 6:
                give_input(calls);
                check_json(fs_open());
                break;
            case 7: {
                const int index = number(calls);
                give_input(calls);
                fs_give_inflated(index);
                break;
            }
            case 8:
                check_json(fs_open_again());
                break;
            case 9:
                check_bytes(fs_sheet_output(number(calls)));
                break;
            case 10:
                check_json(fs_limits());
                break;
            case 11:
                check_json(fs_add_pair(number(calls)));
                break;
            case 13:
                check_json(fs_build_csv());
                break;
            case 14:
                check_json(fs_build_workbook());
                break;
            case 15:
                check_list_bytes(fs_list_output());
                break;
            case 16:
                give_input(calls);
                check_json(fs_choose_language());
                break;
            case 17:
                give_input(calls);
                check_json(fs_say());
                break;
            default: {
                // 12: room for a small input or a huge one, bytes to write, or none.
                const auto room_size = static_cast<std::size_t>(number(calls));
                std::uint8_t* room = fs_input(room_size);
                if (room_size <= 0xFFFF && room_size != 0 && room == nullptr) {
                    fail("no room for a small input");
                }
                if (room != nullptr) {
                    std::memset(room, 0, room_size);
                }
                break;
            }
        }
    }
    return 0;
}
