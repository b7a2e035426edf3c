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

function fromBytes(bytes) {
  var codes = "";
  for (var i = 0; i < bytes.length; i += 4096) {
    codes += String.fromCharCode.apply(null, bytes.subarray(i, i + 4096));
  }
  return codes;
}

function isCodes(value) {
  return typeof value === "string" && !/[^\u0000-\u00ff]/.test(value);
}

// ---- The core ----------------------------------------------------------

function putInput(bytes) {
  var at = Module._fs_input(bytes.length);
  Module.HEAPU8.set(bytes, at);
}

function resultBytes(at) {
  var size = Module._fs_result_size();
  return Module.HEAPU8.slice(at, at + size);
}

function resultText(at) {
  return utf8Decoder.decode(resultBytes(at));
}

// The core names a field by its kind, as a number in this order, and its
// pair, counted from 0 with the end pair after the pairs.
var fieldKinds = ["progname", "volname", "word", "definition"];

function corePair(at) {
  return at.pair === END ? state.form.pairs.length : at.pair === null ? 0 : at.pair;
}

// After the core's check: a field's problem and its length, as the core counts it.
function fieldProblem(at) {
  return resultText(Module._fs_field_problem(fieldKinds.indexOf(at.kind), corePair(at)));
}

function fieldLength(at) {
  return Module._fs_field_length(fieldKinds.indexOf(at.kind), corePair(at));
}

// Each field of form f with its text and, while it is as opened, its codes,
// in the order the form crosses into the core: the names, the pairs, the
// end pair. A form, a pair and the end pair keep their fields' codes in
// their "codes", by kind.
function fieldsOf(f) {
  var fields = [];
  var add = function (kind, pair) {
    var at = field(kind, pair);
    var holder = holderOf(f, at);
    at.value = holder[kind];
    at.codes = holder.codes ? holder.codes[kind] : undefined;
    fields.push(at);
  };
  add("progname");
  add("volname");
  for (var i = 0; i <= f.pairs.length; i++) {
    var pair = i === f.pairs.length ? END : i;
    add("word", pair);
    add("definition", pair);
  }
  return fields;
}

// Codes as they are, text for the core to type: all in one call, each
// marked as text or codes and preceded by its length, as fs_set_answers reads them.
function giveAnswers(fields) {
  var chunks = fields.map(function (at) {
    return at.codes !== undefined ? { text: 0, bytes: toBytes(at.codes) } : { text: 1, bytes: utf8Encoder.encode(at.value) };
  });
  var size = chunks.reduce(function (sum, chunk) { return sum + 5 + chunk.bytes.length; }, 0);
  var all = new Uint8Array(size);
  var at = 0;
  chunks.forEach(function (chunk) {
    var length = chunk.bytes.length;
    all.set([chunk.text, length & 255, (length >>> 8) & 255, (length >>> 16) & 255, length >>> 24], at);
    all.set(chunk.bytes, at + 5);
    at += 5 + length;
  });
  putInput(all);
  Module._fs_set_answers();
}

// The answers in one of the core's results, as fs_set_answers takes them,
// each a string of one character a byte and whether it is marked as text:
// the whole result is made a string once.
function answersIn(bytes) {
  var all = fromBytes(bytes);
  var answers = [];
  for (var at = 0; at + 5 <= bytes.length;) {
    var length = bytes[at + 1] + bytes[at + 2] * 256 + bytes[at + 3] * 65536 + bytes[at + 4] * 16777216;
    answers.push({ value: all.substr(at + 5, length), text: bytes[at] === 1 });
    at += 5 + length;
  }
  return answers;
}

// The core's answers, each as the calculator shows it and as its codes;
// text it could not type (a list's refused cell) has no codes, and is
// typed again as it is edited. ASCII is its own UTF-8, so only other text
// is decoded.
function takeAnswers() {
  var codes = answersIn(resultBytes(Module._fs_all_answers(0)));
  return answersIn(resultBytes(Module._fs_all_answers(1))).map(function (shown, i) {
    var text = /[^\u0000-\u007f]/.test(shown.value) ? utf8Decoder.decode(toBytes(shown.value)) : shown.value;
    return { text: text, codes: codes[i].text ? undefined : codes[i].value };
  });
}

function pairOfAnswers(word, definition) {
  var pair = { word: word.text, definition: definition.text, codes: {} };
  if (word.codes !== undefined) {
    pair.codes.word = word.codes;
  }
  if (definition.codes !== undefined) {
    pair.codes.definition = definition.codes;
  }
  return pair;
}

// The core's answers in the order fieldsOf gives them: the names, then each
// pair's word and definition, the end pair last.
function formOfAnswers(answers) {
  var f = emptyForm();
  var names = answers.slice(0, 2);
  f.progname = names[0].text;
  f.volname = names[1].text;
  f.codes = { progname: names[0].codes, volname: names[1].codes };
  var pairs = [];
  for (var at = names.length; at + 1 < answers.length; at += 2) {
    pairs.push(pairOfAnswers(answers[at], answers[at + 1]));
  }
  f.end = pairs.pop();
  f.pairs = pairs;
  return f;
}

// The names a list's import makes from its file name, by key in the form.
var nameKeys = ["progname", "volname"];

// The form the core's answers make after a list's import, and the places
// of its rows with problems: each row's own problem (one its answers'
// checks cannot tell) is kept with its pair until the pair is edited.
function importedForm() {
  var f = formOfAnswers(takeAnswers());
  nameKeys.forEach(function (key) {
    var problem = resultText(Module._fs_list_name_problem(fieldKinds.indexOf(key)));
    if (problem !== "") {
      f.listProblems = f.listProblems || {};
      f.listProblems[key] = problem;
    }
  });
  var refused = [];
  for (var i = 0; i < Module._fs_list_refused(); i++) {
    var pair = Module._fs_list_refused_pair(i);
    var problem = resultText(Module._fs_list_row_problem(i));
    if (problem !== "") {
      f.pairs[pair].listProblem = problem;
    }
    refused.push(pair);
  }
  return { form: f, refused: refused };
}

// The form's answers and its names' and pairs' problems from their list, given to the core.
function giveForm(f) {
  giveAnswers(fieldsOf(f));
  Object.keys(f.listProblems || {}).forEach(function (key) {
    putInput(utf8Encoder.encode(f.listProblems[key]));
    Module._fs_set_list_name_problem(fieldKinds.indexOf(key));
  });
  f.pairs.forEach(function (pair, i) {
    if (pair.listProblem) {
      putInput(utf8Encoder.encode(pair.listProblem));
      Module._fs_set_list_row_problem(i);
    }
  });
}

// How the list was read, where the list does not say so itself: the
// import's notes, as sentences.
function listNotes() {
  var notes = "";
  for (var i = 0; i < Module._fs_list_notes(); i++) {
    var note = resultText(Module._fs_list_note(i));
    notes += " " + note.charAt(0).toUpperCase() + note.slice(1) + ".";
  }
  return notes;
}

// After an import with this many problems: each at its line, one a line, the first ten.
function listProblems(count) {
  var shown = [];
  for (var i = 0; i < Math.min(count, 10); i++) {
    var line = Module._fs_list_problem_line(i);
    shown.push((line === 0 ? "" : "line " + line + ": ") + resultText(Module._fs_list_problem(i)));
  }
  return shown.join("\n") + (count > shown.length ? "\nand " + (count - shown.length) + " more." : "");
}

// After the core's check: the file name of each volume the pairs make.
function partNames() {
  var names = [];
  for (var i = 0; i < Module._fs_part_count(); i++) {
    names.push(resultText(Module._fs_part_file_name(i)));
  }
  return names;
}
