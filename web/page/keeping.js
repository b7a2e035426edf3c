// ---- Keeping the form --------------------------------------------------

// Each tab keeps its form under a key of its own, so that no tab overwrites
// another's form. The key is named in the tab's history entry, which a
// reload keeps and which costs no storage access. An open tab holds a lock
// of its key's name; a new tab takes over the newest form that no open tab
// holds, which brings a form back after the browser was closed, and a tab
// whose key another tab holds (a duplicated tab) keeps a copy under a new
// key. Records carry their version and are read back field by field, as a
// full disk, an extension or another version of the page may leave
// anything there. Version 2 keeps the codes of fields as opened, and a
// pair's or a name's problem from the list it came from where it has one
// (a form without any reads as before); the text of a version 1 form is
// what was typed, and is typed again as the calculator's codes. Whether
// the form was being kept is in the history entry too, so that a reload
// after the storage ran full still says it, and so is whether what is kept
// is older than the form typed last, so that a reload that brings back an
// older form says so. The language the person chose is kept beside the form
// in its record, and in the history entry, so that a reload speaks it even
// where an empty form keeps no record.

// The history entry of this tab: its key once held, whether the form is
// kept, whether what is kept is older than the form, and the language chosen.
function remember(key) {
  history.replaceState({ keptKey: key, notKeeping: !state.keeping, keptOlder: state.keptOlder, language: state.chosenLanguage }, "");
}

// The language this tab's history entry names, or null.
function rememberedLanguage() {
  return history.state !== null && typeof history.state === "object" && typeof history.state.language === "string" ? history.state.language : null;
}

// Keeps the form (text, its JSON, when the caller has it).
function save(text) {
  clearTimeout(keepTimer);
  keepTimer = 0;
  text = text || formText();
  if (!state.keyHeld) {
    return;
  }
  // An empty form taken away tells nothing of whether a form would be kept.
  var worked = state.keeping;
  if (text !== state.kept || state.chosenLanguage !== state.keptLanguage) {
    try {
      if (isEmpty(state.form)) {
        localStorage.removeItem(state.keptKey); // an empty form would hide an older one from a new tab
      } else {
        // The record is the form's own JSON after its version, time and language: a long list is written out once.
        var language = state.chosenLanguage === null ? "" : ',"language":' + JSON.stringify(state.chosenLanguage);
        localStorage.setItem(state.keptKey, '{"version":' + recordVersion + ',"kept":' + Date.now() + language + "," + text.slice(1));
        worked = true;
      }
      state.kept = text;
      state.keptLanguage = state.chosenLanguage;
    } catch (e) {
      worked = false; // storage is full or off: the form still works, but is not kept, and what is kept stays
    }
  }
  var older = text !== state.kept;
  if (worked !== state.keeping || older !== state.keptOlder) {
    var said = worked !== state.keeping;
    state.keeping = worked;
    state.keptOlder = older;
    if (history.state !== null && typeof history.state.keptKey === "string") {
      remember(history.state.keptKey);
    }
    if (said) {
      announce(worked ? sentence("keeping_again") : "");
    }
  }
}

// Writing the form out costs in proportion to its length. A form shown
// whole, of a few volumes, is kept at each edit, a fraction of a
// millisecond, so that a full storage is said at the key that ran into it.
// A longer one is kept once typing pauses, its field is left or the page
// is hidden (a reload, a closed tab), so that a key in it costs what its
// field costs.
var keepPause = 500; // ms without an edit
var keepTimer = 0; // while an edit waits to be kept

function keepSoon() {
  if (state.form.pairs.length <= windowSize()) {
    save();
    return;
  }
  clearTimeout(keepTimer);
  keepTimer = setTimeout(save, keepPause);
}

// Keeps an edit that waits to be kept, at once.
function keepNow() {
  if (keepTimer !== 0) {
    save();
  }
}

window.addEventListener("pagehide", keepNow);
document.addEventListener("visibilitychange", function () {
  if (document.visibilityState === "hidden") {
    keepNow();
  }
});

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
  state.keptKey = key;
  remember(key);
  state.keyHeld = true;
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
    state.keyHeld = true; // no storage at all: the first save says so
    show(null);
    return;
  }
  var holdNew = function () {
    if (navigator.locks) {
      claim(state.keptKey, function () { hold(state.keptKey); });
    } else {
      hold(state.keptKey);
    }
  };
  if (own !== null) {
    var found = records.filter(function (record) { return record.key === own; })[0];
    show(found ? found.text : null);
    // Where the form was not being kept, what is kept is the form shown: it
    // is written again once it changes, so that keeping is said to work
    // again only once a change is kept.
    var shown = found && !state.keeping ? JSON.stringify(state.form) : null;
    var holdOwn = function () {
      state.kept = shown;
      hold(own);
    };
    if (!navigator.locks) {
      holdOwn();
      return;
    }
    // A duplicated tab finds its key held by the tab it came from, and keeps its copy under a new key.
    claim(own, function (held) {
      if (held) {
        holdOwn();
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
  var isObject = function (value) { return value !== null && typeof value === "object" && !Array.isArray(value); };
  // Codes kept beside a field's text are taken with it, where they are codes.
  var codesOf = function (holder, taken, keys) {
    var kept = record.version === recordVersion && isObject(holder.codes) ? holder.codes : {};
    keys.forEach(function (key) {
      if (isCodes(kept[key]) && typeof holder[key] === "string") {
        taken.codes = taken.codes || {};
        taken.codes[key] = kept[key];
      }
    });
    return taken;
  };
  var pairAt = function (value, name, otherwise) {
    var fields = isObject(value) ? value : {};
    var pair = codesOf(fields, {
      word: textAt(fields.word, name ? sentence("word_label", { pair: name }) : sentence("end_word_label"), otherwise),
      definition: textAt(fields.definition, name ? sentence("definition_label", { pair: name }) : sentence("end_definition_label"), otherwise)
    }, ["word", "definition"]);
    // A row's problem from its list stays until the pair is edited, as before the reload.
    if (name && typeof fields.listProblem === "string" && fields.listProblem !== "") {
      pair.listProblem = fields.listProblem;
    }
    return pair;
  };
  // The language chosen with the form, where this tab's history names none (a tab that takes the form over).
  if (isObject(record) && typeof record.language === "string" && state.chosenLanguage === null &&
      chooseLanguage(wantedLanguages(record.language)) === record.language) {
    state.chosenLanguage = record.language;
    state.keptLanguage = record.language;
  }
  if (isObject(record)) {
    f.progname = textAt(record.progname, sentence("progname_label"), "");
    f.volname = textAt(record.volname, sentence("volname_label"), "");
    codesOf(record, f, nameKeys);
    var problems = isObject(record.listProblems) ? record.listProblems : {};
    nameKeys.forEach(function (key) {
      if (typeof problems[key] === "string" && problems[key] !== "") {
        f.listProblems = f.listProblems || {};
        f.listProblems[key] = problems[key];
      }
    });
    if (Array.isArray(record.pairs)) {
      f.pairs = record.pairs.map(function (pair, i) { return pairAt(pair, i + 1, ""); });
    } else {
      lost.push(sentence("lost_pairs"));
    }
    f.end = pairAt(record.end, 0, state.limits.closingWord);
  }
  if (found === 0) {
    announce(sentence("kept_unreadable"));
    return;
  }
  startForm(f, false);
  var said = [];
  if (state.keptOlder) {
    // The form typed last could not be kept: what comes back is the form last kept before it.
    said.push(sentence("kept_older"));
  }
  if (lost.length > 0) {
    var named = lost.slice(0, lost.length > 4 ? 3 : lost.length).reduce(function (fields, field) {
      return sentence("fields_next", { fields: fields, field: field });
    });
    said.push(sentence("kept_part_lost", { fields: lost.length > 4 ? sentence("fields_and_more", { fields: named, count: lost.length - 3 }) : named }));
  }
  if (said.length > 0) {
    announce(said.join(" "));
  }
}
