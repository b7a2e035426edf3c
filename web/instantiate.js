// Compiles the WebAssembly embedded in this script from its own bytes, so that
// loading the page fetches nothing, not even a data: address. The module is
// small, so it is compiled at once, which makes the form usable sooner; where
// a browser allows only asynchronous compilation, that is used instead.
Module["instantiateWasm"] = function (imports, receiveInstance) {
  // Decoded by the browser where it can, which is several times faster.
  var bytes = Uint8Array.fromBase64 ? Uint8Array.fromBase64(wasmBinaryFile.slice(wasmBinaryFile.indexOf(",") + 1))
    : tryParseAsDataURI(wasmBinaryFile);
  try {
    var module = new WebAssembly.Module(bytes);
    var instance = new WebAssembly.Instance(module, imports);
    receiveInstance(instance, module);
    return instance.exports;
  } catch (error) {
    WebAssembly.instantiate(bytes, imports).then(function (output) {
      receiveInstance(output.instance, output.module);
    });
    return {};
  }
};
