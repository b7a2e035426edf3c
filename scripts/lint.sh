#!/usr/bin/env bash
# Static checks of the sources: the layers' includes, formatting, the
# translations, clang-tidy and cppcheck. Any finding fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

# The core's floors, lowest first, as the data flows up through them: bytes
# and their layouts; what is said, in the language chosen; a number as its
# format code shows it; text and sheets (side by side, neither including the
# other); rows; answers; volumes and their files; the opening and the form.
# Each folder includes only itself and the floors below it. Above the core:
# the console conversation, on bytes, answers and volume alone (it speaks
# its own English); the tools' shared code, on the core's lower floors and
# the platform; the platform, on bytes. Each entry point
# (the three tools and the page) includes no other's folder. No core folder,
# nor the conversation, includes an operating system's header or zlib (its
# callers hand it their inflate); only the entry points include the
# platform layer.
floors=(bytes messages formats "text sheets" rows answers volume form)
core_paths=()
for floor in "${floors[@]}"; do
    for folder in $floor; do core_paths+=("$folder/*"); done
done
includes_beyond() {  # folder, then the folders it may include
    local folder=$1
    shift
    local allowed
    allowed=$(IFS='|'; echo "$*")
    git grep -n -E '#include "' -- "$folder/*" | grep -v -E "#include \"(${allowed})/" || true
}
layer_faults=$(
    below=""
    for floor in "${floors[@]}"; do
        for folder in $floor; do includes_beyond "$folder" $below "$folder"; done
        below="$below $floor"
    done
    includes_beyond dialogue bytes answers volume dialogue
    includes_beyond tools bytes messages formats sheets platform tools
    includes_beyond platform bytes platform
    for entry in folioscriber folioscriber-list folioscriber-make web; do
        includes_beyond "$entry" ${core_paths[@]%/*} dialogue tools platform "$entry"
    done
    git grep -n -E '#include <(unistd|fcntl|windows|io|process|emscripten|sys/|zlib)' -- "${core_paths[@]}" 'dialogue/*'
) || true
if [ -n "$layer_faults" ]; then
    echo "lint: includes across the layers:"
    echo "$layer_faults"
    exit 1
fi

tool_sources=$(git ls-files 'dialogue/*.cpp' 'tools/*.cpp' 'folioscriber/*.cpp' 'folioscriber-list/*.cpp' \
    'folioscriber-make/*.cpp' "${core_paths[@]/%/.cpp}" 'platform/*.cpp' 'web/*.cpp')
all_sources=$(git ls-files '*.cpp' '*.h')

clang-format --dry-run --Werror $all_sources

# The translations as gettext checks them: each catalogue's header and
# plural forms, and every entry's format.
for catalogue in messages/po/*.po; do
    msgfmt --check -o /dev/null "$catalogue"
done

# clang-tidy reads the test build's compile commands from a folder of its
# own, configured and never built, so that no build of build/test is touched;
# it goes over the files on every core, each file's findings printed whole.
cmake --preset test -B build/lint >/dev/null
git ls-files 'dialogue/*.cpp' 'tools/*.cpp' 'folioscriber/*.cpp' 'folioscriber-list/*.cpp' 'folioscriber-make/*.cpp' \
    "${core_paths[@]/%/.cpp}" 'platform/posix.cpp' 'platform/replace_file.cpp' 'platform/read_file.cpp' 'web/core.cpp' 'web/json_writer.cpp' |
    xargs -P "$(nproc)" -n 1 sh -c '
        findings=$(clang-tidy -p build/lint --quiet --extra-arg=-Wno-unknown-warning-option "$1" 2>&1)
        status=$?
        findings=$(printf "%s\n" "$findings" | grep -v -E "^[0-9]+ warnings? generated\.$")
        if [ -n "$findings" ]; then printf "%s\n" "$findings"; fi
        exit $status' clang-tidy

cppcheck --enable=warning,style,performance,portability --error-exitcode=1 --std=c++20 --quiet \
    --inline-suppr --suppress=missingIncludeSystem -I . $tool_sources
echo "lint: clean"
