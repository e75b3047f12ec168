// The page's side of the browser build, run before the game's module starts (emcc
// --pre-js). WebPage.cpp calls into Module.rosefallPage; the page calls back into the
// exported rosefall_page_* functions.

// SDL's audio asks the module to resume its audio context on the player's first
// gesture (browsers keep sound off until then); this emscripten leaves that to us.
var rosefallAudioContexts = [];
function autoResumeAudioContext(context) {
  rosefallAudioContexts.push(context);
}

(function () {
  'use strict';

  var PersistentMount = '/persistent';
  // A browser that never answers IndexedDB (some private modes) must not hold the
  // game's start: after this long the store runs in memory.
  var StorageTimeoutMs = 3000;
  // The play area's shape on screens wider than tall (desktop): a phone's portrait.
  var DesktopAspect = 9 / 16;

  var canvas = document.getElementById('canvas');
  var status = document.getElementById('status');
  var noteBox = document.getElementById('note');
  var persistent = false;
  var syncing = false;
  var syncAgain = false;
  var playArea = null;

  function note(text) {
    noteBox.textContent = text;
    noteBox.style.display = text ? 'block' : 'none';
  }

  // Width and height in CSS pixels: the whole screen on a phone held upright, a
  // portrait area as high as the window on a desktop (letterboxed).
  function choosePlayArea(params) {
    var w = window.innerWidth;
    var h = window.innerHeight;
    if (w > h) w = Math.round(h * DesktopAspect);
    var wanted = { width: Number(params.get('width')), height: Number(params.get('height')) };
    if (wanted.width > 0 && wanted.height > 0) return wanted;
    return { width: Math.max(64, w), height: Math.max(64, h) };
  }

  // The canvas keeps the shape the game started with; on a resize or a turn of the
  // phone it is scaled to fit the window, so the game never lays out again mid-level.
  function fitCanvas() {
    if (!playArea) return;
    var scale = Math.min(window.innerWidth / playArea.width, window.innerHeight / playArea.height) || 1;
    canvas.style.width = Math.floor(playArea.width * scale) + 'px';
    canvas.style.height = Math.floor(playArea.height * scale) + 'px';
  }

  function query() {
    var params = new URLSearchParams(window.location.search);
    playArea = choosePlayArea(params);
    fitCanvas();
    var search = window.location.search || '?';
    if (!params.has('width') && !params.has('height')) {
      search += (search.length > 1 ? '&' : '') + 'width=' + playArea.width + '&height=' + playArea.height;
    }
    return search;
  }

  function sync() {
    if (!persistent) return;
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.error('rosefall: the saved progress could not be written to IndexedDB: ' + error);
      if (syncAgain) {
        syncAgain = false;
        sync();
      }
    });
  }

  // Loads the persistent folder from IndexedDB before main() runs.
  function mountStorage() {
    var settled = false;
    function settle(ok, why) {
      if (settled) return;
      settled = true;
      persistent = ok;
      if (!ok) console.warn('rosefall: IndexedDB is not available (' + why + '); progress is kept in memory');
      removeRunDependency('rosefall-storage');
    }
    addRunDependency('rosefall-storage');
    try {
      if (!window.indexedDB) throw new Error('no indexedDB');
      FS.mkdir(PersistentMount);
      FS.mount(IDBFS, {}, PersistentMount);
      FS.syncfs(true, function (error) { settle(!error, error); });
    } catch (error) {
      settle(false, error);
      return;
    }
    setTimeout(function () { settle(false, 'no answer in ' + StorageTimeoutMs + ' ms'); }, StorageTimeoutMs);
  }

  // Browsers start sound only after a touch, click or key: resume SDL's audio
  // context on each until it runs.
  var UnlockEvents = ['touchend', 'pointerup', 'keydown'];
  function unlockAudio() {
    var waiting = rosefallAudioContexts.filter(function (context) { return context.state !== 'running'; });
    if (waiting.length === 0) return;
    Promise.all(waiting.map(function (context) { return context.resume(); })).then(function () {
      var running = rosefallAudioContexts.every(function (context) { return context.state === 'running'; });
      if (!running) return;
      UnlockEvents.forEach(function (type) { document.removeEventListener(type, unlockAudio, true); });
    }, function (error) { console.warn('rosefall: sound cannot start yet: ' + error); });
  }

  function watchPage() {
    UnlockEvents.forEach(function (type) { document.addEventListener(type, unlockAudio, true); });
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') {
        Module._rosefall_page_hidden();
        sync();
      } else {
        Module._rosefall_page_shown();
      }
    });
    window.addEventListener('pagehide', sync);
    // The browser's back gesture is the game's back key; the page keeps one history
    // entry of its own so that the gesture stays in the game.
    history.pushState({ rosefall: true }, '');
    window.addEventListener('popstate', function () {
      Module._rosefall_page_back();
      history.pushState({ rosefall: true }, '');
    });
    window.addEventListener('resize', fitCanvas);
    canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });
  }

  Module.canvas = canvas;
  Module.frameTimes = [];
  // The report of the run so far, as an object.
  Module.reportNow = function () { return JSON.parse(UTF8ToString(Module._rosefall_page_report_now())); };
  // True once every write has reached IndexedDB (or nothing is kept there).
  Module.storageIdle = function () { return !syncing && !syncAgain; };
  Module.audioState = function () {
    return rosefallAudioContexts.map(function (context) { return context.state; }).join(',') || 'none';
  };
  Module.rosefallPage = {
    query: query,
    persistentFolder: function () { return persistent ? PersistentMount : ''; },
    sync: sync,
    note: note,
    frame: function (milliseconds) {
      if (Module.firstFrameAt === undefined) {
        Module.firstFrameAt = performance.now();
        status.style.display = 'none';
      }
      Module.frameTimes.push(milliseconds);
    },
    report: function (json) {
      console.log(json);
      window.rosefallReport = JSON.parse(json);
      window.dispatchEvent(new CustomEvent('rosefall-report', { detail: window.rosefallReport }));
    },
  };
  Module.onExit = function (code) {
    window.rosefallExit = code;
    status.style.display = 'none';
    sync();
    if (code !== 0) {
      note('The game stopped (exit code ' + code + '); the browser console says why.');
    } else if (!new URLSearchParams(window.location.search).has('frames')) {
      // The player quit (the back key on the main screen): leave the page as an app
      // would close, past the history entry the page added.
      note('Rosefall has closed. Reload the page to play again.');
      history.go(-2);
    }
  };
  Module.onAbort = function (what) {
    window.rosefallExit = 'abort';
    status.style.display = 'none';
    note('The game stopped: ' + what);
  };
  Module.preRun = [].concat(Module.preRun || [], mountStorage);
  Module.onRuntimeInitialized = watchPage;
  Module.printErr = function (text) { console.error(text); };
  Module.setStatus = function (text) { if (text) status.textContent = text; };
})();
