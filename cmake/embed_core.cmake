# Writes the page's script: the script emcc linked (SCRIPT), with the core's
# WebAssembly (WASM) gzip-packed and in base64 in place of the text
# @FOLIOSCRIBER_CORE@, to OUTPUT. Packed, the module is less than half its
# size, and its base64 less than half the module's alone; the page unpacks it
# with the browser's DecompressionStream. Run as
#   cmake -DSCRIPT=... -DWASM=... -DOUTPUT=... -P embed_core.cmake
cmake_minimum_required(VERSION 3.25)
set(packed ${OUTPUT}.core.gz)
file(ARCHIVE_CREATE OUTPUT ${packed} PATHS ${WASM} FORMAT raw COMPRESSION GZip COMPRESSION_LEVEL 9)
file(READ ${packed} hex HEX)
file(REMOVE ${packed})
# The gzip header's modification time (bytes 4 to 7) is zero, as gzip allows,
# so that the same module always makes the same script.
string(SUBSTRING "${hex}" 0 8 header)
string(SUBSTRING "${hex}" 16 -1 rest)
set(hex "${header}00000000${rest}")

# Base64 by twelve bits (three hexadecimal digits) at a time, each the two
# characters of a table of 4,096: one look-up a step, so that the 150,000
# digits take a fraction of a second.
set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
set(digits 0 1 2 3 4 5 6 7 8 9 a b c d e f)
set(value 0)
foreach(first IN LISTS digits)
  foreach(second IN LISTS digits)
    foreach(third IN LISTS digits)
      math(EXPR high "${value} >> 6")
      math(EXPR low "${value} & 63")
      string(SUBSTRING "${alphabet}" ${high} 1 high)
      string(SUBSTRING "${alphabet}" ${low} 1 low)
      set(base64_${first}${second}${third} "${high}${low}")
      math(EXPR value "${value} + 1")
    endforeach()
  endforeach()
endforeach()

# Whole groups of three bytes, then the one or two bytes left with their padding.
string(LENGTH "${hex}" length)
math(EXPR whole "${length} / 6 * 6")
math(EXPR left "${length} - ${whole}")
string(SUBSTRING "${hex}" 0 ${whole} body)
string(SUBSTRING "${hex}" ${whole} -1 tail)
string(REGEX MATCHALL "..." steps "${body}")
set(text "")
foreach(step IN LISTS steps)
  string(APPEND text "${base64_${step}}")
endforeach()
if(left EQUAL 2)
  string(APPEND text "${base64_${tail}0}==")
elseif(left EQUAL 4)
  string(SUBSTRING "${tail}" 0 3 start)
  string(SUBSTRING "${tail}" 3 1 end)
  string(SUBSTRING "${base64_${end}00}" 0 1 end)
  string(APPEND text "${base64_${start}}${end}=")
endif()

file(READ ${SCRIPT} script)
string(FIND "${script}" "@FOLIOSCRIBER_CORE@" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${SCRIPT} has no place for the core")
endif()
string(REPLACE "@FOLIOSCRIBER_CORE@" "${text}" script "${script}")
# The comment first asks V8 (Chromium 136 on) to compile every function of
# the script as it streams in, off the main thread: otherwise each function
# the page calls while it starts is compiled there at its first call, while
# the form waits. Other browsers read it as a comment.
file(WRITE ${OUTPUT} "//# allFunctionsCalledOnLoad\n${script}")
