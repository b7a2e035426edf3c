// The page lays out the form and moves text in and out of the core (the same
// C++ as the console tool, compiled to WebAssembly; this script is built into
// folioscriber.js after it): every rule, every length and every byte of a
// volume file is decided there. Typed text goes to the core as UTF-8 and is
// typed there as the calculator's codes; a field opened from a file keeps its
// codes until it is edited, so an opened file downloads again with the same
// bytes.
//
// The script is the files of web/page/ joined in order inside this one
// function, which start.js closes: this file holds the page's state and what
// a field is; bridge.js talks to the core; words.js gives the page's words
// in its language; form.js draws the form;
// keeping.js keeps it in the browser; editing.js and files.js answer the
// person; start.js starts it all once the core is ready.
(function () {
"use strict";

// ---- State -------------------------------------------------------------

var END = "end"; // the pair of a field of the end pair, which the core counts after the pairs

// Each tab keeps its form under a key of its own (see keeping.js).
var keptPrefix = "folioscriber-form"; // the first version kept its one form under this very key
var recordVersion = 2;

var state = {
  form: null, // the names, the pairs and the end pair, with codes as opened; set once the core is ready
  language: "en", // the language the page speaks: en, fr, de or es
  chosenLanguage: null, // the language the person chose, kept with the form; null: as the browser asks
  keptLanguage: null, // the choice as the storage holds it with the form
  words: {}, // the page's words in that language, by their identifiers in the core's catalogue
  limits: {}, // as the core gives them: the most pairs a volume holds, characters of an entry and of a program name, bytes of a file; the end pair's word; what each kind of field's count is told against
  report: null, // what the core said of the form at the last check
  edited: {}, // the fields edited or left since the form was started, by element id
  downloadTried: false, // since the form was started: every problem is shown
  problemCount: 0, // the form's problems at the last check
  firstProblem: null, // the field to fix first at the last check, or null
  downloaded: "", // the form as last downloaded, opened or started, as JSON
  windowStart: 0, // the index of the first pair shown
  layingOut: false, // while the rows shown are taken away to be laid out again
  shownParts: "", // the parts as their lines were last laid out, as JSON; made again with the rows
  savedFor: "", // the form that savedParts and savedGroups are of, as JSON; null after an edit until asked for (formText), with nothing saved
  savedParts: {}, // the parts whose own files were saved, by part
  savedGroups: 0, // how many of the group files, in order, Download saved
  keptKey: keptPrefix + "/" + Date.now().toString(36) + Math.random().toString(36).slice(2), // this tab's key in storage
  keyHeld: false, // saving waits until this tab's key is its own
  kept: null, // the form as the storage holds it under this tab's key, as JSON; null where not known
  keeping: !(history.state !== null && typeof history.state === "object" && history.state.notKeeping === true), // whether the form is being kept
  keptOlder: history.state !== null && typeof history.state === "object" && history.state.keptOlder === true, // whether what is kept is older than the form typed last
  messageFollows: false, // the message tells the form's problems, and says them again after each edit
  followsFrom: null, // the form, as JSON, that the message was said of; null once it follows the edits
  followed: "", // what the message last said of the form's check
  openingNote: "", // said after what Open did, while a dropped file opens
  openings: 0, // files opened so far: a workbook still being inflated gives way to the file opened after it
  reopened: null, // the text list last read: its name and bytes, to read again
  listFile: null, // the text list or workbook last read, to read again with other columns: its name, bytes and the sheet chosen (undefined: as the core reads it unchosen)
  workbook: null, // the workbook of several sheets open in the form: its name, bytes, sheets and the sheet read
  everySheet: null, // the files every sheet of that workbook makes, as the core read them: their names and sizes, and how many Download every sheet saved
  coreFailed: false // a call into the core threw while opening: the page must be reloaded to open anything again
};

// The page's elements that the script writes to most.
var pairRows = document.getElementById("pair-rows");
var message = document.getElementById("message");
var downloadButton = document.getElementById("download");
var listButtons = [document.getElementById("save-csv"), document.getElementById("save-workbook")]; // on exactly when Download is
var separatorsBox = document.getElementById("separators");
var sheetsBox = document.getElementById("sheets");
var columnsBox = document.getElementById("columns");

// ---- Fields ------------------------------------------------------------

// A field is { kind, pair }: kind is "progname", "volname", "word" or
// "definition"; pair is a pair's index, END for the end pair, or null for
// the names. Its element's id is made here and read back here, and nowhere
// else: "progname", "volname", "word-1" for the first pair's word, "end-word".
function field(kind, pair) {
  return { kind: kind, pair: pair === undefined ? null : pair };
}

function fieldId(f) {
  return f.pair === null ? f.kind : f.pair === END ? "end-" + f.kind : f.kind + "-" + (f.pair + 1);
}

// The field an element is, or null for any other element.
function fieldOf(element) {
  var id = element.id;
  if (id === "progname" || id === "volname") {
    return field(id);
  }
  var match = /^(word|definition)-(\d+)$/.exec(id);
  if (match) {
    return field(match[1], Number(match[2]) - 1);
  }
  match = /^end-(word|definition)$/.exec(id);
  return match ? field(match[1], END) : null;
}

// Whether a field is one of the pairs', not a name nor the end pair's.
function inPairs(f) {
  return typeof f.pair === "number";
}

// The element that shows the problem of a pair as a whole.
function rowProblemId(pair) {
  return pair === END ? "end-problem" : "row-" + (pair + 1) + "-problem";
}

// The object of form f that holds a field's text, under its kind, and its codes under "codes".
function holderOf(f, at) {
  return at.pair === null ? f : at.pair === END ? f.end : f.pairs[at.pair];
}

// ---- The form as a whole -----------------------------------------------

// A new form has one empty pair to type into, as the console asks for a
// word after the names; an empty pair at the end is not part of the volume.
function emptyForm() {
  return { progname: "", volname: "", pairs: [{ word: "", definition: "" }], end: { word: state.limits.closingWord, definition: state.limits.closingWord } };
}

// Whether the form holds nothing that would be lost: all but its pairs as
// a new form has them (an opened form keeps codes, and is never empty), and
// no text in any pair, however many empty pairs there are.
function isEmpty(f) {
  var start = emptyForm();
  return JSON.stringify([f.progname, f.volname, f.end, f.codes]) === JSON.stringify([start.progname, start.volname, start.end, start.codes]) &&
    f.pairs.every(function (pair) { return pair.word === "" && pair.definition === ""; });
}

// A new form as it starts: nothing typed in it or left, nor Download tried.
// Download then says what is still to type rather than what is wrong.
function isUntouched() {
  return !state.downloadTried && Object.keys(state.edited).length === 0 && isEmpty(state.form);
}

// A new form, empty, opened or restored: nothing edited yet. An opened file
// is kept in that file; a restored form may be kept nowhere else.
function startForm(f, keptElsewhere) {
  state.form = f;
  state.windowStart = 0;
  state.edited = {};
  state.downloadTried = false;
  state.downloaded = keptElsewhere ? JSON.stringify(f) : "";
}

// Whether the form may give way to another: after asking, unless nothing would be lost.
function mayReplace(question) {
  return isEmpty(state.form) || JSON.stringify(state.form) === state.downloaded || window.confirm(question);
}
