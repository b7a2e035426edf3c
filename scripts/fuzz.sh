#!/usr/bin/env bash
# Builds the dialogue fuzzer and runs it from the seed corpus with a fixed
# seed for a fixed number of runs (default 200000). New inputs go to a scratch
# corpus, so the checked-in seeds stay as they are.
#   scripts/fuzz.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-200000}

cmake --workflow --preset fuzz >/dev/null
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
./build/fuzz/fuzz/fuzz_dialogue -seed=1 -runs="$runs" -max_len=8192 -timeout=10 -print_final_stats=1 \
    "$corpus" fuzz/corpus 2>&1 | grep -E '^#[0-9]+[[:space:]]+(INITED|DONE)|^stat::|ERROR|SUMMARY|==[0-9]+=='
