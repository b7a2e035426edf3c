// The page lays out the form and moves text in and out of the core (the same
// C++ as the console tool, compiled to WebAssembly; this script is built into
// folioscriber.js after it): every rule, every length and every byte of a
// volume file is decided there. Text becomes bytes one for one by
// Latin-1, so an opened file downloads again with the same bytes.
"use strict";

(function () {
  var storageKey = "folioscriber-form";
  var largestList = 16 * 1024 * 1024;

  var form = null; // set once the core is ready
  var pairRows = document.getElementById("pair-rows");
  var message = document.getElementById("message");
  var downloadButton = document.getElementById("download");
  var limits = {};
  var core = {}; // what the core says of answer order, outcomes and the end pair

  function emptyForm() {
    return { progname: "", volname: "", pairs: [], end: { word: core.closingWord, definition: core.closingWord } };
  }

  // ---- Text and bytes ----------------------------------------------------

  // The first character with no single byte, or null.
  function firstWideCharacter(text) {
    for (var i = 0; i < text.length; i++) {
      if (text.charCodeAt(i) > 255) {
        var code = text.codePointAt(i);
        return String.fromCodePoint(code);
      }
    }
    return null;
  }

  function toBytes(text) {
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; i++) {
      var code = text.charCodeAt(i);
      bytes[i] = code > 255 ? 0x3f : code; // refused at its field; never downloaded
    }
    return bytes;
  }

  function fromBytes(bytes) {
    var text = "";
    for (var i = 0; i < bytes.length; i += 4096) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 4096));
    }
    return text;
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
    return fromBytes(resultBytes(at));
  }

  // Each field's id and text at its answer's place, which the core gives;
  // the end pair is the last pair.
  function fieldsOf(f) {
    var fields = [];
    fields[core.prognameAnswer] = { id: "progname", value: f.progname };
    fields[core.volnameAnswer] = { id: "volname", value: f.volname };
    f.pairs.concat([f.end]).forEach(function (pair, i) {
      var end = i === f.pairs.length;
      fields[Module._fs_word_answer(i)] = { id: end ? "end-word" : "word-" + (i + 1), value: pair.word };
      fields[Module._fs_definition_answer(i)] = { id: end ? "end-definition" : "definition-" + (i + 1), value: pair.definition };
    });
    return fields;
  }

  function answersOf(f) {
    return fieldsOf(f).map(function (field) { return field.value; });
  }

  function giveAnswers(answers) {
    Module._fs_clear_answers();
    answers.forEach(function (answer) {
      putInput(toBytes(answer));
      Module._fs_add_answer();
    });
  }

  function takeAnswers() {
    var answers = [];
    var count = Module._fs_answer_count();
    for (var i = 0; i < count; i++) {
      answers.push(resultText(Module._fs_answer(i)));
    }
    return answers;
  }

  function formOfAnswers(answers) {
    var f = emptyForm();
    f.progname = answers[core.prognameAnswer];
    f.volname = answers[core.volnameAnswer];
    var pairs = [];
    for (var i = 0; Module._fs_definition_answer(i) < answers.length; i++) {
      pairs.push({ word: answers[Module._fs_word_answer(i)], definition: answers[Module._fs_definition_answer(i)] });
    }
    f.end = pairs.pop();
    f.pairs = pairs;
    return f;
  }

  // ---- Messages ----------------------------------------------------------

  function announce(text) {
    message.setAttribute("role", "status");
    message.textContent = text;
  }

  function alertProblem(text) {
    message.setAttribute("role", "alert");
    message.textContent = text;
  }

  // ---- The form ----------------------------------------------------------

  function fieldIds() {
    return fieldsOf(form).map(function (field) { return field.id; });
  }

  function fieldLabel(id) {
    return document.querySelector('label[for="' + id + '"]').textContent;
  }

  function makeField(id, label, value) {
    var cell = document.createElement("td");
    cell.className = "field";
    var labelElement = document.createElement("label");
    labelElement.htmlFor = id;
    labelElement.textContent = label;
    var input = document.createElement("input");
    input.id = id;
    input.autocomplete = "off";
    input.value = value;
    input.setAttribute("aria-describedby", id + "-count " + id + "-problem " + id.replace(/^(word|definition)/, "row") + "-problem");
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
    pairRows.textContent = "";
    form.pairs.forEach(function (pair, i) {
      var n = i + 1;
      var row = document.createElement("tr");
      var heading = document.createElement("th");
      heading.scope = "row";
      heading.textContent = String(n);
      var actions = document.createElement("td");
      var group = document.createElement("div");
      group.className = "row-actions";
      group.append(
        makeButton("Up", "Move pair " + n + " up", "up", i),
        makeButton("Down", "Move pair " + n + " down", "down", i),
        makeButton("Remove", "Remove pair " + n, "remove", i)
      );
      actions.append(group);
      row.append(heading, makeField("word-" + n, "Word " + n, pair.word),
        makeField("definition-" + n, "Definition " + n, pair.definition), actions);
      var problemLine = document.createElement("tr");
      problemLine.className = "row-problem-line";
      var problemCell = document.createElement("td");
      problemCell.colSpan = 4;
      var problem = document.createElement("span");
      problem.id = "row-" + n + "-problem";
      problem.className = "problem";
      problemCell.append(problem);
      problemLine.append(problemCell);
      pairRows.append(row, problemLine);
    });
  }

  function render() {
    document.getElementById("progname").value = form.progname;
    document.getElementById("volname").value = form.volname;
    document.getElementById("end-word").value = form.end.word;
    document.getElementById("end-definition").value = form.end.definition;
    renderPairs();
    update();
  }

  function setProblem(id, text) {
    document.getElementById(id).textContent = text ? "Problem: " + text : "";
  }

  // Shows every problem at its field, the counts, and whether Download works.
  function check() {
    var answers = answersOf(form);
    giveAnswers(answers);
    Module._fs_check();
    var ids = fieldIds();
    var first = null;
    var problems = 0;
    ids.forEach(function (id, i) {
      var wide = firstWideCharacter(answers[i]);
      var problem = wide !== null
        ? "\u201C" + wide + "\u201D has no single byte: only Latin-1 characters can be stored"
        : resultText(Module._fs_problem(i));
      setProblem(id + "-problem", problem);
      var input = document.getElementById(id);
      input.setAttribute("aria-invalid", problem ? "true" : "false");
      var limit = id === "progname" ? limits.progname : id === "volname" ? 0 : limits.entry;
      document.getElementById(id + "-count").textContent =
        answers[i].length + (limit ? " of " + limit : "") + (answers[i].length === 1 ? " character" : " characters");
      if (problem) {
        problems++;
        first = first || fieldLabel(id) + ": " + problem;
      }
    });
    var pairs = form.pairs.length;
    for (var row = 0; row <= pairs; row++) {
      var problem = resultText(Module._fs_row_problem(row));
      var id = row === pairs ? "end-problem" : "row-" + (row + 1) + "-problem";
      setProblem(id, problem);
      if (problem) {
        [ids[Module._fs_word_answer(row)], ids[Module._fs_definition_answer(row)]].forEach(function (field) {
          document.getElementById(field).setAttribute("aria-invalid", "true");
        });
        problems++;
        first = first || (row === pairs ? "End pair" : "Pair " + (row + 1)) + ": " + problem;
      }
    }
    document.getElementById("pair-count").textContent = pairs + " of " + limits.pairs + " pairs";
    document.getElementById("body-size").textContent = "Body: " + Module._fs_body_length() + " bytes";
    downloadButton.disabled = problems > 0;
    document.getElementById("download-reason").textContent = problems === 0
      ? "Saves " + fileName() + "."
      : "Download is off until " + (problems === 1 ? "this problem is" : "these " + problems + " problems are") +
        " fixed. First: " + first;
  }

  // After every change: the checks shown, and the form kept.
  function update() {
    check();
    save();
  }

  function fileName() {
    putInput(toBytes(form.progname));
    return resultText(Module._fs_file_name());
  }

  var saved = null;

  function save() {
    var text = JSON.stringify(form);
    if (text === saved) {
      return;
    }
    saved = text;
    try {
      localStorage.setItem(storageKey, text);
    } catch (e) {
      // Storage may be off; the form still works.
    }
  }

  function restore() {
    try {
      saved = localStorage.getItem(storageKey);
      var stored = JSON.parse(saved || "null");
      if (stored && typeof stored.progname === "string" && typeof stored.volname === "string" &&
          Array.isArray(stored.pairs) && stored.end) {
        form = stored;
      }
    } catch (e) {
      form = emptyForm();
    }
  }

  // ---- Editing -----------------------------------------------------------

  function focus(id) {
    document.getElementById(id).focus();
  }

  function addPair() {
    if (form.pairs.length >= limits.pairs) {
      alertProblem("A volume holds at most " + limits.pairs + " pairs before its end pair, so no pair can be added.");
      return false;
    }
    form.pairs.push({ word: "", definition: "" });
    render();
    focus("word-" + form.pairs.length);
    return true;
  }

  function onFieldInput(event) {
    var id = event.target.id;
    var value = event.target.value;
    var match = /^(word|definition)-(\d+)$/.exec(id);
    if (id === "progname" || id === "volname") {
      form[id] = value;
    } else if (id === "end-word") {
      form.end.word = value;
    } else if (id === "end-definition") {
      form.end.definition = value;
    } else if (match) {
      form.pairs[Number(match[2]) - 1][match[1]] = value;
    } else {
      return;
    }
    update();
  }

  // Enter moves on as the console does: name, volume name, word, definition, next word.
  function onFieldKey(event) {
    if (event.key !== "Enter" || event.target.tagName !== "INPUT") {
      return;
    }
    event.preventDefault();
    var id = event.target.id;
    var match = /^(word|definition)-(\d+)$/.exec(id);
    if (id === "progname") {
      focus("volname");
    } else if (id === "volname" || (match && match[1] === "definition")) {
      var next = match ? Number(match[2]) + 1 : 1;
      if (next <= form.pairs.length) {
        focus("word-" + next);
      } else if (!addPair()) {
        focus("end-word");
      }
    } else if (match) {
      focus("definition-" + match[2]);
    } else if (id === "end-word") {
      focus("end-definition");
    } else if (id === "end-definition" && !downloadButton.disabled) {
      downloadButton.focus();
    }
  }

  // Several lines pasted into a word fill rows from there: tab-separated
  // columns are word and definition, single lines alternate as in a list.
  // Anywhere else a pasted line break stays in the answer, so that its field
  // refuses it by name; a text field would drop it without a word.
  function onPaste(event) {
    var field = event.target;
    var match = /^word-(\d+)$/.exec(field.id);
    var text = event.clipboardData.getData("text");
    var lines = text.replace(/\r\n?/g, "\n").replace(/\n$/, "").split("\n");
    if (!match || lines.length < 2) {
      if (/[\r\n]/.test(text) && field.tagName === "INPUT") {
        event.preventDefault();
        var value = field.value.slice(0, field.selectionStart) + text + field.value.slice(field.selectionEnd);
        field.value = value;
        onFieldInput({ target: { id: field.id, value: value } });
      }
      return;
    }
    event.preventDefault();
    var pairs = [];
    if (lines.some(function (line) { return line.indexOf("\t") >= 0; })) {
      lines.forEach(function (line) {
        var tab = line.indexOf("\t");
        pairs.push(tab < 0 ? { word: line, definition: "" } : { word: line.slice(0, tab), definition: line.slice(tab + 1) });
      });
    } else {
      for (var i = 0; i < lines.length; i += 2) {
        pairs.push({ word: lines[i], definition: i + 1 < lines.length ? lines[i + 1] : "" });
      }
    }
    var start = Number(match[1]) - 1;
    var room = limits.pairs - start;
    form.pairs.splice.apply(form.pairs, [start, Math.min(pairs.length, form.pairs.length - start)].concat(pairs.slice(0, room)));
    render();
    var last = start + Math.min(pairs.length, room);
    focus("definition-" + last);
    if (pairs.length > room) {
      alertProblem("Pasted " + room + " pairs; the other " + (pairs.length - room) + " do not fit: a volume holds at most " + limits.pairs + " pairs before its end pair.");
    } else {
      announce("Pasted " + pairs.length + (pairs.length === 1 ? " pair." : " pairs."));
    }
  }

  function onRowButton(event) {
    var button = event.target.closest("button[data-action]");
    if (!button) {
      return;
    }
    var i = Number(button.dataset.index);
    var action = button.dataset.action;
    if (action === "remove") {
      form.pairs.splice(i, 1);
      render();
      announce("Pair " + (i + 1) + " removed.");
      focus(i < form.pairs.length ? "word-" + (i + 1) : "add-pair");
      return;
    }
    var j = action === "up" ? i - 1 : i + 1;
    if (j < 0 || j >= form.pairs.length) {
      announce("Pair " + (i + 1) + " is already " + (action === "up" ? "first." : "last."));
      return;
    }
    var moved = form.pairs[i];
    form.pairs[i] = form.pairs[j];
    form.pairs[j] = moved;
    render();
    announce("Pair " + (i + 1) + " moved " + action + " to " + (j + 1) + ".");
    document.querySelector('button[data-action="' + action + '"][data-index="' + j + '"]').focus();
  }

  // ---- Files -------------------------------------------------------------

  function download() {
    giveAnswers(answersOf(form));
    if (!Module._fs_build()) {
      alertProblem("Cannot make the volume: " + resultText(Module._fs_message()) + ".");
      return;
    }
    var bytes = resultBytes(Module._fs_output());
    var link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    link.download = fileName();
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
    announce("Saved " + fileName() + " (" + bytes.length + " bytes).");
  }

  function countText(f) {
    return f.pairs.length + (f.pairs.length === 1 ? " pair" : " pairs");
  }

  function openVolume(name, bytes) {
    putInput(bytes);
    if (!Module._fs_read_volume()) {
      alertProblem("Could not open " + name + ": " + resultText(Module._fs_message()) + ". The form is unchanged.");
      return;
    }
    form = formOfAnswers(takeAnswers());
    render();
    announce("Opened " + name + ": " + form.progname + ", " + countText(form) + " and its end pair.");
  }

  function openList(name, bytes) {
    putInput(bytes);
    var outcome = Module._fs_collect_list();
    if (outcome === core.inputEnded) {
      alertProblem("The list " + name + " ends before its end pair (a word and a definition that both begin with END), so it makes no volume, as in the console. The form is unchanged.");
      return;
    }
    form = formOfAnswers(takeAnswers());
    render();
    announce(outcome === core.filled
      ? "Opened " + name + ": the list holds more than " + limits.pairs + " pairs, so the first " + limits.pairs + " are kept and END and END close the volume, as in the console."
      : "Opened " + name + ": " + countText(form) + " and its end pair.");
  }

  function openFile(file) {
    var isList = /\.txt$/i.test(file.name);
    var limit = isList ? largestList : limits.file;
    if (isList && file.size > limit) {
      alertProblem("Could not open " + file.name + ": a list of more than " + limit + " bytes is too large here. The form is unchanged.");
      return;
    }
    // A volume larger than any TI-83 variable is refused by the reader from its first bytes.
    file.slice(0, limit + 1).arrayBuffer().then(function (buffer) {
      var bytes = new Uint8Array(buffer);
      if (isList) {
        openList(file.name, bytes);
      } else {
        openVolume(file.name, bytes);
      }
    }, function () {
      alertProblem("Could not read " + file.name + ". The form is unchanged.");
    });
  }

  // ---- Start -------------------------------------------------------------

  function start() {
    limits = {
      pairs: Module._fs_pairs_before_end(),
      entry: Module._fs_entry_limit(),
      progname: Module._fs_progname_limit(),
      file: Module._fs_largest_file()
    };
    core = {
      prognameAnswer: Module._fs_progname_answer(),
      volnameAnswer: Module._fs_volname_answer(),
      closingWord: resultText(Module._fs_closing_word()),
      filled: Module._fs_collection_filled(),
      inputEnded: Module._fs_collection_input_ended()
    };
    form = emptyForm();
    restore();
    var volumeForm = document.getElementById("volume");
    volumeForm.addEventListener("input", onFieldInput);
    volumeForm.addEventListener("keydown", onFieldKey);
    volumeForm.addEventListener("paste", onPaste);
    volumeForm.addEventListener("submit", function (event) { event.preventDefault(); });
    pairRows.addEventListener("click", onRowButton);
    document.getElementById("add-pair").addEventListener("click", function () { addPair(); });
    downloadButton.addEventListener("click", download);
    document.getElementById("clear").addEventListener("click", function () {
      if (window.confirm("Clear the whole form? This cannot be undone.")) {
        form = emptyForm();
        render();
        announce("The form is cleared.");
        focus("progname");
      }
    });
    var opener = document.getElementById("open");
    opener.addEventListener("change", function () {
      if (opener.files.length > 0) {
        openFile(opener.files[0]);
      }
      opener.value = "";
    });
    document.addEventListener("dragover", function (event) {
      event.preventDefault();
      document.body.classList.add("dropping");
    });
    document.addEventListener("dragleave", function () { document.body.classList.remove("dropping"); });
    document.addEventListener("drop", function (event) {
      event.preventDefault();
      document.body.classList.remove("dropping");
      if (event.dataTransfer.files.length > 0) {
        openFile(event.dataTransfer.files[0]);
      }
    });
    render();
    document.body.dataset.ready = "true";
  }

  // The core may be ready before this script runs.
  if (Module.calledRun) {
    start();
  } else {
    Module.onRuntimeInitialized = start;
  }
})();
