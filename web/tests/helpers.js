// What the Playwright tests share beyond shared.js: a page for every test that
// fails it on any request beyond the page's own files, and the steps a person
// takes on the page.
const { test: base, expect } = require("@playwright/test");
const fs = require("fs");
const { catalogueWords, pageUrl, pageDirectory, sample, consoleFile, listOf, shownListOf, savedListOf, makeFiles, pageSentence, answerList, strayRequests } = require("./shared");

const test = base.extend({
  // Every test's page: opened from disk, and watched for requests.
  page: async ({ page }, use) => {
    const stray = strayRequests(page, pageUrl);
    await use(page);
    expect(stray, "requests beyond the page's own files").toEqual([]);
  },
});

async function openPage(page, url = pageUrl) {
  await page.goto(url);
  await page.locator('body[data-ready="true"]').waitFor();
}

async function downloadBytes(page) {
  const [download] = await Promise.all([page.waitForEvent("download"), page.getByRole("button", { name: "Download" }).click()]);
  return { name: download.suggestedFilename(), bytes: fs.readFileSync(await download.path()) };
}

// Fills the form as a person does, one field at a time: a new form's one
// empty pair first, then a pair added for each of the others.
async function fillForm(page, { progname, volname, pairs = [], end }) {
  await page.getByLabel("Program name").fill(progname);
  await page.getByLabel("Volume name").fill(volname);
  for (let i = 0; i < pairs.length; i++) {
    if (i > 0) {
      await page.getByRole("button", { name: "Add pair" }).click();
    }
    await page.getByLabel("Word " + (i + 1), { exact: true }).fill(pairs[i][0]);
    await page.getByLabel("Definition " + (i + 1), { exact: true }).fill(pairs[i][1]);
  }
  if (end) {
    await page.getByLabel("End word").fill(end[0]);
    await page.getByLabel("End definition").fill(end[1]);
  }
}

// The text of everything that describes a field: its count and its problems.
async function descriptionOf(page, label) {
  const ids = (await page.getByLabel(label, { exact: true }).getAttribute("aria-describedby")).split(" ");
  const texts = [];
  for (const id of ids) {
    texts.push(await page.locator("#" + id).textContent());
  }
  return texts.join(" | ");
}

async function pasteInto(locator, text) {
  await locator.evaluate((element, pasted) => {
    const data = new DataTransfer();
    data.setData("text/plain", pasted);
    element.dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
  }, text);
}

// What axe-core finds wrong on the page as it is now: its violations, by rule and the elements.
async function accessibilityViolations(page) {
  // Evaluated, not added as a script: the page's own policy lets no script in.
  await page.evaluate(fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf8"));
  return page.evaluate(async () => {
    const results = await window.axe.run(document);
    return results.violations.map((violation) => ({ rule: violation.id, nodes: violation.nodes.map((node) => node.target.join(" ")) }));
  });
}

module.exports = { accessibilityViolations, catalogueWords, test, expect, strayRequests, pageUrl, pageDirectory, sample, consoleFile, listOf, shownListOf, savedListOf, makeFiles, pageSentence, answerList, openPage, downloadBytes, fillForm, descriptionOf, pasteInto };
