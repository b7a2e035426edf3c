// The form saved as a list, CSV or a workbook: byte for byte what
// folioscriber-list --csv or --xlsx writes of the files Download saves, and
// opened again, the same form, which downloads the same files.
const { test, expect, savedListOf, openPage, fillForm } = require("./helpers");
const fs = require("fs");

// The file one press of a button saves: its name and its bytes.
async function savedBy(page, press) {
  const [download] = await Promise.all([page.waitForEvent("download"), press()]);
  return { name: download.suggestedFilename(), bytes: fs.readFileSync(await download.path()) };
}

function downloadButton(page) {
  return page.getByRole("button", { name: "Download", exact: true });
}

// Every field of the form, by its id, as the page shows it.
function formFields(page) {
  return page.locator("#volume input").evaluateAll((inputs) => inputs.map((input) => [input.id, input.value]));
}

async function openFile(page, name, bytes) {
  await page.getByLabel("Open a volume or list").setInputFiles({ name, mimeType: "application/octet-stream", buffer: Buffer.from(bytes) });
}

// Lists whose volume name is the one a list's file name gives (the program
// name), so that a list saved under the program name opens as the same form.
const lists = [
  {
    label: "typed, with accents, commas and quotes",
    progname: "PETS",
    fill: (page) => fillForm(page, {
      progname: "PETS",
      volname: "PETS",
      pairs: [["el ni\u00f1o", "the child"], ["s\u00ed, claro", "yes, of course"], ['"quoted"', "a, b"], ["\u00bfD\u00f3nde est\u00e1?", "Where is it?"]],
    }),
  },
  {
    label: "of 75 pairs opened from a file, saved as two volumes in a group file",
    progname: "VOCAB75",
    fill: (page) => openFile(page, "VOCAB75.txt",
      Array.from({ length: 75 }, (_, i) => "word " + (i + 1) + "\tdefinition, " + (i + 1) + "\n").join("")),
  },
];

for (const list of lists) {
  test("a list " + list.label + " saves as folioscriber-list's CSV and workbook, which open as the same form", async ({ page }) => {
    await openPage(page);
    await list.fill(page);
    await expect(downloadButton(page)).toBeEnabled();
    const downloaded = await savedBy(page, () => downloadButton(page).click());
    const fields = await formFields(page);

    // From the keyboard: the list's buttons follow Download.
    await downloadButton(page).focus();
    await page.keyboard.press("Tab");
    const csvButton = page.getByRole("button", { name: "Save the list as CSV" });
    await expect(csvButton).toBeFocused();
    const csv = await savedBy(page, () => page.keyboard.press("Enter"));
    await page.keyboard.press("Tab");
    const workbookButton = page.getByRole("button", { name: "Save the list as a workbook" });
    await expect(workbookButton).toBeFocused();
    const workbook = await savedBy(page, () => page.keyboard.press("Enter"));
    await expect(page.getByRole("status")).toHaveText("Saved " + workbook.name + " (" + workbook.bytes.length + " bytes).");

    const saved = { [downloaded.name]: downloaded.bytes };
    expect(csv.name).toBe(list.progname + ".csv");
    expect(csv.bytes).toEqual(savedListOf(saved, "--csv").list);
    expect(workbook.name).toBe(list.progname + ".xlsx");
    expect(workbook.bytes).toEqual(savedListOf(saved, "--xlsx").list);

    for (const file of [csv, workbook]) {
      await openFile(page, file.name, file.bytes);
      await expect(page.getByRole("status")).toContainText("Opened " + file.name + ": ");
      expect(await formFields(page)).toEqual(fields);
      expect(await savedBy(page, () => downloadButton(page).click())).toEqual(downloaded);
    }
  });
}

test("the list's buttons are off exactly when Download is, and pressed while off show the problems", async ({ page }) => {
  await openPage(page);
  const buttons = [downloadButton(page), page.getByRole("button", { name: "Save the list as CSV" }),
    page.getByRole("button", { name: "Save the list as a workbook" })];
  for (const button of buttons) {
    await expect(button).toBeDisabled();
  }
  const downloads = [];
  page.on("download", (download) => downloads.push(download));
  await buttons[1].focus();
  await page.keyboard.press("Enter");
  await expect(page.getByLabel("Program name")).toBeFocused();
  await expect(page.getByRole("alert")).toHaveText(await page.locator("#download-reason").textContent());
  await expect(page.getByLabel("Program name")).toHaveAttribute("aria-invalid", "true");

  await fillForm(page, { progname: "PETS", volname: "PETS", pairs: [["cat", "feline"]] });
  for (const button of buttons) {
    await expect(button).toBeEnabled();
  }
  await page.getByLabel("Word 1", { exact: true }).fill("x".repeat(17));
  for (const button of buttons) {
    await expect(button).toBeDisabled();
  }
  await buttons[2].focus();
  await page.keyboard.press("Enter");
  await expect(page.getByRole("alert")).toContainText("Download is off until this problem is fixed.");
  await expect(page.getByLabel("Word 1", { exact: true })).toBeFocused();
  expect(downloads).toEqual([]);
});

test("a form whose volumes make no list says folioscriber-list's reason, and saves nothing", async ({ page }) => {
  await openPage(page);
  const rows = Array.from({ length: 70 }, (_, i) => "word " + (i + 1) + "\tdefinition " + (i + 1) + "\n").join("");
  await openFile(page, "BLANKS.txt", rows);
  // A blank before a word is stored in the volume, but a list's cell would not keep it.
  await page.getByLabel("Word 65", { exact: true }).fill(" word 65");
  const downloaded = await savedBy(page, () => downloadButton(page).click());
  const { list, reason } = savedListOf({ [downloaded.name]: downloaded.bytes }, "--csv");
  expect(list).toBeNull();
  expect(reason).toContain("volume 2 of 2: ");
  const downloads = [];
  page.on("download", (download) => downloads.push(download));
  for (const name of ["Save the list as CSV", "Save the list as a workbook"]) {
    await page.getByRole("button", { name }).click();
    await expect(page.getByRole("alert")).toHaveText("Cannot save the list: " + reason + ".");
  }
  expect(downloads).toEqual([]);
});
