// ---- Start -------------------------------------------------------------

function start() {
  state.limits = coreAnswer(Module._fs_limits);
  // The language this tab chose before a reload, else the browser's.
  state.chosenLanguage = rememberedLanguage();
  if (state.chosenLanguage !== null && chooseLanguage(wantedLanguages(state.chosenLanguage)) === state.chosenLanguage) {
    state.keptLanguage = state.chosenLanguage;
  } else {
    state.chosenLanguage = null;
    chooseLanguage(wantedLanguages(null));
  }
  startForm(emptyForm(), true);
  if (!state.keeping) {
    announce(""); // the form was not kept before this reload: still said
  }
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
  languageChoice.addEventListener("change", onLanguageChosen);
  document.getElementById("add-pair").addEventListener("click", function () { addPair(); });
  document.getElementById("earlier-pairs").addEventListener("click", function () { moveWindow(-1); });
  document.getElementById("later-pairs").addEventListener("click", function () { moveWindow(1); });
  downloadButton.addEventListener("click", download);
  listButtons[0].addEventListener("click", function () { saveList(Module._fs_build_csv); });
  listButtons[1].addEventListener("click", function () { saveList(Module._fs_build_workbook); });
  document.getElementById("clear").addEventListener("click", function () {
    if (window.confirm(sentence("clear_question"))) {
      startForm(emptyForm(), true);
      render();
      offerSeparators(null);
      offerSheets(null);
      offerColumns(null);
      announce(sentence("form_cleared"));
      focus(field("progname"));
    }
  });
  ["separator", "row-separator"].forEach(function (id) {
    document.getElementById(id).addEventListener("change", function () { showOtherText(id); });
  });
  // Enter in an other text reads the list again, as the button does.
  separatorsBox.addEventListener("submit", function (event) {
    event.preventDefault();
    openAgain();
  });
  document.getElementById("sheet").addEventListener("change", nameSheetButton);
  document.getElementById("download-sheets").addEventListener("click", downloadSheets);
  sheetsBox.addEventListener("submit", function (event) {
    event.preventDefault();
    openSheet();
  });
  // Enter in the field reads the list again, as the button does.
  columnsBox.addEventListener("submit", function (event) {
    event.preventDefault();
    openColumns();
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
    // The form holds one list: of several files dropped, the first is opened, and the message says so.
    var files = event.dataTransfer.files;
    if (files.length > 0) {
      openFile(files[0], files.length === 1 ? "" : " " + sentence("first_of_dropped", { name: files[0].name, count: files.length }));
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
