// The page in headless Chromium, against a blank page loaded by the same
// harness: time from navigation to a usable form, the page's weight as
// shipped, the script time of building and downloading a full volume, and a
// 10,000-pair CSV opened until it is laid out and ready to download, and the
// same list as an .xlsx workbook; and one key typed into a field of a
// 62-pair and of a 10,000-pair form, to the frame that shows it, against the
// same key in the blank page's field; and navigation to the first frame
// that shows the usable form, against the blank page's first frame.
// Prints a table of medians; the machine is shared, so read the ratios.
//   node bench/web.js [RUNS]   (from web/, after `npm ci`; see bench/web.sh)
const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { pathToFileURL } = require("url");
const zlib = require("zlib");
const { chromium } = require("@playwright/test");
const { launchOptions } = require("../web/tests/chromium");

const runs = Number(process.argv[2] || 21);
const root = path.resolve(__dirname, "..");
// FOLIOSCRIBER_PAGE measures another build of the page (an earlier one, side by side).
const pageDirectory = process.env.FOLIOSCRIBER_PAGE || path.join(root, "build", "web", "page");
const pageUrl = pathToFileURL(path.join(pageDirectory, "index.html")).href;
const blankUrl = pathToFileURL(path.join(__dirname, "blank.html")).href;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function loadTime(browser, url) {
  const page = await browser.newPage();
  const start = process.hrtime.bigint();
  await page.goto(url);
  await page.locator('body[data-ready="true"]').waitFor({ state: "attached" });
  const elapsed = Number(process.hrtime.bigint() - start) / 1e6;
  await page.close();
  return elapsed;
}

// Page and blank page in turn, so that both see the same moments of a noisy machine.
async function timesToReady(browser) {
  const page = [];
  const blank = [];
  for (let i = 0; i < runs; i++) {
    blank.push(await loadTime(browser, blankUrl));
    page.push(await loadTime(browser, pageUrl));
  }
  return { page: median(page), blank: median(blank) };
}

// ---- The frame that shows a usable form ----------------------------------

// From navigation to the end of the first frame after the ready mark: the
// mark is set as the form answers typing, but the person sees that form only
// once a frame has laid it out and painted it, and a page could set its mark
// sooner by holding its first layout back until after it. The frame is
// timed as a key's is (watchKeys), by the page's own clock from its
// navigation; the observer is there before the page's first element.
function watchReady() {
  new MutationObserver((records, observer) => {
    if (document.body !== null && document.body.dataset.ready === "true") {
      observer.disconnect();
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => { window.readyFrame = performance.now(); };
        channel.port2.postMessage(null);
      });
    }
  }).observe(document, { attributes: true, childList: true, subtree: true });
}

async function frameTime(browser, url) {
  const page = await browser.newPage();
  await page.addInitScript(watchReady);
  await page.goto(url);
  await page.waitForFunction(() => window.readyFrame !== undefined);
  const time = await page.evaluate(() => window.readyFrame);
  await page.close();
  return time;
}

// Page and blank page in turn, as timesToReady.
async function framesToReady(browser) {
  const page = [];
  const blank = [];
  for (let i = 0; i < runs; i++) {
    blank.push(await frameTime(browser, blankUrl));
    page.push(await frameTime(browser, pageUrl));
  }
  return { page: median(page), blank: median(blank) };
}

async function buildTime(browser) {
  const context = await browser.newContext({ acceptDownloads: true });
  const page = await context.newPage();
  const pairs = Array.from({ length: 62 }, (_, i) => ({ word: "word number " + i, definition: "definition " + i }));
  await page.goto(pageUrl);
  await page.locator('body[data-ready="true"]').waitFor({ state: "attached" });
  // Kept as this tab's form, so that every reload starts with it.
  await page.evaluate((form) => localStorage.setItem(history.state.keptKey, JSON.stringify(form)), {
    version: 2, progname: "FULL", volname: "Sixty-two pairs", pairs, end: { word: "END", definition: "END" },
  });
  const times = [];
  for (let i = 0; i < runs; i++) {
    // Reloaded each time: Chromium holds back many downloads from one page.
    await page.reload();
    await page.locator('body[data-ready="true"]').waitFor({ state: "attached" });
    // A capture listener on the window runs before the page's handler on the
    // button, and one added to the button after it runs after it.
    await page.evaluate(() => {
      window.addEventListener("click", () => { window.clickStart = performance.now(); }, true);
      document.getElementById("download").addEventListener("click", () => {
        window.buildTime = performance.now() - window.clickStart;
      });
    });
    await Promise.all([page.waitForEvent("download"), page.getByRole("button", { name: "Download" }).click()]);
    times.push(await page.evaluate(() => window.buildTime));
  }
  await context.close();
  return median(times);
}

const longList = "Word,Definition\n" +
  Array.from({ length: 10000 }, (_, i) => "word " + i + ",\"mean " + i + ", said\"\n").join("");

// The long list as an .xlsx workbook, written by the first Python that has
// openpyxl, or null where none has.
function longWorkbook() {
  const directory = fs.mkdtempSync(path.join(os.tmpdir(), "folioscriber-bench-"));
  try {
    fs.writeFileSync(path.join(directory, "long.csv"), longList);
    for (const python of ["python3", "/usr/bin/python3"]) {
      try {
        execFileSync(python, [path.join(__dirname, "list_xlsx.py"), path.join(directory, "long.csv"), path.join(directory, "long.xlsx")], { stdio: "ignore" });
        return fs.readFileSync(path.join(directory, "long.xlsx"));
      } catch (error) {
        // the next Python
      }
    }
    return null;
  } finally {
    fs.rmSync(directory, { recursive: true, force: true });
  }
}

// From the file chosen to the form laid out with its 162 parts and Download
// ready: the time the page's own script and layout take, and the browser's
// inflating for a workbook. Each file in turn, a run each a round, so that
// all see the same moments of a noisy machine; the median of each.
async function openTimes(browser, files) {
  const page = await browser.newPage();
  const times = files.map(() => []);
  for (let i = 0; i < runs; i++) {
    for (const [index, { name, bytes }] of files.entries()) {
      await page.goto(pageUrl);
      // Cleared once the tab holds its key, after which it keeps nothing on its own: the last run's form is not restored.
      await page.waitForFunction(() => history.state !== null);
      await page.evaluate(() => localStorage.clear());
      await page.reload();
      await page.locator('body[data-ready="true"]').waitFor({ state: "attached" });
      await page.evaluate(() => {
        document.getElementById("open").addEventListener("change", () => { window.openStart = performance.now(); }, true);
        new MutationObserver(() => {
          if (/^Opened/.test(document.getElementById("message").textContent)) {
            void document.body.offsetHeight; // the layout of the opened form
            window.openTime = performance.now() - window.openStart;
          }
        }).observe(document.getElementById("message"), { childList: true, characterData: true, subtree: true });
      });
      await page.getByLabel("Open a volume or list").setInputFiles({ name, mimeType: "application/octet-stream", buffer: bytes });
      await page.waitForFunction(() => window.openTime !== undefined);
      if (await page.locator("#download").getAttribute("aria-disabled") !== "false") {
        throw new Error(name + " did not open ready to download");
      }
      times[index].push(await page.evaluate(() => window.openTime));
    }
  }
  await page.close();
  return times.map(median);
}

// The gzip-packed core embedded in the page's script: its base64's length
// and the module's, or null where the script carries none.
function coreWeights(script) {
  const packed = /"(H4sI[A-Za-z0-9+/=]+)"/.exec(script);
  if (packed === null) {
    return null;
  }
  return { shipped: packed[1].length, module: zlib.gunzipSync(Buffer.from(packed[1], "base64")).length };
}

// ---- A key to the frame that shows it ------------------------------------

// From a key's keydown to the end of the frame that shows what it typed: the
// rendering steps of the frame after the key (style, layout, paint) run
// between its requestAnimationFrame callback and a message posted there.
// The Event Timing API would say this too, but it rounds durations to 8 ms
// and reports none under 16 ms, coarser than the 3 to 8 ms measured here;
// two frames of requestAnimationFrame would add a whole frame to every key.
function watchKeys() {
  window.keyTimes = [];
  window.addEventListener("keydown", (event) => {
    const start = event.timeStamp;
    requestAnimationFrame(() => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => window.keyTimes.push(performance.now() - start);
      channel.port2.postMessage(null);
    });
  }, true);
}

// A page with a form of these pairs kept as this tab's, reloaded, its field
// with this label focused.
async function formWithPairs(browser, pairs, label) {
  const page = await browser.newPage();
  await page.goto(pageUrl);
  await page.locator('body[data-ready="true"]').waitFor({ state: "attached" });
  await page.waitForFunction(() => history.state !== null);
  await page.evaluate((form) => localStorage.setItem(history.state.keptKey, JSON.stringify(form)), {
    version: 2, progname: "KEYS", volname: "Keys", pairs, end: { word: "END", definition: "END" },
  });
  await page.reload();
  await page.locator('body[data-ready="true"]').waitFor({ state: "attached" });
  await page.evaluate(watchKeys);
  await page.getByLabel(label, { exact: true }).focus();
  return page;
}

// One key at a time in each page in turn, a letter and then Backspace, so
// that the form is as it was after each two; each key waits until its frame
// is measured and the page has had a second to itself (a pause in typing).
async function keyTimes(browser) {
  const pairs = (count) => Array.from({ length: count }, (_, i) => ({ word: "word " + i, definition: "mean " + i + ", said" }));
  const blank = await browser.newPage();
  await blank.goto(blankUrl);
  await blank.evaluate(watchKeys);
  await blank.getByLabel("Field").focus();
  const pages = [blank, await formWithPairs(browser, pairs(62), "Word 31"), await formWithPairs(browser, pairs(10000), "Word 100")];
  for (let i = 0; i < runs; i++) {
    for (const key of ["x", "Backspace"]) {
      for (const page of pages) {
        await page.bringToFront();
        await page.keyboard.press(key);
        await page.waitForFunction((count) => window.keyTimes.length === count, 2 * i + (key === "x" ? 1 : 2));
        await page.waitForTimeout(1000);
      }
    }
  }
  const times = [];
  for (const page of pages) {
    times.push(median(await page.evaluate(() => window.keyTimes)));
    await page.close();
  }
  return times;
}

(async () => {
  const browser = await chromium.launch(launchOptions());
  const { page: ready, blank } = await timesToReady(browser);
  const build = await buildTime(browser);
  const workbook = longWorkbook();
  const [open, openWorkbook = null] = await openTimes(browser, [{ name: "long.csv", bytes: Buffer.from(longList) },
    ...(workbook === null ? [] : [{ name: "long.xlsx", bytes: workbook }])]);
  const [keyBlank, key62, key10000] = await keyTimes(browser);
  const { page: readyFrame, blank: blankFrame } = await framesToReady(browser);
  await browser.close();
  const weights = fs.readdirSync(pageDirectory).map((name) => [name, fs.statSync(path.join(pageDirectory, name)).size]);
  const total = weights.reduce((sum, [, size]) => sum + size, 0);

  console.log("| measure | page | baseline | baseline value | ratio | target |");
  console.log("|---|---|---|---|---|---|");
  console.log(`| navigation to a usable form, ms | ${ready.toFixed(1)} | blank page, same harness | ${blank.toFixed(1)} | ${(ready / blank).toFixed(2)} | 1.3 |`);
  console.log(`| page weight as shipped, KB | ${(total / 1000).toFixed(1)} | - | - | - | 179 |`);
  console.log(`| build and download a 62-pair volume, ms of script | ${build.toFixed(2)} | - | - | - | 5 |`);
  console.log(`| open a 10,000-pair CSV, ready to download, ms | ${open.toFixed(1)} | - | - | - | 200 |`);
  console.log(openWorkbook === null ? "| open the same list as .xlsx | - | skipped: no Python with openpyxl (python3-openpyxl) | - | - | 1.3 |"
    : `| open the same list as .xlsx, ready to download, ms | ${openWorkbook.toFixed(1)} | the CSV | ${open.toFixed(1)} | ${(openWorkbook / open).toFixed(2)} | 1.3 |`);
  // The core as the script carries it, gzip-packed in base64, against the module it unpacks to.
  const core = coreWeights(fs.readFileSync(path.join(pageDirectory, "folioscriber.js"), "latin1"));
  console.log(core === null ? "| the core in the script, KB | - | not packed in this build | - | - | - |"
    : `| the core in the script, packed, KB | ${(core.shipped / 1000).toFixed(1)} | its WebAssembly | ${(core.module / 1000).toFixed(1)} | ${(core.shipped / core.module).toFixed(2)} | - |`);
  // One key, to the frame that shows it.
  console.log(`| a key in a 62-pair form, to its frame, ms | ${key62.toFixed(1)} | the blank page's field | ${keyBlank.toFixed(1)} | ${(key62 / keyBlank).toFixed(2)} | 8 ms |`);
  console.log(`| a key in a 10,000-pair form, to its frame, ms | ${key10000.toFixed(1)} | the blank page's field | ${keyBlank.toFixed(1)} | ${(key10000 / keyBlank).toFixed(2)} | 16 ms |`);
  // The first frame of a usable form.
  console.log(`| navigation to the frame that shows a usable form, ms | ${readyFrame.toFixed(1)} | the blank page's first frame | ${blankFrame.toFixed(1)} | ${(readyFrame / blankFrame).toFixed(2)} | - |`);
  console.log("");
  console.log(weights.map(([name, size]) => `${name} ${size} B`).join(", "));
})();
