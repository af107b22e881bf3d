// What a program built for node needs from its page of JavaScript, put before Emscripten's own (--pre-js).
if (typeof process === 'object' && typeof require === 'function') {
  // Emscripten 3.1.6 fetches its .wasm with fetch() wherever there is one, and node 18 and later have one that
  // takes no file paths: the module is handed over read already.
  Module['wasmBinary'] = require('fs').readFileSync(__filename.replace(/\.js$/, '.wasm'));
  // A command-line tool sees the shell's environment (LANG, KARVOLD_DATA_DIR, TMPDIR) as the desktop program does,
  // where Emscripten would give it a browser's made-up one.
  Module['preRun'] = (Module['preRun'] || []).concat(function () {
    if (typeof ENV === 'object') {
      for (var name in process.env) ENV[name] = process.env[name];
    }
  });
}
