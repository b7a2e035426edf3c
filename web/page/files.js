// ---- Download ----------------------------------------------------------

function saveFile(name, bytes) {
  var link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
}

// One name, two joined, or the first and the last of more.
function namesText(names) {
  return names.length === 1 ? names[0] : names.length === 2 ? sentence("two_names", { first: names[0], second: names[1] })
    : sentence("names_from_to", { first: names[0], last: names[names.length - 1] });
}

// Files one click saves at most: a browser lets a page start only a few
// downloads at once before it holds the rest back or asks about them, and the
// page says a file is saved only where it knows the browser took it.
var mostFilesAClick = 5;

// Of the group files the core planned or built: the first of the next that
// Download saves (from the first again once all were saved), and the end of
// them, as many as one click saves.
function nextGroups(groups) {
  var first = state.savedGroups < groups.length ? state.savedGroups : 0;
  return { first: first, end: Math.min(first + mostFilesAClick, groups.length), all: groups.length, groups: groups };
}

// Which of all the group files these are, by their places.
function groupsCounted(next) {
  return next.end - next.first === 1 ? sentence("group_file_of", { number: next.end, count: next.all })
    : sentence("group_files_of", { first: next.first + 1, last: next.end, count: next.all });
}

// The group files from first to before end, and the parts they hold.
function groupsText(next) {
  var groups = next.groups.slice(next.first, next.end);
  var names = groups.map(function (group) { return group.file; });
  var last = groups[groups.length - 1];
  var firstPart = groups[0].firstPart;
  var lastPart = last.firstPart + last.parts - 1;
  var parts = state.report.parts;
  return lastPart > firstPart
    ? sentence("groups_holding_parts", { files: namesText(names), first: parts[firstPart].progname, last: parts[lastPart].progname })
    : sentence("groups_holding_part", { files: namesText(names), part: parts[firstPart].progname });
}

// What Download saves: the one volume, or the group files that hold the
// parts, or the next of them where they are more than one click saves.
function downloadText(report) {
  if (report.parts.length === 1) {
    return sentence("saves_volume", { file: report.parts[0].file });
  }
  var next = nextGroups(report.groups);
  return next.end - next.first === next.all ? sentence("saves_groups", { groups: groupsText(next) })
    : sentence(next.end < next.all ? "saves_groups_then_next" : "saves_groups_counted", { groups: groupsText(next), counted: groupsCounted(next) });
}

// Makes the files of the form, once it has no problems: the core's report
// of the form and what it built. Tried while off, every problem shows and
// the first field to fix takes the focus; where the core makes nothing, it
// says why. Either way the answer is null.
function buildForm() {
  if (state.problemCount > 0) {
    state.downloadTried = true;
    check();
    alertProblem(document.getElementById("download-reason").textContent);
    followForm();
    focus(state.firstProblem);
    return null;
  }
  var report = checkForm(state.form);
  var built = coreAnswer(Module._fs_build);
  if (built.reason !== undefined) {
    alertProblem(sentence("cannot_make_volume", { reason: built.reason }));
    return null;
  }
  return { report: report, built: built };
}

// Saves the volume the form makes, or the group files that hold its parts
// (as many as one click saves), or only the part at part, and says what.
// What of the form, as it is now, is saved is in state.savedParts and
// state.savedGroups: the form counts as downloaded once all of either are.
function download(part) {
  var made = buildForm();
  if (made === null) {
    return;
  }
  var report = made.report;
  var built = made.built;
  var files = built.files.length;
  if (typeof part === "number" || files === 1) {
    var index = typeof part === "number" ? part : 0;
    var bytes = resultBytes(Module._fs_output(index));
    var name = built.files[index].name;
    saveFile(name, bytes);
    state.savedParts[index] = true;
    var count = Object.keys(state.savedParts).length;
    if (files === 1 || count === files) {
      state.downloaded = state.savedFor;
    }
    announce(sentence("saved_file", { file: name, count: bytes.length }) + (files === 1 ? ""
      : " " + (count === files ? sentence("all_parts_saved", { count: files }) : sentence("parts_saved", { saved: count, count: files }))));
    pairRows.querySelectorAll(".part-line button").forEach(markSaved);
    return;
  }
  var next = nextGroups(coreAnswer(Module._fs_build_groups).groups);
  var size = 0;
  for (var i = next.first; i < next.end; i++) {
    var group = resultBytes(Module._fs_group_output(i));
    size += group.length;
    saveFile(next.groups[i].file, group);
  }
  state.savedGroups = next.end;
  if (next.end === next.all) {
    state.downloaded = state.savedFor;
  }
  var after = nextGroups(next.groups);
  announce(sentence("saved_file", { file: groupsText(next), count: size }) + (next.end < next.all
    ? " " + sentence("download_again_saves", { counted: groupsCounted(after) }) : ""));
  document.getElementById("download-reason").textContent = downloadText(report);
}

// Saves every volume the form makes (all its parts, in order, whether
// Download saves them as volumes or as group files) as one list: build is
// the core's export that writes it as CSV or as a workbook, byte for byte
// what folioscriber-list --csv or --xlsx writes of those files. It is saved
// under the name the core gives, or the core's reason is said where the
// volumes make no list.
function saveList(build) {
  if (buildForm() === null) {
    return;
  }
  var list = coreAnswer(build);
  if (list.reason !== undefined) {
    alertProblem(sentence("cannot_save_list", { reason: list.reason }));
    return;
  }
  var bytes = resultBytes(Module._fs_list_output());
  saveFile(list.name, bytes);
  announce(sentence("saved_file", { file: list.name, count: bytes.length }));
}

// ---- Open --------------------------------------------------------------

// What Open did is said next to it, and brought into view wherever the
// person was; a problem is an alert, and says whether the form is as it was.
function tellOpening(text, isProblem, formChanged) {
  if (isProblem) {
    alertProblem(text + (formChanged ? "" : " " + sentence("form_unchanged")) + state.openingNote);
  } else {
    announce(text + state.openingNote);
  }
  message.scrollIntoView({ block: "nearest" });
}

// ---- A failure of the core --------------------------------------------

// What an opening changes of the state, put back where the core fails.
var openingState = ["form", "edited", "downloadTried", "downloaded", "windowStart", "savedFor", "savedParts", "savedGroups"];

// Runs step, a part of an opening that calls the core; lead begins what is
// said if it cannot (could_not_open's "Could not open NAME"). A call into the core that
// throws (its WebAssembly aborted, out of memory) leaves a core that cannot
// be used again: the form is put back as it was, and is kept as it was, and
// every opening from then on says that the page must be reloaded, which
// brings the form back. refused, if given, runs where step did not run whole.
function withCore(lead, step, refused) {
  var reload = " " + sentence(state.keeping ? "reload_kept" : "reload_unkept");
  if (state.coreFailed) {
    if (refused) {
      refused();
    }
    tellOpening(sentence("failed_earlier", { lead: lead }) + reload, true, true);
    return;
  }
  var before = {};
  openingState.forEach(function (key) { before[key] = state[key]; });
  try {
    step();
  } catch (error) {
    state.coreFailed = true;
    console.error(error);
    if (refused) {
      refused();
    }
    var changed = openingState.filter(function (key) { return state[key] !== before[key]; });
    changed.forEach(function (key) { state[key] = before[key]; });
    try {
      if (changed.length > 0) {
        render();
      }
    } catch (checkError) {
      // The form's fields are drawn and kept before the core checks them.
    }
    tellOpening(sentence("failed_reading", { lead: lead }) + reload, true, true);
  }
}

// Puts a form read from a file in place of the form, after asking when
// that would lose what was typed; said(filled) is the sentence of what was
// opened, and notes how a list was read. Opened with problems, the form is said as an alert.
// Returns whether it did.
function openAnswers(name, opened, said, notes, hasProblems) {
  if (!mayReplace(sentence("open_in_place", { name: name }))) {
    tellOpening(sentence("not_opened", { name: name }), true);
    return false;
  }
  startForm(opened, true);
  render();
  var filled = state.report.filled;
  var empty = state.form.pairs.length - filled;
  var emptyText = empty === 0 ? "" : " " + sentence("last_pairs_empty", { count: empty });
  tellOpening(said(filled) + emptyText + (notes || ""), hasProblems === true, true);
  return true;
}

// A volume, or a group file's parts as the list they make.
function openVolume(name, opened) {
  var shown = openAnswers(name, formOfAnswers(opened.answers), function (filled) {
    var parts = partNames();
    return parts.length === 1 ? sentence("opened_volume", { name: name, progname: state.form.progname, count: filled })
      : partsText(name, filled, parts);
  });
  if (shown) {
    offerSeparators(null);
    offerColumns(null);
  }
  return shown;
}

// A list's problems where it opens no rows, as the core writes their lines
// (each naming the file): one said as a sentence, more on lines of their own,
// after what could not be opened.
function problemsText(name, lines) {
  var trimmed = lines.replace(/\n$/, "");
  return trimmed.indexOf("\n") < 0 ? sentence("could_not_open_line", { line: trimmed })
    : sentence("could_not_open_lines", { name: name, lines: lines });
}

// The rows the core read of a list, if it has rows: those with problems open
// in their places, to be fixed in the form, and the core's notes of how it
// read them are said. Returns whether the form holds it.
function openRows(name, opened) {
  if (!opened.hasRows) {
    tellOpening(problemsText(name, opened.problems) + separatorSuggestion(opened), true);
    return false;
  }
  var notes = listNotes(opened) + separatorSuggestion(opened);
  var imported = importedForm(opened);
  var refused = imported.refused;
  // A name the core could not make from the file's name is said in its
  // words, as folioscriber-make says it, and is left to be typed.
  var namesSaid = opened.nameNotes.map(saidAfter).join("");
  var hasProblems = refused.length > 0 || namesSaid !== "";
  var shown = openAnswers(name, imported.form, function (filled) {
    if (refused.length > 0) {
      return fixingText(false, { name: name, count: state.form.pairs.length }, refused.length, refused[0]) + namesSaid;
    }
    if (namesSaid !== "") {
      return sentence("opened_pairs", { name: name, count: filled }) + namesSaid;
    }
    return partsText(name, filled, partNames());
  }, notes, hasProblems);
  if (shown && hasProblems) {
    followForm();
    focus(state.firstProblem);
  }
  return shown;
}

// What was opened of the file name: its count of pairs and the volumes they make.
function partsText(name, filled, parts) {
  return parts.length === 1 ? sentence("opened_as_file", { name: name, count: filled, file: parts[0] })
    : sentence("opened_as_volumes", { name: name, count: filled, volumes: parts.length, most: state.limits.pairs, first: parts[0], last: parts[parts.length - 1] });
}

// The console's answers, one a line, collected as the console collects them.
function openList(name, opened) {
  if (opened.outcome === "input_ended") {
    tellOpening(sentence("list_said", { name: name, said: opened.unended }), true);
    return false;
  }
  // Answers past a full volume are left out, as the core says.
  var shown = openAnswers(name, formOfAnswers(opened.answers), function (filled) {
    return sentence("opened_pairs_end", { name: name, count: filled }) + (opened.leftOut ? " " + sentence("list_said", { name: name, said: opened.leftOutNote }) : "");
  });
  if (shown) {
    offerColumns(null);
  }
  return shown;
}

// Opens a file's bytes as the core reads them: a volume, a group file's
// list, the console's answer list, a list, a workbook, or not at all, with
// its reason. What is chosen of its reading: a text list's separators (their
// names, as the core takes them), else as the file shows; a workbook's sheet
// (its name), else its first; the columns (as typed), else as the rows show.
function openBytes(name, bytes, chosen) {
  var separators = chosen.separators;
  withCore(sentence("could_not_open", { name: name }), function () {
    state.openings++;
    var records = [textRecord(tags.name, name), { tag: tags.bytes, bytes: bytes }];
    if (separators) {
      records.push(textRecord(tags.separator, separators.word), textRecord(tags.rowSeparator, separators.pairs));
    }
    if (chosen.sheet !== undefined) {
      records.push(textRecord(tags.sheet, chosen.sheet));
    }
    if (chosen.columns !== undefined) {
      records.push(textRecord(tags.columns, chosen.columns));
    }
    var opened = coreAnswer(Module._fs_open, records);
    // A list or a workbook may be read again with other columns, whether it
    // opened or not; columns that are no choice leave every choice as it was.
    if (opened.kind === "text_list" || opened.kind === "workbook") {
      offerColumns({ name: name, bytes: bytes, sheet: chosen.sheet });
    }
    // A text list (not CSV) offers to be read again with other separators,
    // whether it opened or not: a study set may read as the file shows as
    // rows to fix, or as an answer list that ends too early. A list whose
    // refused rows hold a study set's separator, CSV too, offers that one,
    // and keeps the offer once read with separators chosen.
    if (opened.format === "tab" || opened.suggested !== undefined || separators) {
      offerSeparators({ name: name, bytes: bytes });
      if (opened.suggested !== undefined) {
        chooseSeparators(opened.suggested);
      }
    } else if (opened.kind === "text_list" || opened.kind === "workbook") {
      offerSeparators(null);
    }
    if (opened.kind === "workbook" && opened.wanted !== undefined) {
      openWorkbook(name, bytes, opened);
    } else {
      showOpened(name, bytes, opened);
    }
  });
}

// What the core read of a file, in the form or as why not. A workbook of
// several sheets opened into the form offers its sheets.
function showOpened(name, bytes, opened) {
  var sheets = opened.sheets || [];
  var shown = false;
  if (opened.reason !== "") {
    tellOpening(sentence("lead_reason", { lead: sentence("could_not_open", { name: name }), reason: opened.reason }), true);
  } else if (opened.kind === "volume" || opened.kind === "group") {
    shown = openVolume(name, opened);
  } else if (opened.kind === "answer_list") {
    shown = openList(name, opened);
  } else {
    shown = openRows(name, opened);
  }
  if (shown) {
    offerSheets(sheets.length > 1 ? { name: name, bytes: bytes, sheets: sheets, sheet: opened.sheet } : null);
  } else {
    offerSheets(state.workbook);
  }
}

// ---- A workbook's sheets -----------------------------------------------

// The choices that read a file again name it, in the language spoken: its
// sheets, its separators and its columns, each offered or not.
function nameOffers() {
  if (state.reopened !== null) {
    setText(document.getElementById("separators-legend"), sentence("separators_legend", { file: state.reopened.name }));
  }
  if (state.listFile !== null) {
    setText(document.getElementById("columns-hint"), sentence("columns_hint", { file: state.listFile.name }));
  }
  if (state.workbook !== null) {
    setText(document.getElementById("sheet-label"), sentence("sheet_label", { file: state.workbook.name }));
    document.querySelector('#sheet option[value="every"]').textContent = sentence("every_sheet_choice");
    nameSheetButton();
  }
}

// Offers the sheets of the workbook of several open in the form, the one
// read chosen; without one, the choice goes.
// Every sheet is offered after them.
function offerSheets(workbook) {
  state.workbook = workbook;
  offerEverySheet(null);
  sheetsBox.hidden = workbook === null;
  var choice = document.getElementById("sheet");
  if (workbook === null) {
    choice.replaceChildren();
    return;
  }
  var every = document.createElement("option");
  every.value = "every";
  every.textContent = sentence("every_sheet_choice");
  choice.replaceChildren.apply(choice, workbook.sheets.map(function (sheet, index) {
    var option = document.createElement("option");
    option.value = String(index);
    option.textContent = sheet;
    return option;
  }).concat([every]));
  choice.value = String(workbook.sheet);
  nameOffers();
}

// The button says what it does with the choice: open one sheet, or read every sheet.
function nameSheetButton() {
  document.getElementById("open-sheet").textContent = sentence(document.getElementById("sheet").value === "every" ? "read_every_sheet_button" : "open_sheet_button");
}

// Opens the sheet chosen, by its name, as folioscriber-make --sheet NAME reads it, or reads every sheet.
function openSheet() {
  var workbook = state.workbook;
  var chosen = document.getElementById("sheet").value;
  if (chosen === "every") {
    readEverySheet(workbook);
    return;
  }
  openBytes(workbook.name, workbook.bytes, { sheet: workbook.sheets[Number(chosen)], columns: columnsChosen(workbook.bytes) });
}

// ---- Every sheet of a workbook -----------------------------------------

// Reads every sheet of the workbook open in the form, each its own list, as
// folioscriber-make --sheet all makes them, with the columns chosen; the form stays as it is.
function readEverySheet(workbook) {
  var lead = sentence("could_not_read_every_sheet", { name: workbook.name });
  withCore(lead, function () {
    state.openings++;
    var records = [textRecord(tags.name, workbook.name), { tag: tags.bytes, bytes: workbook.bytes }, textRecord(tags.everySheet, "")];
    var columns = columnsChosen(workbook.bytes);
    if (columns !== undefined) {
      records.push(textRecord(tags.columns, columns));
    }
    var read = coreAnswer(Module._fs_open, records);
    var shown = function (every) {
      offerEverySheet(null);
      if (every.kind !== "every_sheet") {
        tellOpening(sentence("lead_reason", { lead: lead, reason: every.reason }), true, true);
      } else if (every.reason !== "") {
        tellOpening(every.problems === "" ? sentence("lead_reason", { lead: lead, reason: every.reason })
          : sentence("lead_reason_lines", { lead: lead, reason: every.reason, lines: every.problems }), true, true);
      } else {
        offerEverySheet({ name: workbook.name, files: every.files, saved: 0, said: saidAfter(every.summary) + saidAfter(every.skipped) });
        tellOpening(sentence("read_every_sheet", { name: workbook.name, said: state.everySheet.said.trim() }), false);
      }
    };
    if (read.wanted !== undefined) {
      openWorkbook(workbook.name, workbook.bytes, read, shown);
    } else {
      shown(read);
    }
  });
}

// Offers the files every sheet makes, with what they are; without them, the offer goes.
function offerEverySheet(every) {
  state.everySheet = every;
  document.getElementById("every-sheet").hidden = every === null;
  document.getElementById("every-sheet-text").textContent = every === null ? "" : every.said.trim();
}

// Saves the files every sheet makes, as many as one click saves, and the next ones on the next click.
function downloadSheets() {
  var every = state.everySheet;
  var first = every.saved < every.files.length ? every.saved : 0;
  var end = Math.min(first + mostFilesAClick, every.files.length);
  var names = [];
  var size = 0;
  for (var i = first; i < end; i++) {
    var bytes = resultBytes(Module._fs_sheet_output(i));
    size += bytes.length;
    names.push(every.files[i].name);
    saveFile(every.files[i].name, bytes);
  }
  every.saved = end;
  announce(sentence("saved_file", { file: namesText(names), count: size }) + (end < every.files.length
    ? " " + sentence("download_every_sheet_again", { first: end + 1, last: Math.min(end + mostFilesAClick, every.files.length), count: every.files.length }) : ""));
}

// A file chosen with Open or dropped on the page, read as far as the core
// takes it; note is said after what Open did.
// Runs open with note said after whatever it tells of the opening.
function withOpeningNote(note, open) {
  state.openingNote = note;
  try {
    open();
  } finally {
    state.openingNote = "";
  }
}

function openFile(file, note) {
  // One byte more than the most the core takes of any file, so that it refuses a larger one itself.
  file.slice(0, state.limits.largestFile + 1).arrayBuffer().then(function (buffer) {
    withOpeningNote(note || "", function () { openBytes(file.name, new Uint8Array(buffer), {}); });
  }, function () {
    tellOpening(sentence("could_not_read_file", { name: file.name }), true);
  });
}

// ---- Workbooks ---------------------------------------------------------

// Whether this browser inflates raw deflate data, as a workbook's members are packed.
function browserInflates() {
  try {
    return new DecompressionStream("deflate-raw") !== null;
  } catch (error) {
    return false;
  }
}

// Raw deflate data as the browser inflates it, read no further than limit
// bytes, so that a member that holds more than it claims is never held
// whole; whole is false where the data is not one whole deflate stream.
function inflated(deflated, limit) {
  var reader = new Blob([deflated]).stream().pipeThrough(new DecompressionStream("deflate-raw")).getReader();
  var bytes = new Uint8Array(limit);
  var size = 0;
  function next() {
    return reader.read().then(function (chunk) {
      if (!chunk.done) {
        var taken = chunk.value.subarray(0, limit - size);
        bytes.set(taken, size);
        size += taken.length;
        if (size < limit) {
          return next();
        }
        reader.cancel().catch(function () {});
      }
      return { whole: true, bytes: bytes.subarray(0, size) };
    });
  }
  return next().catch(function () { return { whole: false, bytes: new Uint8Array(0) }; });
}

// A workbook (.xlsx or .ods) read as folioscriber-make reads it: the core
// reads the zip and the sheet, and asks for the members the browser is to
// inflate until it has them all; the first sheet's rows then open as a
// list's. Another file opened meanwhile takes its place; rows pasted or
// typed meanwhile go into the form, which the workbook then asks to replace
// as any opening does.
// shown, where given, shows what the core read in place of showOpened.
function openWorkbook(name, bytes, opened, shown) {
  if (!browserInflates()) {
    tellOpening(sentence("no_spreadsheets", { name: name }), true);
    return;
  }
  var opening = state.openings;
  var note = state.openingNote;
  var read = function (reading) {
    if (reading.wanted === undefined) {
      withOpeningNote(note, function () {
        if (shown) {
          shown(reading);
        } else {
          showOpened(name, bytes, reading);
        }
      });
      return;
    }
    Promise.all(reading.wanted.map(function (part) {
      // One byte more than the member may hold, so that the core tells one that holds more.
      return inflated(bytes.subarray(part[0], part[0] + part[1]), part[2] + 1);
    })).then(function (inflatedMembers) {
      if (opening !== state.openings) {
        return;
      }
      withOpeningNote(note, function () {
        withCore(sentence("could_not_open", { name: name }), function () {
          inflatedMembers.forEach(function (member, index) {
            putInput(structureOf([{ tag: member.whole ? tags.inflated : tags.damaged, bytes: member.bytes }]));
            Module._fs_give_inflated(index);
          });
          read(coreAnswer(Module._fs_open_again));
        });
      });
    });
  };
  read(opened);
}

// ---- Separators of a text list -----------------------------------------

// Offers the separators of the text list last read, as the file shows
// them to begin with; without one (a volume or a CSV list opened), the
// choice goes.
function offerSeparators(list) {
  if (list !== null && (state.reopened === null || state.reopened.bytes !== list.bytes)) {
    ["separator", "row-separator"].forEach(function (id) {
      document.getElementById(id).value = "";
      document.getElementById(id + "-text").value = "";
      showOtherText(id);
    });
  }
  state.reopened = list;
  separatorsBox.hidden = list === null;
  nameOffers();
}

// Chooses these separators under Separators, each as other text (a row
// separator "" as the file shows), for Open again.
function chooseSeparators(separators) {
  [["separator", separators.separator], ["row-separator", separators.rowSeparator]].forEach(function (choice) {
    document.getElementById(choice[0]).value = choice[1] === "" ? "" : "other";
    document.getElementById(choice[0] + "-text").value = choice[1];
    showOtherText(choice[0]);
  });
}

// Other text shows its field, which takes the text itself.
function showOtherText(id) {
  document.getElementById(id + "-other").hidden = document.getElementById(id).value !== "other";
}

// The name the core takes for a choice: the one chosen, or the other text typed.
function separatorNamed(id) {
  var chosen = document.getElementById(id).value;
  return chosen === "other" ? document.getElementById(id + "-text").value : chosen;
}

// The separators chosen under Separators, by the names the core takes.
function separatorsChosen() {
  return { word: separatorNamed("separator"), pairs: separatorNamed("row-separator") };
}

function openAgain() {
  var list = state.reopened;
  openBytes(list.name, list.bytes, { separators: separatorsChosen(), columns: columnsChosen(list.bytes) });
}

// ---- Columns of a list or a workbook -------------------------------------

// Offers the columns of the text list or workbook last read, none chosen to
// begin with; they stay as typed while it is read again. Without one (a
// volume or an answer list opened), the choice goes.
function offerColumns(list) {
  if (list === null || state.listFile === null || state.listFile.bytes !== list.bytes) {
    document.getElementById("columns-text").value = "";
  }
  state.listFile = list;
  columnsBox.hidden = list === null;
  nameOffers();
}

// The columns typed for the file of these bytes, as the core takes them; none where none are typed.
function columnsChosen(bytes) {
  var typed = document.getElementById("columns-text").value;
  return state.listFile !== null && state.listFile.bytes === bytes && typed.trim() !== "" ? typed : undefined;
}

// Reads the list again with the columns typed, its sheet and its separators as chosen.
function openColumns() {
  var list = state.listFile;
  var separators = state.reopened !== null && state.reopened.bytes === list.bytes ? separatorsChosen() : undefined;
  openBytes(list.name, list.bytes, { sheet: list.sheet, separators: separators, columns: columnsChosen(list.bytes) });
}
