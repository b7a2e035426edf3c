// What the tests in either browser share: the page's files, the console tools
// (the console's own file for the same answers is what every download is
// compared with), and the guard against requests beyond the page's files.
const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { pathToFileURL } = require("url");

const root = path.resolve(__dirname, "..", "..");
const pageDirectory = process.env.FOLIOSCRIBER_PAGE || path.join(root, "build", "web", "page");
const tool = process.env.FOLIOSCRIBER_TOOL || path.join(root, "build", "test", "folioscriber");
const lister = process.env.FOLIOSCRIBER_LIST_TOOL || path.join(path.dirname(tool), "folioscriber-list");
const maker = process.env.FOLIOSCRIBER_MAKE_TOOL || path.join(path.dirname(tool), "folioscriber-make");
const pageUrl = pathToFileURL(path.join(pageDirectory, "index.html")).href;
const ownFiles = ["index.html", "style.css", "folioscriber.js"];
const sample = fs.readFileSync(path.join(root, "examples", "animals.txt"), "latin1");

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

// The answers as the calculator shows them, one a line, as folioscriber-list --text prints them.
function shownListOf(file) {
  return execFileSync(lister, ["--text", "-"], { input: file, stdio: ["pipe", "pipe", "ignore"] }).toString("utf8").split("\n");
}

// What folioscriber-list writes with option (--csv or --xlsx) of these
// volume or group files, given by name in order: the list's bytes, or null
// and its reason where it refuses them.
function savedListOf(files, option) {
  const directory = fs.mkdtempSync(path.join(os.tmpdir(), "folioscriber-"));
  try {
    const names = Object.keys(files);
    for (const name of names) {
      fs.writeFileSync(path.join(directory, name), files[name]);
    }
    try {
      return { list: execFileSync(lister, [option, ...names], { cwd: directory, stdio: ["ignore", "pipe", "pipe"] }), reason: "" };
    } catch (error) {
      const lead = "folioscriber-list: " + (names.length === 1 ? names[0] + ": " : "");
      const said = error.stderr.toString("utf8").trim();
      return { list: null, reason: said.startsWith(lead) ? said.slice(lead.length) : said };
    }
  } finally {
    fs.rmSync(directory, { recursive: true, force: true });
  }
}

// What folioscriber-make makes of a list saved as name: its files by name
// (none where it refuses the list), its report of problems, and, where it
// writes them, its report of what it wrote and the notes in it of how it
// read the list ("NAME: note"), without the name.
function makeFiles(name, text, args = []) {
  const directory = fs.mkdtempSync(path.join(os.tmpdir(), "folioscriber-"));
  try {
    fs.writeFileSync(path.join(directory, name), text);
    fs.mkdirSync(path.join(directory, "out"));
    let problems = "";
    let report = "";
    try {
      report = execFileSync(maker, [...args, "-o", "out", name], { cwd: directory, stdio: ["ignore", "pipe", "pipe"] }).toString("utf8");
    } catch (error) {
      problems = error.stderr.toString("utf8");
    }
    const files = {};
    for (const file of fs.readdirSync(path.join(directory, "out")).sort()) {
      files[file] = fs.readFileSync(path.join(directory, "out", file));
    }
    const notes = report.split("\n").filter((line) => line.startsWith(name + ": ")).map((line) => line.slice(name.length + 2));
    return { files, problems, notes, report };
  } finally {
    fs.rmSync(directory, { recursive: true, force: true });
  }
}

// What the page says in place of the options folioscriber-make's notes name:
// its own controls, or the form; it has no choice of encoding, so nothing.
const pageWords = [
  ["; --no-header keeps it as a pair", "; type it in to keep it as a pair"],
  ["; --separator and --row-separator give others", "; choose others under Separators"],
  ["; --separator gives another", "; choose others under Separators"],
  ["; --encoding mac-roman reads it otherwise", ""],
  ["; --encoding windows-1252 reads it otherwise", ""],
  ["; --columns 1,2 reads the first two", "; choose others under Columns"],
  ["; --sheet all makes every sheet", "; choose another under Sheet"],
];

// A note of folioscriber-make's as the page says it: a sentence of its own.
function pageSentence(note) {
  const said = pageWords.reduce((text, [option, page]) => text.replace(option, page), note);
  return " " + said.charAt(0).toUpperCase() + said.slice(1) + ".";
}

// The answers one per line, as the console reads them.
function answerList(answers) {
  return answers.map((answer) => answer + "\n").join("");
}

// The page's words in a language as its catalogue (messages/po/LANGUAGE.po)
// holds them, by identifier: a message's text, a plural's forms as a list.
function catalogueWords(language) {
  const text = fs.readFileSync(path.join(root, "messages", "po", language + ".po"), "utf8");
  const unquoted = (lines) => lines.map((line) => JSON.parse(line.slice(line.indexOf('"')))).join("");
  const words = {};
  for (const entry of text.split(/\n\s*\n/)) {
    const lines = entry.split("\n").filter((line) => !line.startsWith("#"));
    const fields = {};
    let field = null;
    for (const line of lines) {
      const start = /^(msgctxt|msgid_plural|msgid|msgstr(?:\[\d\])?) /.exec(line);
      if (start) {
        field = start[1];
        fields[field] = [line];
      } else if (field !== null && line.startsWith('"')) {
        fields[field].push(line);
      }
    }
    if (fields.msgctxt) {
      const context = unquoted(fields.msgctxt);
      words[context] = fields.msgstr ? unquoted(fields.msgstr) : [unquoted(fields["msgstr[0]"]), unquoted(fields["msgstr[1]"])];
    }
  }
  return words;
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

module.exports = { catalogueWords, root, pageUrl, pageDirectory, sample, consoleFile, listOf, shownListOf, savedListOf, makeFiles, pageSentence, answerList, strayRequests };
