#!/usr/bin/env bash
# Builds the page and regenerates doc/web.png and doc/web-phone.png, the README's pictures of it.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --workflow --preset web >/dev/null
(cd web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund >/dev/null)
NODE_PATH=$PWD/web/node_modules node scripts/web-screenshot.js
