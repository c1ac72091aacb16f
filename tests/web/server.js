// A static file server on the loopback address for the browser tests; `missing` names files it
// answers with 404 as if they were not there; `bareTypes` leaves the charset out of the types, as
// `python3 -m http.server` does.
"use strict";
const http = require("node:http");
const fs = require("node:fs");
const path = require("node:path");

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".md": "text/plain; charset=utf-8",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
  ".PSL": "application/octet-stream",
};

function serve(folder, { missing = [], bareTypes = false } = {}) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://localhost").pathname).replace(/^\/+/, "") || "index.html";
    const file = path.join(folder, path.normalize(name));
    if (!file.startsWith(folder) || missing.includes(name) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404, { "Content-Type": "text/plain" });
      response.end("not found");
      return;
    }
    const type = kTypes[path.extname(file)] || "application/octet-stream";
    response.writeHead(200, { "Content-Type": bareTypes ? type.replace(/; charset=.*/, "") : type });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => {
      const close = () => new Promise((done) => {
        server.close(done);
        server.closeAllConnections();
      });
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, close });
    });
  });
}

module.exports = { serve };
