// ---- Text and bytes ----------------------------------------------------

var utf8Encoder = new TextEncoder();
var utf8Decoder = new TextDecoder();

// Codes are kept in the form as a string of one character a byte, which
// JSON keeps as it is.
function toBytes(codes) {
  var bytes = new Uint8Array(codes.length);
  for (var i = 0; i < codes.length; i++) {
    bytes[i] = codes.charCodeAt(i);
  }
  return bytes;
}

function isCodes(value) {
  return typeof value === "string" && !/[^\u0000-\u00ff]/.test(value);
}

// ---- The core ----------------------------------------------------------

// The core takes one structure of records, each a tag, its length in four
// bytes (least significant first) and its bytes, as core.h and core.cpp
// describe them, and answers one JSON text or a file's bytes.
var tags = { codes: 0, text: 1, problem: 2, name: 3, bytes: 4, paste: 5, separator: 6, rowSeparator: 7, inflated: 8, damaged: 9, sheet: 10, columns: 11, everySheet: 12, language: 13, message: 14, argument: 15 };

function structureOf(records) {
  var size = records.reduce(function (sum, record) { return sum + 5 + record.bytes.length; }, 0);
  var all = new Uint8Array(size);
  var at = 0;
  records.forEach(function (record) {
    var length = record.bytes.length;
    all.set([record.tag, length & 255, (length >>> 8) & 255, (length >>> 16) & 255, length >>> 24], at);
    all.set(record.bytes, at + 5);
    at += 5 + length;
  });
  return all;
}

function textRecord(tag, text) {
  return { tag: tag, bytes: utf8Encoder.encode(text) };
}

function putInput(bytes) {
  var at = Module._fs_input(bytes.length);
  Module.HEAPU8.set(bytes, at);
}

function resultBytes(at) {
  var size = Module._fs_result_size();
  return Module.HEAPU8.slice(at, at + size);
}

// A call that answers JSON, given its input structure (or none).
function coreAnswer(call, records) {
  if (records) {
    putInput(structureOf(records));
  }
  return JSON.parse(utf8Decoder.decode(resultBytes(call())));
}

// The core names a field by its kind and its pair, counted from 0 with the
// end pair after the pairs, or -1 for the names.
function fieldAt(place) {
  var pair = place.pair < 0 ? null : place.pair === state.form.pairs.length ? END : place.pair;
  return field(place.kind, pair);
}

// After the core's check: a field's problem and its length, as the core counts it.
function fieldReport(at) {
  var report = state.report;
  if (at.pair === null) {
    return report.names[at.kind === "progname" ? 0 : 1];
  }
  var pair = report.pairs[at.pair === END ? report.pairs.length - 1 : at.pair];
  return at.kind === "word" ? [pair[0], pair[1]] : [pair[2], pair[3]];
}

function fieldProblem(at) {
  return fieldReport(at)[0];
}

function fieldLength(at) {
  return fieldReport(at)[1];
}

// The problem of a pair as a whole, the end pair as END.
function pairProblem(pair) {
  var pairs = state.report.pairs;
  return pairs[pair === END ? pairs.length - 1 : pair][4];
}

// A field's record: its codes while it is as opened, or its text to type.
function fieldRecord(holder, kind) {
  var codes = holder.codes ? holder.codes[kind] : undefined;
  return codes !== undefined ? { tag: tags.codes, bytes: toBytes(codes) } : textRecord(tags.text, holder[kind]);
}

// Form f as the core checks it: each field's record in the dialogue's order
// (the names, the pairs, the end pair), each name and pair followed by its
// problem from the list it was opened from, if it has one.
function formRecords(f) {
  var records = [];
  ["progname", "volname"].forEach(function (kind) {
    records.push(fieldRecord(f, kind));
    if (f.listProblems && kind in f.listProblems) {
      records.push(textRecord(tags.problem, f.listProblems[kind]));
    }
  });
  f.pairs.concat([f.end]).forEach(function (pair) {
    records.push(fieldRecord(pair, "word"), fieldRecord(pair, "definition"));
    if (pair.listProblem) {
      records.push(textRecord(tags.problem, pair.listProblem));
    }
  });
  return records;
}

// Checks form f; the report stays in state.report for what is shown of it.
function checkForm(f) {
  state.report = coreAnswer(Module._fs_check, formRecords(f));
  return state.report;
}

// The kinds of field as the core counts them.
var fieldKinds = ["progname", "volname", "word", "definition"];

// Checks form f, the form of the last check but for the field at, edited
// since: only that field goes to the core, which keeps the rest. state.report
// is brought up to date, and the pairs whose report changed are answered,
// the end pair as END.
function checkField(f, at) {
  var pairs = state.report.pairs;
  var answer = coreAnswer(function () {
    return Module._fs_check_field(fieldKinds.indexOf(at.kind), at.pair === null ? -1 : at.pair === END ? f.pairs.length : at.pair);
  }, [fieldRecord(holderOf(f, at), at.kind)]);
  var changed = answer.pairs.map(function (entry) {
    pairs[entry[0]] = entry[1];
    return entry[0] === pairs.length - 1 ? END : entry[0];
  });
  answer.pairs = pairs;
  state.report = answer;
  return changed;
}

function pairOfAnswers(word, definition) {
  var pair = { word: word[0], definition: definition[0], codes: {} };
  if (word[1] !== null) {
    pair.codes.word = word[1];
  }
  if (definition[1] !== null) {
    pair.codes.definition = definition[1];
  }
  return pair;
}

// The form the core's answers make, in the dialogue's order (each [as the
// calculator shows it, its codes or null]): the names, then each pair's word
// and definition, the end pair last.
function formOfAnswers(answers) {
  var f = emptyForm();
  f.progname = answers[0][0];
  f.volname = answers[1][0];
  f.codes = { progname: answers[0][1], volname: answers[1][1] };
  var pairs = [];
  for (var at = 2; at + 1 < answers.length; at += 2) {
    pairs.push(pairOfAnswers(answers[at], answers[at + 1]));
  }
  f.end = pairs.pop();
  f.pairs = pairs;
  return f;
}

// The names a list's import makes from its file name, by key in the form.
var nameKeys = ["progname", "volname"];

// The form an opened list makes, and the places of its rows with problems:
// each row's own problem, in the list's words (the fields' checks tell
// theirs), and each name the core could not make are kept in the form until
// edited.
function importedForm(opened) {
  var f = formOfAnswers(opened.answers);
  nameKeys.forEach(function (key, i) {
    if (opened.nameProblems[i] !== "") {
      f.listProblems = f.listProblems || {};
      f.listProblems[key] = opened.nameProblems[i];
    }
  });
  opened.refused.forEach(function (refused) {
    if (refused[1] !== "") {
      f.pairs[refused[0]].listProblem = refused[1];
    }
  });
  return { form: f, refused: opened.refused.map(function (refused) { return refused[0]; }) };
}

// The core's sentence said after others; nothing for none. Sentences are
// joined by a space in every language the page speaks.
function saidAfter(text) {
  return text === undefined || text === "" ? "" : " " + text;
}

// How the list was read, where the list does not say so itself: the core's notes.
function listNotes(opened) {
  return opened.notes.map(saidAfter).join("");
}

// Where the rows refused may read with other separators: which, in the core's sentence.
function separatorSuggestion(opened) {
  return saidAfter(opened.suggestion);
}

// After the core's check: the file name of each volume the pairs make.
function partNames() {
  return state.report.parts.map(function (part) { return part.file; });
}
