// Runs inside the game's script before it starts: the game's folder and the
// player's files.
//
// The game runs in /mirelune: its data/ is unpacked there, and save.dat and
// (under home/) settings.ini are written there. /mirelune is an IndexedDB file
// system, read back before the game starts and written out after every file
// the game replaces, so a reload or a closed tab keeps the progress. Only the
// player's files are kept: data/ comes with the page, the lock file is the
// page's business (one tab at a time, see index.html).
// When the page asks for it (Module.frameWaits, an array), every wait of the
// game's loop is noted as [time in ms, the wait asked for]: one a frame.
if (Module.frameWaits) {
  var sleepUnmeasured = _emscripten_sleep;
  _emscripten_sleep = function (ms) {
    Module.frameWaits.push(performance.now(), ms);
    return sleepUnmeasured(ms);
  };
}

// Runs before the data is unpacked into the folder: emscripten runs the
// functions of Module.preRun last first, and the data's was put there before.
Module.preRun = Module.preRun || [];
Module.preRun.push(function mountPlayerFiles() {
  var folder = '/mirelune';
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  var listFiles = IDBFS.getLocalSet;
  IDBFS.getLocalSet = function (mount, callback) {
    listFiles(mount, function (error, set) {
      if (!error) {
        Object.keys(set.entries).forEach(function (path) {
          var name = path.slice(folder.length + 1);
          if (name === 'data' || name.indexOf('data/') === 0 || name === 'save.lock')
            delete set.entries[path];
        });
      }
      callback(error, set);
    });
  };
  FS.chdir(folder);
  ENV.HOME = folder + '/home';
  // The game's language when the player has chosen none: the browser's.
  ENV.LANG = (navigator.language || 'ja').replace('-', '_') + '.UTF-8';

  var writing = false;
  var again = false;
  // True while files are on their way to IndexedDB.
  Module.keepingFiles = function () {
    return writing;
  };
  Module.keepFiles = function () {
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    FS.syncfs(false, function (error) {
      writing = false;
      if (error) console.error('mirelune: the saved files could not be kept', error);
      if (Module.onFilesKept) Module.onFilesKept(error);
      if (again) {
        again = false;
        Module.keepFiles();
      }
    });
  };

  addRunDependency('player-files');
  FS.syncfs(true, function (error) {
    if (error) console.error('mirelune: the saved files could not be read', error);
    try {
      FS.mkdir(folder + '/home');
    } catch (e) {
      // already there
    }
    removeRunDependency('player-files');
  });
});
