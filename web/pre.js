// Runs inside the game's loader (hedgerow.js) before the game starts.
//
// Sound: started (and restarted) by the player's taps, clicks and keys; see resumeSound.
//
// The save folder: the preference store and the content-check cache live in /save, a folder of
// the browser's file system kept in IndexedDB. The game starts once the folder has been read
// back from IndexedDB. After every committed write the game asks for the folder to be copied
// back (Module.syncSaveFolder); copies run one at a time, a request made while one runs is served
// by one more copy right after it, and when no request is left waiting the console gets the
// line "Save stored". A write is in IndexedDB once that line has followed it; a tab closed before
// then loses that write.
(function () {
  var saveFolder = '/save';
  var copying = false;
  var copyAgain = false;

  function copySaveFolder() {
    if (copying) {
      copyAgain = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (copyAgain) {
        copyAgain = false;
        copySaveFolder();
        return;
      }
      if (error) {
        console.warn('Save not stored: ' + error);
      } else {
        console.log('Save stored');
      }
    });
  }

  // Browsers start a page's sound only from a player's gesture. SDL asks for the first
  // touchstart, mousedown or keydown and gives up if that one is refused (a touchstart does not
  // count as a gesture in Chrome, and SDL's own touch handling keeps the mousedown from
  // following). So every tap, click and key asks again while the sound is suspended; this also
  // brings it back after a phone suspended it (a call, the tab hidden).
  function resumeSound() {
    var sdl = Module['SDL2'];
    var context = sdl && sdl.audioContext;
    if (context && context.state !== 'running' && context.state !== 'closed') {
      context.resume().catch(function () {});
    }
  }
  if (typeof document !== 'undefined') {
    ['touchend', 'pointerup', 'mouseup', 'click', 'keydown'].forEach(function (type) {
      document.addEventListener(type, resumeSound, {capture: true, passive: true});
    });
  }

  Module['syncSaveFolder'] = copySaveFolder;
  Module['preRun'] = [].concat(Module['preRun'] || []);
  Module['preRun'].push(function () {
    FS.mkdir(saveFolder);
    FS.mount(IDBFS, {}, saveFolder);
    // The store's default place is $XDG_DATA_HOME/hedgerow/prefs.db.
    ENV['XDG_DATA_HOME'] = saveFolder;
    addRunDependency('save-folder');
    FS.syncfs(true, function (error) {
      if (error) {
        console.warn('Save not loaded: ' + error);
      }
      removeRunDependency('save-folder');
    });
  });
})();
