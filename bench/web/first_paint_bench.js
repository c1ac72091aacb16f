// The page's first canvas paint beside a minimal 80 x 25 canvas page, on a first visit (a fresh
// browser profile: nothing cached, the service worker registering) and on a repeat visit (the
// same profile loading the page again), both served by `python3 -m http.server` as a user would.
//
//   DRELK_WEB_BUILD=build-web node bench/web/first_paint_bench.js [ROUNDS] [NAME=SITE_FOLDER...]
//
// Each round opens drelk's page and the minimal page side by side in fresh browser contexts, in
// alternating order (with NAME=SITE_FOLDER, another build's site too, such as an older one, in
// the same rounds). The time is taken in the page, from the start of the navigation to the
// animation frame that follows the first drawing into a canvas of the document (a drawing call
// wrapped before the page's own scripts run), so both pages are measured alike.
"use strict";
const { spawn } = require("node:child_process");
const net = require("node:net");
const path = require("node:path");
const { Browser } = require("../../tests/web/cdp.js");

const build = process.env.DRELK_WEB_BUILD;
if (!build) throw new Error("DRELK_WEB_BUILD must name the emcc build folder (with site/)");
const rounds = Number(process.argv[2] || 15);
const sites = [{ name: "drelk", folder: path.join(build, "site"), page: "index.html" },
               { name: "minimal", folder: __dirname, page: "minimal.html" }];
for (const extra of process.argv.slice(3)) {
  const [name, folder] = extra.split("=");
  sites.push({ name, folder: path.resolve(folder), page: "index.html" });
}

const kProbe = `(() => {
  const proto = CanvasRenderingContext2D.prototype;
  let seen = false;
  for (const name of ["drawImage", "putImageData", "fillText", "fillRect"]) {
    const original = proto[name];
    proto[name] = function (...args) {
      if (!seen && this.canvas.isConnected) {
        seen = true;
        requestAnimationFrame(() => { window.__firstPaint = performance.now(); });
      }
      return original.apply(this, args);
    };
  }
})();`;

function freePort() {
  return new Promise((resolve) => {
    const server = net.createServer().listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

async function httpServer(folder) {
  const port = await freePort();
  const child = spawn("python3", ["-m", "http.server", "--bind", "127.0.0.1", "-d", folder, String(port)], { stdio: "ignore" });
  const url = `http://127.0.0.1:${port}/`;
  for (let i = 0; i < 100; ++i) {
    try {
      await fetch(url);
      return { url, close: () => child.kill() };
    } catch {
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }
  throw new Error(`python3 -m http.server on ${folder} did not start`);
}

async function paintTime(browser, contextId, url) {
  const { targetId } = await browser.send("Target.createTarget", { url: "about:blank", browserContextId: contextId });
  const { sessionId } = await browser.send("Target.attachToTarget", { targetId, flatten: true });
  const send = (method, params = {}) => browser.send(method, params, sessionId);
  await send("Page.enable");
  await send("Runtime.enable");
  await send("Page.addScriptToEvaluateOnNewDocument", { source: kProbe });
  await send("Page.navigate", { url });
  const until = Date.now() + 30000;
  for (;;) {
    const { result } = await send("Runtime.evaluate", { expression: "window.__firstPaint", returnByValue: true });
    if (typeof result.value === "number") {
      // Let a registering service worker finish before the visit ends.
      await send("Runtime.evaluate", {
        expression: "navigator.serviceWorker && navigator.serviceWorker.getRegistration().then((r) => r && (r.installing || r.waiting) ? new Promise((ok) => { const w = r.installing || r.waiting; w.addEventListener('statechange', () => w.state === 'activated' && ok()); setTimeout(ok, 5000); }) : 0)",
        awaitPromise: true,
      });
      await browser.send("Target.closeTarget", { targetId });
      return result.value;
    }
    if (Date.now() > until) throw new Error(`${url}: no canvas paint within 30 s`);
    await new Promise((resolve) => setTimeout(resolve, 10));
  }
}

// A first visit and a repeat visit of url in a fresh browser context.
async function visits(browser, url) {
  const { browserContextId } = await browser.send("Target.createBrowserContext");
  const first = await paintTime(browser, browserContextId, url);
  const repeat = await paintTime(browser, browserContextId, url);
  await browser.send("Target.disposeBrowserContext", { browserContextId });
  return { first, repeat };
}

function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  const median = sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
  const digits = sorted[0] < 10 ? 2 : 0;
  return `${median.toFixed(digits)} (${sorted[0].toFixed(digits)}–${sorted[sorted.length - 1].toFixed(digits)})`;
}

async function main() {
  for (const site of sites) site.server = await httpServer(site.folder);
  const browser = Browser.launch();
  const times = {};
  const ratios = {};
  for (const site of sites) {
    times[site.name] = { first: [], repeat: [] };
    ratios[site.name] = { first: [], repeat: [] };
  }
  try {
    await visits(browser, `${sites[1].server.url}minimal.html`);  // warm the browser up
    for (let round = 0; round < rounds; ++round) {
      const order = round % 2 ? [...sites].reverse() : sites;
      const got = {};
      for (const site of order) got[site.name] = await visits(browser, `${site.server.url}${site.page}`);
      for (const visit of ["first", "repeat"]) {
        for (const site of sites) {
          times[site.name][visit].push(got[site.name][visit]);
          ratios[site.name][visit].push(got[site.name][visit] / got.minimal[visit]);
        }
      }
    }
  } finally {
    await browser.close();
    for (const site of sites) site.server.close();
  }
  console.log(`first canvas paint, ms from the navigation's start: median (min–max) over ${rounds} loads;`);
  console.log("the ratio to the minimal page is taken round by round");
  for (const visit of ["first", "repeat"]) {
    console.log(`  ${visit} visit:`);
    for (const site of sites) {
      const ratio = site.name === "minimal" ? "" : `   ratio ${summary(ratios[site.name][visit])}`;
      console.log(`    ${site.name.padEnd(8)} ${summary(times[site.name][visit])}${ratio}`);
    }
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
