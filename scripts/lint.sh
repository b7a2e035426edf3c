#!/usr/bin/env bash
# Static checks of the sources: the layers' includes, formatting, clang-tidy
# and cppcheck. Any finding fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

# The core's floors, lowest first: each folder includes only itself and the
# floors below it, and no folder of the core includes the conversation, the
# platform, the page or a tool; the conversation stands on the core's
# answers and volume alone. No core folder includes an operating system's
# header or zlib (its callers hand it their inflate); only the entry points
# include the platform layer.
floors=(common answers volume sheets lists)
core_paths=()
for floor in "${floors[@]}"; do core_paths+=("$floor/*"); done
layer_faults=$(
    below=""
    for floor in "${floors[@]}"; do
        below="$below|$floor"
        git grep -n -E '#include "' -- "$floor/*" | grep -v -E "#include \"(${below#|})/" || true
    done
    git grep -n -E '#include "' -- 'dialogue/*' ':!dialogue/main.cpp' ':!dialogue/run_dialogue.cpp' |
        grep -v -E '#include "(common|answers|volume|dialogue)/' || true
    git grep -n -E '#include <(unistd|fcntl|windows|io|process|emscripten|sys/|zlib)' -- "${core_paths[@]}" 'dialogue/*'
) || true
if [ -n "$layer_faults" ]; then
    echo "lint: includes across the layers:"
    echo "$layer_faults"
    exit 1
fi

tool_sources=$(git ls-files 'dialogue/*.cpp' 'folioscriber-list/*.cpp' 'folioscriber-make/*.cpp' "${core_paths[@]/%/.cpp}" \
    'platform/*.cpp' 'web/*.cpp')
all_sources=$(git ls-files '*.cpp' '*.h')

clang-format --dry-run --Werror $all_sources

# clang-tidy reads the test build's compile commands from a folder of its
# own, configured and never built, so that no build of build/test is touched;
# it goes over the files on every core, each file's findings printed whole.
cmake --preset test -B build/lint >/dev/null
git ls-files 'dialogue/*.cpp' 'folioscriber-list/*.cpp' 'folioscriber-make/*.cpp' "${core_paths[@]/%/.cpp}" \
    'platform/posix.cpp' 'platform/replace_file.cpp' 'platform/read_file.cpp' 'web/core.cpp' |
    xargs -P "$(nproc)" -n 1 sh -c '
        findings=$(clang-tidy -p build/lint --quiet --extra-arg=-Wno-unknown-warning-option "$1" 2>&1)
        status=$?
        if [ -n "$findings" ]; then printf "%s\n" "$findings"; fi
        exit $status' clang-tidy

cppcheck --enable=warning,style,performance,portability --error-exitcode=1 --std=c++20 --quiet \
    --inline-suppr --suppress=missingIncludeSystem -I . $tool_sources
echo "lint: clean"
