// The page lays out the form and moves text in and out of the core (the same
// C++ as the console tool, compiled to WebAssembly; this script is built into
// folioscriber.js after it): every rule, every length and every byte of a
// volume file is decided there. Text becomes bytes one for one by
// Latin-1, so an opened file downloads again with the same bytes.
"use strict";

(function () {
  var largestList = 16 * 1024 * 1024;

  var form = null; // set once the core is ready
  var pairRows = document.getElementById("pair-rows");
  var message = document.getElementById("message");
  var downloadButton = document.getElementById("download");
  var limits = {};
  var core = {}; // what the core says of answer order, outcomes and the end pair
  var edited = {}; // the fields edited or left since the form was started, by id
  var downloadTried = false; // since the form was started: every problem is shown
  var problemCount = 0;
  var firstProblemField = null;
  var downloaded = ""; // the form as last downloaded, opened or started, as JSON

  function emptyForm() {
    return { progname: "", volname: "", pairs: [], end: { word: core.closingWord, definition: core.closingWord } };
  }

  function isEmpty(f) {
    return JSON.stringify(f) === JSON.stringify(emptyForm());
  }

  // A new form, empty, opened or restored: nothing edited yet. An opened file
  // is kept in that file; a restored form may be kept nowhere else.
  function startForm(f, keptElsewhere) {
    form = f;
    edited = {};
    downloadTried = false;
    downloaded = keptElsewhere ? JSON.stringify(f) : "";
  }

  // Whether the form may give way to another: after asking, unless nothing would be lost.
  function mayReplace(question) {
    return isEmpty(form) || JSON.stringify(form) === downloaded || window.confirm(question);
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

  // A field's problem shows once it holds text, has been edited or left, or
  // Download was tried: a fresh form is not wrong, only unfinished.
  function problemShown(id, answer) {
    return answer !== "" || edited[id] === true || downloadTried;
  }

  // Shows the problems at their fields, the counts, and whether Download works.
  function check() {
    var answers = answersOf(form);
    giveAnswers(answers);
    Module._fs_check();
    var ids = fieldIds();
    var first = null;
    var problems = 0;
    firstProblemField = null;
    ids.forEach(function (id, i) {
      var wide = firstWideCharacter(answers[i]);
      var problem = wide !== null
        ? "\u201C" + wide + "\u201D has no single byte: only Latin-1 characters can be stored"
        : resultText(Module._fs_problem(i));
      var shown = problem !== "" && problemShown(id, answers[i]);
      setProblem(id + "-problem", shown ? problem : "");
      var input = document.getElementById(id);
      input.setAttribute("aria-invalid", shown ? "true" : "false");
      var limit = id === "progname" ? limits.progname : id === "volname" ? 0 : limits.entry;
      document.getElementById(id + "-count").textContent =
        answers[i].length + (limit ? " of " + limit : "") + (answers[i].length === 1 ? " character" : " characters");
      if (problem) {
        problems++;
        first = first || fieldLabel(id) + ": " + problem;
        firstProblemField = firstProblemField || id;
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
        firstProblemField = firstProblemField || ids[Module._fs_word_answer(row)];
      }
    }
    document.getElementById("pair-count").textContent = Module._fs_filled_pairs() + " of " + limits.pairs + " pairs";
    problemCount = problems;
    downloadButton.setAttribute("aria-disabled", problems > 0 ? "true" : "false");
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

  // ---- Keeping the form --------------------------------------------------

  // Each tab keeps its form under a key of its own, so that no tab overwrites
  // another's form. The key is named in the tab's history entry, which a
  // reload keeps and which costs no storage access. An open tab holds a lock
  // of its key's name; a new tab takes over the newest form that no open tab
  // holds, which brings a form back after the browser was closed, and a tab
  // whose key another tab holds (a duplicated tab) keeps a copy under a new
  // key. Records carry their version and are read back field by field, as a
  // full disk, an extension or another version of the page may leave
  // anything there.
  var keptPrefix = "folioscriber-form"; // the first version kept its one form under this very key
  var recordVersion = 1;
  var keptKey = keptPrefix + "/" + Date.now().toString(36) + Math.random().toString(36).slice(2);
  var keyHeld = false; // saving waits until this tab's key is its own
  var saved = null; // the form as last kept, as JSON
  var keeping = true;

  function save() {
    var text = JSON.stringify(form);
    if (!keyHeld || text === saved) {
      return;
    }
    var worked = true;
    try {
      if (isEmpty(form)) {
        localStorage.removeItem(keptKey); // an empty form would hide an older one from a new tab
      } else {
        localStorage.setItem(keptKey, JSON.stringify(Object.assign({ version: recordVersion, kept: Date.now() }, form)));
      }
    } catch (e) {
      worked = false; // storage is full or off: the form still works, but is not kept
    }
    saved = worked ? text : null;
    if (worked !== keeping) {
      keeping = worked;
      announce(worked ? "This browser is keeping the form again."
        : "This browser is not keeping the form: download the volume before closing the page.");
    }
  }

  // Every kept form's key and text, the newest first.
  function keptRecords() {
    var records = [];
    for (var i = 0; i < localStorage.length; i++) {
      var key = localStorage.key(i);
      if (key === keptPrefix || key.indexOf(keptPrefix + "/") === 0) {
        var text = localStorage.getItem(key);
        var kept = 0;
        try {
          kept = Number(JSON.parse(text).kept) || 0;
        } catch (e) {
          // read, and reported, once restored
        }
        records.push({ key: key, text: text, kept: kept });
      }
    }
    return records.sort(function (a, b) { return b.kept - a.kept; });
  }

  // Holds the lock of key while this tab is open, if no other tab holds it;
  // then(true) once held, then(false) otherwise.
  function claim(key, then) {
    navigator.locks.request(key, { ifAvailable: true }, function (lock) {
      queueMicrotask(function () { then(lock !== null); }); // an error there must not let the lock go
      return lock === null ? null : new Promise(function () {});
    }).catch(function () { then(false); });
  }

  // Makes key this tab's own: named in its history entry, and kept from now on.
  function hold(key) {
    keptKey = key;
    history.replaceState({ keptKey: key }, "");
    keyHeld = true;
    save();
  }

  // Finds this tab's key and passes what is kept under it (JSON text or null)
  // to show: at once on a reload or where nothing is kept, so that the form is
  // usable without waiting for the locks, and after asking which keys open
  // tabs hold when a new tab comes back to the page.
  function claimKept(show) {
    var own = history.state !== null && typeof history.state.keptKey === "string" ? history.state.keptKey : null;
    var records = [];
    try {
      records = keptRecords();
    } catch (e) {
      keyHeld = true; // no storage at all: the first save says so
      show(null);
      return;
    }
    var holdNew = function () {
      if (navigator.locks) {
        claim(keptKey, function () { hold(keptKey); });
      } else {
        hold(keptKey);
      }
    };
    if (own !== null) {
      var found = records.filter(function (record) { return record.key === own; })[0];
      show(found ? found.text : null);
      if (!navigator.locks) {
        hold(own);
        return;
      }
      // A duplicated tab finds its key held by the tab it came from, and keeps its copy under a new key.
      claim(own, function (held) {
        if (held) {
          hold(own);
        } else {
          holdNew();
        }
      });
      return;
    }
    if (records.length === 0 || !navigator.locks) {
      // Nothing to come back to, or (a page served over plain http, without
      // locks) no way to know what other tabs hold: a copy of the newest form.
      show(records.length > 0 ? records[0].text : null);
      holdNew();
      return;
    }
    var next = function (i) {
      if (i === records.length) {
        show(null);
        holdNew();
        return;
      }
      claim(records[i].key, function (held) {
        if (held) {
          show(records[i].text);
          hold(records[i].key);
        } else {
          next(i + 1);
        }
      });
    };
    next(0);
  }

  // The form a kept record holds: every field that is sound is taken, the
  // rest are left out and named in one line.
  function restore(text) {
    if (text === null) {
      return;
    }
    var record = null;
    try {
      record = JSON.parse(text);
    } catch (e) {
      // cut off or not JSON: nothing of it can be taken
    }
    var f = emptyForm();
    var lost = [];
    var found = 0;
    var textAt = function (value, label, otherwise) {
      if (typeof value === "string") {
        found++;
        return value;
      }
      lost.push(label);
      return otherwise;
    };
    var pairAt = function (value, name, otherwise) {
      var fields = value !== null && typeof value === "object" ? value : {};
      return {
        word: textAt(fields.word, name ? "Word " + name : "End word", otherwise),
        definition: textAt(fields.definition, name ? "Definition " + name : "End definition", otherwise)
      };
    };
    if (record !== null && typeof record === "object" && !Array.isArray(record)) {
      f.progname = textAt(record.progname, "Program name", "");
      f.volname = textAt(record.volname, "Volume name", "");
      if (Array.isArray(record.pairs)) {
        f.pairs = record.pairs.slice(0, limits.pairs).map(function (pair, i) { return pairAt(pair, i + 1, ""); });
        if (record.pairs.length > limits.pairs) {
          lost.push("the pairs after the first " + limits.pairs);
        }
      } else {
        lost.push("the pairs");
      }
      f.end = pairAt(record.end, 0, core.closingWord);
    }
    if (found === 0) {
      announce("The form kept in this browser could not be read, so the page starts empty.");
      return;
    }
    startForm(f, false);
    if (lost.length > 0) {
      announce("Part of the form kept in this browser could not be read and is left out: " +
        (lost.length > 4 ? lost.slice(0, 3).join(", ") + " and " + (lost.length - 3) + " more" : lost.join(", ")) + ".");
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
    edited[id] = true;
    update();
  }

  // A field left shows its problem from then on.
  function onFieldLeft(event) {
    var id = event.target.id;
    if (event.target.tagName === "INPUT" && event.target.type !== "file" && edited[id] !== true) {
      edited[id] = true;
      check();
    }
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
    } else if (id === "end-definition" && problemCount === 0) {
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
    if (problemCount > 0) {
      // Tried while off: every problem shows, and the first field to fix takes the focus.
      downloadTried = true;
      check();
      alertProblem(document.getElementById("download-reason").textContent);
      focus(firstProblemField);
      return;
    }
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
    downloaded = JSON.stringify(form);
    announce("Saved " + fileName() + " (" + bytes.length + " bytes).");
  }

  function countText(pairs) {
    return pairs + (pairs === 1 ? " pair" : " pairs");
  }

  // What Open did is said next to it, and brought into view wherever the person was.
  function tellOpening(text, isProblem) {
    if (isProblem) {
      alertProblem(text + " The form is unchanged.");
    } else {
      announce(text);
    }
    message.scrollIntoView({ block: "nearest" });
  }

  // Puts the answers the core took from a file in place of the form, after
  // asking when that would lose what was typed; said tells what was opened.
  function openAnswers(name, said) {
    var opened = formOfAnswers(takeAnswers());
    if (!mayReplace("Open " + name + " in place of the form? What you typed since the last download is lost.")) {
      tellOpening(name + " is not opened.", true);
      return;
    }
    startForm(opened, true);
    render();
    var filled = Module._fs_filled_pairs();
    var empty = form.pairs.length - filled;
    tellOpening("Opened " + name + ": " + said(filled) + (empty === 0 ? ""
      : empty === 1 ? " Its last pair is empty: an empty row at the end is not part of the volume."
        : " Its last " + empty + " pairs are empty: empty rows at the end are not part of the volume."), false);
  }

  function openVolume(name, bytes) {
    putInput(bytes);
    if (!Module._fs_read_volume()) {
      tellOpening("Could not open " + name + ": " + resultText(Module._fs_message()) + ".", true);
      return;
    }
    openAnswers(name, function (filled) { return form.progname + ", " + countText(filled) + " and its end pair."; });
  }

  function openList(name, bytes) {
    putInput(bytes);
    var outcome = Module._fs_collect_list();
    if (outcome === core.inputEnded) {
      tellOpening("The list " + name + " ends before its end pair (a word and a definition that both begin with END), so it makes no volume, as in the console.", true);
      return;
    }
    var cut = outcome === core.filled && Module._fs_list_left_out() === 1;
    openAnswers(name, function (filled) {
      return cut
        ? "a volume holds " + limits.pairs + " pairs, so the first " + limits.pairs + " are kept and END and END close the volume, as in the console; the rest of the list is left out."
        : countText(filled) + " and its end pair.";
    });
  }

  function openFile(file) {
    var isList = /\.txt$/i.test(file.name);
    var limit = isList ? largestList : limits.file;
    if (isList && file.size > limit) {
      tellOpening("Could not open " + file.name + ": a list of more than " + limit + " bytes is too large here.", true);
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
      tellOpening("Could not read " + file.name + ".", true);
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
    startForm(emptyForm(), true);
    claimKept(function (text) {
      restore(text);
      listen();
      render();
      document.body.dataset.ready = "true";
    });
  }

  function listen() {
    var volumeForm = document.getElementById("volume");
    volumeForm.addEventListener("input", onFieldInput);
    volumeForm.addEventListener("focusout", onFieldLeft);
    volumeForm.addEventListener("keydown", onFieldKey);
    volumeForm.addEventListener("paste", onPaste);
    volumeForm.addEventListener("submit", function (event) { event.preventDefault(); });
    pairRows.addEventListener("click", onRowButton);
    document.getElementById("add-pair").addEventListener("click", function () { addPair(); });
    downloadButton.addEventListener("click", download);
    document.getElementById("clear").addEventListener("click", function () {
      if (window.confirm("Clear the whole form? This cannot be undone.")) {
        startForm(emptyForm(), true);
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
  }

  // The core may be ready before this script runs.
  if (Module.calledRun) {
    start();
  } else {
    Module.onRuntimeInitialized = start;
  }
})();
