// The page around drelk's WebAssembly module: the screen libraries fetched before the program
// starts, the canvas the frames are drawn into, the keys and clicks, the sleeps, the tones and the
// ended notice. drelk.js (the module) reads the global Module set up here; load this file first.
"use strict";

(function () {
  var kFrameWidth = 720;
  var kFrameHeight = 400;
  var kLibraries = ["LIB1AN.PSL", "LIB1BN.PSL"];
  var kToneLevel = 0.18;      // the square wave's level (full scale is 1)
  var kToneLatency = 0.05;    // seconds between a tone's queue time and its start on the audio clock

  var hooks = window.drelkTestHooks || {};
  // ?args=/S passes a command tail; ?aspect=square shows square pixels; ?scale=N a fixed size;
  // ?mono the monochrome adapter's look, as --mono.
  var params = new URLSearchParams(window.location.search);
  var squarePixels = params.get("aspect") === "square";
  var fixedScale = Number(params.get("scale")) || 0;

  var canvas = document.getElementById("drelk-screen");
  var focusNote = document.getElementById("drelk-focus-note");
  var endedNote = document.getElementById("drelk-ended-note");
  var notice = document.getElementById("drelk-notice");
  var muteButton = document.getElementById("drelk-mute");

  // ---- Frames: a 720 x 400 frame, scaled sharp (whole multiples nearest, the rest linear). ----

  var frame = document.createElement("canvas");
  frame.width = kFrameWidth;
  frame.height = kFrameHeight;
  var frameContext = frame.getContext("2d");
  var whole = document.createElement("canvas");
  var hasFrame = false;

  function shownSize() {
    var aspect = squarePixels ? kFrameWidth / kFrameHeight : 4 / 3;
    var width, height;
    if (fixedScale > 0) {
      width = kFrameWidth * fixedScale;
      height = Math.round(width / aspect);
    } else {
      var box = canvas.parentElement.getBoundingClientRect();
      var spare = window.innerHeight - (canvas.parentElement.offsetTop || 0) - 90;
      width = Math.max(320, Math.min(box.width, Math.max(240, spare) * aspect));
      height = width / aspect;
    }
    return { width: Math.floor(width), height: Math.floor(height) };
  }

  function layout() {
    var size = shownSize();
    var ratio = fixedScale > 0 ? 1 : window.devicePixelRatio || 1;
    canvas.style.width = size.width + "px";
    canvas.style.height = size.height + "px";
    canvas.width = Math.round(size.width * ratio);
    canvas.height = Math.round(size.height * ratio);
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
    hasFrame = true;
    draw();
    if (hooks.present) hooks.present(look, canvas);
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

  function onKeyDown(event) {
    startAudio();
    if (ended) {
      if (["Shift", "Control", "Alt", "Meta", "AltGraph", "CapsLock"].indexOf(event.key) >= 0) return;
      event.preventDefault();
      var restart = ended;
      ended = null;
      endedNote.hidden = true;
      queueMicrotask(restart);
      return;
    }
    if (!running) return;
    Module.stringToUTF8(event.key, keyText, 64);
    Module.stringToUTF8(event.code, codeText, 64);
    var modifiers = (event.ctrlKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.shiftKey ? 4 : 0) | (event.metaKey ? 8 : 0);
    var taken = Module._drelk_web_key(keyText, codeText, modifiers);
    if (taken !== 0) {
      event.preventDefault();
      queueMicrotask(wakeNow);
    }
    if (hooks.key) hooks.key(event, taken);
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
    var cell = cellAt(event);
    if (!cell) return;
    event.preventDefault();  // the canvas keeps the keyboard; no text gets selected
    if (Module._drelk_web_click(cell.row, cell.column) !== 0) queueMicrotask(wakeNow);
    if (hooks.click) hooks.click(cell);
  }

  function showEnded(wake) {
    ended = wake;
    endedNote.hidden = false;
    if (hooks.ended) hooks.ended();
  }

  function showFocus() {
    focusNote.hidden = document.activeElement === canvas;
  }

  // ---- The screen libraries: in the module's file system before main runs. ----

  function say(text) {
    notice.textContent = notice.textContent ? notice.textContent + "\n" + text : text;
    notice.hidden = false;
  }

  function fetchLibrary(name) {
    if (Module.FS.analyzePath("/" + name).exists) return Promise.resolve();  // built in
    var url = new URL(name, document.baseURI).href;
    return fetch(url)
      .then(function (response) {
        if (!response.ok) throw new Error(response.status + " " + response.statusText);
        return response.arrayBuffer();
      })
      .then(function (bytes) {
        Module.FS.writeFile("/" + name, new Uint8Array(bytes));
      })
      .catch(function (error) {
        say("drelk: " + name + " not found (fetching " + url + ": " + error.message + "); pictures will be blank");
      });
  }

  function loadLibraries() {
    Module.addRunDependency("drelk-libraries");
    Promise.all(kLibraries.map(fetchLibrary)).then(function () {
      Module.removeRunDependency("drelk-libraries");
    });
  }

  window.Module = {
    drelkPage: { sleep: sleep, ended: showEnded, present: present, tone: tone },
    arguments: [params.get("args") || "", params.has("mono") ? "--mono" : ""],
    preRun: [loadLibraries],
    onRuntimeInitialized: function () {
      keyText = Module._malloc(64);
      codeText = Module._malloc(64);
      running = true;
      if (hooks.ready) hooks.ready();
    },
    onAbort: function (what) {
      if (stopped) return;  // the runtime reports one stop more than once
      stopped = true;
      running = false;
      say("drelk: stopped: " + what);
    },
    print: function (text) { console.log(text); },
    printErr: function (text) {
      console.error(text);
      if (/^drelk: /.test(text)) say(text);
    },
  };

  canvas.addEventListener("keydown", onKeyDown);
  canvas.addEventListener("pointerdown", onPointerDown);
  canvas.addEventListener("focus", showFocus);
  canvas.addEventListener("blur", showFocus);
  focusNote.addEventListener("pointerdown", function (event) { event.preventDefault(); startAudio(); canvas.focus(); });
  endedNote.addEventListener("pointerdown", function (event) { event.preventDefault(); canvas.focus(); });
  muteButton.addEventListener("click", function () { startAudio(); setMuted(!muted); canvas.focus(); });
  window.addEventListener("resize", layout);
  setMuted(false);
  layout();
  canvas.focus();
  showFocus();
})();
