// Where the system's Chromium is (FOLIOSCRIBER_CHROMIUM, or chromium on PATH)
// and how the tests, the benchmark and the screenshot start it.
const fs = require("fs");
const path = require("path");

function findChromium() {
  if (process.env.FOLIOSCRIBER_CHROMIUM) {
    return process.env.FOLIOSCRIBER_CHROMIUM;
  }
  for (const directory of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = path.join(directory, name);
      if (fs.existsSync(candidate)) {
        return candidate;
      }
    }
  }
  throw new Error("Chromium not found: install Debian's chromium package or set FOLIOSCRIBER_CHROMIUM");
}

// How every run starts it: the system's browser, quiet about its own updates
// and sync, which would reach for the network.
function launchOptions() {
  return {
    executablePath: findChromium(),
    args: ["--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run"],
  };
}

module.exports = { findChromium, launchOptions };
