// Renders the page filled with the sample session and saves it as doc/web.png.
//   scripts/web-screenshot.sh
const path = require("path");
const { pathToFileURL } = require("url");
const { chromium } = require("@playwright/test");
const { launchOptions } = require("../web/tests/chromium");

const root = path.resolve(__dirname, "..");

(async () => {
  const browser = await chromium.launch(launchOptions());
  const page = await browser.newPage({ viewport: { width: 900, height: 800 } });
  await page.goto(pathToFileURL(path.join(root, "build", "web", "page", "index.html")).href);
  await page.locator('body[data-ready="true"]').waitFor();
  await page.getByLabel("Program name").fill("ANIMALS");
  await page.getByLabel("Volume name").fill("Pets");
  const pairs = [["CAT", "FELINE"], ["DOG", "CANINE"]];
  for (let i = 0; i < pairs.length; i++) {
    await page.getByRole("button", { name: "Add pair" }).click();
    await page.getByLabel("Word " + (i + 1), { exact: true }).fill(pairs[i][0]);
    await page.getByLabel("Definition " + (i + 1), { exact: true }).fill(pairs[i][1]);
  }
  await page.getByRole("button", { name: "Download" }).focus();
  await page.screenshot({ path: path.join(root, "doc", "web.png"), fullPage: true });
  await browser.close();
})();
