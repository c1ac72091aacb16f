// drelk's page as an app on phones and tablets (Debian's chromium, headless): installable, kept
// for use offline by its service worker and replaced whole by a new build's, driven by taps on
// its keypad and its screen, and fitted to the viewport in both orientations.
//
// Environment: DRELK_WEB_BUILD (the emcc build folder with site/), DRELK_NATIVE (the native drelk,
// for dumps); DRELK_WEB_SHOTS, a folder for the fit screenshots (default: a temporary folder, named
// in the test's output). Run with `node --test`.
"use strict";
const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { describe, test, before, after } = require("node:test");
const { Browser } = require("./cdp.js");
const { serve } = require("./server.js");
const h = require("./harness.js");

const build = process.env.DRELK_WEB_BUILD;
const native = process.env.DRELK_NATIVE;
assert.ok(build && native, "DRELK_WEB_BUILD and DRELK_NATIVE must be set");
const siteFolder = path.join(build, "site");
const stampScript = path.join(__dirname, "..", "..", "web", "stamp_worker.cmake");

const kPhone = { width: 412, height: 915, pixelRatio: 2.625 };

let browser;
before(() => {
  browser = Browser.launch();
});
after(async () => {
  await browser.close();
});

// A copy of the site in a temporary folder, which a test may change as a new build would.
function copySite() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "drelk-site-"));
  fs.cpSync(siteFolder, folder, { recursive: true });
  return folder;
}

// Waits until the service worker controls the page and has kept the whole site.
function waitForWorker(page) {
  return page.waitFor(
    `navigator.serviceWorker.controller !== null && caches.keys().then((names) => names.length === 1)`,
    "the service worker to take the page over",
    20000,
  );
}

// A tap in the middle of the keypad's button for a key (its KeyboardEvent.key).
async function tapKey(page, key) {
  const point = await page.evaluate(`(() => {
    const button = [...document.querySelectorAll("#drelk-keypad button")].find((b) => b.dataset.key === ${JSON.stringify(key)});
    if (!button) return null;
    const box = button.getBoundingClientRect();
    return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
  })()`);
  assert.ok(point, `the keypad has a key for ${JSON.stringify(key)}`);
  await page.tap(point.x, point.y);
}

// Types a key script on the keypad: a tap on each key's button once the program waits for a key.
async function tapScript(page, script) {
  await h.waitForKeyWait(page, 0);
  for (const step of h.scriptSteps(script)) {
    const before = await page.evaluate("window.drelkTestHooks.sleeps");
    await tapKey(page, step.press.key);
    await h.waitForKeyWait(page, before, `the program to take ${JSON.stringify(step.press.key)} from the keypad`);
  }
}

// The CSS pixel at the middle of a cell (1-based) of the screen.
async function cellPoint(page, row, column) {
  const box = await page.evaluate("(() => { const b = document.getElementById('drelk-screen').getBoundingClientRect(); return { left: b.left, top: b.top, width: b.width, height: b.height }; })()");
  return { x: box.left + ((column - 0.5) / 80) * box.width, y: box.top + ((row - 0.5) / 25) * box.height };
}

async function tapCell(page, row, column) {
  const before = await page.evaluate("window.drelkTestHooks.sleeps");
  const { x, y } = await cellPoint(page, row, column);
  await page.tap(x, y);
  return before;
}

describe("installable and offline", () => {
  test("the manifest parses, Chromium finds nothing against installing, and offline a reload runs a calculator", async () => {
    const folder = copySite();
    const site = await serve(folder);
    const fresh = Browser.launch();  // a profile of its own: installing is refused in an incognito context
    let closed = false;
    try {
      const page = await h.openDrelk(fresh, `${site.url}index.html?args=/S`);
      await waitForWorker(page);

      const manifest = await page.send("Page.getAppManifest");
      assert.deepEqual(manifest.errors, [], "manifest errors");
      const parsed = JSON.parse(manifest.data);
      assert.equal(parsed.display, "standalone");
      assert.equal(parsed.short_name, "drelk");
      assert.deepEqual(parsed.icons.map((icon) => icon.sizes), ["192x192", "512x512"]);
      for (const icon of parsed.icons) {
        const size = await page.evaluate(`new Promise((resolve) => { const i = new Image(); i.onload = () => resolve(i.naturalWidth + "x" + i.naturalHeight); i.onerror = () => resolve("unreadable"); i.src = ${JSON.stringify(icon.src)}; })`);
        assert.equal(size, icon.sizes, `${icon.src} is a PNG of its size`);
      }
      const { installabilityErrors } = await page.send("Page.getInstallabilityErrors");
      assert.deepEqual(installabilityErrors, []);

      // No server and no network: the worker alone serves the page, the program and the libraries.
      await site.close();
      closed = true;
      await page.send("Network.enable");
      await page.send("Network.emulateNetworkConditions", { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
      await page.send("Page.reload");
      await page.waitFor("window.drelkTestHooks && window.drelkTestHooks.isReady", "the module to start offline");
      const keys = "312{Enter}12{Enter}1k{Enter}2k{Enter}";
      await h.typeScript(page, keys);
      assert.equal(h.pixelDifference(h.nativeDump(native, siteFolder, keys), await h.captureCanvas(page, { frame: true })), "");
      assert.equal(await page.evaluate("document.getElementById('drelk-notice').hidden"), true, "no notice offline");
    } finally {
      await fresh.close();
      if (!closed) await site.close();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });

  test("a new build served replaces the old one whole at the first reload", async () => {
    const folder = copySite();
    const site = await serve(folder);
    const context = await browser.newContext();
    try {
      const page = await h.openDrelk(context, `${site.url}index.html?args=/S`);
      await waitForWorker(page);
      const [oldCache] = await page.evaluate("caches.keys()");

      // Build B: the page, its script and the module differ; the build names the worker anew.
      const edit = (name, change) => fs.writeFileSync(path.join(folder, name), change(fs.readFileSync(path.join(folder, name), "utf8")));
      edit("index.html", (text) => text.replace("<head>", '<head>\n<meta name="drelk-test-build" content="B">'));
      edit("drelk-web.js", (text) => text + '\nwindow.drelkTestPageBuild = "B";\n');
      edit("drelk.js", (text) => text + '\n;window.drelkTestModuleBuild = "B";\n');
      execFileSync("cmake", [`-DSITE=${folder}`, "-P", stampScript]);

      await page.send("Page.reload");
      await page.waitFor(
        `document.querySelector('meta[name="drelk-test-build"]') !== null && window.drelkTestPageBuild === "B" &&
         window.drelkTestModuleBuild === "B" && window.drelkTestHooks.isReady`,
        "build B to run",
        30000,
      );
      const caches = await page.evaluate("caches.keys()");
      assert.equal(caches.length, 1, `one cache: ${caches}`);
      assert.notEqual(caches[0], oldCache, "the old build's cache is gone");
      assert.match(fs.readFileSync(path.join(folder, "sw.js"), "utf8"), new RegExp(`"${caches[0].replace("drelk-", "")}"`));
      await h.typeScript(page, "");
      assert.equal(h.pixelDifference(h.nativeDump(native, siteFolder, ""), await h.captureCanvas(page, { frame: true })), "");
    } finally {
      await context.dispose();
      await site.close();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });
});

describe("touch: the keypad and taps on the screen", () => {
  let site;
  before(async () => {
    site = await serve(siteFolder);
  });
  after(async () => {
    await site.close();
  });

  test("on a phone the keypad is there unasked; taps drive a whole calculation to the native screen", async () => {
    const context = await browser.newContext();
    try {
      const page = await h.openDrelk(context, `${site.url}index.html?args=/S`, (p) => p.emulateDevice(kPhone));
      assert.equal(await page.evaluate("document.getElementById('drelk-keypad').hidden"), false, "the keypad shows");
      assert.equal(await page.evaluate("document.getElementById('drelk-focus-note').hidden"), true, "no 'click to type'");
      // A menu, values with unit letters, editing keys, the result, then Repeat, Last menu and
      // Main menu, and a negative value.
      const keys =
        "14100{Enter}10m{Enter}1u{Enter}10{Enter}1k{Enter}R2.2k{Enter}47m{Bksp}{Bksp}4.7m{Enter}100n{Enter}" +
        "12{Left}{Del}5{Home}{Ins}1{Enter}5k{End}{Enter}L4330{Enter}1m{Enter}2.2p{Enter}9{Enter}50{Enter}M21-3{Enter}4.5{Enter}";
      await tapScript(page, keys);
      assert.equal(h.pixelDifference(h.nativeDump(native, siteFolder, keys), await h.captureCanvas(page, { frame: true })), "");
      const keypadKeys = await page.evaluate("window.drelkTestHooks.keys.filter((k) => k.taken === 0).length");
      assert.equal(keypadKeys, 0, "every key of the keypad was the program's");
      await tapKey(page, "E");
      await page.waitFor("window.drelkTestHooks.endedCount > 0", "E to end drelk");
    } finally {
      await context.dispose();
    }
  });

  test("a tap on a menu item opens it, and one on the navigation prompt's word follows it", async () => {
    const context = await browser.newContext();
    try {
      const page = await h.openDrelk(context, `${site.url}index.html?args=/S`, (p) => p.emulateDevice(kPhone));
      await h.typeScript(page, "");
      let before = await tapCell(page, 9, 30);  // "[2] - Complex Numbers"
      await h.waitForKeyWait(page, before, "the complex numbers menu");
      before = await tapCell(page, 13, 30);  // its first item
      await h.waitForKeyWait(page, before, "the first field");
      await tapScript(page, "3{Enter}4{Enter}");
      before = await tapCell(page, 24, 48);  // "[M]ain menu"
      await h.waitForKeyWait(page, before, "the main menu");
      assert.equal(h.pixelDifference(h.nativeDump(native, siteFolder, "213{Enter}4{Enter}M"), await h.captureCanvas(page, { frame: true })), "");
    } finally {
      await context.dispose();
    }
  });

  test("the keypad's keys send the keyboard's key codes", async () => {
    const page = await h.openDrelk(browser, `${site.url}index.html?args=/S&keypad=1&aspect=square&scale=1`);
    await h.typeScript(page, "141");  // in a field, where no key ends the run
    const keypad = await page.evaluate("[...document.querySelectorAll('#drelk-keypad button')].map((b) => ({ key: b.dataset.key, code: b.dataset.code }))");
    for (const needed of ["0", "9", "k", "M", "m", "u", "n", "p", ".", "-", "Enter", "Escape", "Backspace", "Delete",
                          "ArrowLeft", "ArrowRight", "Home", "End", "Insert", "R", "L", "E", "F1", "PageUp", "PageDown"]) {
      assert.ok(keypad.some((k) => k.key === needed), `the keypad has ${needed}`);
    }
    assert.ok(!keypad.some((k) => k.key === "F12"), "F12 is left out");
    // Each key's PC code from the keypad, then from the keyboard in the same state: the same.
    const start = await page.evaluate("window.drelkTestHooks.keys.length");
    const codes = (fromKeypad) =>
      page.evaluate(`window.drelkTestHooks.keys.slice(${start}).filter((k) => k.keypad === ${fromKeypad}).map((k) => k.key + " " + k.taken)`);
    for (const { key, code } of keypad) {
      await page.evaluate(`[...document.querySelectorAll('#drelk-keypad button')].find((b) => b.dataset.key === ${JSON.stringify(key)}).dispatchEvent(new PointerEvent("pointerdown", { bubbles: true, cancelable: true }))`);
      await page.press({ key, code, text: key.length === 1 ? key : undefined });
    }
    assert.deepEqual(await codes(true), await codes(false));
  });
});

describe("fit: the screen and the keypad in the viewport", () => {
  const shots = process.env.DRELK_WEB_SHOTS || fs.mkdtempSync(path.join(os.tmpdir(), "drelk-fit-"));
  let site;
  before(async () => {
    site = await serve(siteFolder);
    fs.mkdirSync(shots, { recursive: true });
  });
  after(async () => {
    await site.close();
    console.log(`fit screenshots in ${shots}`);
  });

  const devices = [
    { name: "small phone", width: 360, height: 640, pixelRatio: 3 },
    { name: "large phone", width: 412, height: 915, pixelRatio: 2.625 },
    { name: "tablet", width: 768, height: 1024, pixelRatio: 2 },
  ];
  for (const device of devices) {
    for (const landscape of [false, true]) {
      const viewport = landscape ? { ...device, width: device.height, height: device.width } : device;
      const name = `${device.name}, ${landscape ? "landscape" : "portrait"} ${viewport.width} x ${viewport.height}`;
      test(name, async () => {
        const context = await browser.newContext();
        try {
          const page = await h.openDrelk(context, `${site.url}index.html?args=/S`, (p) => p.emulateDevice(viewport));
          await h.typeScript(page, "");
          const shape = await page.evaluate(`(() => {
            const rect = (e) => { const b = e.getBoundingClientRect(); return { left: b.left, top: b.top, right: b.right, bottom: b.bottom, width: b.width, height: b.height }; };
            const root = document.documentElement;
            return { innerWidth, innerHeight, scrollWidth: root.scrollWidth, scrollHeight: root.scrollHeight,
                     screen: rect(document.getElementById("drelk-screen")), keypad: rect(document.getElementById("drelk-keypad")),
                     keys: [...document.querySelectorAll("#drelk-keypad button")].map(rect) };
          })()`);
          fs.writeFileSync(path.join(shots, `${name.replace(/[^a-z0-9]+/gi, "-")}.png`), await page.screenshot());
          const inside = (r, what) => {
            assert.ok(r.left >= 0 && r.top >= 0 && r.right <= shape.innerWidth + 0.5 && r.bottom <= shape.innerHeight + 0.5,
                      `${what} ${JSON.stringify(r)} inside ${shape.innerWidth} x ${shape.innerHeight}`);
          };
          assert.ok(shape.scrollWidth <= shape.innerWidth && shape.scrollHeight <= shape.innerHeight,
                    `no scrolling: ${shape.scrollWidth} x ${shape.scrollHeight} in ${shape.innerWidth} x ${shape.innerHeight}`);
          inside(shape.screen, "the screen");
          inside(shape.keypad, "the keypad");
          assert.ok(Math.abs(shape.screen.width / shape.screen.height - 4 / 3) < 0.01, `4:3 kept: ${shape.screen.width} x ${shape.screen.height}`);
          const smallest = Math.min(...shape.keys.map((k) => Math.min(k.width, k.height)));
          assert.ok(smallest >= 44, `keys at least 44 px: the smallest is ${smallest}`);
          // Portrait: the screen takes the width, the keypad under it; landscape: side by side.
          if (landscape) assert.ok(shape.keypad.left >= shape.screen.right, "the keypad beside the screen");
          else {
            assert.ok(shape.keypad.top >= shape.screen.bottom, "the keypad below the screen");
            assert.ok(shape.screen.width >= shape.innerWidth * 0.85, `the screen takes the width: ${shape.screen.width}`);
          }
        } finally {
          await context.dispose();
        }
      });
    }
  }
});
