// The page as a person uses it: typed from the keyboard, filled, pasted,
// opened from files; every volume it downloads is the console tool's file
// for the same answers, byte for byte.
const fs = require("fs");
const http = require("http");
const path = require("path");
const { test, expect, strayRequests, pageUrl, pageDirectory, sample, consoleFile, listOf, shownListOf, makeFiles, answerList, openPage, downloadBytes, fillForm, descriptionOf, pasteInto } = require("./helpers");

test("the sample session typed from the keyboard alone", async ({ page }) => {
  await openPage(page);
  const programName = page.getByLabel("Program name");
  for (let presses = 0; presses < 5 && !(await programName.evaluate((e) => e === document.activeElement)); presses++) {
    await page.keyboard.press("Tab");
  }
  await expect(programName).toBeFocused();
  for (const answer of ["ANIMALS", "Pets", "CAT", "FELINE", "DOG"]) {
    await page.keyboard.type(answer);
    await page.keyboard.press("Enter");
  }
  await page.keyboard.type("CANINE");
  await expect(page.getByLabel("Definition 2", { exact: true })).toBeFocused();
  const downloadButton = page.getByRole("button", { name: "Download" });
  for (let presses = 0; presses < 10 && !(await downloadButton.evaluate((e) => e === document.activeElement)); presses++) {
    await page.keyboard.press("Tab");
  }
  await expect(downloadButton).toBeFocused();
  const [download] = await Promise.all([page.waitForEvent("download"), page.keyboard.press("Enter")]);
  expect(download.suggestedFilename()).toBe("ANIMALS.83P");
  expect(fs.readFileSync(await download.path())).toEqual(consoleFile(sample));
  await expect(page.getByRole("status")).toContainText("Saved ANIMALS.83P (114 bytes)");
});

test("Enter after the last definition adds a row that the volume leaves out", async ({ page }) => {
  await openPage(page);
  await page.getByLabel("Program name").focus();
  for (const answer of ["ANIMALS", "Pets", "CAT", "FELINE", "DOG", "CANINE"]) {
    await page.keyboard.type(answer);
    await page.keyboard.press("Enter");
  }
  await expect(page.getByLabel("Word 3", { exact: true })).toBeFocused();
  await expect(page.locator("#pair-count")).toHaveText("2 of 62 pairs");
  const { bytes } = await downloadBytes(page);
  expect(bytes.length).toBe(114);
  expect(bytes).toEqual(consoleFile(sample));

  // Filled after an empty row, a pair makes that row a problem until it is removed.
  await page.getByRole("button", { name: "Add pair" }).click();
  await page.getByLabel("Word 4", { exact: true }).fill("EMU");
  expect(await descriptionOf(page, "Word 3")).toContain("Problem: this pair is empty: fill it in or remove it");
  await expect(page.getByLabel("Definition 3", { exact: true })).toHaveAttribute("aria-invalid", "true");
  await expect(page.getByRole("button", { name: "Download" })).toBeDisabled();
  await expect(page.locator("#download-reason")).toContainText("Pair 3: this pair is empty");
  await page.getByRole("button", { name: "Remove pair 3" }).click();
  const threePairs = answerList(["ANIMALS", "Pets", "CAT", "FELINE", "DOG", "CANINE", "EMU", "", "END", "END"]);
  expect((await downloadBytes(page)).bytes).toEqual(consoleFile(threePairs));
});

test("an opened volume whose last pair is empty says the form leaves it out", async ({ page }) => {
  await openPage(page);
  const withEmpty = consoleFile(answerList(["ANIMALS", "Pets", "CAT", "FELINE", "", "", "END", "END"]));
  await page.getByLabel("Open a volume or list").setInputFiles({ name: "EMPTY.83P", mimeType: "application/octet-stream", buffer: withEmpty });
  await expect(page.getByRole("status")).toHaveText(
    "Opened EMPTY.83P: ANIMALS, 1 pair and its end pair. Its last pair is empty: an empty row at the end is not part of the volume.");
  expect((await downloadBytes(page)).bytes).toEqual(consoleFile(answerList(["ANIMALS", "Pets", "CAT", "FELINE", "END", "END"])));
});

const stillToType = "Type a program name, a volume name and a pair to download.";
const offUntilNamed = "Download is off until this problem is fixed. First: Program name: First character must be a letter A - Z!";

test("a fresh page has one empty pair to type into and says what is still to type", async ({ page }) => {
  await openPage(page);
  await expect(page.locator("#pair-rows input")).toHaveCount(2);
  await expect(page.getByLabel("Word 1", { exact: true })).toHaveValue("");
  await expect(page.getByLabel("Definition 1", { exact: true })).toHaveValue("");
  await expect(page.locator("#pair-count")).toHaveText("0 of 62 pairs");
  await expect(page.locator("#download-reason")).toHaveText(stillToType);
  await expect(page.locator("#message")).toHaveText("");
  await expect(page.getByRole("alert")).toHaveCount(0);

  // Enter after the volume name goes to that pair, as the console asks for a word next.
  await page.getByLabel("Program name").fill("ANIMALS");
  await page.getByLabel("Volume name").focus();
  await page.keyboard.press("Enter");
  await expect(page.getByLabel("Word 1", { exact: true })).toBeFocused();
  await expect(page.getByLabel("Word 2", { exact: true })).toHaveCount(0);
  // With only the names, the empty pair is left out and the volume has none.
  await expect(page.locator("#download-reason")).toHaveText("Saves ANIMALS.83P.");
  expect((await downloadBytes(page)).bytes).toEqual(consoleFile(answerList(["ANIMALS", "", "END", "END"])));
});

test("a fresh page marks nothing invalid until a field is left or Download is tried", async ({ page }) => {
  await openPage(page);
  await expect(page.locator('[aria-invalid="true"]')).toHaveCount(0);
  await expect(page.locator(".problem:not(:empty)")).toHaveCount(0);
  const downloadButton = page.getByRole("button", { name: "Download" });
  await expect(downloadButton).toBeDisabled();
  await expect(page.locator("#download-reason")).toHaveText(stillToType);

  // Left empty, the program name shows its problem, and Download says why it is off.
  await page.getByLabel("Program name").focus();
  await page.keyboard.press("Tab");
  await expect(page.getByLabel("Program name")).toHaveAttribute("aria-invalid", "true");
  expect(await descriptionOf(page, "Program name")).toContain("Problem: First character must be a letter A - Z!");
  await expect(page.locator("#download-reason")).toHaveText(offUntilNamed);

  // Typed and taken back, the form is empty again but no longer new.
  await openPage(page);
  await page.getByLabel("Volume name").fill("Pets");
  await page.getByLabel("Volume name").fill("");
  await expect(page.locator("#download-reason")).toHaveText(offUntilNamed);

  // On a fresh page again, Download tried shows every problem and leads to the first.
  await openPage(page);
  await expect(page.locator('[aria-invalid="true"]')).toHaveCount(0);
  await downloadButton.focus();
  await page.keyboard.press("Enter");
  await expect(page.getByLabel("Program name")).toBeFocused();
  await expect(page.getByLabel("Program name")).toHaveAttribute("aria-invalid", "true");
  await expect(page.getByRole("alert")).toHaveText(offUntilNamed);
  await expect(page.locator("#download-reason")).toHaveText(offUntilNamed);
  // The fix typed there, the message says so, as the reason does.
  await page.keyboard.type("ANIMALS");
  await expect(page.locator("#download-reason")).toHaveText("Saves ANIMALS.83P.");
  await expect(page.locator("#message")).toHaveText("Every problem is fixed: the list is ready. Saves ANIMALS.83P.");
});

// Opening a file lays the rows out again, which takes the focus from the field that had it.
for (const way of ["chosen with Open", "dropped on the page"]) {
  test("a file " + way + " while a pair's field has the focus opens without a script error", async ({ page }) => {
    const errors = [];
    page.on("pageerror", (error) => errors.push(error.message));
    await openPage(page);
    const volume = consoleFile(sample);
    const field = page.getByLabel(way === "chosen with Open" ? "Word 1" : "Definition 1", { exact: true });
    await field.focus();
    await expect(field).toBeFocused();
    if (way === "chosen with Open") {
      await page.getByLabel("Open a volume or list").setInputFiles({ name: "ANIMALS.83P", mimeType: "application/octet-stream", buffer: volume });
    } else {
      const dropped = await page.evaluateHandle((bytes) => {
        const data = new DataTransfer();
        data.items.add(new File([new Uint8Array(bytes)], "ANIMALS.83P"));
        return data;
      }, [...volume]);
      await page.dispatchEvent("body", "drop", { dataTransfer: dropped });
    }
    await expect(page.getByRole("status")).toHaveText("Opened ANIMALS.83P: ANIMALS, 2 pairs and its end pair.");
    await expect(page.getByLabel("Definition 2", { exact: true })).toHaveValue("CANINE");
    expect((await downloadBytes(page)).bytes).toEqual(consoleFile(sample));
    expect(errors).toEqual([]);
  });
}

test("Open over unsaved work asks first, and declining keeps the form", async ({ page }) => {
  await openPage(page);
  await fillForm(page, { progname: "KEEP", volname: "Mine", pairs: [["A", "B"]] });
  const questions = [];
  page.on("dialog", (dialog) => {
    questions.push(dialog.message());
    if (questions.length === 1) {
      dialog.dismiss();
    } else {
      dialog.accept();
    }
  });
  const volume = { name: "ANIMALS.83P", mimeType: "application/octet-stream", buffer: consoleFile(sample) };
  await page.getByLabel("Open a volume or list").setInputFiles(volume);
  await expect(page.getByRole("alert")).toHaveText("ANIMALS.83P is not opened. The form is unchanged.");
  expect(questions).toEqual(["Open ANIMALS.83P in place of the form? What you typed since the last download is lost."]);
  await expect(page.getByLabel("Program name")).toHaveValue("KEEP");
  await expect(page.getByLabel("Definition 1", { exact: true })).toHaveValue("B");

  await page.getByLabel("Open a volume or list").setInputFiles(volume);
  await expect(page.getByLabel("Program name")).toHaveValue("ANIMALS");
  expect(questions.length).toBe(2);

  // Nothing typed since: another file opens without asking, and so after a download.
  await page.getByLabel("Open a volume or list").setInputFiles(volume);
  await expect(page.getByRole("status")).toHaveText("Opened ANIMALS.83P: ANIMALS, 2 pairs and its end pair.");
  await page.getByLabel("Volume name").fill("Changed");
  await downloadBytes(page);
  await page.getByLabel("Open a volume or list").setInputFiles(volume);
  await expect(page.getByLabel("Volume name")).toHaveValue("Pets");
  expect(questions.length).toBe(2);
});

test("a file that cannot be opened is reported where the person is", async ({ page }) => {
  await page.setViewportSize({ width: 390, height: 700 });
  await openPage(page);
  await fillForm(page, { progname: "KEEP", volname: "Mine", pairs: Array.from({ length: 12 }, (_, i) => ["w" + i, "d" + i]) });
  await page.getByRole("button", { name: "Download" }).scrollIntoViewIfNeeded();
  const alert = page.locator("#message");
  await expect(page.locator('label[for="open"]')).not.toBeInViewport();
  const damaged = Buffer.from(consoleFile(sample));
  damaged[90] ^= 0x20;
  const dropped = await page.evaluateHandle((bytes) => {
    const data = new DataTransfer();
    data.items.add(new File([new Uint8Array(bytes)], "OUTPUT.83P"));
    return data;
  }, [...damaged]);
  await page.dispatchEvent("body", "drop", { dataTransfer: dropped });
  await expect(page.getByRole("alert")).toContainText("Could not open OUTPUT.83P: damaged");
  await expect(alert).toBeInViewport();
  await expect(page.getByLabel("Open a volume or list")).toBeAttached();
  // It stands beside Open, right under it.
  const open = await page.locator('label[for="open"]').boundingBox();
  const box = await alert.boundingBox();
  expect(box.y - (open.y + open.height)).toBeLessThan(100);
});

for (const width of [390, 700, 1000]) {
  test("at " + width + " px the columns keep their width and a field shows sixteen W", async ({ page }) => {
    await page.setViewportSize({ width, height: 900 });
    await openPage(page);
    await fillForm(page, { progname: "ANIMALS", volname: "Pets", pairs: [["CAT", "FELINE"], ["W".repeat(16), "W".repeat(16)]] });
    const fields = ["Word 1", "Definition 1", "Word 2", "Definition 2", "End word", "End definition"];
    const boxes = async () => Promise.all(fields.map((label) => page.getByLabel(label, { exact: true }).boundingBox()));
    const before = await boxes();
    // A problem shown in the first row: a long word and a pair that would end the list.
    await page.getByLabel("Word 1", { exact: true }).fill("END " + "W".repeat(13));
    await page.getByLabel("Definition 1", { exact: true }).fill("ENDING");
    await expect(page.locator("#row-1-problem")).toContainText("this pair would end the list here");
    const after = await boxes();
    for (let i = 0; i < fields.length; i++) {
      expect(after[i].width, fields[i]).toBeCloseTo(before[i].width, 1);
      expect(after[i].x, fields[i]).toBeCloseTo(before[i].x, 1);
    }
    expect(after[0].width).toBeCloseTo(after[2].width, 1);
    expect(after[1].width).toBeCloseTo(after[3].width, 1);
    for (const label of ["Word 2", "Definition 2"]) {
      const fits = await page.getByLabel(label, { exact: true }).evaluate((input) => input.scrollWidth <= input.clientWidth);
      expect(fits, label + " shows all sixteen characters").toBe(true);
    }
    const overflow = await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
    expect(overflow, "no sideways scrolling").toBeLessThanOrEqual(0);
  });
}

for (const width of [320, 1000]) {
  test("at " + width + " px a count is shown whole, one line high, and one that says what its text is written as takes the lines it needs", async ({ page }) => {
    await page.setViewportSize({ width, height: 900 });
    await openPage(page);
    await fillForm(page, { progname: "ANIMALS", volname: "Pets", pairs: [["CAT", "FELINE"], ["W".repeat(16), "the street"]] });
    // Its box holds its text (nothing runs out of it) and ends above the field's problem.
    const shape = (label) => page.locator("#" + label + "-count").evaluate((count) => ({
      whole: count.scrollHeight <= count.clientHeight && count.scrollWidth <= count.clientWidth,
      lines: count.clientHeight / parseFloat(getComputedStyle(count).lineHeight),
      above: count.getBoundingClientRect().bottom <= count.nextElementSibling.getBoundingClientRect().top,
    }));
    for (const label of ["word-1", "word-2"]) {
      const { whole, lines, above } = await shape(label);
      expect(whole && above, label).toBe(true);
      expect(lines, label).toBeCloseTo(1, 1);
    }
    await page.getByLabel("Word 1", { exact: true }).fill("");
    await page.getByLabel("Word 1", { exact: true }).focus();
    await page.keyboard.type("Stra\u00dfe Stra\u00dfe");
    await expect(page.locator("#word-1-count")).toHaveText("15 of 16 characters, written as Strasse Strasse");
    const noted = await shape("word-1");
    expect(noted.whole && noted.above).toBe(true);
    if (width === 320) {
      expect(noted.lines).toBeGreaterThan(1.5);
    }
    // Back to plain text, back to one line.
    await page.getByLabel("Word 1", { exact: true }).fill("CAT");
    await expect(page.locator("#word-1-count")).toHaveText("3 of 16 characters");
    expect((await shape("word-1")).lines).toBeCloseTo(1, 1);
  });
}

const high = "\u0080\u00a9\u00ff caf\u00e9 \u00c0\u00fe";
const fullPairs = Array.from({ length: 62 }, (_, i) => ["word " + i, "definition " + i]);
const answerSets = [
  { label: "an 8-character name", progname: "ABCDEFGH", volname: "Eight", pairs: [["CAT", "FELINE"]] },
  { label: "an empty volume name", progname: "A", volname: "", pairs: [] },
  { label: "the end pair's own text", progname: "ENDS", volname: "Ends", pairs: [["CAT", "FELINE"]], end: ["END~", "END OF IT"] },
  { label: "a 300-character volume name", progname: "A", volname: "z".repeat(300), pairs: [] },
  { label: "the full table", progname: "FULL", volname: "Sixty-two pairs", pairs: fullPairs },
];

for (const set of answerSets) {
  test("filled with " + set.label + ", it downloads the console's file", async ({ page }) => {
    await openPage(page);
    await fillForm(page, set);
    const end = set.end || ["END", "END"];
    const expected = consoleFile(answerList([set.progname, set.volname, ...set.pairs.flat(), ...end]));
    const { name, bytes } = await downloadBytes(page);
    expect(name).toBe(set.progname + ".83P");
    expect(bytes).toEqual(expected);
  });
}

test("pasted spreadsheet rows and pasted lines fill the pairs", async ({ page }) => {
  await openPage(page);
  await fillForm(page, { progname: "ANIMALS", volname: "Pets" });
  await pasteInto(page.getByLabel("Word 1", { exact: true }), "CAT\tFELINE\r\nDOG\tCANINE\r\n");
  await expect(page.getByLabel("Definition 2", { exact: true })).toHaveValue("CANINE");
  expect((await downloadBytes(page)).bytes).toEqual(consoleFile(sample));

  // Pasted into the second row, the lines take its place and add a row.
  await pasteInto(page.getByLabel("Word 2", { exact: true }), "BIRD\nAVIAN\nFISH\nAQUATIC");
  await expect(page.getByText("3 of 62 pairs")).toBeVisible();
  const list = answerList(["ANIMALS", "Pets", "CAT", "FELINE", "BIRD", "AVIAN", "FISH", "AQUATIC", "END", "END"]);
  expect((await downloadBytes(page)).bytes).toEqual(consoleFile(list));

  // An odd last line is a word without its definition, there to be typed.
  await page.getByRole("button", { name: "Add pair" }).click();
  await pasteInto(page.getByLabel("Word 4", { exact: true }), "EMU\rBIRD\rOWL\r");
  await expect(page.getByRole("status")).toHaveText("Pasted 2 pairs.");
  await expect(page.getByLabel("Word 5", { exact: true })).toHaveValue("OWL");
  await expect(page.getByLabel("Definition 5", { exact: true })).toHaveValue("");
  await expect(page.getByLabel("Definition 5", { exact: true })).toBeFocused();
  // One line is the word's own text, its line break refused there by name.
  await pasteInto(page.getByLabel("Word 5", { exact: true }), "OWL\n");
  await expect(page.getByLabel("Word 6", { exact: true })).toHaveCount(0);
  expect(await descriptionOf(page, "Word 5")).toContain("a line break ends an answer");
});

const refusals = [
  { field: "Program name", value: "ANIMALSXY", problem: "No more than 8 characters!" },
  { field: "Program name", value: "animals", problem: "First character must be a letter A - Z!" },
  { field: "Program name", value: "AB CD", problem: "a program name has no spaces" },
  { field: "Volume name", value: "Pets \u20b9", problem: "\u201C\u20b9\u201D (U+20B9) has no calculator character" },
  { field: "Word 1", value: "\u00e9".repeat(17), problem: "16 characters max!" },
  { field: "Word 1", value: "seventeen letters", problem: "16 characters max!" },
  { field: "Definition 1", value: "end\u001a", problem: "code 26 ends the input" },
  { field: "Definition 1", value: "two\nlines", paste: true, problem: "a line break ends an answer" },
  { field: "Definition 1", value: "ENDING", row: "Pair 1", problem: "this pair would end the list here" },
  { field: "End word", value: "FIN", row: "End pair", problem: "the end word and the end definition must both begin with END" },
];

for (const refusal of refusals) {
  test("refuses " + JSON.stringify(refusal.value) + " in " + refusal.field + " and accepts it fixed", async ({ page }) => {
    await openPage(page);
    await fillForm(page, { progname: "ANIMALS", volname: "Pets", pairs: [["END", "FELINE"]] });
    const downloadButton = page.getByRole("button", { name: "Download" });
    await expect(downloadButton).toBeEnabled();
    const field = page.getByLabel(refusal.field, { exact: true });
    const before = await field.inputValue();
    if (refusal.paste) {
      await field.fill("");
      await pasteInto(field, refusal.value);
    } else {
      await field.fill(refusal.value);
    }
    expect(await descriptionOf(page, refusal.field)).toContain("Problem: " + refusal.problem);
    await expect(field).toHaveAttribute("aria-invalid", "true");
    await expect(downloadButton).toBeDisabled();
    await expect(page.locator("#download-reason")).toContainText((refusal.row || refusal.field) + ": ");
    await field.fill(before);
    expect(await descriptionOf(page, refusal.field)).not.toContain("Problem");
    await expect(downloadButton).toBeEnabled();
  });
}

test("pairs added past a volume's 62 make the next volume, as a pasted list's do", async ({ page }) => {
  await openPage(page);
  await fillForm(page, { progname: "FULL", volname: "full" });
  const pairs = Array.from({ length: 64 }, (_, i) => ["w" + i, "d" + i]);
  // Lines without a tab, pasted, are the core's pairs of lines.
  await pasteInto(page.getByLabel("Word 1", { exact: true }), pairs.slice(0, 62).flat().join("\r\n") + "\r\n");
  await expect(page.getByRole("status")).toHaveText("Pasted 62 pairs.");
  await expect(page.locator("#pair-count")).toHaveText("62 of 62 pairs");
  // Enter after the last definition adds a pair, and so does Add pair.
  await page.getByLabel("Definition 62", { exact: true }).press("Enter");
  await expect(page.getByLabel("Word 63", { exact: true })).toBeFocused();
  await page.keyboard.type(pairs[62][0]);
  await page.keyboard.press("Enter");
  await page.keyboard.type(pairs[62][1]);
  await page.getByRole("button", { name: "Add pair" }).click();
  await expect(page.getByLabel("Word 64", { exact: true })).toBeFocused();
  await page.getByLabel("Word 64", { exact: true }).fill(pairs[63][0]);
  await page.getByLabel("Definition 64", { exact: true }).fill(pairs[63][1]);
  await expect(page.locator("#pair-count")).toHaveText("64 pairs, more than a volume holds: 2 volumes of at most 62 pairs each");
  await expect(page.locator("#progname-parts")).toHaveText("Made into 2 volumes: FULL1.83P and FULL2.83P.");
  const made = makeFiles("full.csv", pairs.map((pair) => pair.join(",") + "\n").join("")).files;
  expect(Object.keys(made)).toEqual(["FULL1.83P", "FULL2.83P"]);
  const [download] = await Promise.all([page.waitForEvent("download"), page.getByRole("button", { name: "Download FULL2.83P" }).click()]);
  expect(fs.readFileSync(await download.path())).toEqual(made["FULL2.83P"]);
});

test("pairs are removed and moved with their own buttons", async ({ page }) => {
  await openPage(page);
  await fillForm(page, { progname: "ANIMALS", volname: "Pets", pairs: [["DOG", "CANINE"], ["CAT", "FELINE"], ["EMU", "BIRD"]] });
  await page.getByRole("button", { name: "Move pair 2 up" }).click();
  await expect(page.getByRole("button", { name: "Move pair 1 up" })).toBeFocused();
  await page.getByRole("button", { name: "Remove pair 3" }).click();
  await expect(page.getByRole("status")).toHaveText("Pair 3 removed.");
  expect((await downloadBytes(page)).bytes).toEqual(consoleFile(sample));
});

test("an opened volume fills the form and downloads the same bytes", async ({ page }) => {
  await openPage(page);
  // Codes of every kind: letters, calculator symbols, codes with no character of their own.
  const written = consoleFile(answerList(["H\u00e9\u00ff", high, "CAT", "FELINE", "ENDING", "END OF IT"]));
  const shown = shownListOf(written);
  await page.getByLabel("Open a volume or list").setInputFiles({ name: "OUTPUT.83P", mimeType: "application/octet-stream", buffer: written });
  await expect(page.getByRole("status")).toHaveText("Opened OUTPUT.83P: " + shown[0] + ", 1 pair and its end pair.");
  await expect(page.getByLabel("Volume name")).toHaveValue(shown[1]);
  expect(await descriptionOf(page, "Volume name")).toBe("The list's title, any text. | " + high.length + " characters | ");
  await expect(page.getByLabel("End definition")).toHaveValue("END OF IT");
  const { name, bytes } = await downloadBytes(page);
  expect(name).toBe(shown[0] + ".83P");
  expect(bytes).toEqual(written);

  // An edited field is typed from its text; the others keep their codes.
  await page.getByLabel("Word 1", { exact: true }).fill("caf\u00e9");
  const edited = (await downloadBytes(page)).bytes;
  expect(edited).toEqual(consoleFile(answerList(["H\u00e9\u00ff", high, "caf\u0096", "FELINE", "ENDING", "END OF IT"])));

  // Dropped on the page, the sample's volume replaces it.
  const dropped = await page.evaluateHandle((bytes) => {
    const data = new DataTransfer();
    data.items.add(new File([new Uint8Array(bytes)], "ANIMALS.83P"));
    return data;
  }, [...consoleFile(sample)]);
  await page.dispatchEvent("body", "drop", { dataTransfer: dropped });
  await expect(page.getByLabel("Program name")).toHaveValue("ANIMALS");
  expect((await downloadBytes(page)).bytes).toEqual(consoleFile(sample));
});

test("a damaged file shows the reader's reason and changes nothing", async ({ page }) => {
  await openPage(page);
  await fillForm(page, { progname: "KEEP", volname: "Mine", pairs: [["A", "B"]] });
  const damaged = Buffer.from(consoleFile(sample));
  damaged[90] ^= 0x20;
  await page.getByLabel("Open a volume or list").setInputFiles({ name: "OUTPUT.83P", mimeType: "application/octet-stream", buffer: damaged });
  await expect(page.getByRole("alert")).toHaveText(
    "Could not open OUTPUT.83P: damaged: the stored checksum is 3115 but the bytes sum to 3147. The form is unchanged.");
  await expect(page.getByLabel("Program name")).toHaveValue("KEEP");
  await expect(page.getByLabel("Word 1", { exact: true })).toHaveValue("A");
});

test("a volume with a line break in a word shows it at that field", async ({ page }) => {
  await openPage(page);
  // A volume written elsewhere: the sample with a line feed in place of the O of DOG.
  const foreign = Buffer.from(consoleFile(sample));
  foreign[94] = 0x0a;
  let sum = 0;
  for (let i = 55; i < foreign.length - 2; i++) sum += foreign[i];
  foreign.writeUInt16LE(sum & 0xffff, foreign.length - 2);
  await page.getByLabel("Open a volume or list").setInputFiles({ name: "FOREIGN.83P", mimeType: "application/octet-stream", buffer: foreign });
  expect(await descriptionOf(page, "Word 2")).toContain("a line break ends an answer");
  await expect(page.getByRole("button", { name: "Download" })).toBeDisabled();
  await page.getByLabel("Word 2", { exact: true }).fill("DOG");
  expect((await downloadBytes(page)).bytes).toEqual(consoleFile(sample));
});

test("a prepared list gives what the console gives", async ({ page }) => {
  await openPage(page);
  const list = "bad GOOD\r\nVolume\r\n" + "x".repeat(20) + "\r\nCAT\r\nFELINE\r\nEND\r\nEND\r\nnot read\r\n";
  await page.getByLabel("Open a volume or list").setInputFiles({ name: "list.txt", mimeType: "text/plain", buffer: Buffer.from(list, "latin1") });
  await expect(page.getByRole("status")).toHaveText("Opened list.txt: 1 pair and its end pair.");
  expect((await downloadBytes(page)).bytes).toEqual(consoleFile(list));

  const long = "LONG\nMany\n" + Array.from({ length: 70 }, (_, i) => "w" + i + "\nd" + i + "\n").join("");
  await page.getByLabel("Open a volume or list").setInputFiles({ name: "long.txt", mimeType: "text/plain", buffer: Buffer.from(long) });
  await expect(page.getByRole("status")).toHaveText("Opened long.txt: 62 pairs and its end pair. The list long.txt holds more pairs than a volume: " +
    "after 62 pairs the dialogue closes the list with END and END itself, as in the console, and the rest is left out.");
  expect((await downloadBytes(page)).bytes).toEqual(consoleFile(long));

  await page.getByLabel("Open a volume or list").setInputFiles({ name: "short.txt", mimeType: "text/plain", buffer: Buffer.from("A\nV\nCAT\n") });
  await expect(page.getByRole("alert")).toContainText("The list short.txt ends before its end pair");
  expect(consoleFile("A\nV\nCAT\n")).toBeNull();
  await expect(page.getByLabel("Program name")).toHaveValue("LONG");

  // The list folioscriber-list prints for a full volume: nothing of it is left out.
  const fullFile = consoleFile(answerList(["FULL", "Sixty-two pairs", ...fullPairs.flat()]));
  await page.getByLabel("Open a volume or list").setInputFiles({ name: "full.txt", mimeType: "text/plain", buffer: listOf(fullFile) });
  await expect(page.getByRole("status")).toHaveText("Opened full.txt: 62 pairs and its end pair.");
  expect((await downloadBytes(page)).bytes).toEqual(fullFile);
});

test("the form survives a reload, and Clear asks first", async ({ page }) => {
  await openPage(page);
  await fillForm(page, { progname: "ANIMALS", volname: "Pets", pairs: [["CAT", "FELINE"]] });
  await openPage(page);
  await expect(page.getByLabel("Word 1", { exact: true })).toHaveValue("CAT");

  page.once("dialog", (dialog) => dialog.dismiss());
  await page.getByRole("button", { name: "Clear" }).click();
  await expect(page.getByLabel("Program name")).toHaveValue("ANIMALS");
  page.once("dialog", (dialog) => dialog.accept());
  await page.getByRole("button", { name: "Clear" }).click();
  await expect(page.getByLabel("Program name")).toHaveValue("");
  await expect(page.getByLabel("Program name")).toBeFocused();
  await expect(page.getByLabel("End word")).toHaveValue("END");
  // Cleared, it is a new form again: one empty pair, and nothing said to be wrong.
  await expect(page.getByLabel("Word 1", { exact: true })).toHaveValue("");
  await expect(page.getByLabel("Word 2", { exact: true })).toHaveCount(0);
  await expect(page.locator("#download-reason")).toHaveText(stillToType);
  await expect(page.locator(".problem:not(:empty)")).toHaveCount(0);
});

test.describe("served over http", () => {
  let server;
  test.beforeAll(async () => {
    server = http.createServer((request, response) => {
      const name = request.url === "/" ? "index.html" : path.basename(request.url);
      const file = path.join(pageDirectory, name);
      if (!fs.existsSync(file)) {
        response.writeHead(404).end();
        return;
      }
      const type = { ".html": "text/html", ".css": "text/css", ".js": "text/javascript" }[path.extname(name)];
      response.writeHead(200, { "Content-Type": type }).end(fs.readFileSync(file));
    });
    await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  });
  test.afterAll(() => server.close());

  test("the page works from a local server too", async ({ browser }) => {
    const baseURL = "http://127.0.0.1:" + server.address().port + "/";
    const context = await browser.newContext();
    const page = await context.newPage();
    const stray = strayRequests(page, baseURL);
    await openPage(page, baseURL);
    await fillForm(page, { progname: "ANIMALS", volname: "Pets", pairs: [["CAT", "FELINE"], ["DOG", "CANINE"]] });
    expect((await downloadBytes(page)).bytes).toEqual(consoleFile(sample));
    expect(stray).toEqual([]);
    await context.close();
  });
});

test("the page is opened from file:// and the foot says nothing is sent", async ({ page }) => {
  await openPage(page);
  expect(page.url()).toBe(pageUrl);
  await expect(page.getByRole("contentinfo")).toHaveText("Nothing you type leaves this device: this page makes no network request.");
});
