// The page in French, German and Spanish: it opens in the browser's
// language, the Language choice says everything in another and is kept with
// the form, what the core says comes in it too, and axe-core finds nothing
// wrong in any of the four languages.
const { test, expect, accessibilityViolations, catalogueWords, fillForm, openPage } = require("./helpers");

const languages = ["fr", "de", "es"];
const names = { en: "English", fr: "Français", de: "Deutsch", es: "Español" };

// A message of the catalogue with its arguments put in, as the core puts them.
function filled(text, args) {
  return text.replace(/\{(\w+)\}/g, (whole, name) => (name in args ? String(args[name]) : whole));
}

// Every element index.html marks with its words shows them as the catalogue
// of language has them (the English of index.html itself for English).
async function expectWordsOf(page, language) {
  const shown = await page.evaluate(() => Array.from(document.querySelectorAll("[data-words]"), (element) => [element.dataset.words, element.textContent]));
  expect(shown.length).toBeGreaterThan(40);
  await expect(page.locator("html")).toHaveAttribute("lang", language);
  if (language === "en") {
    return shown;
  }
  const words = catalogueWords(language);
  expect(shown).toEqual(shown.map(([id]) => [id, words[id]]));
  return shown;
}

for (const language of languages) {
  test.describe("a browser that asks for " + language, () => {
    test.use({ locale: language + "-CH" });

    test("opens the page in " + language + ", and its problems and Download's reason too", async ({ page }) => {
      const words = catalogueWords(language);
      await openPage(page);
      await expectWordsOf(page, language);
      await expect(page.getByLabel(words.language_label)).toHaveValue(language);
      await expect(page).toHaveTitle(words.page_title);
      // The core's problem at its field, in its language, and the reason beside Download.
      await page.getByLabel(words.progname_label).fill("a b");
      const problem = await page.locator("#progname-problem").textContent();
      expect(problem.startsWith(filled(words.problem_shown, { problem: "" }))).toBe(true);
      const reason = filled(words.download_off[0], { first: filled(words.first_problem_at_field, { field: words.progname_label, problem: problem.slice(filled(words.problem_shown, { problem: "" }).length) }) });
      await expect(page.locator("#download-reason")).toHaveText(reason);
      await expect(page.getByLabel(filled(words.word_label, { pair: 1 }), { exact: true })).toBeVisible();
      // Pressed while off, Download says why, in the language shown.
      await page.getByRole("button", { name: words.download_button, exact: true }).focus();
      await page.keyboard.press("Enter");
      await expect(page.getByRole("alert")).toHaveText(reason);
      await page.getByLabel(words.progname_label).fill("ANIMALS");
      await page.getByLabel(words.volname_label).fill("Pets");
      await page.getByLabel(filled(words.word_label, { pair: 1 }), { exact: true }).fill("CAT");
      await page.getByLabel(filled(words.definition_label, { pair: 1 }), { exact: true }).fill("FELINE");
      await expect(page.locator("#download-reason")).toHaveText(filled(words.saves_volume, { file: "ANIMALS.83P" }));
      await expect(page.locator("#pair-count")).toHaveText(filled(words.pair_count[0], { count: 1, most: 62 }));
    });
  });
}

test("the language chosen says every label in it, sets <html lang>, and is kept with the form across a reload", async ({ page }) => {
  await openPage(page);
  const english = await expectWordsOf(page, "en");
  await fillForm(page, { progname: "a b", volname: "Pets", pairs: [["CAT", "FELINE"], ["DOG", "CANINE"]] });
  const englishProblem = await page.locator("#progname-problem").textContent();
  expect(englishProblem).not.toBe("");
  let current = "en";
  for (const language of languages) {
    const words = catalogueWords(language);
    const choice = current === "en" ? "Language" : catalogueWords(current).language_label;
    await page.getByRole("combobox", { name: choice }).selectOption({ label: names[language] });
    current = language;
    const shown = await expectWordsOf(page, language);
    // Nearly every word differs from the English: the language has a catalogue of the page's words.
    expect(shown.filter(([, text], i) => text !== english[i][1]).length).toBeGreaterThan(shown.length - 5);
    // The rows drawn by the script speak it too: labels, buttons, counts and problems.
    await expect(page.getByLabel(filled(words.word_label, { pair: 2 }), { exact: true })).toHaveValue("DOG");
    await expect(page.getByRole("button", { name: filled(words.remove_name, { pair: 2 }) })).toHaveText(words.remove_button);
    await expect(page.locator("#word-1-count")).toHaveText(filled(words.character_count_of[1], { count: 3, limit: 16 }));
    const problem = await page.locator("#progname-problem").textContent();
    expect(problem).not.toBe(englishProblem);
    expect(problem.startsWith(filled(words.problem_shown, { problem: "" }))).toBe(true);
  }
  // Reloaded, the page speaks the language chosen, and the form is as it was.
  await page.reload();
  await page.locator('body[data-ready="true"]').waitFor();
  await expectWordsOf(page, "es");
  await expect(page.getByLabel(catalogueWords("es").progname_label)).toHaveValue("a b");
  await expect(page.getByLabel(catalogueWords("es").language_label)).toHaveValue("es");
  // Back in English, every word is index.html's English again.
  await page.getByLabel(catalogueWords("es").language_label).selectOption("en");
  expect(await expectWordsOf(page, "en")).toEqual(english);
  await expect(page.locator("#progname-problem")).toHaveText(englishProblem);
});

test("a new tab takes over the form with the language chosen for it", async ({ page, context }) => {
  await openPage(page);
  await page.getByLabel("Language").selectOption("de");
  await page.getByLabel(catalogueWords("de").progname_label).fill("TIERE");
  await page.close();
  const next = await context.newPage();
  await openPage(next);
  await expectWordsOf(next, "de");
  await expect(next.getByLabel(catalogueWords("de").progname_label)).toHaveValue("TIERE");
});

test("axe-core finds nothing wrong in any of the four languages", async ({ page }) => {
  await openPage(page);
  await page.getByLabel("Program name").fill("a b");
  await page.getByLabel("Word 1", { exact: true }).fill("die Straße");
  for (const language of ["en", ...languages]) {
    await page.locator("#language").selectOption(language);
    await expect(page.locator("html")).toHaveAttribute("lang", language);
    expect(await accessibilityViolations(page), language).toEqual([]);
  }
});
