// The page core's exports, every one: the page writes one structure where
// fs_input points, calls one function and reads back one result (JSON text,
// or a file's bytes) of fs_result_size bytes. The build exports exactly the
// functions declared here, with the allocator's malloc and free.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

// Room for size bytes of input, kept until the next call to fs_input.
std::uint8_t* fs_input(std::size_t size);
// The size of the last result.
std::size_t fs_result_size();
// {"pairs","entry","progname","closingWord","largestFile","counted"}: the
// limits, the end pair's word, the most bytes of a file opened, and the
// characters each kind of field's count is told against.
const char* fs_limits();

// Checks the form in the input and keeps it for fs_build.
const char* fs_check();
// Checks the form fs_check took with the field of this kind and pair edited
// to the answer in the input, and keeps it for fs_build: only the pairs
// whose report the edit may have changed are in the report.
const char* fs_check_field(int kind, int pair);
// Whether a form of this many pairs takes one more, and why not.
const char* fs_add_pair(int pairs);
// Makes the files of the form fs_check took; their bytes by fs_output.
const char* fs_build();
const std::uint8_t* fs_output(int index);
// After fs_build: the group files that hold its volumes; their bytes by fs_group_output.
const char* fs_build_groups();
const std::uint8_t* fs_group_output(int index);
// After fs_build: all its volumes as one list, as folioscriber-list --csv or
// --xlsx writes it; its bytes by fs_list_output.
const char* fs_build_csv();
const char* fs_build_workbook();
const std::uint8_t* fs_list_output();

// Opens the file (or reads the pasted rows) in the input; pasted rows leave
// a workbook being opened as it was.
const char* fs_open();
// The input as what the wanted part at index inflated to: its bytes, or
// that it is no whole deflate stream.
void fs_give_inflated(int index);
// Reads the file being opened again, with the parts inflated since.
const char* fs_open_again();
// After every sheet of a workbook was read: the bytes of its files, in order.
const std::uint8_t* fs_sheet_output(int index);

// Chooses the language of everything said from here on, from the tags in
// the input (the browser's, in order): {"language","words"}, the language
// chosen and the page's words in it.
const char* fs_choose_language();
// One of the page's messages, by its identifier in the input, with its
// arguments: {"text"}.
const char* fs_say();

}  // extern "C"
