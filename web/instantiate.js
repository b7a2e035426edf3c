// Unpacks and compiles the WebAssembly embedded in this script, so that
// loading the page fetches nothing, not even a data: address. The build
// writes the module here gzip-packed, in base64: three fifths of the module's
// size, less than half of what base64 alone made it. The browser's
// DecompressionStream unpacks it; its stream is written and read in promises
// alone, so that in Chromium the core is ready within the script's own task,
// before the form could be typed in. The module is small, so it is then
// compiled at once where the browser allows it.
Module["instantiateWasm"] = function (imports, receiveInstance) {
  var text = "@FOLIOSCRIBER_CORE@";
  // Decoded by the browser where it can, which is several times faster.
  var packed = Uint8Array.fromBase64 ? Uint8Array.fromBase64(text)
    : Uint8Array.from(atob(text), function (character) { return character.charCodeAt(0); });
  var unpacking = new DecompressionStream("gzip");
  var writer = unpacking.writable.getWriter();
  writer.write(packed);
  writer.close();
  var reader = unpacking.readable.getReader();
  var pieces = [];
  var size = 0;
  var readOn = function (piece) {
    if (!piece.done) {
      pieces.push(piece.value);
      size += piece.value.length;
      reader.read().then(readOn);
      return;
    }
    var bytes = new Uint8Array(size);
    var at = 0;
    pieces.forEach(function (value) {
      bytes.set(value, at);
      at += value.length;
    });
    try {
      var module = new WebAssembly.Module(bytes);
      receiveInstance(new WebAssembly.Instance(module, imports), module);
    } catch (error) {
      // Where a browser allows only asynchronous compilation.
      WebAssembly.instantiate(bytes, imports).then(function (output) {
        receiveInstance(output.instance, output.module);
      });
    }
  };
  reader.read().then(readOn);
  return {};
};
