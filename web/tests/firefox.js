// The page's main paths in Debian's Firefox (firefox-esr), driven over
// WebDriver BiDi by puppeteer-core: opened from file://, the sample typed and
// downloaded, typography typed in its plain form, a refusal, a volume opened
// and downloaded again, a damaged file, a spreadsheet's Windows-1252 save, a
// workbook and the form saved as a list; each download is the console tool's
// file, or folioscriber-make's for a list, or folioscriber-list's for a list
// saved, byte for byte.
//   node --test tests/firefox.js   (from web/, after `npm ci`; see scripts/web-tests.sh)
const { test, before, after, beforeEach, afterEach } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");
const { catalogueWords, root, pageUrl, sample, consoleFile, shownListOf, savedListOf, makeFiles, pageSentence, answerList, strayRequests } = require("./shared");

const firefox = process.env.FOLIOSCRIBER_FIREFOX || "/usr/bin/firefox-esr";
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "folioscriber-firefox-"));
const downloads = path.join(scratch, "downloads");
let browser;
let page;
let stray;

before(async () => {
  fs.mkdirSync(downloads);
  fs.mkdirSync(path.join(scratch, "home"));
  browser = await puppeteer.launch({
    browser: "firefox",
    executablePath: firefox,
    headless: true,
    // A home and a profile of its own in the scratch folder: Firefox refuses to
    // run as root under a home that another user owns (sudo without -H), and
    // does not start where the home cannot be written (a service user's).
    env: { ...process.env, HOME: path.join(scratch, "home") },
    userDataDir: path.join(scratch, "profile"),
    extraPrefsFirefox: {
      "browser.download.dir": downloads,
      "browser.download.folderList": 2,
      "browser.download.useDownloadDir": true,
      "browser.download.always_ask_before_handling_new_types": false,
      // The page speaks the browser's language: English, but where a test chooses another.
      "intl.accept_languages": "en-US",
    },
  });
});

after(async () => {
  await browser.close();
  fs.rmSync(scratch, { recursive: true, force: true });
});

beforeEach(async () => {
  page = await browser.newPage();
  stray = strayRequests(page, pageUrl);
  await page.goto(pageUrl);
  await page.waitForSelector('body[data-ready="true"]');
  // Each test starts from an empty form, whatever the last one kept.
  await page.evaluate(() => localStorage.clear());
  await page.reload();
  await page.waitForSelector('body[data-ready="true"]');
});

afterEach(async () => {
  await page.close();
  assert.deepEqual(stray, [], "requests beyond the page's own files");
});

// Clicks Download, or the button of this selector, and returns the file it saved.
async function download(name, button = "#download") {
  const file = path.join(downloads, name);
  fs.rmSync(file, { force: true });
  await page.click(button);
  for (let waited = 0; !fs.existsSync(file) || fs.existsSync(file + ".part"); waited += 50) {
    assert.ok(waited < 10000, "no " + name + " was downloaded");
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return fs.readFileSync(file);
}

function textOf(selector) {
  return page.$eval(selector, (element) => element.textContent);
}

async function openFile(name, bytes) {
  const file = path.join(scratch, name);
  fs.writeFileSync(file, bytes);
  const input = await page.$("#open");
  await input.uploadFile(file);
}

async function waitForMessage(text) {
  await page.waitForFunction((expected) => document.getElementById("message").textContent.includes(expected), {}, text);
}

test("the sample typed from the keyboard downloads the console's file", async () => {
  await page.focus("#progname");
  for (const answer of ["ANIMALS", "Pets", "CAT", "FELINE", "DOG", "CANINE"]) {
    await page.keyboard.type(answer);
    await page.keyboard.press("Enter");
  }
  assert.equal(await page.evaluate(() => document.activeElement.id), "word-3");
  assert.deepEqual(await download("ANIMALS.83P"), consoleFile(sample));
  await waitForMessage("Saved ANIMALS.83P (114 bytes).");
});

test("the language chosen says the page, its problems and Download's reason in it, and is kept across a reload", async () => {
  const words = catalogueWords("es");
  await page.select("#language", "es");
  assert.equal(await page.$eval("html", (element) => element.lang), "es");
  assert.equal(await textOf('label[for="progname"]'), words.progname_label);
  assert.equal(await textOf("#download"), words.download_button);
  assert.equal(await textOf('label[for="word-1"]'), words.word_label.replace("{pair}", "1"));
  await page.type("#progname", "ANIMALSXY");
  const problem = await textOf("#progname-problem");
  assert.ok(problem.startsWith(words.problem_shown.replace("{problem}", "")) && !problem.includes("No more than"), problem);
  assert.ok((await textOf("#download-reason")).includes(words.progname_label + ": "));
  await page.reload();
  await page.waitForSelector('body[data-ready="true"]');
  assert.equal(await page.$eval("html", (element) => element.lang), "es");
  assert.equal(await page.$eval("#language", (element) => element.value), "es");
  assert.equal(await page.$eval("#progname", (input) => input.value), "ANIMALSXY");
  assert.equal(await textOf("h1"), words.page_title);
});

test("a Firefox that asks for German opens the page in German", async () => {
  const german = await puppeteer.launch({
    browser: "firefox",
    executablePath: firefox,
    headless: true,
    env: { ...process.env, HOME: path.join(scratch, "home") },
    userDataDir: path.join(scratch, "profile-de"),
    extraPrefsFirefox: { "intl.accept_languages": "de-AT, de, en" },
  });
  try {
    const tab = await german.newPage();
    await tab.goto(pageUrl);
    await tab.waitForSelector('body[data-ready="true"]');
    const words = catalogueWords("de");
    assert.equal(await tab.$eval("html", (element) => element.lang), "de");
    assert.equal(await tab.$eval("h1", (element) => element.textContent), words.page_title);
    assert.equal(await tab.$eval('label[for="volname"]', (element) => element.textContent), words.volname_label);
    assert.equal(await tab.$eval("#download-reason", (element) => element.textContent), words.type_to_download);
  } finally {
    await german.close();
  }
});

test("a refused program name turns Download off with the tool's reason", async () => {
  await page.type("#progname", "ANIMALSXY");
  assert.equal(await textOf("#progname-problem"), "Problem: No more than 8 characters!");
  assert.equal(await page.$eval("#progname", (input) => input.getAttribute("aria-invalid")), "true");
  assert.equal(await page.$eval("#download", (button) => button.getAttribute("aria-disabled")), "true");
  assert.match(await textOf("#download-reason"), /First: Program name: No more than 8 characters!/);
  await page.keyboard.press("Backspace");
  await page.keyboard.press("Backspace");
  assert.equal(await textOf("#progname-problem"), "");
  assert.equal(await page.$eval("#download", (button) => button.getAttribute("aria-disabled")), "false");
});

test("typography typed into a field is written in its plain form, as folioscriber-make writes a list's", async () => {
  await page.focus("#progname");
  for (const answer of ["WORDS", "words", "die Stra\u00dfe", "l\u2019\u00e9cole \u2014 la rue"]) {
    await page.keyboard.type(answer);
    await page.keyboard.press("Enter");
  }
  assert.equal(await textOf("#word-1-count"), "11 of 16 characters, written as die Strasse");
  assert.equal(await textOf("#definition-1-count"), "16 of 16 characters, written as l'\u00e9cole - la rue");
  const made = makeFiles("words.csv", "die Stra\u00dfe,l\u2019\u00e9cole \u2014 la rue\n").files;
  assert.deepEqual(await download("WORDS.83P"), made["WORDS.83P"]);
});

test("an opened volume downloads the same bytes again", async () => {
  const written = consoleFile(answerList(["H\u00e9\u00ff", "caf\u00e9 \u00c0\u00fe", "CAT", "FELINE", "ENDING", "END OF IT"]));
  await openFile("OUTPUT.83P", written);
  const shown = shownListOf(written);
  await waitForMessage("Opened OUTPUT.83P: " + shown[0] + ", 1 pair and its end pair.");
  assert.equal(await page.$eval("#volname", (input) => input.value), shown[1]);
  assert.equal(await page.$eval("#end-definition", (input) => input.value), "END OF IT");
  assert.deepEqual(await download(shown[0] + ".83P"), written);
});

test("a damaged file shows the reader's reason and changes nothing", async () => {
  await page.type("#progname", "KEEP");
  const damaged = Buffer.from(consoleFile(sample));
  damaged[90] ^= 0x20;
  await openFile("DAMAGED.83P", damaged);
  await waitForMessage("Could not open DAMAGED.83P: damaged: the stored checksum is 3115 but the bytes sum to 3147. The form is unchanged.");
  assert.equal(await page.$eval("#message", (element) => element.getAttribute("role")), "alert");
  assert.equal(await page.$eval("#progname", (input) => input.value), "KEEP");
});

test("a spreadsheet's Windows-1252 save opens as folioscriber-make reads it, and says how", async () => {
  const name = "french-windows-1252.csv";
  const bytes = fs.readFileSync(path.join(root, "tests", "lists", name));
  const made = makeFiles(name, bytes);
  const [file] = Object.keys(made.files);
  assert.ok(made.notes.length > 0);
  await openFile(name, bytes);
  await waitForMessage("Opened " + name + ": ");
  const said = await textOf("#message");
  for (const note of made.notes) {
    assert.ok(said.includes(pageSentence(note)), said);
  }
  assert.ok(said.includes(", as " + file + "."), said);
  assert.deepEqual(await download(file), made.files[file]);
});

test("a workbook opens as folioscriber-make reads it, inflated by the browser", async () => {
  const name = "words-calc.ods";
  const bytes = fs.readFileSync(path.join(root, "tests", "lists", name));
  const made = makeFiles(name, bytes);
  const [file] = Object.keys(made.files);
  await openFile(name, bytes);
  await waitForMessage("Opened " + name + ": ");
  const pairs = /: (\d+ pairs?), /.exec(made.report)[1];
  assert.equal(await textOf("#message"), "Opened " + name + ": " + pairs + ", as " + file + "." + made.notes.map(pageSentence).join(""));
  assert.match(made.notes[0], /^its first sheet, Words, is read, 1 of 3; /);
  assert.deepEqual(await download(file), made.files[file]);
});

test("the form saved as a list is folioscriber-list's CSV and workbook, and opens as the same form", async () => {
  await page.focus("#progname");
  for (const answer of ["PETS", "PETS", "el ni\u00f1o", "the child", "s\u00ed, claro", "yes, of course"]) {
    await page.keyboard.type(answer);
    await page.keyboard.press("Enter");
  }
  const volume = await download("PETS.83P");
  const lists = [["PETS.csv", "#save-csv", "--csv"], ["PETS.xlsx", "#save-workbook", "--xlsx"]];
  for (const [name, button, option] of lists) {
    assert.deepEqual(await download(name, button), savedListOf({ "PETS.83P": volume }, option).list);
  }
  for (const [name] of lists) {
    await openFile(name, fs.readFileSync(path.join(downloads, name)));
    await waitForMessage("Opened " + name + ": 2 pairs, as PETS.83P.");
    assert.deepEqual(await download("PETS.83P"), volume);
  }
});
