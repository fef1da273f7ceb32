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
// game's loop (one a frame) is noted as three numbers: when it began, the
// wait asked for and when the game went on, in ms. Asyncify calls a wait
// twice: as it begins, and again as the game resumes (rewinding).
if (Module.frameWaits) {
  var sleepUnmeasured = _emscripten_sleep;
  _emscripten_sleep = function (ms) {
    if (Asyncify.state === Asyncify.State.Rewinding) Module.frameWaits.push(performance.now());
    else Module.frameWaits.push(performance.now(), ms);
    return sleepUnmeasured(ms);
  };
}

// SDL asks whether the framebuffer is complete each time the game changes the
// picture it draws into, and in a browser that answer waits until the GPU
// process has drawn everything queued before it: a stall of milliseconds,
// several times a frame (most of the game's time in a night, measured). A
// texture's answer cannot change once given (its size and format are fixed
// when it is made), so each texture is asked about once.
(function askEachTextureOnce() {
  var FRAMEBUFFER_COMPLETE = 0x8cd5;
  var attach = _emscripten_glFramebufferTexture2D;
  var check = _emscripten_glCheckFramebufferStatus;
  var release = _emscripten_glDeleteTextures;
  var attached = 0;
  var complete = {};
  _emscripten_glFramebufferTexture2D = function (target, attachment, textarget, texture, level) {
    attached = texture;
    attach(target, attachment, textarget, texture, level);
  };
  _emscripten_glCheckFramebufferStatus = function (target) {
    if (attached && complete[attached]) return FRAMEBUFFER_COMPLETE;
    var status = check(target);
    if (status === FRAMEBUFFER_COMPLETE && attached) complete[attached] = true;
    return status;
  };
  _emscripten_glDeleteTextures = function (n, textures) {
    for (var i = 0; i < n; i++) delete complete[HEAP32[(textures >> 2) + i]];
    release(n, textures);
  };
})();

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
