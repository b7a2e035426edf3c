// What the tests share: the page's address, the console tool run on the same
// answers, and a guard that fails a test on any request the page makes
// beyond its own files.
const { test: base, expect } = require("@playwright/test");
const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { pathToFileURL } = require("url");

const root = path.resolve(__dirname, "..", "..");
const pageDirectory = process.env.FOLIOSCRIBER_PAGE || path.join(root, "build", "web", "page");
const tool = process.env.FOLIOSCRIBER_TOOL || path.join(root, "build", "test", "folioscriber");
const lister = process.env.FOLIOSCRIBER_LIST_TOOL || path.join(path.dirname(tool), "folioscriber-list");
const pageUrl = pathToFileURL(path.join(pageDirectory, "index.html")).href;
const ownFiles = ["index.html", "style.css", "folioscriber.js"];

// The bytes of OUTPUT.83P that the console tool writes for this input, or null.
function consoleFile(input) {
  const directory = fs.mkdtempSync(path.join(os.tmpdir(), "folioscriber-"));
  try {
    try {
      execFileSync(tool, [], { cwd: directory, input: Buffer.from(input, "latin1"), stdio: ["pipe", "ignore", "ignore"] });
    } catch (error) {
      return null;
    }
    return fs.readFileSync(path.join(directory, "OUTPUT.83P"));
  } finally {
    fs.rmSync(directory, { recursive: true, force: true });
  }
}

// The list folioscriber-list prints for a volume file.
function listOf(file) {
  return execFileSync(lister, ["-"], { input: file, stdio: ["pipe", "pipe", "ignore"] });
}

// The answers one per line, as the console reads them.
function answerList(answers) {
  return answers.map((answer) => answer + "\n").join("");
}

// Collects every request of page beyond the page's own files at base (its
// folder's address) and the downloads it makes of its own bytes (blob:).
function strayRequests(page, base) {
  const own = ["", ...ownFiles].map((name) => new URL(name, base).href);
  const stray = [];
  page.on("request", (request) => {
    const url = request.url();
    if (!own.includes(url) && !url.startsWith("blob:")) {
      stray.push(url);
    }
  });
  return stray;
}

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

// Fills the form as a person does, one field at a time.
async function fillForm(page, { progname, volname, pairs = [], end }) {
  await page.getByLabel("Program name").fill(progname);
  await page.getByLabel("Volume name").fill(volname);
  for (let i = 0; i < pairs.length; i++) {
    await page.getByRole("button", { name: "Add pair" }).click();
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

module.exports = { test, expect, strayRequests, pageUrl, pageDirectory, consoleFile, listOf, answerList, openPage, downloadBytes, fillForm, descriptionOf, pasteInto, root };
