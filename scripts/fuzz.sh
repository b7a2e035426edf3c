#!/usr/bin/env bash
# Builds the fuzzers and runs each from its seed corpus with a fixed seed for a
# fixed number of runs (default 200000): the dialogue from fuzz/corpus, the
# volume file reader from fuzz/reader-corpus, the list import from
# fuzz/import-corpus, the spreadsheet reader from fuzz/spreadsheet-corpus
# (with room for whole workbooks), the number formats from
# fuzz/format-corpus, the page core's exports in any order from
# fuzz/page-corpus. New inputs go to scratch corpora, so the checked-in
# seeds stay as they are. The spreadsheet seeds named costly-* are
# workbooks of a few kilobytes that once cost seconds or minutes (namespaces
# by the thousand, blank cells and strings of 16 MiB in every row): each is
# read once more within two seconds, a bound of time an input byte, before
# the fuzzers start. The fuzzers then run at once, one core each; each one's
# output is shown in the list's order, once it and those before it are done.
#   scripts/fuzz.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-200000}

cmake --workflow --preset fuzz >/dev/null
scratch=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$scratch"' EXIT
targets=(dialogue:corpus:8192 reader:reader-corpus:8192 import:import-corpus:8192
    spreadsheet:spreadsheet-corpus:32768 number_format:format-corpus:4096 page:page-corpus:8192)

# Every fuzzer runs at once, each with its own scratch corpus and log; the
# logs are shown in the list's order, and any fuzzer that fails fails the run.
fuzz_one() {
    local name=$1 corpus=$2 max_len=$3
    "./build/fuzz/fuzz/fuzz_$name" -seed=1 -runs="$runs" -max_len="$max_len" -timeout=10 -print_final_stats=1 \
        "$scratch/$name" "fuzz/$corpus" 2>&1 |
        grep -E '^#[0-9]+[[:space:]]+(INITED|DONE)|^stat::|ERROR|SUMMARY|==[0-9]+=='
}
# The costly seeds first, before the fuzzers take the cores.
echo "== fuzz_spreadsheet on the costly seeds, each within 2 s"
./build/fuzz/fuzz/fuzz_spreadsheet -timeout=2 fuzz/spreadsheet-corpus/costly-* 2>&1 |
    grep -E 'Executed|ERROR|SUMMARY|==[0-9]+==|timeout'
names=()
for target in "${targets[@]}"; do
    IFS=: read -r name corpus max_len <<<"$target"
    mkdir "$scratch/$name"
    fuzz_one "$name" "$corpus" "$max_len" >"$scratch/$name.log" 2>&1 &
    names+=("$name")
    pids+=("$!")
done
failed=()
for i in "${!names[@]}"; do
    name=${names[$i]}
    status=0
    wait "${pids[$i]}" || status=$?
    echo "== fuzz_$name"
    cat "$scratch/$name.log"
    if [ "$status" -ne 0 ]; then
        echo "fuzz_$name failed with status $status"
        failed+=("fuzz_$name")
    fi
done
if [ "${#failed[@]}" -ne 0 ]; then
    echo "fuzz: failed: ${failed[*]}"
    exit 1
fi
