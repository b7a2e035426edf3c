// Word lists as spreadsheets and flash-card apps keep them, opened or pasted
// into the page: every file the page saves is folioscriber-make's for the
// same list, byte for byte, and every problem is named at its line.
const fs = require("fs");
const path = require("path");
const { test, expect, makeFiles, pageSentence, shownListOf, consoleFile, openPage, downloadBytes, fillForm, descriptionOf, pasteInto } = require("./helpers");

const spanish = fs.readFileSync(path.join(__dirname, "..", "..", "examples", "spanish.csv"));
// What the page says of a first row of Word and Definition, skipped.
const wordHeadings = ' Its first row ("Word", "Definition") is read as headings; type it in to keep it as a pair.';

async function openList(page, name, text) {
  await page.getByLabel("Open a volume or list").setInputFiles({ name, mimeType: "text/plain", buffer: Buffer.from(text) });
}

// Opens a file as a person picks it in the file chooser the button opens,
// which lists only the kinds its accept names (some match the case too).
async function pickFile(page, name, bytes) {
  const [chooser] = await Promise.all([page.waitForEvent("filechooser"), page.getByText("Open a volume or list").click()]);
  const kinds = (await chooser.element().getAttribute("accept")).split(",");
  expect(kinds, "the kinds of file the chooser lists").toContain(path.extname(name));
  await chooser.setFiles({ name, mimeType: "application/octet-stream", buffer: Buffer.from(bytes) });
}

// The group files folioscriber-make --group writes for a list, in its
// order, each with its bytes and the first and last volume it holds, as its
// report names them.
function groupsMade(name, text, args = []) {
  const made = makeFiles(name, text, [...args, "--group"]);
  return made.report.trim().split("\n").filter((line) => line.startsWith("out/")).map((line) => {
    const [, file, first, last] = /^out\/(.+?): \d+ volumes? of \d+ pairs?, (\S+)(?: to (\S+))?$/.exec(line);
    return { file, first, last: last || first, bytes: made.files[file] };
  });
}

// The files of these groups by name, as a click saves them.
function filesOf(groups) {
  return Object.fromEntries(groups.map((group) => [group.file, group.bytes]));
}

// What the page says of these group files: their names and the volumes they hold.
function groupsSaid(groups) {
  const names = groups.map((group) => group.file);
  const first = groups[0].first;
  const last = groups[groups.length - 1].last;
  return (names.length === 1 ? names[0] : names.length === 2 ? names.join(" and ") : names[0] + " to " + names[names.length - 1]) +
    ", holding " + (first === last ? first : first + " to " + last);
}

// Every file one click saves, by name.
async function downloadsOf(page, button, count) {
  const downloads = [];
  page.on("download", (download) => downloads.push(download));
  await button.click();
  await expect.poll(() => downloads.length).toBe(count);
  const files = {};
  for (const download of downloads) {
    files[download.suggestedFilename()] = fs.readFileSync(await download.path());
  }
  return files;
}

test("a Spanish CSV opens with its letters and downloads folioscriber-make's file", async ({ page }) => {
  await openPage(page);
  await openList(page, "spanish.csv", spanish);
  await expect(page.getByRole("status")).toHaveText("Opened spanish.csv: 6 pairs, as SPANISH.83P." + wordHeadings);
  await expect(page.getByLabel("Program name")).toHaveValue("SPANISH");
  await expect(page.getByLabel("Volume name")).toHaveValue("spanish");
  await expect(page.getByLabel("Word 1", { exact: true })).toHaveValue("el ni\u00f1o");
  await expect(page.getByLabel("Definition 5", { exact: true })).toHaveValue("yes, of course");
  expect(await descriptionOf(page, "Word 6")).toContain("12 of 16 characters");
  const made = makeFiles("spanish.csv", spanish).files;
  expect(Object.keys(made)).toEqual(["SPANISH.83P"]);
  const { name, bytes } = await downloadBytes(page);
  expect(name).toBe("SPANISH.83P");
  expect(bytes).toEqual(made["SPANISH.83P"]);
});

test("a file name's dash and curly apostrophe open as the names folioscriber-make makes of them", async ({ page }) => {
  await openPage(page);
  const name = "Unit 2 \u2013 l\u2019\u00e9cole.csv";
  const text = "el gato,the cat\n";
  await openList(page, name, text);
  await expect(page.getByLabel("Program name")).toHaveValue("UNIT2LEC");
  await expect(page.getByLabel("Volume name")).toHaveValue("Unit 2 - l'\u00e9cole");
  const made = makeFiles(name, text).files;
  expect(Object.keys(made)).toEqual(["UNIT2LEC.83P"]);
  expect(await downloadBytes(page)).toEqual({ name: "UNIT2LEC.83P", bytes: made["UNIT2LEC.83P"] });
});

test("sixteen accented letters fit in a word, typed as the calculator's codes", async ({ page }) => {
  await openPage(page);
  const word = "\u00e9".repeat(16);
  // Typed decomposed, as some systems save text, it is the same letter.
  const definition = "cafe\u0301 \u00d1and\u00fa \u03b8";
  await fillForm(page, { progname: "ACCENTS", volname: "accents", pairs: [[word, definition]] });
  expect(await descriptionOf(page, "Word 1")).toContain("16 of 16 characters | ");
  expect(await descriptionOf(page, "Definition 1")).toContain("12 of 16 characters | ");
  expect((await downloadBytes(page)).bytes).toEqual(makeFiles("accents.csv", word + "," + definition + "\n").files["ACCENTS.83P"]);
});

test("a list of 150 pairs is kept whole and saved as folioscriber-make's three volumes", async ({ page }) => {
  await openPage(page);
  const list = Array.from({ length: 150 }, (_, i) => "word " + (i + 1) + "\tdefinition " + (i + 1) + "\n").join("");
  await openList(page, "Long list.txt", list);
  await expect(page.getByRole("status")).toHaveText(
    "Opened Long list.txt: 150 pairs, as 3 volumes of at most 62 pairs: LONGLIS1.83P to LONGLIS3.83P.");
  await expect(page.getByLabel("Word 150", { exact: true })).toHaveValue("word 150");
  await expect(page.getByRole("button", { name: "Later pairs" })).toBeHidden();
  await expect(page.locator(".part-line")).toHaveText([
    "LONGLIS1.83P: pairs 1 to 62, \u201CLong list (1/3)\u201D Download LONGLIS1.83P",
    "LONGLIS2.83P: pairs 63 to 124, \u201CLong list (2/3)\u201D Download LONGLIS2.83P",
    "LONGLIS3.83P: pairs 125 to 150, \u201CLong list (3/3)\u201D Download LONGLIS3.83P",
  ]);
  await expect(page.locator("#pair-count")).toHaveText("150 pairs, more than a volume holds: 3 volumes of at most 62 pairs each");
  const made = makeFiles("Long list.txt", list).files;
  expect(Object.keys(made)).toEqual(["LONGLIS1.83P", "LONGLIS2.83P", "LONGLIS3.83P"]);
  // Download saves them as one group file, folioscriber-make --group's.
  const groups = groupsMade("Long list.txt", list);
  expect(groups.map((group) => group.file)).toEqual(["LONGLIS.83G"]);
  await expect(page.locator("#download-reason")).toHaveText("Saves " + groupsSaid(groups) + ".");
  expect(await downloadsOf(page, page.getByRole("button", { name: "Download", exact: true }), 1)).toEqual(filesOf(groups));
  await expect(page.getByRole("status")).toHaveText("Saved " + groupsSaid(groups) + " (" + groups[0].bytes.length + " bytes).");

  const one = await downloadsOf(page, page.getByRole("button", { name: "Download LONGLIS2.83P" }), 1);
  expect(one).toEqual({ "LONGLIS2.83P": made["LONGLIS2.83P"] });

  // Removing pairs down to 62 makes it one volume again, under the program name itself.
  await fillForm(page, { progname: "SHORTER", volname: "Shorter" });
  for (let i = 150; i > 62; i--) {
    await page.evaluate(() => document.querySelector('button[aria-label="Remove pair 63"]').click());
  }
  await expect(page.locator(".part-line")).toHaveCount(0);
  const shorter = list.split("\n").slice(0, 62).join("\n") + "\n";
  expect((await downloadBytes(page)).bytes).toEqual(makeFiles("x.txt", shorter, ["-p", "SHORTER", "-v", "Shorter"]).files["SHORTER.83P"]);
});

test("a list longer than the page shows at once is reached and edited from the keyboard alone", async ({ page }) => {
  await openPage(page);
  const list = Array.from({ length: 300 }, (_, i) => "word " + (i + 1) + "\tdefinition " + (i + 1) + "\n").join("");
  await openList(page, "Long list.txt", list);
  await expect(page.getByRole("status")).toHaveText(
    "Opened Long list.txt: 300 pairs, as 5 volumes of at most 62 pairs: LONGLIS1.83P to LONGLIS5.83P.");
  await expect(page.locator("#pair-window-text")).toHaveText(
    "Pairs 1 to 186 of 300 are shown here; Earlier pairs and Later pairs show the others.");
  await expect(page.getByLabel("Word 187", { exact: true })).toHaveCount(0);

  // Enter in the last definition shown moves on to the next word, bringing its pairs on screen.
  await page.getByLabel("Definition 186", { exact: true }).focus();
  await page.keyboard.press("Enter");
  await expect(page.getByLabel("Word 187", { exact: true })).toBeFocused();
  await expect(page.getByLabel("Word 1", { exact: true })).toHaveCount(0);
  await expect(page.locator(".part-line")).toHaveText([
    "LONGLIS4.83P: pairs 187 to 248, \u201CLong list (4/5)\u201D Download LONGLIS4.83P",
    "LONGLIS5.83P: pairs 249 to 300, \u201CLong list (5/5)\u201D Download LONGLIS5.83P",
  ]);

  // Earlier pairs and back again with the keyboard, then the last pair edited.
  await page.getByRole("button", { name: "Earlier pairs" }).focus();
  await page.keyboard.press("Enter");
  await expect(page.getByRole("status")).toHaveText("Pairs 1 to 186 of 300 are shown here; Earlier pairs and Later pairs show the others.");
  await expect(page.getByLabel("Word 1", { exact: true })).toHaveValue("word 1");
  await page.keyboard.press("Tab");
  await expect(page.getByRole("button", { name: "Later pairs" })).toBeFocused();
  await page.keyboard.press("Enter");
  await page.keyboard.press("Enter");
  await expect(page.getByRole("status")).toHaveText("Pairs 187 to 300 are already the last.");
  const last = page.getByLabel("Word 300", { exact: true });
  await last.focus();
  await page.keyboard.press("ControlOrMeta+a");
  await page.keyboard.type("the last word");
  expect(await descriptionOf(page, "Word 300")).toContain("13 of 16 characters");

  const edited = list.replace("word 300\t", "the last word\t");
  const made = makeFiles("Long list.txt", edited).files;
  expect(Object.keys(made).length).toBe(5);
  const groups = groupsMade("Long list.txt", edited);
  expect(groups.length).toBe(1);
  expect(await downloadsOf(page, page.getByRole("button", { name: "Download", exact: true }), 1)).toEqual(filesOf(groups));
  expect(await downloadsOf(page, page.getByRole("button", { name: "Download LONGLIS5.83P" }), 1))
    .toEqual({ "LONGLIS5.83P": made["LONGLIS5.83P"] });
});

// The volumes folioscriber-make writes for a list, in its order, each with its bytes.
function partsMade(name, text, args = []) {
  const made = makeFiles(name, text, args);
  return made.report.trim().split("\n").filter((line) => line.startsWith("out/"))
    .map((line) => /^out\/(.+?): /.exec(line)[1]).map((file) => ({ file, bytes: made.files[file] }));
}

// Records every question the page asks, declining each.
function questionsOf(page) {
  const questions = [];
  page.on("dialog", (dialog) => {
    questions.push(dialog.message());
    dialog.dismiss();
  });
  return questions;
}

test("a list of twelve volumes is saved by Download as its group file, or by its twelve part buttons", async ({ page }) => {
  await openPage(page);
  const questions = questionsOf(page);
  const list = Array.from({ length: 12 * 62 }, (_, i) => "word " + (i + 1) + "\tdefinition " + (i + 1) + "\n").join("");
  await openList(page, "Long list.txt", list);
  await expect(page.getByRole("status")).toContainText(": 744 pairs, as 12 volumes of at most 62 pairs: ");
  const downloadButton = page.getByRole("button", { name: "Download", exact: true });
  const groups = groupsMade("Long list.txt", list);
  expect(groups.length).toBe(1);
  await expect(page.locator("#download-reason")).toHaveText("Saves " + groupsSaid(groups) + ".");
  expect(await downloadsOf(page, downloadButton, 1)).toEqual(filesOf(groups));
  await expect(page.getByRole("status")).toHaveText("Saved " + groupsSaid(groups) + " (" + groups[0].bytes.length + " bytes).");
  // Saved whole, the form gives way to a file opened without asking.
  await openList(page, "Long list.txt", list);
  await expect(page.getByRole("status")).toContainText("Opened Long list.txt: ");
  expect(questions).toEqual([]);

  // Renamed, it is saved part by part, each part's button marked once it saved its file.
  await page.getByLabel("Volume name").fill("Twelve");
  const parts = partsMade("Long list.txt", list, ["-v", "Twelve"]);
  expect(parts.length).toBe(12);
  for (let i = 0; i < parts.length; i++) {
    const button = page.getByRole("button", { name: "Download " + parts[i].file });
    if ((await button.count()) === 0) {
      await page.getByRole("button", { name: "Later pairs" }).click();
    }
    await expect(button).toHaveAccessibleDescription("");
    expect(await downloadsOf(page, button, 1)).toEqual({ [parts[i].file]: parts[i].bytes });
    await expect(button).toHaveAccessibleDescription("Saved");
    await expect(page.getByRole("status")).toHaveText("Saved " + parts[i].file + " (" + parts[i].bytes.length + " bytes). " +
      (i + 1 < parts.length ? i + 1 + " of 12 parts are saved." : "All 12 parts are saved."));
    if (i === parts.length - 2) {
      // With a part still to save, the form is not downloaded: Open asks first.
      await openList(page, "Long list.txt", list);
      await expect(page.getByRole("alert")).toHaveText("Long list.txt is not opened. The form is unchanged.");
      expect(questions.length).toBe(1);
    }
  }
  for (let window = 0; window < 3; window++) {
    await page.getByRole("button", { name: "Earlier pairs" }).click();
  }
  await expect(page.getByRole("button", { name: "Download " + parts[0].file })).toHaveAccessibleDescription("Saved");
  await openList(page, "Long list.txt", list);
  await expect(page.getByLabel("Volume name")).toHaveValue("Long list");
  expect(questions.length).toBe(1);
});

test("Download saves at most five group files a click, and the next ones on the next click", async ({ page }) => {
  await openPage(page);
  const questions = questionsOf(page);
  // Rows as long as they go: thirty volumes fill a group file, and 151 volumes make six.
  const cell = (letter, i) => letter + String(i).padStart(15, "0");
  const list = Array.from({ length: 151 * 62 }, (_, i) => cell("w", i) + "\t" + cell("d", i) + "\n").join("");
  await openList(page, "wide.txt", list);
  await expect(page.getByRole("status")).toContainText("Opened wide.txt: 9362 pairs, ");
  // Renamed, the form is kept in no file until Download saves every group file.
  await page.getByLabel("Volume name").fill("Wide");
  const groups = groupsMade("wide.txt", list, ["-v", "Wide"]);
  expect(groups.length).toBe(6);
  const [first, rest] = [groups.slice(0, 5), groups.slice(5)];
  const sizeOf = (some) => some.reduce((sum, group) => sum + group.bytes.length, 0);
  const downloadButton = page.getByRole("button", { name: "Download", exact: true });
  await expect(page.locator("#download-reason")).toHaveText(
    "Saves " + groupsSaid(first) + ": group files 1 to 5 of 6; Download again saves the next.");
  expect(await downloadsOf(page, downloadButton, 5)).toEqual(filesOf(first));
  await expect(page.getByRole("status")).toHaveText(
    "Saved " + groupsSaid(first) + " (" + sizeOf(first) + " bytes). Download again saves group file 6 of 6.");
  await expect(page.locator("#download-reason")).toHaveText("Saves " + groupsSaid(rest) + ": group file 6 of 6.");
  await openList(page, "wide.txt", list);
  await expect(page.getByRole("alert")).toHaveText("wide.txt is not opened. The form is unchanged.");

  expect(await downloadsOf(page, downloadButton, 1)).toEqual(filesOf(rest));
  await expect(page.getByRole("status")).toHaveText("Saved " + groupsSaid(rest) + " (" + sizeOf(rest) + " bytes).");
  await openList(page, "wide.txt", list);
  await expect(page.getByRole("status")).toContainText("Opened wide.txt: ");
  expect(questions.length).toBe(1);
});

test("a long list's group file, saved by Download, opens as that list and saves the same group file again", async ({ page }) => {
  await openPage(page);
  const list = Array.from({ length: 150 }, (_, i) => "word " + (i + 1) + "\tdefinition " + (i + 1) + "\n").join("");
  await openList(page, "verbes 150.txt", list);
  const groups = groupsMade("verbes 150.txt", list);
  expect(groups.map((group) => group.file)).toEqual(["VERB150.83G"]);
  const downloadButton = page.getByRole("button", { name: "Download", exact: true });
  const saved = await downloadsOf(page, downloadButton, 1);
  expect(saved).toEqual(filesOf(groups));

  await pickFile(page, "VERB150.83G", saved["VERB150.83G"]);
  await expect(page.getByRole("status")).toHaveText(
    "Opened VERB150.83G: 150 pairs, as 3 volumes of at most 62 pairs: VERB150A.83P to VERB150C.83P.");
  await expect(page.getByLabel("Program name")).toHaveValue("VERB150");
  await expect(page.getByLabel("Volume name")).toHaveValue("verbes 150");
  await expect(page.getByLabel("Word 63", { exact: true })).toHaveValue("word 63");
  await expect(page.getByLabel("Definition 150", { exact: true })).toHaveValue("definition 150");
  await expect(page.locator(".part-line").nth(1)).toHaveText(
    "VERB150B.83P: pairs 63 to 124, \u201Cverbes 150 (2/3)\u201D Download VERB150B.83P");
  await expect(page.locator("#download-reason")).toHaveText("Saves " + groupsSaid(groups) + ".");
  expect(await downloadsOf(page, downloadButton, 1)).toEqual(filesOf(groups));
  const part = await downloadsOf(page, page.getByRole("button", { name: "Download VERB150B.83P" }), 1);
  expect(part).toEqual({ "VERB150B.83P": makeFiles("verbes 150.txt", list).files["VERB150B.83P"] });
});

test("a group file of only some of a list's parts, or holding another program, is refused with why", async ({ page }) => {
  await openPage(page);
  // Rows as long as they go: thirty volumes fill a group file, and forty make two.
  const cell = (letter, i) => letter + String(i).padStart(15, "0");
  const list = Array.from({ length: 40 * 62 }, (_, i) => cell("w", i) + "\t" + cell("d", i) + "\n").join("");
  const groups = groupsMade("wide.txt", list);
  expect(groups.map((group) => group.file)).toEqual(["WIDE1.83G", "WIDE31.83G"]);
  await openList(page, "WIDE31.83G", groups[1].bytes);
  await expect(page.getByRole("alert")).toHaveText("Could not open WIDE31.83G: the group holds parts 31 to 40 of the 40 of " +
    "\"wide\", and other group files the rest: the form opens only a whole list, so open the list they were made from. The form is unchanged.");

  // A volume file renamed GAME and no longer a volume, grouped after a volume.
  const volume = makeFiles("cats.txt", "cat\tfeline\n").files["CATS.83P"];
  const game = Buffer.from(volume);
  game.write("GAME\0", 60, "latin1");
  game[72] = "X".charCodeAt(0);
  const entries = Buffer.concat([volume.subarray(55, -2), game.subarray(55, -2)]);
  const sum = entries.reduce((total, byte) => total + byte, 0) & 0xffff;
  const group = Buffer.concat([volume.subarray(0, 53), Buffer.from([entries.length & 0xff, entries.length >> 8]), entries,
    Buffer.from([sum & 0xff, sum >> 8])]);
  await openList(page, "BACKUP.83G", group);
  await expect(page.getByRole("alert")).toHaveText(
    "Could not open BACKUP.83G: variable 2 of the group (GAME): the program does not begin with WORD, so it is not a volume. The form is unchanged.");
});

// Program names the calculator takes that a file name cannot hold as they are: saved under the core's safe names.
const programNames = ["A/B", "A\u00e9", "CON"];

for (const progname of programNames) {
  test("the program name " + JSON.stringify(progname) + " saves its volume and its group file under folioscriber-make's names", async ({ page }) => {
    await openPage(page);
    await fillForm(page, { progname, volname: "Names", pairs: [["cat", "feline"]] });
    const one = makeFiles("names.txt", "cat\tfeline\n", ["-p", progname, "-v", "Names"]).files;
    expect(Object.keys(one).length).toBe(1);
    const { name, bytes } = await downloadBytes(page);
    expect({ [name]: bytes }).toEqual(one);

    const list = Array.from({ length: 70 }, (_, i) => "word " + i + "\tdefinition " + i + "\n").join("");
    await openList(page, "names.txt", list);
    await page.getByLabel("Program name").fill(progname);
    const groups = groupsMade("names.txt", list, ["-p", progname]);
    expect(groups.length).toBe(1);
    expect(await downloadsOf(page, page.getByRole("button", { name: "Download", exact: true }), 1)).toEqual(filesOf(groups));
    const parts = partsMade("names.txt", list, ["-p", progname]);
    expect(parts.length).toBe(2);
    const button = page.getByRole("button", { name: "Download " + parts[1].file });
    expect(await downloadsOf(page, button, 1)).toEqual({ [parts[1].file]: parts[1].bytes });
  });
}

// Lists whose file name makes no name the calculator takes: folioscriber-make
// refuses them ("NAME_PROBLEM; give one with -p"), and the page opens them
// with that name empty, its problem at its field, until one is typed.
const unnamed = [
  { name: "vocab\u20b9.csv", typed: [["Volume name", "vocab"]], args: ["-v", "vocab"] },
  { name: "\u65e5\u672c\u8a9e.csv", typed: [["Program name", "NIHONGO"], ["Volume name", "Japanese"]], args: ["-p", "NIHONGO", "-v", "Japanese"] },
];

for (const list of unnamed) {
  test("a list named " + list.name + " opens with the names folioscriber-make cannot make left to type", async ({ page }) => {
    await openPage(page);
    const text = "el gato,the cat\nla casa,the house\n";
    const refused = makeFiles(list.name, text);
    expect(refused.files).toEqual({});
    const problems = refused.problems.trim().split("\n").map((line) => {
      const [, problem, option] = /^folioscriber-make: (.*); give one with (-p|-v)$/.exec(line);
      return { label: option === "-p" ? "Program name" : "Volume name", problem };
    });
    expect(problems.map((problem) => problem.label)).toEqual(list.typed.map(([label]) => label));
    await openList(page, list.name, text);
    await expect(page.getByRole("alert")).toHaveText("Opened " + list.name + ": 2 pairs." +
      problems.map(({ problem }) => " " + problem.charAt(0).toUpperCase() + problem.slice(1) + "; type one in the form.").join(""));
    const downloadButton = page.getByRole("button", { name: "Download", exact: true });
    await expect(page.getByLabel(problems[0].label)).toBeFocused();
    // Kept with the form, as a row's problem is, until the name is typed.
    for (let reloaded = 0; reloaded < 2; reloaded++) {
      for (const { label, problem } of problems) {
        await expect(page.getByLabel(label)).toHaveValue("");
        await expect(page.getByLabel(label)).toHaveAttribute("aria-invalid", "true");
        expect(await descriptionOf(page, label)).toContain("Problem: " + problem);
      }
      await expect(downloadButton).toBeDisabled();
      await page.reload();
      await page.locator('body[data-ready="true"]').waitFor();
    }
    for (const [label, value] of list.typed) {
      await expect(downloadButton).toBeDisabled();
      await page.getByLabel(label).fill(value);
      expect(await descriptionOf(page, label)).not.toContain("Problem");
    }
    const made = makeFiles(list.name, text, list.args).files;
    expect(Object.keys(made).length).toBe(1);
    expect(await downloadsOf(page, downloadButton, 1)).toEqual(made);
  });
}

test("of several files dropped, the first is opened and the message says only it is", async ({ page }) => {
  await openPage(page);
  const dropped = await page.evaluateHandle(([first, second]) => {
    const data = new DataTransfer();
    data.items.add(new File([new Uint8Array(first)], "spanish.csv"));
    data.items.add(new File([new Uint8Array(second)], "words.csv"));
    return data;
  }, [[...spanish], [...Buffer.from("cat,feline\n")]]);
  await page.dispatchEvent("body", "drop", { dataTransfer: dropped });
  await expect(page.getByRole("status")).toHaveText("Opened spanish.csv: 6 pairs, as SPANISH.83P." + wordHeadings +
    " Only spanish.csv, the first of the 2 files dropped, is opened; drop the others one at a time.");
  await expect(page.getByLabel("Program name")).toHaveValue("SPANISH");
  expect(await downloadsOf(page, page.getByRole("button", { name: "Download", exact: true }), 1)).toEqual(makeFiles("spanish.csv", spanish).files);
});

// Where the page shows each of folioscriber-make's problems ("NAME:LINE: message"):
// a cell that cannot be typed at its field, in the field's own words (the
// field shows the text, so its problem does not quote it: a cell too long
// is "16 characters max!" there), and the rest at the row in the very words
// of the line; each by its pair, in a list of one row a line after its
// first lines that hold no pair (a heading row, header lines). The notes of
// how the list was read, without a line, are not problems.
function problemsAt(problems, name, before) {
  const atLine = new RegExp("^" + name.replace(/\./g, "\\.") + ":(\\d+): (.*)$");
  return problems.trim().split("\n").filter((line) => atLine.test(line)).map((line) => {
    const [, at, message] = atLine.exec(line);
    const cell = /^the (word|definition) ".*" (?:cannot be typed: (.*)|has \d+ characters; 16 fit)$/.exec(message);
    return {
      pair: Number(at) - before,
      field: cell ? (cell[1] === "word" ? "Word " : "Definition ") : null,
      problem: cell ? (cell[2] === undefined ? "16 characters max!" : cell[2]) : message,
    };
  });
}

// Each problem is shown where problemsAt places it.
async function expectProblemsShown(page, places) {
  for (const place of places) {
    if (place.field) {
      expect(await descriptionOf(page, place.field + place.pair)).toContain("Problem: " + place.problem);
      await expect(page.getByLabel(place.field + place.pair, { exact: true })).toHaveAttribute("aria-invalid", "true");
    } else {
      await expect(page.locator("#row-" + place.pair + "-problem")).toHaveText("Problem: " + place.problem);
    }
  }
}

// What the page says of rows to fix, as it says it after a list's import.
function fixing(pairs, places) {
  const refused = [...new Set(places.map((place) => place.pair))];
  return pairs + " pairs, of which " + refused.length + (refused.length === 1 ? " needs fixing: pair " + refused[0]
    : " need fixing; the first is pair " + Math.min(...refused)) + ".";
}

test("a list with bad rows opens with each row in place and each problem where folioscriber-make names it", async ({ page }) => {
  await openPage(page);
  await fillForm(page, { progname: "KEEP", volname: "Mine", pairs: [["A", "B"]] });
  const list = "word,definition\nel gato,the cat\nel perro,\nuna palabra muy larga,a long word\nEND,ENDING\nla casa,the house \u20b9\n";
  const refused = makeFiles("words.csv", list);
  expect(refused.files).toEqual({});
  const places = problemsAt(refused.problems, "words.csv", 1);
  expect(places.length).toBe(4);
  // Over work not downloaded it asks first, as any file does.
  page.once("dialog", (dialog) => dialog.dismiss());
  await openList(page, "words.csv", list);
  await expect(page.getByRole("alert")).toHaveText("words.csv is not opened. The form is unchanged.");
  await expect(page.getByLabel("Program name")).toHaveValue("KEEP");
  page.once("dialog", (dialog) => dialog.accept());
  await openList(page, "words.csv", list);
  await expect(page.getByRole("alert")).toHaveText("Opened words.csv: " + fixing(5, places) +
    ' Its first row ("word", "definition") is read as headings; type it in to keep it as a pair.');
  await expect(page.getByLabel("Program name")).toHaveValue("WORDS");
  await expect(page.getByLabel("Word 1", { exact: true })).toHaveValue("el gato");
  await expect(page.getByLabel("Word 3", { exact: true })).toHaveValue("una palabra muy larga");
  await expect(page.getByLabel("Definition 5", { exact: true })).toHaveValue("the house \u20b9");
  await expectProblemsShown(page, places);
  const downloadButton = page.getByRole("button", { name: "Download" });
  await expect(downloadButton).toBeDisabled();
  await expect(page.getByLabel("Word 2", { exact: true })).toBeFocused();
  await expect(page.locator("#download-reason")).toContainText("First: Pair 2: ");

  // A row's problem from its list is kept with the form, as the rest is.
  await page.reload();
  await page.locator('body[data-ready="true"]').waitFor();
  await expectProblemsShown(page, places);
  await expect(downloadButton).toBeDisabled();

  // Fixed by typing, pair by pair: each problem goes with its fix.
  const fixes = [["Definition 2", "the dog", 2], ["Word 3", "una palabra", 3], ["Definition 4", "the end", 4], ["Definition 5", "the house", 5]];
  for (const [label, value, pair] of fixes) {
    await expect(downloadButton).toBeDisabled();
    await page.getByLabel(label, { exact: true }).fill(value);
    await expect(page.locator("#row-" + pair + "-problem")).toHaveText("");
    expect(await descriptionOf(page, label)).not.toContain("Problem");
  }
  await expect(downloadButton).toBeEnabled();
  const fixed = "word,definition\nel gato,the cat\nel perro,the dog\nuna palabra,a long word\nEND,the end\nla casa,the house\n";
  const made = makeFiles("words.csv", fixed).files;
  expect(Object.keys(made)).toEqual(["WORDS.83P"]);
  expect(await downloadsOf(page, downloadButton, 1)).toEqual(made);
});

test("a long list opens at its first bad row, beyond the pairs shown at first", async ({ page }) => {
  await openPage(page);
  const rows = Array.from({ length: 300 }, (_, i) => ["word " + (i + 1), "definition " + (i + 1)]);
  const list = (changed) => changed.map((row) => row.join("\t") + "\n").join("");
  const bad = rows.map((row, i) => (i === 249 ? ["a word far too long", row[1]] : row));
  const places = problemsAt(makeFiles("Long list.txt", list(bad)).problems, "Long list.txt", 0);
  expect(places.map((place) => place.pair)).toEqual([250]);
  await openList(page, "Long list.txt", list(bad));
  await expect(page.getByRole("alert")).toHaveText("Opened Long list.txt: " + fixing(300, places));
  await expect(page.getByLabel("Word 250", { exact: true })).toBeFocused();
  await expect(page.locator("#pair-window-text")).toHaveText(
    "Pairs 187 to 300 of 300 are shown here; Earlier pairs and Later pairs show the others.");
  await expectProblemsShown(page, places);
  await expect(page.getByRole("button", { name: "Download", exact: true })).toBeDisabled();

  await page.keyboard.press("ControlOrMeta+a");
  await page.keyboard.type("word 250");
  expect(Object.keys(makeFiles("Long list.txt", list(rows)).files).length).toBe(5);
  const groups = groupsMade("Long list.txt", list(rows));
  expect(groups.length).toBe(1);
  expect(await downloadsOf(page, page.getByRole("button", { name: "Download", exact: true }), 1)).toEqual(filesOf(groups));
});

// Rows the import refuses as a whole, though their cells may type: the
// row's own problem keeps Download off until the pair is edited.
const refusedRows = [
  { label: "a flash-card app's cloze note", name: "cloze.txt", before: 1, list: "#separator:tab\n{{c1::gato}}\tcat\nperro\tdog\n",
    fixes: [["Word 1", "gato"]], fixed: "gato\tcat\nperro\tdog\n" },
  { label: "a quote that nothing closes", name: "quote.csv", before: 0, list: "el gato,the cat\n\"la casa,the house\n",
    fixes: [["Word 2", "la casa"], ["Definition 2", "the house"]], fixed: "el gato,the cat\nla casa,the house\n" },
];

for (const row of refusedRows) {
  test("a row refused for " + row.label + " opens in place, and Download waits for its fix", async ({ page }) => {
    await openPage(page);
    const places = problemsAt(makeFiles(row.name, row.list).problems, row.name, row.before);
    expect(places.length).toBe(1);
    await openList(page, row.name, row.list);
    await expect(page.getByRole("alert")).toContainText("Opened " + row.name + ": " + fixing(2, places));
    await expectProblemsShown(page, places);
    const downloadButton = page.getByRole("button", { name: "Download" });
    await expect(downloadButton).toBeDisabled();
    await expect(page.getByLabel(row.fixes[0][0], { exact: true })).toBeFocused();
    for (const [label, value] of row.fixes) {
      await page.getByLabel(label, { exact: true }).fill(value);
    }
    await expect(page.locator("#row-" + places[0].pair + "-problem")).toHaveText("");
    await expect(downloadButton).toBeEnabled();
    const made = makeFiles(row.name, row.fixed).files;
    expect(Object.keys(made).length).toBe(1);
    expect(await downloadsOf(page, downloadButton, 1)).toEqual(made);
  });
}

test("CSV and tab-separated rows pasted into a word go through the list import", async ({ page }) => {
  await openPage(page);
  await fillForm(page, { progname: "PASTED", volname: "pasted", pairs: [["el gato", "the cat"]] });
  await page.getByRole("button", { name: "Add pair" }).click();
  const rows = "la canci\u00f3n;la canci\u00f3n\n\"s\u00ed, claro\";\"yes; of course\"\n";
  await pasteInto(page.getByLabel("Word 2", { exact: true }), rows);
  await expect(page.getByRole("status")).toHaveText("Pasted 2 pairs.");
  await expect(page.getByLabel("Definition 3", { exact: true })).toHaveValue("yes; of course");
  const csv = "el gato;the cat\n" + rows;
  expect((await downloadBytes(page)).bytes).toEqual(makeFiles("pasted.csv", csv).files["PASTED.83P"]);

  // Pasted rows with a problem go in place too, the problem at its row until fixed there.
  const pasted = "el perro\tthe dog\nel p\u00e1jaro\n";
  const places = problemsAt(makeFiles("pasted.txt", pasted).problems, "pasted.txt", 0);
  expect(places.length).toBe(1);
  await pasteInto(page.getByLabel("Word 1", { exact: true }), pasted);
  await expect(page.getByRole("alert")).toHaveText("Pasted " + fixing(2, places));
  await expect(page.getByLabel("Word 1", { exact: true })).toHaveValue("el perro");
  await expect(page.getByLabel("Word 3", { exact: true })).toHaveValue("s\u00ed, claro");
  await expectProblemsShown(page, places);
  await expect(page.getByLabel("Word 2", { exact: true })).toBeFocused();
  await expect(page.getByRole("button", { name: "Download" })).toBeDisabled();
  await page.getByLabel("Definition 2", { exact: true }).fill("the bird");
  await expect(page.locator("#row-2-problem")).toHaveText("");
  const fixed = "el perro;the dog\nel p\u00e1jaro;the bird\n\"s\u00ed, claro\";\"yes; of course\"\n";
  expect((await downloadBytes(page)).bytes).toEqual(makeFiles("pasted.csv", fixed).files["PASTED.83P"]);
});

// The notes folioscriber-make prints of how it read a list, as the page says them: one sentence each.
function sentences(notes) {
  return notes.map(pageSentence).join("");
}

// Opens a list that folioscriber-make reads without a problem, and checks
// that the page says what make says of it (its pairs, its file, its notes),
// shows its answers as folioscriber-list shows make's file, and downloads that file.
// readNote is what the page says after the notes of what it read of the file.
async function expectOpenedAsMade(page, name, bytes, args = [], readNote = "") {
  const made = makeFiles(name, bytes, args);
  const files = Object.keys(made.files);
  expect(files.length).toBe(1);
  const pairs = Number(/: (\d+) pairs?, /.exec(made.report)[1]);
  await expect(page.getByRole("status")).toHaveText("Opened " + name + ": " + pairs + (pairs === 1 ? " pair" : " pairs") +
    ", as " + files[0] + "." + sentences(made.notes) + readNote);
  const shown = shownListOf(made.files[files[0]]);
  for (let pair = 1; pair <= pairs; pair++) {
    await expect(page.getByLabel("Word " + pair, { exact: true })).toHaveValue(shown[2 * pair]);
    await expect(page.getByLabel("Definition " + pair, { exact: true })).toHaveValue(shown[2 * pair + 1]);
  }
  const { name: saved, bytes: downloaded } = await downloadBytes(page);
  expect(saved).toBe(files[0]);
  expect(downloaded).toEqual(made.files[files[0]]);
  return made;
}

const saves = path.join(__dirname, "..", "..", "tests", "lists");
const encodings = [
  { label: "a Windows-1252 CSV saved by LibreOffice", name: "french-windows-1252.csv", bytes: fs.readFileSync(path.join(saves, "french-windows-1252.csv")) },
  { label: "a Mac Roman CSV saved by LibreOffice", name: "french-mac-roman.csv", bytes: fs.readFileSync(path.join(saves, "french-mac-roman.csv")) },
  { label: "UTF-16 LE Unicode Text saved by LibreOffice", name: "french-unicode.txt", bytes: fs.readFileSync(path.join(saves, "french-unicode.txt")) },
  {
    label: "UTF-16 BE with its byte order mark",
    name: "Italian Unit 3.txt",
    bytes: Buffer.concat([Buffer.from([0xfe, 0xff]), Buffer.from("l\u2019\u00e0ncora\tthe anchor\r\nperch\u00e9\tbecause\r\n", "utf16le").swap16()]),
  },
  {
    label: "UTF-8 with a byte order mark",
    name: "german.csv",
    bytes: Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from("Deutsch;Englisch\ndie Stra\u00dfe;the street\n\u201EGr\u00fc\u00df Gott\u201C;hello \u2013 hi\n")]),
  },
];

for (const list of encodings) {
  test("a list in " + list.label + " opens as folioscriber-make reads it, and says how", async ({ page }) => {
    await openPage(page);
    await openList(page, list.name, list.bytes);
    const made = await expectOpenedAsMade(page, list.name, list.bytes);
    expect(made.notes.length).toBeGreaterThan(0);
  });
}

test("typography is written in its plain form, and the message names each replacement", async ({ page }) => {
  await openPage(page);
  const list = "l\u2019\u00e9t\u00e9 \u2013 chaud,summer\n\u00abbonjour\u00bb,hello\n\u0153uf\u00a0dur,hard egg\n";
  await openList(page, "typography.csv", list);
  const made = await expectOpenedAsMade(page, "typography.csv", list);
  // One note names them all, each character with its count.
  expect(made.notes.length).toBe(1);
  for (const replaced of ["\u2019", "\u2013", "\u00ab", "\u00bb", "\u0153", "U+00A0"]) {
    expect(made.notes[0]).toContain(replaced);
  }
});

test("typography typed into a field is written in its plain form, said at the field, and saved as folioscriber-make saves it", async ({ page }) => {
  await openPage(page);
  await fillForm(page, { progname: "WORDS", volname: "words", pairs: [["", "the street"], ["l\u2019\u00e9cole", "the school"], ["\u2014", "\u00aboui\u00bb\u00a0\u0153uf"]] });
  await page.getByLabel("Word 1", { exact: true }).focus();
  await page.keyboard.type("die Stra\u00dfe");
  expect(await descriptionOf(page, "Word 1")).toBe("11 of 16 characters, written as die Strasse |  | ");
  expect(await descriptionOf(page, "Word 2")).toContain("7 of 16 characters, written as l'\u00e9cole | ");
  expect(await descriptionOf(page, "Word 3")).toContain("1 of 16 character, written as - | ");
  expect(await descriptionOf(page, "Definition 3")).toContain('written as "oui" oeuf | ');
  expect(await descriptionOf(page, "Definition 1")).toBe("10 of 16 characters |  | ");
  await expect(page.getByLabel("Word 1", { exact: true })).toHaveAttribute("aria-invalid", "false");
  // What has no plain form is still refused by name.
  await page.getByLabel("Definition 2", { exact: true }).fill("the school \u20b9");
  expect(await descriptionOf(page, "Definition 2")).toContain("Problem: \u201C\u20B9\u201D (U+20B9) has no calculator character");
  await page.getByLabel("Definition 2", { exact: true }).fill("the school");
  const list = "die Stra\u00dfe,the street\nl\u2019\u00e9cole,the school\n\u2014,\u00aboui\u00bb\u00a0\u0153uf\n";
  const made = makeFiles("words.csv", list).files;
  expect(Object.keys(made)).toEqual(["WORDS.83P"]);
  expect(await downloadsOf(page, page.getByRole("button", { name: "Download", exact: true }), 1)).toEqual(made);
});

test("fixing an opened list's problems one by one, the message says what Download says, and then that the list is ready", async ({ page }) => {
  await openPage(page);
  const list = "el gato,the cat\nel perro,\nuna palabra muy larga,a long word\nla casa,the house \u20b9\n";
  await openList(page, "words.csv", list);
  const message = page.locator("#message");
  const reason = page.locator("#download-reason");
  await expect(message).toHaveText("Opened words.csv: 4 pairs, of which 3 need fixing; the first is pair 2.");
  await expect(reason).toHaveText("Download is off until these 3 problems are fixed. First: Pair 2: the row \"el perro\" has no definition");
  await expect(page.getByLabel("Word 2", { exact: true })).toBeFocused();
  // From the keyboard alone, Enter moving on as the console does.
  const steps = [
    { moves: 1, text: "the dog", said: "Download is off until these 2 problems are fixed. First: Word 3: 16 characters max!" },
    { moves: 1, text: "una palabra", said: "Download is off until this problem is fixed. First: Definition 4: " +
      "\u201C\u20B9\u201D (U+20B9) has no calculator character" },
    { moves: 3, text: "the house", said: "Every problem is fixed: the list is ready. Saves WORDS.83P." },
  ];
  for (const step of steps) {
    for (let i = 0; i < step.moves; i++) {
      await page.keyboard.press("Enter");
    }
    await page.keyboard.press("ControlOrMeta+a");
    await page.keyboard.type(step.text);
    await expect(message).toHaveText(step.said);
    await expect(message).toContainText(await reason.textContent());
  }
  // A new problem is said there too, and its fix again.
  await page.keyboard.type(" \u20b9");
  await expect(message).toHaveText(await reason.textContent());
  await expect(message).toContainText("Download is off until this problem is fixed.");
  await page.keyboard.press("Backspace");
  await page.keyboard.press("Backspace");
  await expect(message).toHaveText("Every problem is fixed: the list is ready. Saves WORDS.83P.");
  const made = makeFiles("words.csv", "el gato,the cat\nel perro,the dog\nuna palabra,a long word\nla casa,the house\n").files;
  expect(await downloadsOf(page, page.getByRole("button", { name: "Download", exact: true }), 1)).toEqual(made);
});

test("a long list's volume names, not the program name, are shown beside it, as folioscriber-make names the files", async ({ page }) => {
  await openPage(page);
  const list = Array.from({ length: 150 }, (_, i) => "verbe " + (i + 1) + ",verb " + (i + 1) + "\n").join("");
  await openList(page, "verbes 150.csv", list);
  await expect(page.getByLabel("Program name")).toHaveValue("VERBE150");
  const names = Object.keys(makeFiles("verbes 150.csv", list).files);
  expect(names).toEqual(["VERB150A.83P", "VERB150B.83P", "VERB150C.83P"]);
  await expect(page.locator("#progname-parts")).toHaveText("Made into 3 volumes: VERB150A.83P to VERB150C.83P.");
  expect(await descriptionOf(page, "Program name")).toContain("Made into 3 volumes: VERB150A.83P to VERB150C.83P.");
  await expect(page.locator("#download-reason")).toHaveText("Saves " + groupsSaid(groupsMade("verbes 150.csv", list)) + ".");
  // Typed from the keyboard, another name gives its parts their names; a name with a problem gives none.
  await page.getByLabel("Program name").focus();
  await page.keyboard.press("ControlOrMeta+a");
  await page.keyboard.type("VERBS");
  await expect(page.locator("#progname-parts")).toHaveText("Made into 3 volumes: VERBS1.83P to VERBS3.83P.");
  await page.keyboard.type(" X");
  await expect(page.locator("#progname-parts")).toHaveText("");
});

test("a flash-card app's export opens without its header, guid, sounds and HTML", async ({ page }) => {
  await openPage(page);
  const list = "#separator:tab\n#html:true\n#guid column:1\n" +
    "q1W2e3\tle ch&eacute;ri<br>[sound:cheri.mp3]\tthe darling\n" +
    "r4T5y6\t<b>la</b>&nbsp;maison\tthe<br>house\n";
  await openList(page, "deck.txt", list);
  await expectOpenedAsMade(page, "deck.txt", list);
  await expect(page.getByLabel("Word 3", { exact: true })).toHaveCount(0);
});

// A study site's export, its separators named by the person, as folioscriber-make's options name them.
// As the file shows, a .txt without tabs or commas (nor a separator that
// every line shows) is the console's answer list, and a .tsv a list of rows
// that have no definition: neither makes a volume.
const studySets = [
  { label: "a separator of its own between word and definition", name: "study.txt", text: "CAT ~ FELINE\nDOG ~ CANINE ~ wild\n",
    word: " ~ ", pairs: null, args: ["--separator", " ~ "] },
  { label: "semicolons between pairs", name: "study.tsv", text: "CAT ~ FELINE;DOG ~ CANINE;BIRD ~ AVIAN",
    word: " ~ ", pairs: "semicolon", args: ["--separator", " ~ ", "--row-separator", "semicolon"] },
];

for (const set of studySets) {
  test("a study set with " + set.label + " opens again with the separators chosen, from the keyboard", async ({ page }) => {
    await openPage(page);
    const choice = page.getByRole("group", { name: "Separators in " + set.name });
    await expect(page.locator("#separators")).toBeHidden();
    expect(makeFiles(set.name, set.text).files).toEqual({});
    expect(consoleFile(set.text)).toBeNull();
    await openList(page, set.name, set.text);
    await expect(page.getByRole("alert")).toBeVisible();
    await expect(page.getByRole("button", { name: "Download" })).toBeDisabled();
    await expect(choice).toBeVisible();

    const word = page.getByLabel("Between word and definition", { exact: true });
    await expect(word).toHaveValue("");
    await word.focus();
    await word.selectOption("other");
    await page.keyboard.press("Tab");
    await expect(page.getByLabel("Other text between word and definition")).toBeFocused();
    await page.keyboard.type(set.word);
    await page.keyboard.press("Tab");
    await expect(page.getByLabel("Between pairs", { exact: true })).toBeFocused();
    if (set.pairs) {
      await page.getByLabel("Between pairs", { exact: true }).selectOption(set.pairs);
    }
    await expect(page.getByLabel("Other text between pairs")).toBeHidden();
    await page.keyboard.press("Tab");
    await expect(page.getByRole("button", { name: "Open again with these separators" })).toBeFocused();
    await page.keyboard.press("Enter");
    await expectOpenedAsMade(page, set.name, set.text, set.args);
    // The choice stays as made, for the list now open.
    await expect(word).toHaveValue("other");
    await expect(choice).toBeVisible();

    // A CSV list says its own separators: the choice goes.
    await openList(page, "spanish.csv", spanish);
    await expect(page.getByRole("status")).toContainText("Opened spanish.csv: ");
    await expect(page.locator("#separators")).toBeHidden();
  });
}

// A separator that every line of a study set shows is read as
// folioscriber-make reads it, said in the page's words, and its file is the
// one make writes with the separator named.
for (const separator of [" = ", " / "]) {
  test("a study set with '" + separator + "' in every line opens with it, and says so", async ({ page }) => {
    await openPage(page);
    const text = "el ni\u00f1o" + separator + "the child\nla casa" + separator + "the house, home\n";
    await openList(page, "study.txt", text);
    await expect(page.getByRole("status")).toHaveText("Opened study.txt: 2 pairs, as STUDY.83P." +
      " Read with '" + separator + "' between word and definition; choose others under Separators.");
    const made = await expectOpenedAsMade(page, "study.txt", text);
    expect(made.files).toEqual(makeFiles("study.txt", text, ["--separator", separator]).files);
    await expect(page.getByRole("group", { name: "Separators in study.txt" })).toBeVisible();
  });
}

// Rows refused as too long that hold a study set's separator: the page
// points to it under Separators, where it is chosen, CSV though the list is,
// and opening again reads the list as folioscriber-make does with the options it suggests.
test("rows refused for the separator they hold point to Separators, where it is chosen", async ({ page }) => {
  await openPage(page);
  const text = "photosynthesis = making food;respiration = releasing energy\n";
  expect(makeFiles("bio.csv", text).problems).toMatch(/\nbio\.csv: try --separator ' = ' --row-separator ';'\n$/);
  await openList(page, "bio.csv", text);
  await expect(page.getByRole("alert")).toHaveText("Opened bio.csv: 1 pair, of which 1 needs fixing: pair 1." +
    " Choose ' = ' between word and definition and ';' between pairs under Separators and open it again.");
  await expect(page.getByRole("group", { name: "Separators in bio.csv" })).toBeVisible();
  await expect(page.getByLabel("Between word and definition", { exact: true })).toHaveValue("other");
  await expect(page.getByLabel("Other text between word and definition")).toHaveValue(" = ");
  await expect(page.getByLabel("Between pairs", { exact: true })).toHaveValue("other");
  await expect(page.getByLabel("Other text between pairs")).toHaveValue(";");
  await page.getByRole("button", { name: "Open again with these separators" }).click();
  await expectOpenedAsMade(page, "bio.csv", text, ["--separator", " = ", "--row-separator", ";"]);
  await expect(page.getByRole("group", { name: "Separators in bio.csv" })).toBeVisible();
});

// Rows refused as too long that hold a separator, but that it would not read
// as pairs either: folioscriber-make suggests nothing, and neither does the page.
test("rows that a separator they hold would still refuse point to no separator", async ({ page }) => {
  await openPage(page);
  const text = "a very long word = another very long definition here,def\nshort = fine but the definition is far too long,x\n";
  const refused = makeFiles("long.csv", text);
  expect(refused.files).toEqual({});
  expect(refused.problems).toContain(" = ");
  expect(refused.problems).not.toContain("--separator");
  await openList(page, "long.csv", text);
  await expect(page.getByRole("alert")).toHaveText("Opened long.csv: 2 pairs, of which 2 need fixing; the first is pair 1.");
  await expect(page.locator("#separators")).toBeHidden();
});

test("a first row read as headings is said, with the way to keep it", async ({ page }) => {
  await openPage(page);
  const text = "Begriff;Erkl\u00e4rung\nHund;dog\n";
  await openList(page, "deutsch.csv", text);
  await expect(page.getByRole("status")).toHaveText("Opened deutsch.csv: 1 pair, as DEUTSCH.83P." +
    ' Its first row ("Begriff", "Erkl\u00e4rung") is read as headings; type it in to keep it as a pair.');
  const made = await expectOpenedAsMade(page, "deutsch.csv", text);
  expect(made.notes).toEqual(['its first row ("Begriff", "Erkl\u00e4rung") is read as headings; --no-header keeps it as a pair']);
});

// Files that are not text, by name or by their bytes: a zip file is read as
// a workbook, as folioscriber-make reads it, and refused with its reason.
const packages = [
  { name: "words.xlsx", bytes: Buffer.from("PK\x03\x04\x14\x00\x06\x00\x08\x00", "latin1") },
  { name: "words.ods", bytes: Buffer.from("word,definition\n") },
  { name: "deck.apkg", bytes: Buffer.from("PK\x03\x04\x14\x00", "latin1") },
  { name: "words.csv", bytes: Buffer.from("PK\x03\x04\x0a\x00cat,feline\n", "latin1") },
];

for (const file of packages) {
  test("a package " + file.name + " is told to be saved as text, and the form is unchanged", async ({ page }) => {
    await openPage(page);
    await fillForm(page, { progname: "KEEP", volname: "Mine", pairs: [["A", "B"]] });
    const refused = makeFiles(file.name, file.bytes);
    expect(refused.files).toEqual({});
    const reason = refused.problems.trim().replace(file.name + ": ", "");
    expect(reason).not.toBe(refused.problems.trim());
    await openList(page, file.name, file.bytes);
    await expect(page.getByRole("alert")).toHaveText("Could not open " + file.name + ": " + reason + ". The form is unchanged.");
    await expect(page.getByLabel("Program name")).toHaveValue("KEEP");
    await expect(page.getByLabel("Word 1", { exact: true })).toHaveValue("A");
    await expect(page.locator("#separators")).toBeHidden();
  });
}

// Workbooks as spreadsheet programs write them (tests/lists/README.md says
// how): each opens as folioscriber-make reads it, its first sheet of three.
const workbooks = ["words-calc.xlsx", "words-calc.ods", "words-gnumeric.xlsx", "words-gnumeric.ods", "words-openpyxl.xlsx"];

for (const name of workbooks) {
  test("the workbook " + name + " opens as folioscriber-make reads it", async ({ page }) => {
    await openPage(page);
    const bytes = fs.readFileSync(path.join(saves, name));
    await openList(page, name, bytes);
    const made = await expectOpenedAsMade(page, name, bytes);
    expect(made.notes[0]).toBe("its first sheet, Words, is read, 1 of 3; --sheet all makes every sheet");
    await expect(page.locator("#separators")).toBeHidden();
  });
}

// Lists whose first column numbers the rows, as a spreadsheet program and a
// person write them: each opens from its second and third columns, said in
// the page's words, and the columns typed under Columns read it as
// folioscriber-make --columns does; a choice that is none is told in make's words.
const numbered = [
  { name: "numbered-openpyxl.xlsx", bytes: fs.readFileSync(path.join(saves, "numbered-openpyxl.xlsx")) },
  { name: "numbered-calc.ods", bytes: fs.readFileSync(path.join(saves, "numbered-calc.ods")) },
  { name: "numbered.csv", bytes: Buffer.from("1,el gato,the cat,pet\n2,el perro,the dog,\n3,la casa,the house,home\n") },
];

for (const list of numbered) {
  test("the numbered list " + list.name + " opens from the columns after its numbers, and from those typed under Columns", async ({ page }) => {
    await openPage(page);
    const columns = page.getByLabel("Columns", { exact: true });
    await expect(columns).toBeHidden();
    await pickFile(page, list.name, list.bytes);
    const made = await expectOpenedAsMade(page, list.name, list.bytes);
    expect(made.notes[0]).toMatch(/^its first column numbers the rows; /);
    await expect(columns).toHaveValue("");

    // Typed and sent with Enter, then from the keyboard alone with the button.
    const first = makeFiles(list.name, list.bytes, ["--columns", "A,C"]);
    expect(first.files).not.toEqual(made.files);
    await columns.fill("A,C");
    await columns.press("Enter");
    await expectOpenedAsMade(page, list.name, list.bytes, ["--columns", "A,C"]);
    await expect(columns).toHaveValue("A,C");
    await columns.focus();
    await page.keyboard.press("Control+A");
    await page.keyboard.type("1,2");
    await page.keyboard.press("Tab");
    await expect(page.getByRole("button", { name: "Open again with these columns" })).toBeFocused();
    await page.keyboard.press("Enter");
    await expectOpenedAsMade(page, list.name, list.bytes, ["--columns", "1,2"]);

    // A choice that is none, or a heading no column has, opens nothing; the choice stays to be mended.
    const word = await page.getByLabel("Word 1", { exact: true }).inputValue();
    for (const choice of ["2", "Word,Gloss"]) {
      const refused = makeFiles(list.name, list.bytes, ["--columns", choice]);
      expect(refused.files).toEqual({});
      const lines = refused.problems.trim().split("\n");
      const given = "folioscriber-make: --columns " + choice + ": ";
      const reason = lines[0].startsWith(given) ? lines[0].slice(given.length) : lines[lines.length - 1].slice(list.name.length + 2);
      await columns.fill(choice);
      await columns.press("Enter");
      await expect(page.getByRole("alert")).toHaveText("Could not open " + list.name + ": " + reason + ". The form is unchanged.");
      await expect(columns).toHaveValue(choice);
      await expect(page.getByLabel("Word 1", { exact: true })).toHaveValue(word);
    }

    // Another file takes the choice away; a volume has no columns.
    await openList(page, "spanish.csv", spanish);
    await expect(columns).toHaveValue("");
    await openList(page, "ANIMALS.83P", consoleFile("ANIMALS\nPets\nCAT\nFELINE\nEND\nEND\n"));
    await expect(columns).toBeHidden();
  });
}

// The offset of a member's local header and of its directory entry in a zip
// whose names are each stored once in either.
function memberPlaces(zip, member) {
  const name = Buffer.from(member);
  const local = zip.indexOf(name) - 30;
  const central = zip.indexOf(name, local + 31) - 46;
  expect(zip.readUInt32LE(local)).toBe(0x04034b50);
  expect(zip.readUInt32LE(central)).toBe(0x02014b50);
  return { local, central };
}

// Damaged workbooks: the page refuses each with folioscriber-make's reason,
// and reads no more of a member than it claims to hold.
const sheetMember = "xl/worksheets/sheet1.xml";
const damagedWorkbooks = [
  { label: "cut short", damage: (zip) => zip.subarray(0, zip.length >> 1) },
  {
    label: "with a member that inflates to more than it claims",
    damage: (zip) => {
      const { local, central } = memberPlaces(zip, sheetMember);
      const claimed = zip.readUInt32LE(central + 24) >> 1;
      zip.writeUInt32LE(claimed, local + 22);
      zip.writeUInt32LE(claimed, central + 24);
      return zip;
    },
  },
  {
    label: "with a member whose deflated data is broken",
    damage: (zip) => {
      const { local } = memberPlaces(zip, sheetMember);
      const data = local + 30 + zip.readUInt16LE(local + 26) + zip.readUInt16LE(local + 28);
      zip.fill(0xff, data, data + 16);
      return zip;
    },
  },
];

for (const workbook of damagedWorkbooks) {
  test("a workbook " + workbook.label + " is refused with folioscriber-make's reason, the form unchanged", async ({ page }) => {
    await openPage(page);
    await fillForm(page, { progname: "KEEP", volname: "Mine", pairs: [["A", "B"]] });
    const bytes = workbook.damage(Buffer.from(fs.readFileSync(path.join(saves, "words-calc.xlsx"))));
    const refused = makeFiles("words.xlsx", bytes);
    expect(refused.files).toEqual({});
    expect(refused.problems).toMatch(/^words\.xlsx: \S.*\n$/);
    await openList(page, "words.xlsx", bytes);
    await expect(page.getByRole("alert")).toHaveText("Could not open words.xlsx: " + refused.problems.trim().slice("words.xlsx: ".length) + ". The form is unchanged.");
    await expect(page.getByLabel("Program name")).toHaveValue("KEEP");
  });
}

test("a browser that cannot inflate raw deflate says so of a workbook, and a CSV still opens", async ({ page }) => {
  // As Chromium before 103: gzip, in which the page's own core is packed, but not a workbook's raw deflate.
  await page.addInitScript(() => {
    const Inflating = window.DecompressionStream;
    window.DecompressionStream = function (format) {
      if (format === "deflate-raw") {
        throw new TypeError("Unsupported compression format: 'deflate-raw'");
      }
      return new Inflating(format);
    };
  });
  await openPage(page);
  await openList(page, "words-calc.xlsx", fs.readFileSync(path.join(saves, "words-calc.xlsx")));
  await expect(page.getByRole("alert")).toHaveText("Could not open words-calc.xlsx: this browser cannot open spreadsheets; save the sheet as CSV and open that. The form is unchanged.");
  await openList(page, "words.csv", fs.readFileSync(path.join(saves, "words.csv")));
  await expectOpenedAsMade(page, "words.csv", fs.readFileSync(path.join(saves, "words.csv")));
});

// A list of more problems than anyone fixes in the form is refused whole, as
// folioscriber-make counts them, with the first of them where it names it.
test("a list of thousands of bad rows is refused with their count and the first, the form unchanged", async ({ page }) => {
  await openPage(page);
  await fillForm(page, { progname: "KEEP", volname: "Mine", pairs: [["A", "B"]] });
  const list = "el gato\tthe cat\n" + "5\u20b9\teuro\n".repeat(3000);
  const refused = makeFiles("many.txt", list);
  expect(refused.files).toEqual({});
  const lines = refused.problems.trim().split("\n");
  const [, line, first] = /^many\.txt:(\d+): (.*)$/.exec(lines[0]);
  const count = lines.length - 1 + Number(/^many\.txt: and (\d+) more problems$/.exec(lines[lines.length - 1])[1]);
  expect(count).toBe(3000);
  const escaped = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
  await openList(page, "many.txt", list);
  await expect(page.getByRole("alert")).toHaveText(new RegExp("^Could not open many\\.txt: the list has " + count +
    " problems, too many to fix in the form \\(at most \\d+\\); the first is at line " + line + ": " + escaped(first) + "\\. The form is unchanged\\.$"));
  await expect(page.getByLabel("Program name")).toHaveValue("KEEP");
  await expect(page.getByLabel("Word 1", { exact: true })).toHaveValue("A");
  await expect(page.getByLabel("Word 2", { exact: true })).toHaveCount(0);
  // Pasted, the same rows are refused the same way, and nothing is pasted.
  await pasteInto(page.getByLabel("Word 1", { exact: true }), list);
  await expect(page.getByRole("alert")).toHaveText(new RegExp("^Nothing is pasted: the list has " + count + " problems, too many to fix in the form"));
  await expect(page.getByLabel("Word 1", { exact: true })).toHaveValue("A");
  await expect(page.getByLabel("Word 2", { exact: true })).toHaveCount(0);
});

// Holds back the browser's inflating of raw deflate until the test lets it go, and counts the streams made.
async function holdInflating(page) {
  await page.addInitScript(() => {
    const Inflating = window.DecompressionStream;
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    window.inflations = 0;
    window.releaseInflating = () => release();
    window.DecompressionStream = function (format) {
      const inflating = new Inflating(format);
      // The page's own core, packed in gzip, unpacks as the page starts; a workbook's parts are raw deflate.
      if (format !== "deflate-raw") {
        return inflating;
      }
      window.inflations++;
      return { writable: inflating.writable, readable: inflating.readable.pipeThrough(new TransformStream({ start: () => held })) };
    };
  });
}

test("rows pasted while a workbook is inflated go in, and the workbook then opens under its own names", async ({ page }) => {
  await holdInflating(page);
  await openPage(page);
  const name = "words-calc.xlsx";
  const bytes = fs.readFileSync(path.join(saves, name));
  await openList(page, name, bytes);
  // Past the page's own test of the browser's inflating, the workbook's parts are being inflated.
  await expect.poll(() => page.evaluate(() => window.inflations)).toBeGreaterThan(1);
  const pasted = "el perro\tthe dog\nel gato\tthe cat\n";
  await pasteInto(page.getByLabel("Word 1", { exact: true }), pasted);
  await expect(page.getByRole("status")).toHaveText("Pasted 2 pairs.");
  await expect(page.getByLabel("Word 2", { exact: true })).toHaveValue("el gato");
  await expect(page.getByLabel("Program name")).toHaveValue("");

  // The pasted rows are work not downloaded: the workbook asks before it takes their place.
  const asked = [];
  page.once("dialog", (dialog) => {
    asked.push(dialog.message());
    dialog.accept();
  });
  await page.evaluate(() => window.releaseInflating());
  const made = await expectOpenedAsMade(page, name, bytes);
  expect(asked).toEqual(["Open " + name + " in place of the form? What you typed since the last download is lost."]);
  const shown = shownListOf(made.files[Object.keys(made.files)[0]]);
  await expect(page.getByLabel("Program name")).toHaveValue(shown[0]);
  await expect(page.getByLabel("Volume name")).toHaveValue(shown[1]);
});

// A workbook of several sheets opens its first and offers the others: the
// choice and its button are reached and used with the keyboard alone, the
// sheet chosen opens under its own names (asking first over work not
// downloaded), and downloads folioscriber-make --sheet's file.
test("a workbook's sheets are chosen with the keyboard, each downloading folioscriber-make --sheet's file", async ({ page }) => {
  await openPage(page);
  const name = "units.ods";
  const bytes = fs.readFileSync(path.join(saves, "units-calc.ods"));
  const choice = page.getByLabel("Sheet of " + name);
  await expect(choice).toBeHidden();
  await openList(page, name, bytes);
  await expect(page.getByRole("status")).toHaveText("Opened units.ods: 3 pairs, as UNITS.83P." + sentences(makeFiles(name, bytes).notes));
  await expect(page.getByRole("status")).toContainText("Its first sheet, Unit 1, is read, 1 of 4; choose another under Sheet.");
  await expect(choice).toHaveValue("0");
  expect(await choice.locator("option").allTextContents()).toEqual(["Unit 1", "Unit 2", "Notes", "Colours", "Every sheet"]);

  // After Clear, Tab comes to the sheet's choice, then to its button.
  await page.getByRole("button", { name: "Clear" }).focus();
  await page.keyboard.press("Tab");
  await expect(choice).toBeFocused();
  await page.keyboard.type("Co");
  await expect(choice).toHaveValue("3");
  await page.keyboard.press("Tab");
  await expect(page.getByRole("button", { name: "Open this sheet" })).toBeFocused();
  await page.keyboard.press("Enter");
  await expect(page.getByRole("status")).toHaveText("Opened units.ods: 2 pairs, as COLOURS.83P.");
  await expect(page.getByLabel("Volume name")).toHaveValue("Colours");
  const colours = makeFiles(name, bytes, ["--sheet", "Colours"]).files;
  expect(Object.keys(colours)).toEqual(["COLOURS.83P"]);
  const saved = await downloadBytes(page);
  expect(saved.name).toBe("COLOURS.83P");
  expect(saved.bytes).toEqual(colours["COLOURS.83P"]);

  // Over work not downloaded, it asks; declined, the form and the choice stay.
  await page.getByLabel("Word 1", { exact: true }).fill("verde");
  const asked = [];
  page.once("dialog", (dialog) => {
    asked.push(dialog.message());
    dialog.dismiss();
  });
  await page.getByRole("button", { name: "Open this sheet" }).focus();
  await page.keyboard.press("Shift+Tab");
  await expect(choice).toBeFocused();
  await page.keyboard.type("Unit 2");
  await page.keyboard.press("Tab");
  await page.keyboard.press("Enter");
  await expect(page.getByRole("alert")).toHaveText("units.ods is not opened. The form is unchanged.");
  expect(asked).toEqual(["Open units.ods in place of the form? What you typed since the last download is lost."]);
  await expect(page.getByLabel("Word 1", { exact: true })).toHaveValue("verde");
  await expect(choice).toHaveValue("3");
  page.once("dialog", (dialog) => dialog.accept());
  await page.keyboard.press("Shift+Tab");
  await page.keyboard.type("Unit 2");
  await page.keyboard.press("Tab");
  await page.keyboard.press("Enter");
  await expect(page.getByRole("status")).toHaveText("Opened units.ods: 2 pairs, as UNIT2.83P." +
    ' Its first row ("Word", "Definition") is read as headings; type it in to keep it as a pair.');
  const unit2 = makeFiles(name, bytes, ["--sheet", "Unit 2"]).files;
  const second = await downloadBytes(page);
  expect(second.name).toBe("UNIT2.83P");
  expect(second.bytes).toEqual(unit2["UNIT2.83P"]);

  // A list of one sheet, or none, takes the choice away.
  await openList(page, "animals.csv", "cat,feline\n");
  await expect(choice).toBeHidden();
});

// What the page says every sheet makes, from folioscriber-make --sheet all's
// report: each sheet's pairs and files, and the empty sheets skipped.
function everySheetSaid(report, name) {
  const sheets = [];
  let skipped = "";
  for (const line of report.trim().split("\n")) {
    const heading = line.startsWith(name + ": sheet ") ? line.slice(name.length + 8) : null;
    const file = /^out\/(.+?): (\d+) pairs?, /.exec(line);
    if (heading !== null) {
      sheets.push({ sheet: heading, pairs: 0, files: [] });
    } else if (file) {
      sheets[sheets.length - 1].pairs += Number(file[2]);
      sheets[sheets.length - 1].files.push(file[1]);
    } else if (/^.+: the empty sheets? /.test(line)) {
      skipped = pageSentence(line.slice(name.length + 2));
    }
  }
  return " " + sheets.length + " sheets: " + sheets.map((made) => made.sheet + ", " + made.pairs + " pairs, " +
    made.files[0] + (made.files.length > 1 ? " to " + made.files[made.files.length - 1] : "")).join("; ") + "." + skipped;
}

// Every sheet of a workbook, chosen under Sheet and read from the keyboard
// alone, is saved by its own button as folioscriber-make --sheet all's files;
// with sheets that have problems, each is said under its name and nothing is saved.
test("every sheet of a workbook is read and saved as folioscriber-make --sheet all's files", async ({ page }) => {
  await openPage(page);
  const name = "units.xlsx";
  const bytes = fs.readFileSync(path.join(saves, "units-openpyxl.xlsx"));
  const all = makeFiles(name, bytes, ["--sheet", "all"]);
  expect(Object.keys(all.files).length).toBeGreaterThan(1);
  await pickFile(page, name, bytes);
  await expect(page.getByRole("status")).toHaveText("Opened " + name + ": 3 pairs, as UNITS.83P." + sentences(makeFiles(name, bytes).notes));
  const choice = page.getByLabel("Sheet of " + name);
  expect(await choice.locator("option").allTextContents()).toEqual(["Unit 1", "Unit 2", "Notes", "Colours", "Every sheet"]);
  const everySheet = page.getByRole("button", { name: "Download every sheet" });
  await expect(everySheet).toBeHidden();

  await choice.focus();
  await page.keyboard.type("Every");
  await expect(choice).toHaveValue("every");
  await page.keyboard.press("Tab");
  await expect(page.getByRole("button", { name: "Read every sheet" })).toBeFocused();
  await page.keyboard.press("Enter");
  const said = everySheetSaid(all.report, name);
  await expect(page.getByRole("status")).toHaveText("Read every sheet of " + name + ":" + said + " Download every sheet saves their files.");
  await expect(page.getByLabel("Program name")).toHaveValue("UNITS");
  await page.keyboard.press("Tab");
  await expect(everySheet).toBeFocused();
  const saved = {};
  page.on("download", (download) => { saved[download.suggestedFilename()] = download; });
  await page.keyboard.press("Enter");
  await expect.poll(() => Object.keys(saved).length).toBe(Object.keys(all.files).length);
  for (const [file, download] of Object.entries(saved)) {
    expect(fs.readFileSync(await download.path()), file).toEqual(all.files[file]);
  }
  const order = all.report.split("\n").filter((line) => line.startsWith("out/")).map((line) => line.slice(4, line.indexOf(":")));
  await expect(page.getByRole("status")).toContainText("Saved " + order[0] + " to " + order[order.length - 1] + " (");

  // Columns that no sheet has: each sheet's problems under its name, and nothing to save.
  const refused = makeFiles(name, bytes, ["--sheet", "all", "--columns", "Word,Gloss"]);
  expect(refused.files).toEqual({});
  const lines = refused.problems.trim().split("\n").filter((line) => line.startsWith(name + ": "));
  expect(lines.length).toBeGreaterThan(1);
  await page.getByLabel("Columns", { exact: true }).fill("Word,Gloss");
  await page.getByRole("button", { name: "Read every sheet" }).click();
  await expect(page.getByRole("alert")).toContainText("Could not read every sheet of " + name + ": ");
  expect(await page.getByRole("alert").textContent()).toContain("\n" + lines.join("\n") + "\n");
  await expect(everySheet).toBeHidden();
});

// The core failing as an opening reads a file or pasted rows (its
// WebAssembly aborted, out of memory): each export the opening calls fails
// in turn, or the core runs out of memory itself.
const coreFailures = [
  { label: "reading a list", export: "_fs_open", lead: "Could not open words.csv", open: (page) => openList(page, "words.csv", "el gato,the cat\n") },
  // Over the form, not downloaded, it asks first; then the core fails as the form it opens into is checked.
  { label: "checking the form a list opens into", export: "_fs_open", then: "_fs_check", asks: true, lead: "Could not open words.csv", open: (page) => openList(page, "words.csv", "el gato,the cat\n") },
  { label: "reading a workbook's inflated parts", export: "_fs_open_again", lead: "Could not open words-calc.xlsx", open: (page) => openList(page, "words-calc.xlsx", fs.readFileSync(path.join(saves, "words-calc.xlsx"))) },
  { label: "reading pasted rows", export: "_fs_open", lead: "Nothing is pasted", open: (page) => pasteInto(page.getByLabel("Word 1", { exact: true }), "el perro\tthe dog\nel gato\tthe cat\n") },
  { label: "running out of memory", export: "_fs_open", outOfMemory: true, lead: "Could not open words.csv", open: (page) => openList(page, "words.csv", "el gato,the cat\n") },
];

for (const failure of coreFailures) {
  test("the core failing while " + failure.label + " is said, the form kept, and a reload opens files again", async ({ page }) => {
    await openPage(page);
    await fillForm(page, { progname: "KEEP", volname: "Mine", pairs: [["A", "B"]] });
    await page.evaluate(({ name, then, outOfMemory }) => {
      const call = Module[name];
      const fail = () => { throw new WebAssembly.RuntimeError("Aborted(OOM)"); };
      Module[name] = function () {
        if (outOfMemory) {
          Module._fs_input(0xffffffff); // more than the core's memory can ever hold: it aborts
        }
        if (!then) {
          fail();
        }
        Module[then] = fail;
        return call.apply(this, arguments);
      };
    }, { name: failure.export, then: failure.then, outOfMemory: failure.outOfMemory === true });
    if (failure.asks) {
      page.once("dialog", (dialog) => dialog.accept());
    }
    await failure.open(page);
    const reload = " Reload the page to open files or paste rows again; the form is unchanged and comes back after the reload.";
    await expect(page.getByRole("alert")).toHaveText(failure.lead + ": the page failed while reading it." + reload);
    const kept = { "Program name": "KEEP", "Volume name": "Mine", "Word 1": "A", "Definition 1": "B" };
    const expectKept = async () => {
      for (const [label, value] of Object.entries(kept)) {
        await expect(page.getByLabel(label, { exact: true })).toHaveValue(value);
      }
      await expect(page.getByLabel("Word 2", { exact: true })).toHaveCount(0);
    };
    await expectKept();

    // Every opening from then on says so, without asking the core.
    await openList(page, "words.csv", "el gato,the cat\n");
    await expect(page.getByRole("alert")).toHaveText("Could not open words.csv: the page failed in an earlier opening." + reload);
    await expectKept();

    await page.reload();
    await page.locator('body[data-ready="true"]').waitFor();
    await expectKept();
    page.once("dialog", (dialog) => dialog.accept());
    await openList(page, "words.csv", "el gato,the cat\n");
    await expectOpenedAsMade(page, "words.csv", "el gato,the cat\n");
  });
}
