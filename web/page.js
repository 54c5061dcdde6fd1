// The page around the game: sets up emscripten's Module (canvas, arguments, console, loading
// progress, failures), then loads hedgerow.js. Phone behaviour: full screen and a landscape lock
// on the first tap, no page gestures, offline play through sw.js.
(function () {
  'use strict';

  var TEXTS = {
    en: {
      loading: 'Loading...',
      turn: 'Turn your phone sideways to play',
      failed: 'Hedgerow could not start',
      stopped: 'Hedgerow stopped',
      ended: 'Thanks for playing Hedgerow',
      retry: 'Try again',
      again: 'Play again',
      noWasm: 'This browser cannot run WebAssembly, which the game needs. ' +
          'Open the page in a current Chrome, Firefox, Safari or Edge.',
      fileUrl: 'The page was opened as a file. The game has to be served over HTTP: ' +
          'run ./play --web and open the address it prints.',
      download: 'A file of the game did not download: ',
      graphics: 'The browser took the graphics away from the game.',
    },
    vi: {
      loading: 'Đang tải...',
      turn: 'Xoay ngang điện thoại để chơi',
      failed: 'Không thể khởi động Hàng Rào Xanh',
      stopped: 'Hàng Rào Xanh đã dừng',
      ended: 'Cảm ơn bạn đã chơi Hàng Rào Xanh',
      retry: 'Thử lại',
      again: 'Chơi lại',
      noWasm: 'Trình duyệt này không chạy được WebAssembly mà trò chơi cần. ' +
          'Hãy mở trang bằng Chrome, Firefox, Safari hoặc Edge mới.',
      fileUrl: 'Trang được mở như một tệp. Trò chơi cần được phục vụ qua HTTP: ' +
          'chạy ./play --web rồi mở địa chỉ nó in ra.',
      download: 'Một tệp của trò chơi không tải được: ',
      graphics: 'Trình duyệt đã lấy mất đồ hoạ của trò chơi.',
    },
  };
  // Unpacked sizes of the big downloads, written by scripts/web-page: a compressed response gives
  // its packed length, but the bytes read from it are unpacked.
  var UNPACKED_BYTES = {};
  var lang = /^vi\b/i.test(navigator.language || '') ? 'vi' : 'en';
  var text = TEXTS[lang];

  var params = new URLSearchParams(location.search);
  var canvas = document.getElementById('canvas');
  var byId = function (id) { return document.getElementById(id); };

  // State for tests and for anyone looking: body[data-state] is loading, running, failed or ended.
  var page = (window.hedgerowPage = { state: 'loading', error: '', progress: 0 });
  function setState(state) {
    page.state = state;
    document.body.setAttribute('data-state', state);
  }
  setState('loading');

  document.documentElement.lang = lang;
  byId('loading-text').textContent = text.loading;
  byId('turn-text').textContent = text.turn;
  if (lang === 'vi') byId('loading-name').textContent = 'Hàng Rào Xanh';

  // ?args=--level%201%20--seed%201 starts any scene, as the command line does natively.
  function gameArguments() {
    var raw = params.get('args');
    return raw ? raw.split(/\s+/).filter(function (a) { return a.length > 0; }) : [];
  }

  // ---- Failures --------------------------------------------------------------------------
  function fail(title, detail, buttonText) {
    if (page.state === 'failed') return;
    setState(title === text.ended ? 'ended' : 'failed');
    page.error = detail;
    console.error('hedgerow page: ' + title + (detail ? ': ' + detail : ''));
    byId('failure-title').textContent = title;
    byId('failure-detail').textContent = detail || '';
    var button = byId('failure-retry');
    button.textContent = buttonText || text.retry;
    button.onclick = function () { location.reload(); };
    byId('loading').classList.add('done');
    byId('failure').hidden = false;
  }

  window.addEventListener('error', function (event) {
    if (page.state !== 'loading') return;  // the game reports its own trouble once it runs
    var message = event.message || (event.error && String(event.error)) || 'unknown error';
    if (/NetworkError for|Not Found|: http/i.test(message)) {
      fail(text.failed, text.download + message.replace(/^(Uncaught )?Error: /, ''));
    } else {
      fail(text.failed, message);
    }
  });
  window.addEventListener('unhandledrejection', function (event) {
    if (page.state === 'loading') fail(text.failed, String(event.reason));
  });

  // ---- Loading progress ------------------------------------------------------------------
  // The bar adds the .wasm (read here, see instantiateWasm) and the .data (reported by the
  // file packager through setStatus) into one fraction that never goes backwards.
  var downloads = { wasm: { loaded: 0, total: 0 }, data: { loaded: 0, total: 0 } };
  var shown = 0;
  function showProgress() {
    var loaded = 0;
    var total = 0;
    Object.keys(downloads).forEach(function (k) {
      total += downloads[k].total;
      loaded += Math.min(downloads[k].loaded, downloads[k].total);
    });
    var fraction = total > 0 ? loaded / total : 0;
    if (fraction <= shown) return;
    shown = fraction;
    page.progress = fraction;
    var percent = Math.floor(fraction * 100);
    byId('loading-fill').style.clipPath = 'inset(0 ' + (100 - fraction * 100) + '% 0 0)';
    byId('loading-percent').textContent = percent + '%';
  }

  function finishLoading() {
    if (page.state !== 'loading') return;
    setState('running');
    downloads.wasm.loaded = downloads.wasm.total = Math.max(downloads.wasm.total, 1);
    downloads.data.loaded = downloads.data.total = Math.max(downloads.data.total, 1);
    showProgress();
    // Two frames: the game has drawn its own loading screen under ours before ours fades.
    requestAnimationFrame(function () {
      requestAnimationFrame(function () { byId('loading').classList.add('done'); });
    });
    registerServiceWorker();
  }

  function withProgress(response, onBytes) {
    if (!response.body || typeof ReadableStream === 'undefined') return response;
    var reader = response.body.getReader();
    var stream = new ReadableStream({
      pull: function (controller) {
        return reader.read().then(function (chunk) {
          if (chunk.done) {
            controller.close();
            return;
          }
          onBytes(chunk.value.byteLength);
          controller.enqueue(chunk.value);
        });
      },
      cancel: function (reason) { return reader.cancel(reason); },
    });
    return new Response(stream, { status: response.status, statusText: response.statusText, headers: response.headers });
  }

  function instantiateWasm(imports, receiveInstance) {
    var url = 'hedgerow.wasm';
    fetch(url, { credentials: 'same-origin' })
        .then(function (response) {
          if (!response.ok) throw new Error(text.download + url + ' (HTTP ' + response.status + ')');
          var packed = response.headers.get('Content-Encoding');
          downloads.wasm.total = (packed && UNPACKED_BYTES[url]) || Number(response.headers.get('Content-Length')) || 0;
          var tracked = withProgress(response, function (n) {
            downloads.wasm.loaded += n;
            if (downloads.wasm.total < downloads.wasm.loaded) downloads.wasm.total = downloads.wasm.loaded;
            showProgress();
          });
          var wasmType = /application\/wasm/.test(response.headers.get('Content-Type') || '');
          if (WebAssembly.instantiateStreaming && wasmType) {
            return WebAssembly.instantiateStreaming(tracked, imports);
          }
          return tracked.arrayBuffer().then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
        })
        .then(function (result) {
          downloads.wasm.total = downloads.wasm.loaded = Math.max(downloads.wasm.loaded, 1);
          showProgress();
          receiveInstance(result.instance, result.module);
        })
        .catch(function (error) {
          var message = error && error.message ? error.message : String(error);
          fail(text.failed, /^A file|^Một tệp/.test(message) ? message : text.download + url + ': ' + message);
        });
    return {};  // the exports arrive through receiveInstance
  }

  function setStatus(status) {
    if (status === '') {
      finishLoading();
      return;
    }
    var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(status);
    if (m) {
      downloads.data.loaded = Number(m[1]);
      downloads.data.total = Number(m[2]);
      showProgress();
    }
  }

  // ---- Phone behaviour -------------------------------------------------------------------
  function standalone() {
    return window.matchMedia('(display-mode: fullscreen), (display-mode: standalone)').matches ||
        navigator.standalone === true;
  }

  function lockLandscape() {
    var orientation = screen.orientation;
    if (orientation && orientation.lock) orientation.lock('landscape').catch(function () {});
  }

  // A finger's first tap asks for full screen (browsers allow it only inside a tap) and, where
  // allowed, a landscape lock. A mouse click never changes the window by itself.
  var tapped = false;
  function firstTap(event) {
    if (tapped) return;
    if (event.type === 'pointerup' && event.pointerType === 'mouse') return;
    tapped = true;
    var root = document.documentElement;
    var request = root.requestFullscreen || root.webkitRequestFullscreen;
    var inFullscreen = document.fullscreenElement || document.webkitFullscreenElement;
    if (request && !inFullscreen && !standalone()) {
      try {
        var pending = request.call(root, { navigationUI: 'hide' });
        if (pending && pending.then) pending.then(lockLandscape, function () {});
      } catch (e) {
        // Full screen refused: the game plays in the window.
      }
    } else {
      lockLandscape();
    }
  }
  // Listeners stay passive and never stop propagation: SDL reads the same touches on the canvas.
  window.addEventListener('pointerup', firstTap, { passive: true });
  window.addEventListener('touchend', firstTap, { passive: true });

  // Sound: emscripten resumes SDL's audio once, on the first touchstart, which phones' browsers do
  // not yet count as the player's gesture, so the audio would stay suspended. Each gesture the
  // browser does count (a finger lifted, a click, a key) resumes it here.
  function resumeAudio() {
    var sdl = window.Module && window.Module.SDL2;
    var context = sdl && sdl.audioContext;
    if (context && context.state === 'suspended') context.resume().catch(function () {});
  }
  ['pointerup', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resumeAudio, { passive: true });
  });

  // No page gestures while playing: no scroll or rubber band, no pinch or double-tap zoom, no
  // long-press menu or selection. touchstart is left to SDL, which takes it on the canvas.
  var blockDefault = function (event) { event.preventDefault(); };
  document.addEventListener('touchmove', blockDefault, { passive: false });
  document.addEventListener('gesturestart', blockDefault, { passive: false });
  document.addEventListener('dblclick', blockDefault, { passive: false });
  document.addEventListener('contextmenu', blockDefault);
  document.addEventListener('selectstart', blockDefault);

  canvas.addEventListener('webglcontextlost', function (event) {
    event.preventDefault();
    fail(text.stopped, text.graphics);
  });

  // ---- Offline play ----------------------------------------------------------------------
  // Registered once the game runs, so the worker's first caching reads what the browser has just
  // downloaded. Service workers need a secure context: https, localhost or 127.0.0.1.
  function registerServiceWorker() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext || params.get('sw') === '0') return;
    navigator.serviceWorker.register('sw.js').catch(function (error) {
      console.warn('hedgerow page: no offline play (' + error + ')');
    });
  }

  // ---- Start -----------------------------------------------------------------------------
  if (location.protocol === 'file:') {
    fail(text.failed, text.fileUrl);
    return;
  }
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail(text.failed, text.noWasm);
    return;
  }

  var runtimeFailure = /^Aborted\(|RuntimeError|exception thrown|^Uncaught/;
  window.Module = {
    canvas: canvas,
    arguments: gameArguments(),
    print: function (line) { console.log(line); },
    // The game's log is its standard error: ordinary lines are no errors of the page; what the
    // runtime prints when the game dies stays one.
    printErr: function (line) {
      if (runtimeFailure.test(line)) console.error(line);
      else console.info(line);
    },
    setStatus: setStatus,
    monitorRunDependencies: function (left) {
      if (left === 0 && downloads.data.total > 0) downloads.data.loaded = downloads.data.total;
      showProgress();
    },
    instantiateWasm: instantiateWasm,
    onAbort: function (what) { fail(page.state === 'loading' ? text.failed : text.stopped, String(what || '')); },
    // The game ends its program when it quits (the exit dialog, the end of a run it was asked
    // for): 0 is a game played to its end, anything else a run that stopped.
    onExit: function (code) {
      if (code) fail(text.stopped, 'exit code ' + code);
      else fail(text.ended, '', text.again);
    },
  };

  var script = document.createElement('script');
  script.src = 'hedgerow.js';
  script.async = true;
  script.onerror = function () { fail(text.failed, text.download + 'hedgerow.js'); };
  document.body.appendChild(script);
})();
