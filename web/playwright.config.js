// Browser tests of the page in the system's Chromium (Debian's package);
// Playwright downloads no browser of its own. Every test may run beside any
// other: a worker a core the process may use.
const os = require("os");
const { defineConfig } = require("@playwright/test");
const { launchOptions } = require("./tests/chromium");

module.exports = defineConfig({
  testDir: "tests",
  timeout: 120000,
  fullyParallel: true,
  workers: os.availableParallelism(),
  reporter: "list",
  use: {
    browserName: "chromium",
    // The page speaks the browser's language: the tests speak English but where they choose another.
    locale: "en-US",
    acceptDownloads: true,
    launchOptions: launchOptions(),
  },
});
