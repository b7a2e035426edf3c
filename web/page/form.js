// ---- Messages ----------------------------------------------------------

// While the form is not kept, that is said after whatever the page says
// next, so that the message of what ran into it does not hide it.
function say(role, text) {
  var notKeeping = sentence("not_keeping");
  state.messageFollows = false;
  message.setAttribute("role", role);
  message.removeAttribute("lang");
  message.textContent = state.keeping ? text : text === "" ? notKeeping : text + "\n" + notKeeping;
}

// The message just said tells the form's problems (a list opened or rows
// pasted with rows to fix, Download tried while off): from the next edit on,
// it follows the form's check, as the reason beside Download does.
function followForm() {
  state.messageFollows = true;
  state.followsFrom = formText();
  state.followed = "";
}

// After an edit: the message says again what the reason beside Download
// says, that the form is ready once nothing needs fixing; written only when
// that changes, so that a screen reader hears each change once.
function sayFollowing() {
  state.followsFrom = null;
  var reason = document.getElementById("download-reason").textContent;
  var text = state.problemCount > 0 ? reason : sentence("every_problem_fixed", { reason: reason });
  if (text !== state.followed) {
    announce(text);
    state.messageFollows = true;
    state.followed = text;
  }
}

function announce(text) {
  say("status", text);
}

function alertProblem(text) {
  say("alert", text);
}

// ---- The window of pairs -----------------------------------------------

// A long list shows a window of its pairs, whole volumes of them, so that
// the page lays out a few hundred fields rather than every one.
function windowSize() {
  return 3 * state.limits.pairs;
}

function windowEnd() {
  return Math.min(state.windowStart + windowSize(), state.form.pairs.length);
}

// Moves the window to the one that holds pair index i.
function windowOf(i) {
  state.windowStart = Math.max(0, i - i % windowSize());
}

function isShown(pair) {
  return pair >= state.windowStart && pair < windowEnd();
}

// ---- Drawing the form --------------------------------------------------

function fieldLabel(at) {
  return inPairs(at) ? sentence(at.kind === "word" ? "word_label" : "definition_label", { pair: at.pair + 1 })
    : document.querySelector('label[for="' + fieldId(at) + '"]').textContent;
}

// A pair's field: its label, its input, its count and its problem.
function makeField(at, value) {
  var id = fieldId(at);
  var cell = document.createElement("td");
  cell.className = "field";
  var labelElement = document.createElement("label");
  labelElement.htmlFor = id;
  labelElement.textContent = fieldLabel(at);
  var input = document.createElement("input");
  input.id = id;
  input.autocomplete = "off";
  input.value = value;
  input.setAttribute("aria-describedby", id + "-count " + id + "-problem " + rowProblemId(at.pair));
  var count = document.createElement("span");
  count.id = id + "-count";
  count.className = "count";
  var problem = document.createElement("span");
  problem.id = id + "-problem";
  problem.className = "problem";
  cell.append(labelElement, input, count, problem);
  return cell;
}

function makeButton(text, name, action, index) {
  var button = document.createElement("button");
  button.type = "button";
  button.textContent = text;
  button.setAttribute("aria-label", name);
  button.dataset.action = action;
  button.dataset.index = String(index);
  return button;
}

function renderPairs() {
  // Taking the rows away takes the focus from a field among them, and
  // Chromium says so at once with a focusout, while the rows are still the
  // last ones laid out and the form may already be another (a file opened):
  // the person did not leave that field, so it is not marked as left.
  state.layingOut = true;
  pairRows.textContent = "";
  state.layingOut = false;
  state.shownParts = "";
  var pairs = state.form.pairs;
  if (state.windowStart >= pairs.length) {
    windowOf(Math.max(0, pairs.length - 1));
  }
  var windowed = pairs.length > windowSize();
  document.getElementById("pair-window").hidden = !windowed;
  document.getElementById("pair-window-text").textContent = windowed
    ? sentence("pair_window", { first: state.windowStart + 1, last: windowEnd(), pairs: pairs.length }) : "";
  pairs.slice(state.windowStart, windowEnd()).forEach(function (pair, shown) {
    var i = state.windowStart + shown;
    var n = i + 1;
    var row = document.createElement("tr");
    var heading = document.createElement("th");
    heading.scope = "row";
    heading.textContent = String(n);
    var actions = document.createElement("td");
    var group = document.createElement("div");
    group.className = "row-actions";
    group.append(
      makeButton(sentence("up_button"), sentence("move_up_name", { pair: n }), "up", i),
      makeButton(sentence("down_button"), sentence("move_down_name", { pair: n }), "down", i),
      makeButton(sentence("remove_button"), sentence("remove_name", { pair: n }), "remove", i)
    );
    actions.append(group);
    row.append(heading, makeField(field("word", i), pair.word), makeField(field("definition", i), pair.definition), actions);
    var problemLine = document.createElement("tr");
    problemLine.className = "row-problem-line";
    var problemCell = document.createElement("td");
    problemCell.colSpan = 4;
    var problem = document.createElement("span");
    problem.id = rowProblemId(i);
    problem.className = "problem";
    problemCell.append(problem);
    problemLine.append(problemCell);
    pairRows.append(row, problemLine);
  });
}

// The fields that are always on screen, whose elements the page has from the start.
var fixedFields = [field("progname"), field("volname"), field("word", END), field("definition", END)];

function render() {
  fixedFields.forEach(function (at) {
    document.getElementById(fieldId(at)).value = holderOf(state.form, at)[at.kind];
  });
  renderPairs();
  update();
}

// ---- Problems, counts and parts ----------------------------------------

// Text and attributes are written only where they change: an element
// written again is laid out and painted again, in every row on screen.
function setText(element, text) {
  if (element.textContent !== text) {
    element.textContent = text;
  }
}

function setAttribute(element, name, value) {
  if (element.getAttribute(name) !== value) {
    element.setAttribute(name, value);
  }
}

function setProblem(id, text) {
  setText(document.getElementById(id), text ? sentence("problem_shown", { problem: text }) : "");
}

// A field's problem shows once it holds text, has been edited or left, or
// Download was tried: a fresh form is not wrong, only unfinished. A name
// that a list's import could not make shows why at once.
function problemShown(at, answer) {
  return answer !== "" || state.edited[fieldId(at)] === true || state.downloadTried ||
    (at.pair === null && state.form.listProblems !== undefined && at.kind in state.form.listProblems);
}

// The fields on screen: the names, the pairs in the window and the end pair.
function shownFields() {
  var shown = [field("progname"), field("volname")];
  for (var pair = state.windowStart; pair < windowEnd(); pair++) {
    shown.push(field("word", pair), field("definition", pair));
  }
  shown.push(field("word", END), field("definition", END));
  return shown;
}

// The notes of the fields written in their plain form, by element id, as
// the core says them ("written as die Strasse").
function writtenNotes() {
  var written = {};
  state.report.written.forEach(function (plain) { written[fieldId(fieldAt(plain.field))] = plain.note; });
  return written;
}

// Shows a field's problem and its count, as the last check found them.
function showField(at, written) {
  var id = fieldId(at);
  var problem = fieldProblem(at);
  var shown = problem !== "" && problemShown(at, holderOf(state.form, at)[at.kind]);
  setProblem(id + "-problem", shown ? problem : "");
  setAttribute(document.getElementById(id), "aria-invalid", shown ? "true" : "false");
  var limit = state.limits.counted[fieldKinds.indexOf(at.kind)]; // 0: a count without a limit
  var length = fieldLength(at);
  var count = document.getElementById(id + "-count");
  var note = written[id] || "";
  var args = { count: length, limit: limit, note: note };
  setText(count, note === "" ? sentence(limit ? "character_count_of" : "character_count", args)
    : sentence(limit ? "character_count_of_noted" : "character_count_noted", args));
  // A pair's count without a note keeps one line's height (style.css), so that a key lays out that count alone.
  if (count.classList.contains("noted") !== (note !== "")) {
    count.classList.toggle("noted", note !== "");
  }
}

// Shows a pair's fields and its own problem, which marks both its fields.
function showPair(pair, written) {
  showField(field("word", pair), written);
  showField(field("definition", pair), written);
  var problem = pairProblem(pair);
  setProblem(rowProblemId(pair), problem);
  if (problem) {
    ["word", "definition"].forEach(function (kind) {
      setAttribute(document.getElementById(fieldId(field(kind, pair))), "aria-invalid", "true");
    });
  }
}

// Shows a name, or the pair of a field of the pairs or of the end pair.
function showFieldOrPair(at, written) {
  if (at.pair === null) {
    showField(at, written);
  } else {
    showPair(at.pair, written);
  }
}

// Shows the problems at the fields on screen, the counts, and whether
// Download works; of the rest, the core names only the first problem.
function check() {
  checkForm(state.form);
  var written = writtenNotes();
  showField(field("progname"), written);
  showField(field("volname"), written);
  for (var pair = state.windowStart; pair < windowEnd(); pair++) {
    showPair(pair, written);
  }
  showPair(END, written);
  showSummary();
}

// After the field at is edited: the core checks that field alone, and the
// page shows it and what its check changed, not every field on screen. The
// names are checked each on its own, so an edit changes no other name.
function checkEdited(at) {
  var changed = checkField(state.form, at);
  var written = writtenNotes();
  showFieldOrPair(at, written);
  changed.forEach(function (pair) {
    if (pair !== at.pair && (pair === END || isShown(pair))) {
      showPair(pair, written);
    }
  });
  showSummary();
}

// A field that now shows its problem, as left or edited, with the form as last checked.
function showChecks(at) {
  showFieldOrPair(at, writtenNotes());
  showSummary();
}

// What the last check says of the form as a whole: the count of pairs, the
// parts, the first problem, and whether Download works and what it saves.
function showSummary() {
  var report = state.report;
  var problems = report.count;
  var first = null;
  state.firstProblem = null;
  // The first in the form's order, as the core finds it: at a field, or at a pair.
  if (report.first !== null) {
    state.firstProblem = fieldAt(report.first.field);
    var pair = state.firstProblem.pair;
    first = !report.first.atPair ? sentence("first_problem_at_field", { field: fieldLabel(state.firstProblem), problem: fieldProblem(state.firstProblem) })
      : pair === END ? sentence("first_problem_at_end_pair", { problem: pairProblem(pair) })
        : sentence("first_problem_at_pair", { pair: pair + 1, problem: pairProblem(pair) });
  }
  var names = partNames();
  var filled = report.filled;
  setText(document.getElementById("pair-count"), names.length === 1 ? sentence("pair_count", { count: filled, most: state.limits.pairs })
    : sentence("pair_count_volumes", { count: filled, volumes: names.length, most: state.limits.pairs }));
  // A long list's volumes are named after the program name, not by it.
  setText(document.getElementById("progname-parts"), names.length > 1 && fieldProblem(field("progname")) === ""
    ? sentence("made_into_volumes", { count: names.length, names: namesText(names) }) : "");
  showParts();
  state.problemCount = problems;
  pairRows.querySelectorAll(".part-line button").forEach(function (button) {
    setAttribute(button, "aria-disabled", problems > 0 ? "true" : "false");
    markSaved(button);
  });
  [downloadButton].concat(listButtons).forEach(function (button) {
    setAttribute(button, "aria-disabled", problems > 0 ? "true" : "false");
  });
  setText(document.getElementById("download-reason"), problems === 0 ? downloadText(report)
    : isUntouched() ? sentence("type_to_download")
    : sentence("download_off", { count: problems, first: first }));
}

// More pairs than a volume holds are shown as the volumes they make: a line
// before each part's first pair, with its own download button.
function showParts() {
  var all = state.report.parts;
  var parts = all.length === 1 ? [] : all.map(function (part) {
    return { name: part.file, volname: part.volname, first: part.first, pairs: part.pairs };
  });
  var key = JSON.stringify(parts);
  if (key === state.shownParts) {
    return;
  }
  state.shownParts = key;
  pairRows.querySelectorAll(".part-line").forEach(function (line) { line.remove(); });
  var lines = 0;
  parts.forEach(function (part, i) {
    if (!isShown(part.first)) {
      return;
    }
    var line = document.createElement("tr");
    line.className = "part-line";
    var cell = document.createElement("th");
    cell.colSpan = 4;
    cell.scope = "rowgroup";
    var text = document.createElement("span");
    text.textContent = sentence("part_line", { file: part.name, first: part.first + 1, last: part.first + part.pairs, volname: part.volname });
    var download = sentence("download_part", { file: part.name });
    var button = makeButton(download, download, "part", i);
    // Said once the part's own file is saved, until the form changes.
    var saved = document.createElement("span");
    saved.id = "part-" + (i + 1) + "-saved";
    saved.className = "saved";
    button.setAttribute("aria-describedby", saved.id);
    cell.append(text, " ", button, saved);
    line.append(cell);
    pairRows.insertBefore(line, pairRows.children[2 * (part.first - state.windowStart) + lines]);
    lines++;
  });
}

// A part's button says whether its file is saved.
function markSaved(button) {
  setText(document.getElementById(button.getAttribute("aria-describedby")), state.savedParts[button.dataset.index] ? sentence("part_saved") : "");
}

// After every change: what was saved of the form let go, the form kept,
// and the checks shown (kept first, so that a form is kept even where the
// core can no longer check it).
function update() {
  var text = JSON.stringify(state.form);
  letGoOfSaved(text);
  save(text);
  check();
  if (state.messageFollows && text !== state.followsFrom) {
    sayFollowing();
  }
}

// What was saved of the form is of another form once it changed.
function letGoOfSaved(text) {
  if (text !== state.savedFor) {
    state.savedFor = text;
    state.savedParts = {};
    state.savedGroups = 0;
  }
}

// After the field at is edited, as update() does after any change, at the
// cost of that one field: the form is written out as JSON only where it is
// to be compared now, with what was saved of it or what the message was
// said of; otherwise only once it is asked for (formText), and kept after a
// pause in typing (keepSoon).
function updateEdited(at) {
  var follows = state.messageFollows && state.followsFrom !== null;
  var text = null;
  if (Object.keys(state.savedParts).length > 0 || state.savedGroups > 0 || follows) {
    text = JSON.stringify(state.form);
    letGoOfSaved(text);
  } else {
    state.savedFor = null; // nothing saved to let go of
  }
  keepSoon();
  checkEdited(at);
  if (state.messageFollows && (!follows || text !== state.followsFrom)) {
    sayFollowing();
  }
}

// The form as JSON: state.savedFor, worked out after an edit only when asked for.
function formText() {
  if (state.savedFor === null) {
    state.savedFor = JSON.stringify(state.form);
  }
  return state.savedFor;
}
