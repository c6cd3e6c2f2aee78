// Runs before the game: the data folder (/data) is the browser's IndexedDB storage,
// loaded into memory before main() and copied back after every committed write
// (Module.snoutSyncDataFolder, called by the game) and when the page is hidden.
//
// One page at a time owns the data, as one game a data folder on the desktop: a second
// tab would copy its own progress over the first one's. The page holds a lock on it
// while it lives; another tab waits for it (Module.snoutDataInUse tells the player).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('snout-data');
  function load() {
    FS.syncfs(true, function (err) {
      if (err) console.error('snoutline: the saved progress could not be read: ' + err);
      removeRunDependency('snout-data');
    });
  }
  var locks = typeof navigator !== 'undefined' && navigator.locks;
  if (!locks) {
    // Only pages on https or 127.0.0.1 have locks.
    load();
    return;
  }
  // A reload's old page may hold it for a moment: only a longer wait is another tab.
  var waiting = setTimeout(function () {
    if (typeof Module.snoutDataInUse === 'function') Module.snoutDataInUse(true);
  }, 1500);
  locks.request('snoutline-data', function () {
    clearTimeout(waiting);
    if (typeof Module.snoutDataInUse === 'function') Module.snoutDataInUse(false);
    load();
    return new Promise(function () {});
  });
});

(function () {
  var running = false;
  var again = false;
  Module.snoutSyncsPending = 0;
  function run() {
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) {
        var why = String((err && err.message) || err);
        console.error('snoutline: progress not saved: ' + why);
        var n = lengthBytesUTF8(why) + 1;
        var p = _malloc(n);
        stringToUTF8(why, p, n);
        _snout_sync_failed(p);
        _free(p);
      }
      if (again) {
        again = false;
        run();
      } else {
        Module.snoutSyncsPending = 0;
      }
    });
  }
  Module.snoutSyncDataFolder = function () {
    Module.snoutSyncsPending = 1;
    if (running) again = true;
    else run();
  };
  if (typeof document !== 'undefined') {
    // Caches and the analytics store are written without a sync of their own.
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') Module.snoutSyncDataFolder();
    });
  }
})();
