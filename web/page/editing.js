// ---- Editing -----------------------------------------------------------

// A pair's field out of the window brings its window on screen first.
function focus(at) {
  if (inPairs(at) && !isShown(at.pair)) {
    windowOf(at.pair);
    renderPairs();
    check();
  }
  document.getElementById(fieldId(at)).focus();
}

// Earlier pairs and Later pairs move the window by its size, and say where it is.
function moveWindow(by) {
  var start = state.windowStart + by * windowSize();
  if (start < 0 || start >= state.form.pairs.length) {
    announce(sentence(by < 0 ? "window_already_first" : "window_already_last", { first: state.windowStart + 1, last: windowEnd() }));
    return;
  }
  state.windowStart = start;
  renderPairs();
  check();
  announce(document.getElementById("pair-window-text").textContent);
}

// Adds a pair where the core says the form takes one, else says why not.
function addPair() {
  var reason = coreAnswer(function () { return Module._fs_add_pair(state.form.pairs.length); }).reason;
  if (reason !== "") {
    alertProblem(reason);
    return false;
  }
  state.form.pairs.push({ word: "", definition: "" });
  render();
  focus(field("word", state.form.pairs.length - 1));
  return true;
}

// An edited field is text from then on: its codes as opened are let go.
function onFieldInput(event) {
  var at = fieldOf(event.target);
  if (at === null) {
    return;
  }
  var holder = holderOf(state.form, at);
  holder[at.kind] = event.target.value;
  if (holder.codes) {
    delete holder.codes[at.kind];
  }
  // Its row's or name's problem from the list is the person's to fix: once edited, its own checks tell.
  delete holder.listProblem;
  if (holder.listProblems) {
    delete holder.listProblems[at.kind];
    if (Object.keys(holder.listProblems).length === 0) {
      delete holder.listProblems;
    }
  }
  state.edited[event.target.id] = true;
  updateEdited(at);
}

// A field left shows its problem from then on, and what was typed in it is kept.
function onFieldLeft(event) {
  if (state.layingOut) {
    return;
  }
  keepNow();
  var at = fieldOf(event.target);
  if (at !== null && state.edited[event.target.id] !== true) {
    state.edited[event.target.id] = true;
    showChecks(at);
  }
}

// Enter moves on as the console does: name, volume name, word, definition, next word.
function onFieldKey(event) {
  if (event.key !== "Enter" || event.target.tagName !== "INPUT") {
    return;
  }
  event.preventDefault();
  var at = fieldOf(event.target);
  if (at === null) {
    return;
  }
  if (at.kind === "progname") {
    focus(field("volname"));
  } else if (at.kind === "volname" || (inPairs(at) && at.kind === "definition")) {
    var next = inPairs(at) ? at.pair + 1 : 0;
    if (next < state.form.pairs.length) {
      focus(field("word", next));
    } else if (!addPair()) {
      focus(field("word", END));
    }
  } else if (inPairs(at)) {
    focus(field("definition", at.pair));
  } else if (at.kind === "word") {
    focus(field("definition", END));
  } else if (state.problemCount === 0) {
    downloadButton.focus();
  }
}

// Lines pasted into a word fill rows from there, read by the same import as
// a list's file, its rows with problems in their places to be fixed there;
// anywhere else a pasted line break stays in the answer, so that its field
// refuses it by name; a text field would drop it without a word.
function onPaste(event) {
  var at = fieldOf(event.target);
  if (at !== null && inPairs(at) && at.kind === "word") {
    withCore(sentence("nothing_pasted"), function () { pasteRows(event, at); }, function () { event.preventDefault(); });
  } else {
    pasteText(event);
  }
}

// Pasted text with a line break goes into the field whole, for the field to refuse.
function pasteText(event) {
  var input = event.target;
  var text = event.clipboardData.getData("text");
  if (/[\r\n]/.test(text) && input.tagName === "INPUT") {
    event.preventDefault();
    // The input drops the line breaks from its own value; the form keeps them.
    var value = input.value.slice(0, input.selectionStart) + text + input.value.slice(input.selectionEnd);
    input.value = value;
    onFieldInput({ target: { id: input.id, value: value } });
  }
}

// Rows pasted into the word at at, as the core reads them: as a list,
// tab-separated or CSV, or else as its pairs of lines; one line of no format
// is the field's own text.
function pasteRows(event, at) {
  var text = event.clipboardData.getData("text");
  var opened = coreAnswer(Module._fs_open, [{ tag: tags.paste, bytes: utf8Encoder.encode(text) }]);
  var asList = opened.kind !== "lines";
  if (!asList && opened.pairs.length === 0) {
    pasteText(event);
    return;
  }
  event.preventDefault();
  var pairs = [];
  var refused = [];
  var notes = "";
  if (asList) {
    if (opened.reason !== "") {
      alertProblem(sentence("lead_reason", { lead: sentence("nothing_pasted"), reason: opened.reason }));
      return;
    }
    if (!opened.hasRows) {
      alertProblem(sentence("lead_lines", { lead: sentence("nothing_pasted"), lines: opened.problems.replace(/\n$/, "") }));
      return;
    }
    notes = listNotes(opened);
    var imported = importedForm(opened);
    pairs = imported.form.pairs;
    refused = imported.refused;
  } else {
    pairs = opened.pairs.map(function (pair) { return { word: pair[0], definition: pair[1] }; });
  }
  // A form of its own, so that the form as it was stays whole should the core fail.
  var start = at.pair;
  var formPairs = state.form.pairs.slice();
  formPairs.splice.apply(formPairs, [start, Math.min(pairs.length, formPairs.length - start)].concat(pairs));
  state.form = Object.assign({}, state.form, { pairs: formPairs });
  render();
  if (refused.length === 0) {
    focus(field("definition", start + pairs.length - 1));
    announce(sentence("pasted_pairs", { count: pairs.length }) + notes);
    return;
  }
  // The first pasted row to fix takes the focus, at its field with a problem, or its word.
  var first = start + refused[0];
  var definitionFirst = fieldProblem(field("word", first)) === "" && fieldProblem(field("definition", first)) !== "";
  focus(field(definitionFirst ? "definition" : "word", first));
  alertProblem(fixingText(true, { count: pairs.length }, refused.length, first) + notes);
  followForm();
}

function onRowButton(event) {
  var button = event.target.closest("button[data-action]");
  if (!button) {
    return;
  }
  var i = Number(button.dataset.index);
  var action = button.dataset.action;
  if (action === "part") {
    download(i);
    return;
  }
  var pairs = state.form.pairs;
  if (action === "remove") {
    pairs.splice(i, 1);
    render();
    announce(sentence("pair_removed", { pair: i + 1 }));
    if (i < pairs.length) {
      focus(field("word", i));
    } else {
      document.getElementById("add-pair").focus();
    }
    return;
  }
  var j = action === "up" ? i - 1 : i + 1;
  if (j < 0 || j >= pairs.length) {
    announce(sentence(action === "up" ? "pair_already_first" : "pair_already_last", { pair: i + 1 }));
    return;
  }
  var moved = pairs[i];
  pairs[i] = pairs[j];
  pairs[j] = moved;
  if (!isShown(j)) {
    windowOf(j);
  }
  render();
  announce(sentence(action === "up" ? "pair_moved_up" : "pair_moved_down", { pair: i + 1, to: j + 1 }));
  document.querySelector('button[data-action="' + action + '"][data-index="' + j + '"]').focus();
}

// How many of the pairs just read need fixing, and which is first: said
// when a list opened or pasted with rows that have problems. pasted tells
// which; args is what the message names beside them (the pairs' count, the
// file's name).
function fixingText(pasted, args, refused, first) {
  var all = Object.assign({ fixing: refused, first: first + 1 }, args);
  return pasted ? sentence(refused === 1 ? "pasted_fixing_one" : "pasted_fixing", all)
    : sentence(refused === 1 ? "opened_fixing_one" : "opened_fixing", all);
}
