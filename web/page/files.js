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
  return names.length === 1 ? names[0] : names.length === 2 ? names.join(" and ") : names[0] + " to " + names[names.length - 1];
}

// After the core planned or built the group files: the first of the next
// that Download saves (from the first again once all were saved), and the
// end of them, as many as one click saves.
function nextGroups(groups) {
  var first = state.savedGroups < groups ? state.savedGroups : 0;
  return { first: first, end: Math.min(first + Module._fs_most_files_a_click(), groups), all: groups };
}

// Which of all the group files these are, by their places.
function groupsCounted(next) {
  return (next.end - next.first === 1 ? "group file " + next.end : "group files " + (next.first + 1) + " to " + next.end) + " of " + next.all;
}

// The group files from first to before end, and the parts they hold.
function groupsText(next) {
  var names = [];
  for (var i = next.first; i < next.end; i++) {
    names.push(resultText(Module._fs_group_file_name(i)));
  }
  var firstPart = Module._fs_group_first_part(next.first);
  var lastPart = Module._fs_group_first_part(next.end - 1) + Module._fs_group_parts(next.end - 1) - 1;
  var parts = [resultText(Module._fs_part_progname(firstPart))];
  if (lastPart > firstPart) {
    parts.push(resultText(Module._fs_part_progname(lastPart)));
  }
  return namesText(names) + ", holding " + parts.join(" to ");
}

// What Download saves: the one volume, or the group files that hold the
// parts, or the next of them where they are more than one click saves.
function downloadText(names) {
  if (names.length === 1) {
    return "Saves " + names[0] + ".";
  }
  var next = nextGroups(Module._fs_plan_groups());
  return "Saves " + groupsText(next) + (next.end - next.first === next.all ? "."
    : ": " + groupsCounted(next) + (next.end < next.all ? "; Download again saves the next." : "."));
}

// Saves the volume the form makes, or the group files that hold its parts
// (as many as one click saves), or only the part at part, and says what.
// What of the form, as it is now, is saved is in state.savedParts and
// state.savedGroups: the form counts as downloaded once all of either are.
function download(part) {
  if (state.problemCount > 0) {
    // Tried while off: every problem shows, and the first field to fix takes the focus.
    state.downloadTried = true;
    check();
    alertProblem(document.getElementById("download-reason").textContent);
    focus(state.firstProblem);
    return;
  }
  giveForm(state.form);
  var files = Module._fs_build();
  if (files === 0) {
    alertProblem("Cannot make the volume: " + resultText(Module._fs_message()) + ".");
    return;
  }
  if (typeof part === "number" || files === 1) {
    var index = typeof part === "number" ? part : 0;
    var bytes = resultBytes(Module._fs_output(index));
    var name = resultText(Module._fs_output_name(index));
    saveFile(name, bytes);
    state.savedParts[index] = true;
    var count = Object.keys(state.savedParts).length;
    if (files === 1 || count === files) {
      state.downloaded = state.savedFor;
    }
    announce("Saved " + name + " (" + bytes.length + " bytes)." + (files === 1 ? ""
      : count === files ? " All " + files + " parts are saved." : " " + count + " of " + files + " parts are saved."));
    pairRows.querySelectorAll(".part-line button").forEach(markSaved);
    return;
  }
  var next = nextGroups(Module._fs_build_groups());
  var size = 0;
  for (var i = next.first; i < next.end; i++) {
    var group = resultBytes(Module._fs_group_output(i));
    size += group.length;
    saveFile(resultText(Module._fs_group_file_name(i)), group);
  }
  state.savedGroups = next.end;
  if (next.end === next.all) {
    state.downloaded = state.savedFor;
  }
  var after = nextGroups(next.all);
  announce("Saved " + groupsText(next) + " (" + size + " bytes)." + (next.end < next.all
    ? " Download again saves " + groupsCounted(after) + "." : ""));
  // The core still holds the form as fs_build checked it.
  document.getElementById("download-reason").textContent = downloadText(partNames());
}

// ---- Open --------------------------------------------------------------

// What Open did is said next to it, and brought into view wherever the
// person was; a problem is an alert, and says whether the form is as it was.
function tellOpening(text, isProblem, formChanged) {
  if (isProblem) {
    alertProblem(text + (formChanged ? "" : " The form is unchanged.") + state.openingNote);
  } else {
    announce(text + state.openingNote);
  }
  message.scrollIntoView({ block: "nearest" });
}

// Puts a form read from a file in place of the form, after asking when
// that would lose what was typed; said tells what was opened, and notes
// how a list was read. Opened with problems, the form is said as an alert.
// Returns whether it did.
function openAnswers(name, opened, said, notes, hasProblems) {
  if (!mayReplace("Open " + name + " in place of the form? What you typed since the last download is lost.")) {
    tellOpening(name + " is not opened.", true);
    return false;
  }
  startForm(opened, true);
  render();
  var filled = Module._fs_filled_pairs();
  var empty = state.form.pairs.length - filled;
  var emptyText = empty === 0 ? ""
    : empty === 1 ? " Its last pair is empty: an empty row at the end is not part of the volume."
      : " Its last " + empty + " pairs are empty: empty rows at the end are not part of the volume.";
  tellOpening("Opened " + name + ": " + said(filled) + emptyText + (notes || ""), hasProblems === true, true);
  return true;
}

function openVolume(name) {
  if (!Module._fs_read_volume()) {
    tellOpening("Could not open " + name + ": " + resultText(Module._fs_message()) + ".", true);
    return;
  }
  if (openAnswers(name, formOfAnswers(takeAnswers()), function (filled) { return state.form.progname + ", " + countText(filled) + " and its end pair."; })) {
    offerSeparators(null);
  }
}

// A text list (not CSV) offers to be read again with other separators,
// whether it opened or not: a study set may read as the file shows as
// rows to fix, or as an answer list that ends too early.
function offerSeparatorsOf(name, bytes, format) {
  offerSeparators(format === Module._fs_list_tab() ? { name: name, bytes: bytes } : null);
}

// A list as a spreadsheet, a flash-card app or a study set keeps it,
// imported as folioscriber-make imports it.
function openImported(name, bytes, format) {
  offerSeparatorsOf(name, bytes, format);
  openRows(name, Module._fs_import_list(format) === 1, "");
}

// The rows the core imported, if it has rows: those with problems open in
// their places, to be fixed in the form. readNote, said after the list's
// notes, tells what of the file was read.
function openRows(name, hasRows, readNote) {
  if (!hasRows) {
    var problems = Module._fs_list_problems();
    tellOpening("Could not open " + name + (problems === 1 ? ": " + listProblems(1) + "." : ":\n" + listProblems(problems) + "\n"), true);
    return;
  }
  var notes = listNotes() + readNote;
  var imported = importedForm();
  var refused = imported.refused;
  // A name the core could not make from the file's name is said in its
  // words, as folioscriber-make says it, and is left to be typed.
  var nameProblems = imported.form.listProblems || {};
  var namesSaid = nameKeys.filter(function (key) { return key in nameProblems; }).map(function (key) {
    return " " + nameProblems[key].charAt(0).toUpperCase() + nameProblems[key].slice(1) + "; type one in the form.";
  }).join("");
  var hasProblems = refused.length > 0 || namesSaid !== "";
  var opened = openAnswers(name, imported.form, function (filled) {
    if (refused.length > 0) {
      return fixingText(state.form.pairs.length, refused.length, refused[0]) + namesSaid;
    }
    if (namesSaid !== "") {
      return countText(filled) + "." + namesSaid;
    }
    var parts = partNames();
    return countText(filled) + (parts.length === 1 ? ", as " + parts[0] + "."
      : ", as " + parts.length + " volumes of at most " + state.limits.pairs + " pairs: " + parts[0] + " to " + parts[parts.length - 1] + ".");
  }, notes, hasProblems);
  if (opened && hasProblems) {
    focus(state.firstProblem);
  }
}

function openList(name, bytes, format) {
  offerSeparatorsOf(name, bytes, format);
  var outcome = Module._fs_collect_list();
  if (outcome === state.core.inputEnded) {
    tellOpening("The list " + name + " ends before its end pair (a word and a definition that both begin with END), so it makes no volume, as in the console.", true);
    return;
  }
  var cut = outcome === state.core.filled && Module._fs_list_left_out() === 1;
  openAnswers(name, formOfAnswers(takeAnswers()), function (filled) {
    return cut
      ? "a volume holds " + state.limits.pairs + " pairs, so the first " + state.limits.pairs + " are kept and END and END close the volume, as in the console; the rest of the list is left out."
      : countText(filled) + " and its end pair.";
  });
}

// Opens a file's bytes as the core says to: a list, the console's answer
// list, a volume, or not at all, with its reason. A list is read with the
// separators given (their names, as the core takes them), or as the file
// shows.
function openBytes(name, bytes, separators) {
  state.openings++;
  putInput(utf8Encoder.encode(name));
  var format = Module._fs_list_file();
  if (separators) {
    [separators.word, separators.pairs].forEach(function (separator, betweenPairs) {
      putInput(utf8Encoder.encode(separator));
      Module._fs_list_separator(betweenPairs);
    });
  }
  putInput(bytes);
  var kind = Module._fs_open_as();
  if (kind === 0) {
    tellOpening("Could not open " + name + ": " + resultText(Module._fs_message()) + ".", true);
  } else if (kind === 1) {
    openVolume(name);
  } else if (kind === 2) {
    openList(name, bytes, format);
  } else if (kind === 4) {
    offerSeparators(null);
    openWorkbook(name, bytes);
  } else {
    openImported(name, bytes, format);
  }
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
  putInput(utf8Encoder.encode(file.name));
  Module._fs_list_file();
  // One byte more than the most the core takes of a file of that name, so that it refuses a larger one itself.
  file.slice(0, Module._fs_largest_input() + 1).arrayBuffer().then(function (buffer) {
    withOpeningNote(note || "", function () { openBytes(file.name, new Uint8Array(buffer), null); });
  }, function () {
    tellOpening("Could not read " + file.name + ".", true);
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
// inflate until it has them all; the first sheet's rows are then imported
// as a list's. The input is the workbook's bytes. Another file opened
// meanwhile takes its place.
function openWorkbook(name, bytes) {
  if (!browserInflates()) {
    tellOpening("Could not open " + name + ": this browser cannot open spreadsheets; save the sheet as CSV and open that.", true);
    return;
  }
  var opening = state.openings;
  var note = state.openingNote;
  Module._fs_take_workbook();
  var read = function () {
    var wanted = Module._fs_read_workbook();
    if (wanted < 0) {
      withOpeningNote(note, function () { tellOpening("Could not open " + name + ": " + resultText(Module._fs_message()) + ".", true); });
      return;
    }
    if (wanted === 0) {
      withOpeningNote(note, function () { openSheet(name); });
      return;
    }
    var members = [];
    for (var i = 0; i < wanted; i++) {
      var at = Module._fs_wanted_at(i);
      // One byte more than the member may hold, so that the core tells one that holds more.
      members.push(inflated(bytes.subarray(at, at + Module._fs_wanted_packed_size(i)), Module._fs_wanted_size(i) + 1));
    }
    Promise.all(members).then(function (inflatedMembers) {
      if (opening !== state.openings) {
        return;
      }
      inflatedMembers.forEach(function (member, index) {
        putInput(member.bytes);
        Module._fs_give_inflated(index, member.whole ? 1 : 0);
      });
      read();
    });
  };
  read();
}

// The workbook's first sheet, read, imported as a list; a workbook of
// several sheets says which one was read.
function openSheet(name) {
  var sheets = Module._fs_workbook_sheets();
  var readNote = sheets === 1 ? "" : " Its first sheet, " + resultText(Module._fs_workbook_sheet(0)) + ", is read, of " + sheets +
    " sheets; to open another, save that sheet as CSV and open that.";
  openRows(name, Module._fs_import_sheet() === 1, readNote);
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
  document.getElementById("separators-file").textContent = list === null ? "" : list.name;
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

function openAgain() {
  openBytes(state.reopened.name, state.reopened.bytes, { word: separatorNamed("separator"), pairs: separatorNamed("row-separator") });
}
