// drelk's page in a real browser (Debian's chromium, headless): the screens against the native
// program's PNG dumps, the keys, the tones, the sleeps when idle, the ended notice, the page opened
// from disk, and a library that cannot be fetched.
//
// Environment: DRELK_WEB_BUILD (the emcc build folder with site/ and site-file/), DRELK_NATIVE (the
// native drelk, for dumps and tone logs). Run with `node --test`.
"use strict";
const assert = require("node:assert/strict");
const path = require("node:path");
const { describe, test, before, after } = require("node:test");
const { pathToFileURL } = require("node:url");
const { Browser } = require("./cdp.js");
const { serve } = require("./server.js");
const h = require("./harness.js");

const build = process.env.DRELK_WEB_BUILD;
const native = process.env.DRELK_NATIVE;
assert.ok(build && native, "DRELK_WEB_BUILD and DRELK_NATIVE must be set");
const siteFolder = path.join(build, "site");

let browser, site;
before(async () => {
  browser = Browser.launch();
  site = await serve(siteFolder);
});
after(async () => {
  await browser.close();
  await site.close();
});

const kSquare = "aspect=square&scale=1";

describe("screens: the canvas shows the native dump's pixels", () => {
  const cases = [
    { name: "main menu", keys: "" },
    { name: "AC series RLC results", keys: "14100{Enter}10m{Enter}1u{Enter}10{Enter}1k{Enter}" },
    { name: "complex numbers menu", keys: "2" },
    { name: "a field edited with every editing key",
      keys: "141 2 3{Ctrl+Left}{Ctrl+Left}{Ctrl+T}{End}{Ctrl+Left}{Ins}9{Home}{Del}{Right}{Bksp}{Ctrl+D}" },
    { name: "DC series results", keys: "312{Enter}12{Enter}1k{Enter}2k{Enter}" },
    { name: "Thevenin-Norton results", keys: "34141k{Enter}1k{Enter}2k{Enter}12{Enter}6{Enter}" },
    { name: "RC time constant results", keys: "4110{Enter}1k{Enter}1u{Enter}3{Enter}" },
    { name: "a refused key at the navigation prompt, then the last menu", keys: "4110{Enter}1k{Enter}1u{Enter}3{Enter}xl" },
    { name: "F1 after a result: the working", keys: "34141k{Enter}1k{Enter}2k{Enter}12{Enter}6{Enter}{F1}" },
    { name: "the working paged and closed", keys: "4110{Enter}1k{Enter}1u{Enter}10{Enter}{F1}{PgDn}{PgUp}{Esc}" },
  ];
  for (const { name, keys } of cases) {
    test(name, async () => {
      const page = await h.openDrelk(browser, `${site.url}index.html?args=/S&${kSquare}`);
      await h.typeScript(page, keys);
      const shown = await h.captureCanvas(page);
      assert.equal(h.pixelDifference(h.nativeDump(native, siteFolder, keys), shown), "", `keys ${keys}`);
    });
  }

  test("?mono shows the native --mono dump's pixels", async () => {
    const keys = "34141k{Enter}1k{Enter}2k{Enter}12{Enter}6{Enter}";
    const page = await h.openDrelk(browser, `${site.url}index.html?args=/S&mono&${kSquare}`);
    await h.typeScript(page, keys);
    const shown = await h.captureCanvas(page);
    const mono = h.nativeDump(native, siteFolder, keys, ["--mono"]);
    assert.equal(h.pixelDifference(mono, shown), "");
    assert.notEqual(h.pixelDifference(h.nativeDump(native, siteFolder, keys), shown), "", "the colour dump differs");
  });

  test("at twice the size each pixel is a sharp 2 x 2 block", async () => {
    const page = await h.openDrelk(browser, `${site.url}index.html?args=/S&aspect=square&scale=2`);
    await h.typeScript(page, "1");
    const small = h.nativeDump(native, siteFolder, "1");
    const big = { width: small.width * 2, height: small.height * 2, rgba: new Uint8Array(small.rgba.length * 4) };
    for (let y = 0; y < big.height; ++y)
      for (let x = 0; x < big.width; ++x)
        big.rgba.set(small.rgba.subarray(((y >> 1) * small.width + (x >> 1)) * 4, ((y >> 1) * small.width + (x >> 1)) * 4 + 4), (y * big.width + x) * 4);
    assert.equal(h.pixelDifference(big, await h.captureCanvas(page)), "");
  });

  test("the page opened from disk (everything inside drelk.js)", async () => {
    const url = pathToFileURL(path.join(build, "site-file", "index.html")).href;
    const page = await h.openDrelk(browser, `${url}?args=/S&${kSquare}`);
    await h.typeScript(page, "3");
    assert.equal(h.pixelDifference(h.nativeDump(native, siteFolder, "3"), await h.captureCanvas(page)), "");
  });
});

describe("keys: each browser key reaches the program as its PC key", () => {
  // PC keys as the page reports them: 0x10000 + character code + 256 * scan code; 0 not taken.
  const char = (c) => 0x10000 | c.charCodeAt(0);
  const code = (n) => 0x10000 | n;
  const ext = (scan) => 0x10000 | (scan << 8);
  const kCtrl = 2, kAlt = 1, kShift = 8, kMeta = 4;
  const cases = [
    [{ key: "a", code: "KeyA", text: "a" }, char("a")],
    [{ key: "K", code: "KeyK", text: "K", modifiers: kShift }, char("K")],
    [{ key: "7", code: "Digit7", text: "7" }, char("7")],
    [{ key: ".", code: "Period", text: "." }, char(".")],
    [{ key: " ", code: "Space", text: " " }, char(" ")],
    [{ key: "µ", code: "KeyM", text: "µ", modifiers: kAlt | kCtrl }, code(230)],  // AltGr: the layout's character
    [{ key: "ü", code: "BracketLeft", text: "ü" }, code(129)],                    // a German layout's key
    [{ key: "Enter", code: "Enter", keyCode: 13 }, code(13)],
    [{ key: "Escape", code: "Escape", keyCode: 27 }, code(27)],
    [{ key: "Backspace", code: "Backspace", keyCode: 8 }, code(8)],
    [{ key: "Tab", code: "Tab", keyCode: 9 }, code(9)],
    [{ key: "ArrowUp", code: "ArrowUp", keyCode: 38 }, ext(72)],
    [{ key: "ArrowDown", code: "ArrowDown", keyCode: 40 }, ext(80)],
    [{ key: "ArrowLeft", code: "ArrowLeft", keyCode: 37 }, ext(75)],
    [{ key: "ArrowRight", code: "ArrowRight", keyCode: 39 }, ext(77)],
    [{ key: "Home", code: "Home", keyCode: 36 }, ext(71)],
    [{ key: "End", code: "End", keyCode: 35 }, ext(79)],
    [{ key: "PageUp", code: "PageUp", keyCode: 33 }, ext(73)],
    [{ key: "PageDown", code: "PageDown", keyCode: 34 }, ext(81)],
    [{ key: "Insert", code: "Insert", keyCode: 45 }, ext(82)],
    [{ key: "Delete", code: "Delete", keyCode: 46 }, ext(83)],
    [{ key: "F1", code: "F1", keyCode: 112 }, ext(59)],
    [{ key: "F5", code: "F5", keyCode: 116 }, ext(63)],
    [{ key: "F10", code: "F10", keyCode: 121 }, ext(68)],
    [{ key: "ArrowLeft", code: "ArrowLeft", keyCode: 37, modifiers: kCtrl }, ext(115)],
    [{ key: "ArrowRight", code: "ArrowRight", keyCode: 39, modifiers: kCtrl }, ext(116)],
    [{ key: "Home", code: "Home", keyCode: 36, modifiers: kCtrl }, ext(119)],
    [{ key: "d", code: "KeyD", keyCode: 68, modifiers: kCtrl }, code(4)],
    [{ key: "a", code: "KeyA", keyCode: 65, modifiers: kCtrl }, code(1)],
    [{ key: "я", code: "KeyZ", keyCode: 90, modifiers: kCtrl }, code(26)],        // Ctrl goes by the physical key
    [{ key: "Delete", code: "Delete", keyCode: 46, modifiers: kCtrl }, code(20)], // Ctrl+Delete stands in for Ctrl+T
    [{ key: "x", code: "KeyX", keyCode: 88, modifiers: kAlt }, ext(45)],
    [{ key: "3", code: "Digit3", keyCode: 51, modifiers: kAlt }, ext(122)],
    // Keys the program has no use for stay with the browser.
    [{ key: "Shift", code: "ShiftLeft", keyCode: 16, modifiers: kShift }, 0],
    [{ key: "€", code: "KeyE", text: "€", modifiers: kAlt | kCtrl }, ext(0xff)],  // not in code page 437: refused
    [{ key: "ArrowUp", code: "ArrowUp", keyCode: 38, modifiers: kCtrl }, ext(141)],
    [{ key: "Tab", code: "Tab", keyCode: 9, modifiers: kShift }, ext(15)],
    [{ key: "ArrowLeft", code: "ArrowLeft", keyCode: 37, modifiers: kShift }, ext(75)],  // no Shift form
    [{ key: "F2", code: "F2", keyCode: 113, modifiers: kAlt }, ext(105)],
    [{ key: "I", code: "KeyI", keyCode: 73, modifiers: kCtrl | kShift }, 0],      // the browser's own shortcuts
    [{ key: "c", code: "KeyC", keyCode: 67, modifiers: kMeta }, 0],
    [{ key: "F12", code: "F12", keyCode: 123 }, 0],
  ];

  test("a table of keys, and the page keeps each taken key from the browser", async () => {
    const page = await h.openDrelk(browser, `${site.url}index.html?args=/S&${kSquare}`);
    await h.typeScript(page, "");
    const failures = [];
    for (const [press, expected] of cases) {
      const before = await page.evaluate("window.drelkTestHooks.keys.length");
      await page.press(press);
      const seen = await page.evaluate(`window.drelkTestHooks.keys.slice(${before})`);
      const down = seen.find((k) => k.key === press.key);
      const got = down ? down.taken : "no keydown";
      if (got !== expected) failures.push(`${JSON.stringify(press)}: got ${got}, expected ${expected}`);
      else if (down.prevented !== (expected !== 0)) failures.push(`${JSON.stringify(press)}: preventDefault ${down.prevented}`);
    }
    assert.deepEqual(failures, []);
  });

  test("a key typed before the canvas has the keyboard is the browser's; the note says to click", async () => {
    const page = await h.openDrelk(browser, `${site.url}index.html?args=/S&${kSquare}`);
    await page.evaluate("document.getElementById('drelk-screen').blur()");
    assert.equal(await page.evaluate("document.getElementById('drelk-focus-note').hidden"), false);
    assert.equal(await page.evaluate("document.getElementById('drelk-focus-note').textContent"), "click to type");
    await page.press({ key: "1", code: "Digit1", text: "1" });
    assert.equal(await page.evaluate("window.drelkTestHooks.keys.length"), 0);
    await page.evaluate("document.getElementById('drelk-screen').focus()");
    assert.equal(await page.evaluate("document.getElementById('drelk-focus-note').hidden"), true);
  });
});

describe("clicks: a press on the canvas is a click on the cell under it", () => {
  // The CSS pixel at the middle of a cell (1-based) of the canvas, at any scale.
  async function cellPoint(page, row, column) {
    const box = JSON.parse(await page.evaluate("JSON.stringify(document.getElementById('drelk-screen').getBoundingClientRect())"));
    return { x: box.left + ((column - 0.5) / 80) * box.width, y: box.top + ((row - 0.5) / 25) * box.height };
  }
  async function clickCell(page, row, column) {
    const before = await page.evaluate("window.drelkTestHooks.sleeps");
    const { x, y } = await cellPoint(page, row, column);
    await page.click(x, y);
    return before;
  }

  test("the wheel pages the worked solution as in the terminal", async () => {
    const table = "4110{Enter}1k{Enter}1u{Enter}10{Enter}{F1}";
    const page = await h.openDrelk(browser, `${site.url}index.html?args=/S&${kSquare}`);
    await h.typeScript(page, table);
    const before = await page.evaluate("window.drelkTestHooks.sleeps");
    const { x, y } = await cellPoint(page, 10, 10);
    await page.wheel(x, y, 120);
    await h.waitForKeyWait(page, before, "the working's second page");
    const shown = await h.captureCanvas(page);
    assert.equal(h.pixelDifference(h.nativeDump(native, siteFolder, table + "{WheelDown 10 10}"), shown), "");
  });

  // At the native size, and at 4:3 fitted to the window (no whole multiple in either direction).
  for (const scale of ["aspect=square&scale=1", "fitted"]) {
    test(`menu items and the navigation prompt, ${scale}`, async () => {
      const page = await h.openDrelk(browser, `${site.url}index.html?args=/S&${scale === "fitted" ? "" : scale}`);
      await h.typeScript(page, "");
      // The main menu's title row takes no click; "[2] - Complex Numbers" on row 9 does.
      await clickCell(page, 6, 40);
      let before = await clickCell(page, 9, 30);
      await h.waitForKeyWait(page, before, "the complex numbers menu");
      // Its first item, two values, then "[M]ain menu" at the foot of the results.
      before = await clickCell(page, 13, 30);
      await h.waitForKeyWait(page, before, "the first field");
      await h.typeScript(page, "3{Enter}4{Enter}");
      before = await clickCell(page, 24, 48);
      await h.waitForKeyWait(page, before, "the main menu");
      assert.equal(await page.evaluate("window.drelkTestHooks.tones.length"), 0, "no click beeped");
      if (scale.includes("square")) {
        const shown = await h.captureCanvas(page);
        assert.equal(h.pixelDifference(h.nativeDump(native, siteFolder, "213{Enter}4{Enter}M"), shown), "");
      }
      const clicks = await page.evaluate("JSON.stringify(window.drelkTestHooks.clicks)");
      assert.equal(clicks, JSON.stringify([{ row: 6, column: 40 }, { row: 9, column: 30 }, { row: 13, column: 30 }, { row: 24, column: 48 }]));
    });
  }
});

describe("sound: the tones go to WebAudio with their frequencies and lengths", () => {
  test("the title's clicks and chime, the farewell's eleven tones and BYE's scales", async () => {
    const page = await h.openDrelk(browser, `${site.url}index.html?${kSquare}`);
    // The title plays its clicks and its chime, then waits for a key.
    await page.waitFor("window.drelkTestHooks.tones.filter((t) => t.frequency === 523).length >= 1", "the title's chime", 30000);
    for (const key of ["a", " "]) {
      const before = await page.evaluate("window.drelkTestHooks.sleeps");
      await page.press(h.scriptSteps(key === " " ? "{Space}" : key)[0].press);
      await h.waitForKeyWait(page, before, "the title to take a key", 30000);
    }
    await h.typeScript(page, "5");  // the farewell, up to "Press any key to exit..."
    await page.press({ key: "x", code: "KeyX", text: "x" });
    await page.waitFor("window.drelkTestHooks.endedCount > 0", "the end of the run", 30000);
    const tones = await page.evaluate("window.drelkTestHooks.tones");

    const expected = h
      .nativeToneLog(native, siteFolder, ["--keys", "a{Space}5x", "--dump", "text"])
      .trim()
      .split("\n")
      .map((line) => line.trim().split(/\s+/))
      .map((f) => ({ frequency: Number(f[2]), length: Number(f[6]) }));
    assert.deepEqual(
      tones.map((t) => ({ frequency: t.frequency, length: Number(t.length.toFixed(3)) })),
      expected,
    );

    // Before the first key the page may not start sound; from it on every tone is scheduled on
    // the audio clock for exactly its length, and the farewell's tones follow each other without
    // a gap.
    const firstKeyTone = tones.findIndex((t) => t.scheduled);
    assert.ok(firstKeyTone > 0, "tones were scheduled once a key was pressed");
    assert.ok(tones.slice(0, firstKeyTone).every((t) => !t.scheduled));
    const farewell = tones.filter((t) => t.scheduled && t.frequency >= 800 && t.frequency <= 1800 && t.length > 50);
    assert.deepEqual(farewell.map((t) => t.frequency), [1800, 1700, 1600, 1500, 1400, 1300, 1200, 1100, 1000, 900, 800]);
    for (const t of tones.slice(firstKeyTone)) assert.ok(Math.abs(t.end - t.when - t.length / 1000) < 1e-9);
    for (let i = 1; i < farewell.length; ++i) assert.ok(Math.abs(farewell[i].when - farewell[i - 1].end) < 1e-6);
  });

  test("the mute button silences the tones and says so", async () => {
    const page = await h.openDrelk(browser, `${site.url}index.html?args=/S&${kSquare}`);
    await page.evaluate("document.getElementById('drelk-mute').click()");
    assert.equal(await page.evaluate("document.getElementById('drelk-mute').textContent"), "Sound: off");
    assert.equal(await page.evaluate("document.getElementById('drelk-mute').getAttribute('aria-pressed')"), "true");
    assert.equal(await page.evaluate("document.activeElement.id"), "drelk-screen");
  });
});

describe("idle: the page sleeps", () => {
  test("at a menu it wakes only for the cursor's blink changes", async () => {
    const page = await h.openDrelk(browser, `${site.url}index.html?args=/S&${kSquare}`);
    await h.typeScript(page, "");
    const start = await page.evaluate("({ timers: window.drelkTestHooks.timers, frames: window.drelkTestHooks.frames, presents: window.drelkTestHooks.presents, at: performance.now() })");
    await new Promise((resolve) => setTimeout(resolve, 5000));
    const end = await page.evaluate("({ timers: window.drelkTestHooks.timers, frames: window.drelkTestHooks.frames, presents: window.drelkTestHooks.presents, at: performance.now() })");
    const changes = Math.floor((end.at - start.at) / (8000 / 70));  // the cursor changes every 8 of 70 frames a second
    const timers = end.timers - start.timers;
    assert.equal(end.frames - start.frames, 0, "no animation frames");
    // Never more wake-ups than blink changes; a few fewer where a busy machine delayed a timer
    // past the next change.
    assert.ok(timers <= changes + 2 && timers >= changes * 0.8, `${timers} timers for ${changes} blink changes`);
    assert.ok(Math.abs(end.presents - start.presents - timers) <= 1, "one drawing per wake-up");
  });

  test("once the program has ended it does not wake at all", async () => {
    const page = await h.openDrelk(browser, `${site.url}index.html?args=/S&${kSquare}`);
    await h.typeScript(page, "");
    await page.press({ key: "5", code: "Digit5", text: "5" });
    await page.waitFor("window.drelkTestHooks.endedCount > 0", "the end of the run");
    const timers = await page.evaluate("window.drelkTestHooks.timers");
    await new Promise((resolve) => setTimeout(resolve, 2000));
    assert.equal(await page.evaluate("window.drelkTestHooks.timers"), timers);
  });
});

describe("the end of a run and a new one", () => {
  test("main menu 5 ends drelk; the page says so and a key starts it again", async () => {
    const page = await h.openDrelk(browser, `${site.url}index.html?args=/S&${kSquare}`);
    await h.typeScript(page, "");
    await page.press({ key: "5", code: "Digit5", text: "5" });
    await page.waitFor("window.drelkTestHooks.endedCount > 0", "the end of the run");
    assert.equal(await page.evaluate("document.getElementById('drelk-ended-note').hidden"), false);
    assert.equal(
      await page.evaluate("document.getElementById('drelk-ended-note').textContent"),
      "drelk has ended — press a key to start again",
    );
    const lit = await page.evaluate(`(() => {
      const c = document.getElementById("drelk-screen");
      const data = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
      let count = 0;
      for (let i = 0; i < data.length; i += 4) if (data[i] || data[i + 1] || data[i + 2]) ++count;
      return count;
    })()`);
    assert.equal(lit, 0, "the last screen is cleared under the notice");
    const before = await page.evaluate("window.drelkTestHooks.sleeps");
    await page.press({ key: "q", code: "KeyQ", text: "q" });
    await h.waitForKeyWait(page, before, "the new run's main menu");
    assert.equal(await page.evaluate("document.getElementById('drelk-ended-note').hidden"), true);
    assert.equal(h.pixelDifference(h.nativeDump(native, siteFolder, ""), await h.captureCanvas(page)), "");
  });

  test("E at the navigation prompt ends it too", async () => {
    const page = await h.openDrelk(browser, `${site.url}index.html?args=/S&${kSquare}`);
    await h.typeScript(page, "312{Enter}12{Enter}1k{Enter}2k{Enter}");
    await page.press({ key: "e", code: "KeyE", text: "e" });
    await page.waitFor("window.drelkTestHooks.endedCount > 0", "the end of the run");
  });
});

describe("the page", () => {
  const shape = `(() => {
    const canvas = document.getElementById("drelk-screen");
    return { width: parseFloat(canvas.style.width), height: parseFloat(canvas.style.height),
             pixels: [canvas.width, canvas.height] };
  })()`;

  test("title, one line of help naming Ctrl+Delete, and a README that is there", async () => {
    const page = await h.openDrelk(browser, `${site.url}index.html?args=/S`);
    assert.equal(await page.evaluate("document.title"), "drelk — electronics calculator");
    assert.match(await page.evaluate("document.getElementById('drelk-help').textContent"), /Ctrl\+Delete \(for Ctrl\+T\)/);
    assert.equal(await page.evaluate("fetch(document.querySelector('a').href).then((r) => r.status)"), 200);
  });

  test("the README link shows a page whose dashes and arrows survive a server that names no charset", async () => {
    const bare = await serve(siteFolder, { bareTypes: true });
    try {
      const page = await browser.newPage();
      await page.open(`${bare.url}README.html`);
      await page.waitFor("document.readyState === 'complete'", "the README");
      assert.equal(await page.evaluate("document.characterSet"), "UTF-8");
      assert.equal(await page.evaluate("document.querySelector('h1').textContent"), "drelk");
      assert.ok(await page.evaluate("document.querySelectorAll('h2').length") > 3, "the sections are headings");
      assert.ok(await page.evaluate("document.querySelectorAll('pre code').length") > 0, "the commands are code blocks");
      // Letters outside ASCII as the README writes them: the units, an ellipsis, an em dash.
      const text = await page.evaluate("document.body.textContent");
      assert.match(text, /\(mA, kΩ, µF, kHz …\)/);
      assert.match(text, /drelk\s+has\s+ended\s+—\s+press/);
    } finally {
      await bare.close();
    }
  });

  test("4:3 by default, square pixels on request in any case, a fixed scale in whole frames", async () => {
    const wide = await h.openDrelk(browser, `${site.url}index.html?args=/S`);
    const { width, height } = await wide.evaluate(shape);
    assert.ok(Math.abs(width / height - 4 / 3) < 0.01, `${width} x ${height}`);
    for (const aspect of ["square", "SQUARE", "Square"]) {
      const square = await h.openDrelk(browser, `${site.url}index.html?args=/S&aspect=${aspect}&scale=2`);
      assert.deepEqual(await square.evaluate(shape), { width: 1440, height: 800, pixels: [1440, 800] }, aspect);
    }
  });

  test("a scale the page cannot show is brought into range, with a notice, and the screen is drawn", async () => {
    const cases = [
      ["99999", 8, /\?scale=99999 is outside 0\.25 to 8; showing \?scale=8$/],
      ["40", 8, /\?scale=40 is outside/],
      ["25", 8, /\?scale=25 is outside/],
      ["Infinity", 8, /\?scale=Infinity is outside/],
      ["0.001", 0.25, /\?scale=0\.001 is outside 0\.25 to 8; showing \?scale=0\.25$/],
      ["-3", 0.25, /\?scale=-3 is outside/],
      ["big", 0, /\?scale=big is not a number; the screen is fitted to the window$/],
    ];
    for (const [scale, kept, said] of cases) {
      const page = await h.openDrelk(browser, `${site.url}index.html?args=/S&aspect=square&scale=${scale}`);
      await h.typeScript(page, "");
      assert.match(await page.evaluate("document.getElementById('drelk-notice').textContent"), said, scale);
      const { width, height } = await page.evaluate(shape);
      if (kept) assert.deepEqual([width, height], [720 * kept, 400 * kept], scale);
      else assert.ok(width >= 320 && Math.abs(width / height - 1.8) < 0.01, `${scale}: fitted ${width} x ${height}`);
      // The middle of the title row's "DRELK" is lit on the canvas: the screen is not blank.
      const lit = await page.evaluate(`(() => {
        const c = document.getElementById("drelk-screen");
        const data = c.getContext("2d").getImageData(0, 0, c.width, Math.ceil(c.height / 25)).data;
        for (let i = 0; i < data.length; i += 4) if (data[i] > 100) return true;
        return false;
      })()`);
      assert.ok(lit, `${scale}: the screen is drawn`);
    }
  });
});

describe("files that cannot be fetched", () => {
  test("site/ opened from disk says why it cannot start and what to open instead", async () => {
    const page = await browser.newPage();
    await page.open(pathToFileURL(path.join(siteFolder, "index.html")).href);
    await page.waitFor("document.getElementById('drelk-notice')?.hidden === false", "the notice");
    assert.match(
      await page.evaluate("document.getElementById('drelk-notice').textContent"),
      /^drelk: stopped: drelk\.wasm cannot be loaded \(file:[^\n]*; a page opened from disk can fetch nothing: open site-file\/index\.html, or serve this folder\)$/,
    );
  });

  test("without drelk.wasm the page says that drelk stopped", async () => {
    const broken = await serve(siteFolder, { missing: ["drelk.wasm"] });
    try {
      const page = await browser.newPage();
      await page.open(`${broken.url}index.html`);
      await page.waitFor("document.getElementById('drelk-notice')?.hidden === false", "the notice");
      assert.match(await page.evaluate("document.getElementById('drelk-notice').textContent"), /^drelk: stopped: [^\n]*wasm[^\n]*$/);
    } finally {
      await broken.close();
    }
  });


  test("the page names it, and drelk runs with blank pictures", async () => {
    const broken = await serve(siteFolder, { missing: ["LIB1AN.PSL"] });
    try {
      const page = await h.openDrelk(browser, `${broken.url}index.html?args=/S&${kSquare}`);
      const notice = await page.evaluate("document.getElementById('drelk-notice').textContent");
      assert.match(notice, /^drelk: LIB1AN\.PSL not found \(fetching http:\/\/127\.0\.0\.1:\d+\/LIB1AN\.PSL: 404 Not Found\); pictures will be blank$/);
      await h.typeScript(page, "");
      assert.ok((await page.evaluate("window.drelkTestHooks.presents")) > 0);
    } finally {
      await broken.close();
    }
  });
});
