# Packs modules of several sizes with cmake/embed_core.cmake, so that the
# base64 ends on each of its three kinds of last group (none, one and two
# bytes left), and checks that the script holds exactly the module, in base64
# as coreutils writes it and gzip reads it back, after the line asking the
# browser to compile the script as it streams in; that the packing holds no
# time, so that the same module makes the same script; and that a script with
# no place for the core is refused. Run as
#   cmake -DEMBED=.../embed_core.cmake -DWORK=<empty folder> -P embed_core_test.cmake
cmake_minimum_required(VERSION 3.25)
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/linked.js "before();var text=\"@FOLIOSCRIBER_CORE@\";after();\n")

function(embed module output)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSCRIPT=${WORK}/linked.js -DWASM=${module} -DOUTPUT=${output} -P ${EMBED}
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "packing ${module} failed: ${result}")
  endif()
endfunction()

set(lasts "")
# Text that packs little, so that each byte more makes about a byte more of gzip.
set(words "Quixotic zephyrs jab vexed, bold wights; 7 lynx gawk at 92 fjords.")
string(REPEAT "${words}" 80 text)
foreach(size 0 1 2 3 4 5 6 7 8 300 4096)
  string(SUBSTRING "${text}" 0 ${size} content)
  set(module ${WORK}/module-${size}.wasm)
  file(WRITE ${module} "${content}")
  embed(${module} ${WORK}/page-${size}.js)
  file(READ ${WORK}/page-${size}.js script)
  if(NOT script MATCHES "^//# allFunctionsCalledOnLoad\nbefore\\(\\);var text=\"([A-Za-z0-9+/]*=?=?)\";after\\(\\);\n$")
    message(FATAL_ERROR "the script of ${size} bytes is not the linked one with base64 in place: ${script}")
  endif()
  set(base64 "${CMAKE_MATCH_1}")
  file(WRITE ${WORK}/text-${size} "${base64}")
  if(base64 MATCHES "==$")
    list(APPEND lasts "[==]")
  elseif(base64 MATCHES "=$")
    list(APPEND lasts "[=]")
  else()
    list(APPEND lasts "[]")
  endif()
  execute_process(COMMAND base64 -d INPUT_FILE ${WORK}/text-${size} OUTPUT_FILE ${WORK}/packed-${size}.gz RESULT_VARIABLE decoded)
  execute_process(COMMAND gzip -dc INPUT_FILE ${WORK}/packed-${size}.gz OUTPUT_FILE ${WORK}/unpacked-${size} RESULT_VARIABLE unpacked)
  if(NOT decoded EQUAL 0 OR NOT unpacked EQUAL 0)
    message(FATAL_ERROR "the core of ${size} bytes does not read back: base64 ${decoded}, gzip ${unpacked}")
  endif()
  # base64 -d overlooks stray bits in a last group; written again, the text must be the same.
  execute_process(COMMAND base64 -w 0 INPUT_FILE ${WORK}/packed-${size}.gz OUTPUT_VARIABLE again)
  if(NOT again STREQUAL base64)
    message(FATAL_ERROR "the core of ${size} bytes is not in base64 as written: ${base64}, not ${again}")
  endif()
  file(SHA256 ${module} expected)
  file(SHA256 ${WORK}/unpacked-${size} found)
  if(NOT expected STREQUAL found)
    message(FATAL_ERROR "the core of ${size} bytes reads back as other bytes")
  endif()
endforeach()
foreach(last "[]" "[=]" "[==]")
  if(NOT last IN_LIST lasts)
    message(FATAL_ERROR "no module ended its base64 with ${last}: ${lasts}")
  endif()
endforeach()

# The gzip header's time, the one thing that would differ between builds of
# the same module, is zero.
file(READ ${WORK}/packed-300.gz header HEX LIMIT 8)
if(NOT header STREQUAL "1f8b080000000000")
  message(FATAL_ERROR "the packed core's gzip header is ${header}, not one without a time")
endif()

file(WRITE ${WORK}/placeless.js "before();\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DSCRIPT=${WORK}/placeless.js -DWASM=${WORK}/module-300.wasm
                        -DOUTPUT=${WORK}/placeless-page.js -P ${EMBED}
                RESULT_VARIABLE result ERROR_VARIABLE message)
if(result EQUAL 0 OR NOT message MATCHES "no[ \n]+place[ \n]+for[ \n]+the[ \n]+core")
  message(FATAL_ERROR "a script with no place for the core was packed: ${result} ${message}")
endif()
