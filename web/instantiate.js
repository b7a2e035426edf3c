// Compiles the WebAssembly embedded in this script from its own bytes, so that
// loading the page fetches nothing, not even a data: address.
Module["instantiateWasm"] = function (imports, receiveInstance) {
  WebAssembly.instantiate(tryParseAsDataURI(wasmBinaryFile), imports).then(function (output) {
    receiveInstance(output.instance, output.module);
  });
  return {};
};
