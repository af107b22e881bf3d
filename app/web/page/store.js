// Put before Emscripten's JavaScript in karvold.js: the player's data folder, /data, kept in the browser's IndexedDB.
// It is read back before the game starts and written back after each frame that changed it (app/web/StoreSync.cpp).
// IndexedDB takes each write-back in one transaction and the game replaces its files by renaming whole ones, so the
// store holds every file whole, as it is or as it was.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("karvold-store");
  FS.syncfs(true, function (error) {
    if (error) {
      console.error("karvold: the stored data cannot be read back (" + error + "); the game starts afresh");
    }
    removeRunDependency("karvold-store");
  });
});

var karvoldStoreSaving = false;
var karvoldStoreAgain = false;
// A change that comes while a write-back runs is written by one more, after it.
Module["karvoldSaveStore"] = function () {
  if (karvoldStoreSaving) {
    karvoldStoreAgain = true;
    return;
  }
  karvoldStoreSaving = true;
  FS.syncfs(false, function (error) {
    karvoldStoreSaving = false;
    if (error) {
      console.error("karvold: the data cannot be stored in the browser: " + error);
    }
    if (karvoldStoreAgain) {
      karvoldStoreAgain = false;
      Module["karvoldSaveStore"]();
    }
  });
};
// True while a change is still on its way to IndexedDB: a page about to be reloaded waits for it.
Module["karvoldStoreBusy"] = function () {
  return karvoldStoreSaving || karvoldStoreAgain;
};
