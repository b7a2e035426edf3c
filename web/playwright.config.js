// Browser tests of the page in the system's Chromium (Debian's package);
// Playwright downloads no browser of its own.
const { defineConfig } = require("@playwright/test");
const { launchOptions } = require("./tests/chromium");

module.exports = defineConfig({
  testDir: "tests",
  timeout: 120000,
  workers: 2,
  reporter: "list",
  use: {
    browserName: "chromium",
    acceptDownloads: true,
    launchOptions: launchOptions(),
  },
});
