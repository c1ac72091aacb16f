// What the browser tests share: the page's test hooks, opening the page, typing a key script as
// keydown events, reading the canvas, and the native program's dumps to compare with.
"use strict";
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { readPng } = require("./png.js");

const kTickMillis = (65536 / 1193182) * 1000;

// Runs in the page before its scripts: records what drelk-web.js reports and counts the timers
// and animation frames the page asks for.
const kHooks = `
window.drelkTestHooks = (() => {
  const h = { ready: false, tones: [], keys: [], presents: 0, look: null, sleeps: 0, forKey: false,
              endedCount: 0, timers: 0, frames: 0, waiters: [] };
  h.ready = () => { h.isReady = true; };
  h.tone = (entry) => h.tones.push(entry);
  h.key = (event, taken) => h.keys.push({ key: event.key, code: event.code, taken, prevented: event.defaultPrevented, keypad: !!event.keypad });
  h.clicks = [];
  h.click = (cell) => h.clicks.push(cell);
  h.present = (look, canvas, frame) => {
    h.presents++;
    h.look = look;
    h.frame = frame;
    for (const waiter of h.waiters.splice(0)) waiter(look, canvas);
  };
  h.sleep = (untilMillis, forKey) => { h.sleeps++; h.forKey = forKey; };
  h.ended = () => { h.endedCount++; };
  const setTimer = window.setTimeout;
  window.setTimeout = function (...args) { h.timers++; return setTimer.apply(this, args); };
  const nextFrame = window.requestAnimationFrame;
  window.requestAnimationFrame = function (...args) { h.frames++; return nextFrame.apply(this, args); };
  return h;
})();
`;

// Browser keydown events for the key-script names (the native program's --keys).
const kNamedKeys = {
  enter: { key: "Enter", code: "Enter", keyCode: 13 },
  esc: { key: "Escape", code: "Escape", keyCode: 27 },
  bksp: { key: "Backspace", code: "Backspace", keyCode: 8 },
  backspace: { key: "Backspace", code: "Backspace", keyCode: 8 },
  tab: { key: "Tab", code: "Tab", keyCode: 9 },
  space: { key: " ", code: "Space", keyCode: 32, text: " " },
  left: { key: "ArrowLeft", code: "ArrowLeft", keyCode: 37 },
  right: { key: "ArrowRight", code: "ArrowRight", keyCode: 39 },
  up: { key: "ArrowUp", code: "ArrowUp", keyCode: 38 },
  down: { key: "ArrowDown", code: "ArrowDown", keyCode: 40 },
  home: { key: "Home", code: "Home", keyCode: 36 },
  end: { key: "End", code: "End", keyCode: 35 },
  ins: { key: "Insert", code: "Insert", keyCode: 45 },
  del: { key: "Delete", code: "Delete", keyCode: 46 },
  pgup: { key: "PageUp", code: "PageUp", keyCode: 33 },
  pgdn: { key: "PageDown", code: "PageDown", keyCode: 34 },
  "ctrl+left": { key: "ArrowLeft", code: "ArrowLeft", keyCode: 37, modifiers: 2 },
  "ctrl+right": { key: "ArrowRight", code: "ArrowRight", keyCode: 39, modifiers: 2 },
  // A page never receives Ctrl+T; Ctrl+Delete stands in for it.
  "ctrl+t": { key: "Delete", code: "Delete", keyCode: 46, modifiers: 2 },
};
for (let n = 1; n <= 10; ++n) kNamedKeys[`f${n}`] = { key: `F${n}`, code: `F${n}`, keyCode: 111 + n };

function characterKey(c) {
  const upper = c.toUpperCase();
  let code = "";
  if (/[a-z]/i.test(c)) code = `Key${upper}`;
  else if (/[0-9]/.test(c)) code = `Digit${c}`;
  else if (c === " ") code = "Space";
  return { key: c, code, text: c, keyCode: /[a-z0-9]/i.test(c) ? upper.charCodeAt(0) : 0 };
}

// A key script as steps: { press } for a key, { waitMillis } for {Wait N}.
function scriptSteps(script) {
  const steps = [];
  for (let at = 0; at < script.length; ) {
    if (script[at] === "{") {
      const close = script.indexOf("}", at);
      const name = script.slice(at + 1, close).toLowerCase();
      at = close + 1;
      const wait = /^wait (\d+)$/.exec(name);
      if (wait) steps.push({ waitMillis: Number(wait[1]) * kTickMillis });
      else if (/^ctrl\+[a-z]$/.test(name) && !kNamedKeys[name]) {
        const letter = name[5];
        steps.push({ press: { key: letter, code: `Key${letter.toUpperCase()}`, keyCode: letter.toUpperCase().charCodeAt(0), modifiers: 2 } });
      } else if (kNamedKeys[name]) steps.push({ press: kNamedKeys[name] });
      else throw new Error(`no browser key for {${name}}`);
    } else {
      const c = String.fromCodePoint(script.codePointAt(at));
      at += c.length;
      steps.push({ press: characterKey(c) });
    }
  }
  return steps;
}

// Opens the page in `browser` (or a context of browser.newContext()), `before` run on the new page
// first (a device to emulate).
async function openDrelk(browser, url, before = async () => {}) {
  const page = await browser.newPage();
  await before(page);
  await page.open(url, kHooks);
  await page.waitFor("window.drelkTestHooks && window.drelkTestHooks.isReady", "the module to start");
  return page;
}

// Waits until the program has gone to sleep for a key since `since` (a count of sleeps).
function waitForKeyWait(page, since, what = "the program to wait for a key", timeoutMillis = 20000) {
  return page.waitFor(`(() => { const h = window.drelkTestHooks; return h.sleeps > ${since} && h.forKey; })()`, what, timeoutMillis);
}

// Types a key script the way a person would: each key once the program waits for one.
async function typeScript(page, script) {
  await waitForKeyWait(page, 0);
  for (const step of scriptSteps(script)) {
    if (step.waitMillis !== undefined) {
      await new Promise((resolve) => setTimeout(resolve, step.waitMillis));
      continue;
    }
    const before = await page.evaluate("window.drelkTestHooks.sleeps");
    await page.press(step.press);
    await waitForKeyWait(page, before, `the program to take ${JSON.stringify(step.press.key)}`);
  }
}

// The canvas's pixels (RGBA) at a moment when the cursor is not lit and blinking characters show,
// as in the native PNG dump; `frame` for the 720 x 400 frame that the page scales into the canvas.
async function captureCanvas(page, { frame = false } = {}) {
  const base64 = await page.evaluate(`new Promise((resolve) => {
    const canvas = ${frame ? "window.drelkTestHooks.frame" : 'document.getElementById("drelk-screen")'};
    const read = () => {
      const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
      let text = "";
      for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
      resolve(JSON.stringify({ width: canvas.width, height: canvas.height, data: btoa(text) }));
    };
    const h = window.drelkTestHooks;
    const clean = (look) => look && !look.cursorLit && !look.blinkHidden;
    if (clean(h.look)) return read();
    const wait = (look) => (clean(look) ? read() : h.waiters.push(wait));
    h.waiters.push(wait);
  })`);
  const shot = JSON.parse(base64);
  return { width: shot.width, height: shot.height, rgba: new Uint8Array(Buffer.from(shot.data, "base64")) };
}

// The native program's PNG dump of a headless run of the script, with /S.
function nativeDump(drelk, libraries, script, extraArgs = []) {
  const out = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "drelk-dump-")), "screen.png");
  execFileSync(drelk, ["/S", ...extraArgs, "--keys", script, "--dump", "png", "--output", out], { cwd: libraries });
  const image = readPng(out);
  fs.rmSync(path.dirname(out), { recursive: true, force: true });
  return image;
}

// The native program's tone log of a headless run (one tone a line).
function nativeToneLog(drelk, libraries, args) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "drelk-tones-"));
  const log = path.join(dir, "tones.txt");
  execFileSync(drelk, [...args, "--tone-log", log], { cwd: libraries });
  const text = fs.readFileSync(log, "utf8");
  fs.rmSync(dir, { recursive: true, force: true });
  return text;
}

// Where two images differ: the count of pixels and the first one, as text; "" when they agree.
function pixelDifference(expected, actual) {
  if (expected.width !== actual.width || expected.height !== actual.height) {
    return `size ${actual.width}x${actual.height}, expected ${expected.width}x${expected.height}`;
  }
  let count = 0, first = -1;
  for (let i = 0; i < expected.rgba.length; i += 4) {
    if (expected.rgba[i] !== actual.rgba[i] || expected.rgba[i + 1] !== actual.rgba[i + 1] || expected.rgba[i + 2] !== actual.rgba[i + 2]) {
      if (first < 0) first = i / 4;
      ++count;
    }
  }
  if (count === 0) return "";
  const x = first % expected.width, y = Math.floor(first / expected.width);
  return `${count} pixels differ, the first at x=${x} y=${y} (cell row ${Math.floor(y / 16) + 1}, column ${Math.floor(x / 9) + 1})`;
}

module.exports = { kHooks, kTickMillis, openDrelk, typeScript, waitForKeyWait, captureCanvas, nativeDump, nativeToneLog, pixelDifference, scriptSteps };
