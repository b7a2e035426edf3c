#!/usr/bin/env bash
# Builds the page and runs the browser benchmark in the system's Chromium.
#   bench/web.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --workflow --preset web >/dev/null
(cd web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund >/dev/null)
NODE_PATH=$PWD/web/node_modules node bench/web.js "${1:-21}"
