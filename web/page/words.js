// ---- The page's words --------------------------------------------------

// Every word the page shows is an entry of the core's catalogue
// (messages/catalogue/page.inc), in the language chosen. index.html holds
// the English, shown until the core is ready, and names each element's
// entry in data-words (a placeholder's in data-words-placeholder). A
// message with arguments is said by the core, which puts them in and
// chooses a count's plural; what it said is remembered until the language
// changes, since a form's counts repeat a few sentences in every row.

var languageChoice = document.getElementById("language");
var saidBefore = new Map();
var mostRemembered = 2000;

// The languages the browser asks for, in order, after the one named first (the person's choice, kept).
function wantedLanguages(first) {
  var browser = navigator.languages && navigator.languages.length > 0 ? navigator.languages : [navigator.language];
  return (typeof first === "string" ? [first] : []).concat(Array.prototype.slice.call(browser)).filter(function (tag) {
    return typeof tag === "string";
  });
}

// Speaks the first of the wanted languages that the core has (English
// where it has none): the page's words, <html lang> and the choice shown.
// Returns the language chosen.
function chooseLanguage(wanted) {
  var chosen = coreAnswer(Module._fs_choose_language, wanted.map(function (tag) { return textRecord(tags.language, tag); }));
  state.language = chosen.language;
  state.words = chosen.words;
  saidBefore.clear();
  document.documentElement.lang = chosen.language;
  document.querySelectorAll("[data-words]").forEach(function (element) {
    setText(element, chosen.words[element.dataset.words]);
  });
  document.querySelectorAll("[data-words-placeholder]").forEach(function (element) {
    element.placeholder = chosen.words[element.dataset.wordsPlaceholder];
  });
  languageChoice.value = chosen.language;
  return chosen.language;
}

// The page's message id in the language chosen, with its arguments (an
// object, by name) put in by the core.
function sentence(id, args) {
  if (args === undefined) {
    return state.words[id];
  }
  var names = Object.keys(args);
  var written = names.map(function (name) { return name + "=" + String(args[name]); });
  var key = id + "\u0000" + written.join("\u0000");
  var known = saidBefore.get(key);
  if (known !== undefined) {
    return known;
  }
  var records = [textRecord(tags.message, id)].concat(written.map(function (argument) { return textRecord(tags.argument, argument); }));
  var text = coreAnswer(Module._fs_say, records).text;
  if (saidBefore.size >= mostRemembered) {
    saidBefore.clear();
  }
  saidBefore.set(key, text);
  return text;
}

// The person chose a language: everything on the page is said in it from
// now on, and the choice is kept with the form. What the message said
// before stays, marked as the language it is in, unless it follows the
// form's check, which the form's drawing says again.
function onLanguageChosen() {
  var was = state.language;
  state.chosenLanguage = languageChoice.value;
  chooseLanguage([state.chosenLanguage]);
  var follows = state.messageFollows && state.followsFrom === null;
  nameOffers();
  render();
  if (!follows && message.textContent !== "") {
    message.lang = was;
  }
  if (history.state !== null && typeof history.state === "object" && typeof history.state.keptKey === "string") {
    remember(history.state.keptKey);
  }
}
