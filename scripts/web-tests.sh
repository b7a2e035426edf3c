#!/usr/bin/env bash
# Builds the page (emscripten) and the console tools, installs the pinned
# Playwright and puppeteer-core from web/package-lock.json, and runs the
# browser tests in the system's Chromium, then the main paths in Debian's
# Firefox (firefox-esr): every download is compared with the console tool's
# file, or folioscriber-make's for a list. Needs Debian's emscripten, chromium and firefox-esr packages, and
# Node.js with npm. Playwright runs a worker a core.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-lock.sh

locked web cmake --workflow --preset web >/dev/null
locked test sh -c 'cmake --preset test >/dev/null &&
    cmake --build --preset test --target folioscriber folioscriber-list folioscriber-make >/dev/null'
cd web
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund >/dev/null
npx playwright test
node --test tests/firefox.js
