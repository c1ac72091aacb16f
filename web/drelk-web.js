// The page around drelk's WebAssembly module: the program and the screen libraries (which the
// page's head started fetching) handed to the module, the canvas the frames are drawn into, the
// keys, the keypad's taps and the clicks, the sleeps, the tones, the notices, and the service
// worker that keeps the site for use offline. drelk.js (the module) reads the global Module set up
// here: load this file after drelk-keypad.js and before drelk.js.
"use strict";

(function () {
  var kFrameWidth = 720;
  var kFrameHeight = 400;
  var kLibraries = ["LIB1AN.PSL", "LIB1BN.PSL"];
  var kToneLevel = 0.18;      // the square wave's level (full scale is 1)
  var kToneLatency = 0.05;    // seconds between a tone's queue time and its start on the audio clock

  var kMinimumScale = 0.25;  // ?scale=N: 180 pixels wide at least,
  var kLargestScale = 8;     // and 5760 at most, well inside what every browser's canvas holds

  var hooks = window.drelkTestHooks || {};
  var notice = document.getElementById("drelk-notice");

  function say(text) {
    notice.textContent = notice.textContent ? notice.textContent + "\n" + text : text;
    notice.hidden = false;
  }

  // ?args=/S passes a command tail; ?aspect=square (any case) shows square pixels; ?scale=N a
  // fixed size; ?keypad=1 or 0 shows or hides the keypad whatever the device; ?mono the
  // monochrome adapter's look, as --mono.
  var params = new URLSearchParams(window.location.search);
  var squarePixels = (params.get("aspect") || "").toLowerCase() === "square";
  var fixedScale = scaleAsked(params.get("scale"));

  // The scale asked for, brought into the range the page can show (saying so); 0 for none.
  function scaleAsked(text) {
    if (text === null || text === "") return 0;
    var scale = Number(text);
    if (isNaN(scale)) {
      say("drelk: ?scale=" + text + " is not a number; the screen is fitted to the window");
      return 0;
    }
    var kept = Math.min(kLargestScale, Math.max(kMinimumScale, scale));
    if (kept !== scale) {
      say("drelk: ?scale=" + text + " is outside " + kMinimumScale + " to " + kLargestScale + "; showing ?scale=" + kept);
    }
    return kept;
  }

  var canvas = document.getElementById("drelk-screen");
  var focusNote = document.getElementById("drelk-focus-note");
  var endedNote = document.getElementById("drelk-ended-note");
  var muteButton = document.getElementById("drelk-mute");
  var stage = document.getElementById("drelk-stage");
  var keypad = document.getElementById("drelk-keypad");
  var keypadButton = document.getElementById("drelk-keypad-button");

  // ---- Loading: the program and the libraries, on their way since the page's head. ----

  // "fetched" in site/ (the page fetches drelk.wasm and the libraries beside it); "embedded" in
  // site-file/, where they are inside drelk.js.
  var fetchesFiles = document.documentElement.dataset.drelkFiles === "fetched";
  var fromDisk = window.location.protocol === "file:";

  // Why a file could not be fetched, with the way out when the page was opened from disk.
  function fetchFailure(error) {
    if (!fromDisk) return error.message;
    return error.message + "; a page opened from disk can fetch nothing: open site-file/index.html, or serve this folder";
  }

  // drelk.js is the page's next script (run as soon as this one has set the page up; by then
  // the module has been compiling since the page's head started it, window.drelkLoading). When it
  // cannot be loaded its tag calls this.
  window.drelkModuleScriptFailed = function (script) {
    stop("drelk.js cannot be loaded (" + script.src + (fromDisk ? "; " + fetchFailure(new Error("refused")) : "") + ")");
  };

  var loading = fetchesFiles ? window.drelkLoading : null;
  var program = loading ? loading.module : null;
  var libraries = !loading ? [] : kLibraries.map(function (name, index) {
    return loading.libraries[index].then(function (bytes) { return { name: name, bytes: new Uint8Array(bytes) }; },
                                         function (error) { return { name: name, error: error }; });
  });

  // ---- Frames: a 720 x 400 frame, scaled sharp (whole multiples nearest, the rest linear). ----

  var frame = document.createElement("canvas");
  frame.width = kFrameWidth;
  frame.height = kFrameHeight;
  var frameContext = frame.getContext("2d");
  var whole = document.createElement("canvas");
  var hasFrame = false;

  var aspect = squarePixels ? kFrameWidth / kFrameHeight : 4 / 3;

  // The keypad: on request (?keypad=1, the button), else on a device whose only pointer is a
  // finger (no keyboard to expect).
  var keypadShown = params.get("keypad") === "1" ||
      (params.get("keypad") !== "0" && window.matchMedia("(pointer: coarse) and (not (any-pointer: fine))").matches);

  function fixedSize() {
    var width = kFrameWidth * fixedScale;
    return { width: width, height: Math.round(width / aspect) };
  }

  // Without the keypad: as wide as the page's column and as high as the window leaves.
  function shownSize() {
    if (fixedScale > 0) return fixedSize();
    var box = canvas.parentElement.getBoundingClientRect();
    var spare = window.innerHeight - (canvas.parentElement.offsetTop || 0) - 90;
    var width = Math.max(320, Math.min(box.width, Math.max(240, spare) * aspect));
    return { width: width, height: width / aspect };
  }

  // A size brought down to a whole multiple of the frame in device pixels where that loses
  // little, so that each frame pixel is a sharp block.
  function sharpened(size) {
    var ratio = window.devicePixelRatio || 1;
    var factor = Math.floor((size.width * ratio) / kFrameWidth);
    if (factor < 1 || factor * kFrameWidth < 0.9 * size.width * ratio) return size;
    var width = (factor * kFrameWidth) / ratio;
    return { width: width, height: width / aspect };
  }

  // With the keypad: the screen and the keypad fill the stage, in portrait one above the other,
  // in landscape side by side.
  function appSize() {
    var area = stage.getBoundingClientRect();
    var fitted = window.DrelkKeypad.fit(area.width, area.height, aspect);
    stage.classList.toggle("drelk-beside", fitted.side === "beside");
    window.DrelkKeypad.arrange(keypad, fitted.columns);
    keypad.style.gridTemplateColumns = "repeat(" + fitted.columns + ", " + Math.floor(fitted.key.width) + "px)";
    keypad.style.gridAutoRows = Math.floor(fitted.key.height) + "px";
    return fixedScale > 0 ? fixedSize() : sharpened(fitted.screen);
  }

  function layout() {
    if (keypadShown && !keypad.firstChild) window.DrelkKeypad.create(keypad, onKeypad);
    document.documentElement.classList.toggle("drelk-app", keypadShown);
    keypad.hidden = !keypadShown;
    keypadButton.setAttribute("aria-pressed", keypadShown ? "true" : "false");
    var size = keypadShown ? appSize() : shownSize();
    var width = Math.floor(size.width), height = Math.floor(size.height);
    var ratio = fixedScale > 0 ? 1 : window.devicePixelRatio || 1;
    canvas.style.width = width + "px";
    canvas.style.height = height + "px";
    canvas.width = Math.round(width * ratio);
    canvas.height = Math.round(height * ratio);
    showFocus();
    draw();
  }

  function draw() {
    if (!hasFrame) return;
    var context = canvas.getContext("2d");
    var factor = Math.max(1, Math.floor(Math.min(canvas.width / kFrameWidth, canvas.height / kFrameHeight)));
    var source = frame;
    if (factor > 1) {
      if (whole.width !== kFrameWidth * factor) {
        whole.width = kFrameWidth * factor;
        whole.height = kFrameHeight * factor;
      }
      var wholeContext = whole.getContext("2d");
      wholeContext.imageSmoothingEnabled = false;
      wholeContext.drawImage(frame, 0, 0, whole.width, whole.height);
      source = whole;
    }
    var exact = source.width === canvas.width && source.height === canvas.height;
    context.imageSmoothingEnabled = !exact;
    context.imageSmoothingQuality = "low";
    context.drawImage(source, 0, 0, canvas.width, canvas.height);
  }

  function present(pixels, width, height, look) {
    var image = new ImageData(new Uint8ClampedArray(pixels.buffer, pixels.byteOffset, pixels.length), width, height);
    frameContext.putImageData(image, 0, 0);
    var first = !hasFrame;
    hasFrame = true;
    draw();
    if (first) setTimeout(keepOffline, 0);  // after the first frame, so that it never waits for the worker
    if (hooks.present) hooks.present(look, canvas, frame);
  }

  // ---- Sleeps: one timer for the next deadline, cut short by a key. ----

  var sleeper = null;  // { wake, timer }

  function sleep(untilMillis, forKey, wake) {
    sleeper = { wake: wake, timer: null };
    if (hooks.sleep) hooks.sleep(untilMillis, forKey);
    if (isFinite(untilMillis)) {
      var delay = Math.max(0, Math.ceil(untilMillis - performance.now()));
      sleeper.timer = setTimeout(wakeNow, delay);
    }
  }

  function wakeNow() {
    if (!sleeper) return;
    var wake = sleeper.wake;
    if (sleeper.timer !== null) clearTimeout(sleeper.timer);
    sleeper = null;
    wake();
  }

  // ---- Sound: the tones as a square wave, placed on the audio clock. ----

  var audio = null;  // { context, level, offset, busyUntil }
  var muted = false;

  function startAudio() {
    if (audio) {
      if (audio.context.state === "suspended") audio.context.resume();
      return;
    }
    var AudioContextClass = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextClass) return;
    var context = new AudioContextClass();
    var level = context.createGain();
    level.gain.value = muted ? 0 : kToneLevel;
    level.connect(context.destination);
    audio = { context: context, level: level, offset: 0, busyUntil: 0 };
  }

  function tone(startMillis, frequency, lengthMillis) {
    var entry = { start: startMillis, frequency: frequency, length: lengthMillis, scheduled: false };
    if (audio && audio.context.state === "running" && lengthMillis > 0) {
      var context = audio.context;
      // The page clock is tied to the audio clock afresh whenever nothing is left to play, so
      // that tones queued together keep their exact spacing and drift never builds up.
      if (audio.busyUntil <= context.currentTime) {
        audio.offset = context.currentTime + kToneLatency - performance.now() / 1000;
      }
      var when = Math.max(startMillis / 1000 + audio.offset, context.currentTime);
      var end = when + lengthMillis / 1000;
      if (frequency > 0) {
        var oscillator = context.createOscillator();
        oscillator.type = "square";
        oscillator.frequency.value = frequency;
        oscillator.connect(audio.level);
        oscillator.start(when);
        oscillator.stop(end);
      }
      audio.busyUntil = Math.max(audio.busyUntil, end);
      entry.scheduled = true;
      entry.when = when;
      entry.end = end;
    }
    if (hooks.tone) hooks.tone(entry);
  }

  function setMuted(on) {
    muted = on;
    if (audio) audio.level.gain.value = muted ? 0 : kToneLevel;
    muteButton.textContent = muted ? "Sound: off" : "Sound: on";
    muteButton.setAttribute("aria-pressed", muted ? "true" : "false");
  }

  // ---- Keys: each keydown goes through the program's key table; a key it takes is the page's. ----

  var running = false;
  var stopped = false;
  var ended = null;  // the wake-up of the ended notice, while it is shown
  var keyText = 0;   // two small buffers in the module's memory for the event's key and code
  var codeText = 0;

  var used = false;  // a key, a tap or a click since the page was opened

  // A key for the program, from the keyboard or the keypad: 0 when it is not the program's,
  // otherwise what drelk_web_key returns. While the ended notice shows, any key starts a new run.
  function takeKey(key, code, modifiers) {
    used = true;
    if (ended) {
      var restart = ended;
      ended = null;
      endedNote.hidden = true;
      queueMicrotask(restart);
      return -1;
    }
    if (!running) return 0;
    Module.stringToUTF8(key, keyText, 64);
    Module.stringToUTF8(code, codeText, 64);
    var taken = Module._drelk_web_key(keyText, codeText, modifiers);
    if (taken !== 0) queueMicrotask(wakeNow);
    return taken;
  }

  function onKeyDown(event) {
    startAudio();
    if (ended && ["Shift", "Control", "Alt", "Meta", "AltGraph", "CapsLock"].indexOf(event.key) >= 0) return;
    var modifiers = (event.ctrlKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.shiftKey ? 4 : 0) | (event.metaKey ? 8 : 0);
    var taken = takeKey(event.key, event.code, modifiers);
    if (taken !== 0) event.preventDefault();
    if (hooks.key && taken >= 0) hooks.key(event, taken);
  }

  function onKeypad(keyDef) {
    startAudio();
    var taken = takeKey(keyDef.key, keyDef.code, 0);
    if (hooks.key && taken >= 0) hooks.key({ key: keyDef.key, code: keyDef.code, defaultPrevented: true, keypad: true }, taken);
  }

  // ---- Clicks: a left press on the canvas goes to the program as the cell under it. ----

  var kColumns = 80;
  var kRows = 25;

  // The cell (1-based) under a point of the canvas: the frame fills the whole canvas, scaled.
  function cellAt(event) {
    var box = canvas.getBoundingClientRect();
    if (box.width <= 0 || box.height <= 0) return null;
    var column = Math.floor(((event.clientX - box.left) / box.width) * kColumns) + 1;
    var row = Math.floor(((event.clientY - box.top) / box.height) * kRows) + 1;
    if (row < 1 || row > kRows || column < 1 || column > kColumns) return null;
    return { row: row, column: column };
  }

  function onPointerDown(event) {
    startAudio();
    canvas.focus();
    if (!running || ended || event.button !== 0) return;
    used = true;
    var cell = cellAt(event);
    if (!cell) return;
    event.preventDefault();  // the canvas keeps the keyboard; no text gets selected
    if (Module._drelk_web_click(cell.row, cell.column) !== 0) queueMicrotask(wakeNow);
    if (hooks.click) hooks.click(cell);
  }

  // A notch of the wheel over the canvas goes to the program as a wheel click on the cell under it
  // (the worked solution pages with it), not to the page.
  function onWheel(event) {
    if (!running || ended || event.deltaY === 0) return;
    var cell = cellAt(event);
    if (!cell) return;
    if (Module._drelk_web_wheel(cell.row, cell.column, event.deltaY > 0 ? 1 : 0) !== 0) {
      event.preventDefault();
      queueMicrotask(wakeNow);
    }
  }

  // The last screen (BYE) is cleared, so that the notice covers nothing.
  function showEnded(wake) {
    ended = wake;
    frameContext.fillStyle = "#000";
    frameContext.fillRect(0, 0, kFrameWidth, kFrameHeight);
    draw();
    endedNote.hidden = false;
    if (hooks.ended) hooks.ended();
  }

  // "click to type" until the screen has the keyboard; never with the keypad, which needs none.
  function showFocus() {
    focusNote.hidden = keypadShown || document.activeElement === canvas;
  }

  // ---- Offline: the service worker keeps this build's files; a new build's takes over. ----

  function keepOffline() {
    if (!fetchesFiles || !("serviceWorker" in navigator) || !window.isSecureContext) return;
    var controlled = navigator.serviceWorker.controller !== null;
    navigator.serviceWorker.addEventListener("controllerchange", function () {
      if (!controlled) {
        controlled = true;  // the first visit's worker took the page over
        return;
      }
      // A new build's worker has replaced the files: a page not yet used starts again on them.
      if (!used) window.location.reload();
      else say("drelk: a new version has been installed; reload the page to use it");
    });
    navigator.serviceWorker
      .register("sw.js")
      .then(function (registration) { return registration.update(); })
      .catch(function (error) { console.log("drelk: the site is not kept for use offline: " + error.message); });
  }

  // ---- The screen libraries: in by the time main runs, which copies them from here. ----

  var libraryBytes = [];  // by index, as main asks for them; a library not fetched stays out

  function loadLibraries() {
    if (libraries.length === 0) return;  // built into drelk.js
    Module.addRunDependency("drelk-libraries");
    Promise.all(libraries).then(function (results) {
      results.forEach(function (result, index) {
        if (result.bytes) {
          libraryBytes[index] = result.bytes;
        } else {
          var url = new URL(result.name, document.baseURI).href;
          say("drelk: " + result.name + " not found (fetching " + url + ": " + fetchFailure(result.error) + "); pictures will be blank");
        }
      });
      Module.removeRunDependency("drelk-libraries");
    });
  }

  // A library's bytes for main: fetched in site/, in drelk.js's own files in site-file/.
  function library(index) {
    if (fetchesFiles) return libraryBytes[index] || null;
    return Module.FS.readFile("/" + kLibraries[index]);
  }

  function stop(what) {
    if (stopped) return;  // the runtime reports one stop more than once
    stopped = true;
    running = false;
    say("drelk: stopped: " + what);
  }

  function instantiateProgram(imports, receive) {
    program
      .then(function (module) {
        return WebAssembly.instantiate(module, imports).then(function (instance) { receive(instance, module); });
      })
      .catch(function (error) {
        stop("drelk.wasm cannot be loaded (" + new URL("drelk.wasm", document.baseURI).href + ": " + fetchFailure(error) + ")");
      });
    return {};
  }

  window.Module = {
    drelkPage: { sleep: sleep, ended: showEnded, present: present, tone: tone, library: library },
    arguments: [params.get("args") || "", params.has("mono") ? "--mono" : ""],
    preRun: [loadLibraries],
    instantiateWasm: fetchesFiles ? instantiateProgram : undefined,
    onRuntimeInitialized: function () {
      keyText = Module._malloc(64);
      codeText = Module._malloc(64);
      running = true;
      if (hooks.ready) hooks.ready();
    },
    onAbort: stop,
    print: function (text) { console.log(text); },
    printErr: function (text) {
      console.error(text);
      if (/^drelk: /.test(text)) say(text);
    },
  };

  keypadButton.addEventListener("click", function () {
    keypadShown = !keypadShown;
    layout();
    canvas.focus();
  });
  canvas.addEventListener("keydown", onKeyDown);
  canvas.addEventListener("pointerdown", onPointerDown);
  canvas.addEventListener("wheel", onWheel, { passive: false });
  canvas.addEventListener("focus", showFocus);
  canvas.addEventListener("blur", showFocus);
  focusNote.addEventListener("pointerdown", function (event) { event.preventDefault(); startAudio(); canvas.focus(); });
  endedNote.addEventListener("pointerdown", function (event) {
    event.preventDefault();
    canvas.focus();
    if (keypadShown) takeKey("", "", 0);  // with the keypad a tap on the notice starts again too
  });
  muteButton.addEventListener("click", function () { startAudio(); setMuted(!muted); canvas.focus(); });
  window.addEventListener("resize", layout);
  window.addEventListener("orientationchange", layout);
  setMuted(false);
  layout();
  canvas.focus();
  showFocus();
})();
