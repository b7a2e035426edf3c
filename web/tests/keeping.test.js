// The form kept in the browser: whatever storage holds, the page starts and
// keeps what is sound; a full storage is said; tabs keep forms of their own.
const { test, expect, openPage, fillForm, downloadBytes, pasteInto, sample, consoleFile, answerList, makeFiles } = require("./helpers");

const notKeeping = "This browser is not keeping the form: download the volume before closing the page.";

// Other local pages fill the storage that every file:// page shares, until it takes nothing more.
async function fillStorage(page) {
  await page.evaluate(() => {
    let n = 0;
    for (let size = 1 << 20; size >= 1; size = Math.floor(size / 4)) {
      try {
        for (;;) {
          localStorage.setItem("another-page-" + n++, "x".repeat(size));
        }
      } catch (e) {
        // full at this size; go on with smaller ones
      }
    }
    // What is left is less than another key takes: one value grows into it a character at a time.
    try {
      for (;;) {
        localStorage.setItem("another-page-0", localStorage.getItem("another-page-0") + "x");
      }
    } catch (e) {
      // full to the character
    }
  });
}

// Puts text where this tab's form is kept (or, with key, under that key), and reloads.
async function reloadWithKept(page, text, key) {
  await page.evaluate(([kept, otherKey]) => {
    localStorage.setItem(otherKey || history.state.keptKey, kept);
    if (otherKey) {
      history.replaceState(null, ""); // the tab forgets its own key, as a new tab has none
    }
  }, [text, key]);
  await page.reload();
  await page.locator('body[data-ready="true"]').waitFor();
}

const sound = { progname: "ANIMALS", volname: "Pets", pairs: [{ word: "CAT", definition: "FELINE" }], end: { word: "END", definition: "END" } };
const damaged = [
  {
    label: "fields missing",
    kept: JSON.stringify({ version: 1, progname: "ANIMALS", volname: "Pets", pairs: [{ word: "CAT" }], end: { definition: "END" } }),
    values: { "Program name": "ANIMALS", "Word 1": "CAT", "Definition 1": "", "End word": "END" },
    message: "Part of the form kept in this browser could not be read and is left out: Definition 1, End word.",
  },
  {
    label: "fields of the wrong type",
    kept: JSON.stringify({ version: 1, progname: 7, volname: "Pets", pairs: [null, { word: "CAT", definition: ["FELINE"] }], end: "END" }),
    values: { "Program name": "", "Volume name": "Pets", "Word 1": "", "Word 2": "CAT", "Definition 2": "", "End definition": "END" },
    message: "Part of the form kept in this browser could not be read and is left out: Program name, Word 1, Definition 1 and 3 more.",
  },
  {
    label: "JSON cut off",
    kept: JSON.stringify(sound).slice(0, 40),
    values: { "Program name": "", "End word": "END" },
    message: "The form kept in this browser could not be read, so the page starts empty.",
  },
  {
    label: "another version's shape",
    kept: JSON.stringify({ version: 7, answers: ["ANIMALS", "Pets", "CAT", "FELINE", "END", "END"] }),
    values: { "Program name": "" },
    message: "The form kept in this browser could not be read, so the page starts empty.",
  },
  {
    label: "not an object",
    kept: "[\"ANIMALS\"]",
    values: { "Volume name": "" },
    message: "The form kept in this browser could not be read, so the page starts empty.",
  },
  {
    label: "more pairs than a volume holds, kept whole as its parts",
    kept: JSON.stringify({ ...sound, pairs: Array.from({ length: 64 }, (_, i) => ({ word: "w" + i, definition: "d" + i })) }),
    values: { "Word 62": "w61", "Word 64": "w63" },
    message: "",
  },
  {
    label: "codes that are not codes beside their text",
    kept: JSON.stringify({ ...sound, version: 2, codes: { progname: "AN\u20ac", volname: 7 } }),
    values: { "Program name": "ANIMALS", "Volume name": "Pets" },
    message: "",
  },
];

for (const state of damaged) {
  test("a kept form with " + state.label + " still gives a working page", async ({ page }) => {
    const errors = [];
    page.on("pageerror", (error) => errors.push(error.message));
    await openPage(page);
    await reloadWithKept(page, state.kept);
    await expect(page.locator("#message")).toHaveText(state.message);
    for (const [label, value] of Object.entries(state.values)) {
      await expect(page.getByLabel(label, { exact: true })).toHaveValue(value);
    }
    await expect(page.getByLabel("Word 65", { exact: true })).toHaveCount(0);

    // The page works, and what it keeps now is sound.
    await page.getByLabel("Program name").fill("FIXED");
    await expect(page.locator("#progname-count")).toHaveText("5 of 8 characters");
    await openPage(page);
    await expect(page.getByLabel("Program name")).toHaveValue("FIXED");
    await expect(page.locator("#message")).toHaveText("");
    expect(errors).toEqual([]);
  });
}

test("the form kept by the first version of the page comes back whole", async ({ page }) => {
  await openPage(page);
  await reloadWithKept(page, JSON.stringify(sound), "folioscriber-form");
  await expect(page.getByLabel("Definition 1", { exact: true })).toHaveValue("FELINE");
  await expect(page.locator("#message")).toHaveText("");
  const list = answerList(["ANIMALS", "Pets", "CAT", "FELINE", "END", "END"]);
  expect((await downloadBytes(page)).bytes).toEqual(consoleFile(list));
});

test("a full storage is said once, and so is keeping again", async ({ page }) => {
  await openPage(page);
  await page.getByLabel("Program name").fill("ANIMALS");
  await page.evaluate(() => {
    window.said = [];
    new MutationObserver(() => window.said.push(document.getElementById("message").textContent))
      .observe(document.getElementById("message"), { childList: true, characterData: true, subtree: true });
  });
  await fillStorage(page);
  await page.getByLabel("Volume name").pressSequentially("Pets and more");
  await expect(page.getByRole("status")).toHaveText(notKeeping);
  expect(await page.evaluate(() => window.said)).toEqual([notKeeping]);

  await page.evaluate(() => Object.keys(localStorage).filter((key) => key.startsWith("another-page-")).forEach((key) => localStorage.removeItem(key)));
  await page.getByLabel("Volume name").pressSequentially("!");
  await expect(page.getByRole("status")).toHaveText("This browser is keeping the form again.");
  await openPage(page);
  await expect(page.getByLabel("Volume name")).toHaveValue("Pets and more!");
});

test("a full storage stays said beside what Open, a paste and Download say, and after a reload", async ({ page }) => {
  await openPage(page);
  await fillStorage(page);
  const list = "el gato,the cat\nla casa,the house\n";
  await page.getByLabel("Open a volume or list").setInputFiles({ name: "words.csv", mimeType: "text/csv", buffer: Buffer.from(list) });
  const message = page.locator("#message");
  await expect(message).toHaveText("Opened words.csv: 2 pairs, as WORDS.83P. " + notKeeping);

  await pasteInto(page.getByLabel("Word 2", { exact: true }), "el perro\tthe dog\n");
  await expect(message).toHaveText("Pasted 1 pair. " + notKeeping);

  const made = makeFiles("words.csv", "el gato,the cat\nel perro,the dog\n").files["WORDS.83P"];
  const { name, bytes } = await downloadBytes(page);
  expect({ [name]: bytes }).toEqual({ "WORDS.83P": made });
  await expect(page.getByRole("status")).toHaveText("Saved WORDS.83P (" + made.length + " bytes). " + notKeeping);

  // Nothing was kept: the reload starts empty, and still says so.
  await page.reload();
  await page.locator('body[data-ready="true"]').waitFor();
  await expect(page.getByLabel("Program name")).toHaveValue("");
  await expect(page.getByRole("status")).toHaveText(notKeeping);
  await page.getByLabel("Program name").fill("ANIMALS");
  await expect(page.getByRole("status")).toHaveText(notKeeping);

  // Room again: the next change is kept, and said to be.
  await page.evaluate(() => Object.keys(localStorage).filter((key) => key.startsWith("another-page-")).forEach((key) => localStorage.removeItem(key)));
  await page.getByLabel("Volume name").fill("Pets");
  await expect(page.getByRole("status")).toHaveText("This browser is keeping the form again.");
  await openPage(page);
  await expect(page.getByLabel("Volume name")).toHaveValue("Pets");
});

// Typed after the storage ran full, pairs are not kept: a reload brings back
// the form last kept, and says that it is older than the one typed, unless
// what was typed since was taken back. Either way keeping is not said to
// work again until a change is kept.
const older = "This is the form as last kept, older than the one last typed: the changes this browser could not keep are lost.";
const typedWhileFull = [
  { label: "pairs typed", type: [["Word 2", "DOG"], ["Definition 2", "CANINE"], ["Word 3", "EMU"]], said: older + " " + notKeeping },
  { label: "a word changed and changed back", type: [["Word 1", "CATS"], ["Word 1", "CAT"]], said: notKeeping },
];

for (const typed of typedWhileFull) {
  test("a reload after " + typed.label + " into a full storage says what it brings back", async ({ page }) => {
    await openPage(page);
    await fillForm(page, { progname: "ANIMALS", volname: "Pets", pairs: [["CAT", "FELINE"], ["", ""], ["", ""]] });
    await fillStorage(page);
    for (const [label, value] of typed.type) {
      await page.getByLabel(label, { exact: true }).fill(value);
    }
    await expect(page.getByRole("status")).toHaveText(notKeeping);

    await page.reload();
    await page.locator('body[data-ready="true"]').waitFor();
    await expect(page.getByLabel("Word 1", { exact: true })).toHaveValue("CAT");
    await expect(page.getByLabel("Word 2", { exact: true })).toHaveValue("");
    await expect(page.getByRole("status")).toHaveText(typed.said);
    // Said once: the form shown now is the form kept.
    await page.reload();
    await page.locator('body[data-ready="true"]').waitFor();
    await expect(page.getByRole("status")).toHaveText(notKeeping);

    // Room again: the next change is kept, and said to be, and comes back as it is.
    await page.evaluate(() => Object.keys(localStorage).filter((key) => key.startsWith("another-page-")).forEach((key) => localStorage.removeItem(key)));
    await page.getByLabel("Word 2", { exact: true }).fill("DOG");
    await expect(page.getByRole("status")).toHaveText("This browser is keeping the form again.");
    await openPage(page);
    await expect(page.getByLabel("Word 2", { exact: true })).toHaveValue("DOG");
    await expect(page.locator("#message")).toHaveText("");
  });
}

test("two tabs keep two forms, and a new tab takes over a closed one's", async ({ page, context }) => {
  await openPage(page);
  await fillForm(page, { progname: "ANIMALS", volname: "Pets", pairs: [["CAT", "FELINE"]] });
  const other = await context.newPage();
  await openPage(other);
  await expect(other.getByLabel("Program name")).toHaveValue("");
  await other.getByLabel("Program name").fill("B");

  await openPage(page);
  await expect(page.getByLabel("Program name")).toHaveValue("ANIMALS");
  await expect(page.getByLabel("Word 1", { exact: true })).toHaveValue("CAT");
  await openPage(other);
  await expect(other.getByLabel("Program name")).toHaveValue("B");

  // Closed, a tab's form is kept for the next tab that opens the page.
  await page.close();
  const next = await context.newPage();
  await openPage(next);
  await expect(next.getByLabel("Word 1", { exact: true })).toHaveValue("CAT");
  await other.close();
  await next.close();
});

test("a tab left as it started keeps nothing, so a new tab comes back to the form typed before", async ({ page, context }) => {
  await openPage(page);
  await fillForm(page, { progname: "ANIMALS", volname: "Pets", pairs: [["CAT", "FELINE"]] });
  // Opened while the first holds its form, this tab starts new, with its one empty pair.
  const untouched = await context.newPage();
  await openPage(untouched);
  await expect(untouched.getByLabel("Word 1", { exact: true })).toHaveValue("");
  await expect.poll(() => untouched.evaluate(() => history.state !== null)).toBe(true); // its key is its own: it keeps from now on
  await page.close();
  await untouched.close();
  const next = await context.newPage();
  await openPage(next);
  await expect(next.getByLabel("Word 1", { exact: true })).toHaveValue("CAT");
  await next.close();
});

test("a duplicated tab keeps a copy under a key of its own", async ({ page, context }) => {
  await openPage(page);
  await fillForm(page, { progname: "ANIMALS", volname: "Pets" });
  // A duplicated tab carries the history entry, and so the key, of the tab it came from.
  const key = await page.evaluate(() => history.state.keptKey);
  const copy = await context.newPage();
  await openPage(copy);
  await copy.evaluate((own) => history.replaceState({ keptKey: own }, ""), key);
  await copy.reload();
  await copy.locator('body[data-ready="true"]').waitFor();
  await expect(copy.getByLabel("Program name")).toHaveValue("ANIMALS");
  await copy.getByLabel("Program name").fill("COPY");
  await expect.poll(() => copy.evaluate(() => history.state.keptKey)).not.toBe(key);
  await openPage(page);
  await expect(page.getByLabel("Program name")).toHaveValue("ANIMALS");
  await copy.close();
});

test("without locks a reload keeps the tab's form and a new tab starts from a copy", async ({ page, context }) => {
  await context.addInitScript(() => Object.defineProperty(Navigator.prototype, "locks", { value: undefined }));
  await openPage(page);
  expect(await page.evaluate(() => navigator.locks)).toBeUndefined();
  await fillForm(page, { progname: "ANIMALS", volname: "Pets" });
  await openPage(page);
  await expect(page.getByLabel("Program name")).toHaveValue("ANIMALS");
  const other = await context.newPage();
  await openPage(other);
  await expect(other.getByLabel("Program name")).toHaveValue("ANIMALS");
  await other.getByLabel("Program name").fill("COPY");
  await openPage(page);
  await expect(page.getByLabel("Program name")).toHaveValue("ANIMALS");
  await openPage(other);
  await expect(other.getByLabel("Program name")).toHaveValue("COPY");
  await other.close();
});

test("with storage off the page works and says the form is not kept", async ({ page, context }) => {
  await context.addInitScript(() => Object.defineProperty(window, "localStorage", { get() { throw new DOMException("off", "SecurityError"); } }));
  await openPage(page);
  await expect(page.getByRole("status")).toHaveText("This browser is not keeping the form: download the volume before closing the page.");
  await fillForm(page, { progname: "ANIMALS", volname: "Pets", pairs: [["CAT", "FELINE"], ["DOG", "CANINE"]] });
  expect((await downloadBytes(page)).bytes).toEqual(consoleFile(sample));
});

// What was typed is there after a reload or in the next tab, however soon
// after the key: a short form is kept at each key, and a form longer than
// the pairs shown at once as soon as the page goes.
const keptForms = [
  { label: "a short form", pairs: 3 },
  { label: "a form of more pairs than are shown at once", pairs: 400 },
];

for (const kept of keptForms) {
  const form = {
    version: 2, progname: "KEYS", volname: "Keys", end: { word: "END", definition: "END" },
    pairs: Array.from({ length: kept.pairs }, (_, i) => ({ word: "word " + i, definition: "mean " + i })),
  };

  test("in " + kept.label + ", a key typed just before a reload comes back", async ({ page }) => {
    await openPage(page);
    await reloadWithKept(page, JSON.stringify(form));
    await page.getByLabel("Word 2", { exact: true }).press("End");
    await page.keyboard.type("s");
    await page.reload();
    await page.locator('body[data-ready="true"]').waitFor();
    await expect(page.getByLabel("Word 2", { exact: true })).toHaveValue("word 1s");
    await expect(page.locator("#pair-count")).toHaveText(new RegExp("^" + kept.pairs + " "));
  });

  test("in " + kept.label + ", a key typed just before the tab is closed comes back in the next tab", async ({ page, context }) => {
    await openPage(page);
    await reloadWithKept(page, JSON.stringify(form));
    await page.getByLabel("Definition 1", { exact: true }).press("End");
    await page.keyboard.type("t");
    await page.close({ runBeforeUnload: true });
    const next = await context.newPage();
    await openPage(next);
    await expect(next.getByLabel("Definition 1", { exact: true })).toHaveValue("mean 0t");
    await next.close();
  });
}
