// The page's side of the game, read before karvold.js: the module's settings, the loading bar, the log and the
// pause while the tab is hidden.
"use strict";
(function () {
  const status = document.getElementById("status");
  const bar = document.querySelector("#bar > div");
  const loading = document.getElementById("loading");
  const log = document.getElementById("log");

  // ?input=NAME plays the input script NAME packed with the page in place of the player's touches.
  const args = [];
  const input = new URLSearchParams(location.search).get("input");
  if (input !== null) {
    if (/^[a-z0-9-]+$/.test(input)) {
      args.push("--input", "/input/" + input + ".input.json");
    } else {
      console.error('karvold: ?input= takes a script name of letters, digits and dashes, not "' + input + '"');
    }
  }

  // Every line also goes to a hidden element, so that the page's text holds the run's log.
  const keep = (line) => log.appendChild(document.createTextNode(line + "\n"));

  window.Module = {
    arguments: args,
    canvas: document.getElementById("canvas"),
    print: (line) => { console.log(line); keep(line); },
    // The game's own errors ("karvold: ...") are shown on the page as well: a phone has no console to read.
    printErr: (line) => {
      console.error(line);
      keep(line);
      if (line.startsWith("karvold: ")) {
        status.textContent = line.slice("karvold: ".length);
        bar.parentElement.style.display = "none";
        loading.style.display = "flex";
      }
    },
    // Emscripten reports the download as "... (done/total)" and an empty text once the game runs.
    setStatus: (text) => {
      const parts = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (parts) {
        bar.style.width = (100 * Number(parts[1]) / Number(parts[2])).toFixed(1) + "%";
        status.textContent = "Loading…";
      } else if (text === "") {
        loading.style.display = "none";
      } else {
        status.textContent = text;
      }
    },
    // The game's frames come on the browser's animation frames from main's end on: the next one is its first.
    postRun: [() => requestAnimationFrame(() => { Module.firstFrameMs = performance.now(); })],
    onAbort: (what) => { status.textContent = "The game stopped: " + what; loading.style.display = "flex"; },
  };

  // Installed to the home screen, the page plays offline from the files its worker keeps. Browsers allow a worker
  // only on https or on this machine (127.0.0.1, localhost).
  if ("serviceWorker" in navigator && window.isSecureContext) {
    navigator.serviceWorker.register("service-worker.js").catch((error) => {
      console.error("karvold: the page cannot be kept for offline play: " + error);
    });
  }

  // A hidden tab neither plays nor sounds.
  document.addEventListener("visibilitychange", () => {
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (document.hidden) {
      if (Module.pauseMainLoop) Module.pauseMainLoop();
      if (audio) audio.suspend();
    } else {
      if (Module.resumeMainLoop) Module.resumeMainLoop();
      if (audio) audio.resume();
    }
  });
})();
