// Figures of the browser build in headless Chromium (WebGL on its software rasteriser, no
// GPU), from build/web/ served on loopback:
//   - the download of a first visit, as served (gzip where the file shrinks), from the
//     server's own count of the bytes it sent, service worker's caching included;
//   - first content: from navigation to the first frame on the screen, on a first visit and
//     on a later one (from the service worker's cache);
//   - pop balloon played by mouse clicks for QUESTIONS questions in real time: the frame
//     work p50/p99 of the game scene (?frame-stats=1, the same figures as --frame-stats);
//   - the tab's memory: the page's JavaScript heap and the game's WebAssembly memory.
// The native window host's pop balloon figures are run beside it by bench/web/run.sh.
//
//   node bench/web/figures.mjs [QUESTIONS]     (bench/web/run.sh runs it beside the native)
import fs from "node:fs";

import {launch, startServer} from "../../tests/web/browser.js";

const QUESTIONS = Number(process.argv[2] || 6);
const W = 1280, H = 720;
// Where the balloons come to rest (world units), the lift of their round part, and the
// menu's buttons, as bench/games/popballoon_run.sh clicks them.
const TARGETS = [[1.04, 2.9], [2.47, 4.2948], [3.86, 2.8], [5.61, 4.14], [6.97, 2.84]];
const LIFT = 0.23;
const PLAY = [5.12, 2.05], GAME = [1.92, 4.65];

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const ppu = H / 7.68;
const toScreen = ([x, y]) => [W / 2 + (x - 5.12) * ppu, H / 2 - (y - 3.84) * ppu];

// The proportional memory (PSS) of the browser's renderer processes, which hold the page:
// chromium is this process's child, its renderers further down.
function rendererMemoryMiB() {
  const parentOf = new Map();
  for (const pid of fs.readdirSync("/proc").filter((d) => /^\d+$/.test(d))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, "utf8");
      parentOf.set(Number(pid), Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]));
    } catch {}
  }
  const mine = (pid) => {
    for (let p = parentOf.get(pid); p; p = parentOf.get(p)) if (p === process.pid) return true;
    return false;
  };
  let kib = 0;
  for (const pid of parentOf.keys()) {
    if (!mine(pid)) continue;
    try {
      if (!fs.readFileSync(`/proc/${pid}/cmdline`, "utf8").includes("--type=renderer")) continue;
      const m = fs.readFileSync(`/proc/${pid}/smaps_rollup`, "utf8").match(/^Pss:\s+(\d+) kB/m);
      if (m) kib += Number(m[1]);
    } catch {}
  }
  return +(kib / 1024).toFixed(1);
}

function firstContent(page) {
  return page.evaluate(async () => {
    for (let i = 0; i < 600; i++) {
      const m = performance.getEntriesByName("wordpets-first-frame");
      if (m.length) return m[0].startTime;
      await new Promise((r) => setTimeout(r, 50));
    }
    return null;
  });
}

const server = await startServer({log: true});
const browser = await launch();
const out = {renderer: null};
try {
  const context = await browser.newContext({viewport: {width: W, height: H}});
  const page = await context.newPage();
  const log = [];
  page.on("console", (m) => log.push(m.text()));

  // A first visit, until the service worker has cached the game.
  await page.goto(server.address + "?frame-stats=1");
  out.first_content_ms_first_visit = Math.round(await firstContent(page));
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
                             {timeout: 120000});
  await sleep(1000);
  const firstVisit = server.served.splice(0);
  out.first_visit_bytes = firstVisit.reduce((n, s) => n + s.bytes, 0);
  out.first_visit_files = firstVisit.map((s) => `${s.path} ${s.status} ${s.bytes}`);
  out.renderer = (log.find((l) => l.startsWith("Host: renderer")) || "").slice(6);

  // A later visit: first content from the worker's cache, then pop balloon by mouse.
  log.length = 0;
  await page.goto(server.address + "?frame-stats=1");
  out.first_content_ms_later_visit = Math.round(await firstContent(page));
  await sleep(2500);
  await page.mouse.click(...toScreen(PLAY));
  await sleep(2000);
  await page.mouse.click(...toScreen(GAME));
  await sleep(6800);  // loading, then the first balloons rise
  let order = [0, 1, 2, 3, 4];
  for (let q = 0; q < QUESTIONS; q++) {
    order = order.slice(1).concat(order[0]);  // touches in another order each question
    for (const i of order) {
      const [x, y] = toScreen([TARGETS[i][0], TARGETS[i][1] + LIFT]);
      await page.mouse.click(x, y);
      await sleep(350);
    }
    await sleep((q % 6 === 5 ? 7500 : 3000) + 5800);
  }
  await page.screenshot({path: "build/web-tests/bench-popballoon.png"});
  await sleep(11000);  // the next figures line (every 600 frames) covers the play
  const lines = log.filter((l) => l.includes("frame-stats: count=") && l.includes("scene=Game"));
  out.popballoon_frames = lines.length ? lines[lines.length - 1] : null;
  out.memory = await page.evaluate(() => ({
    js_heap_MiB: performance.memory ? +(performance.memory.usedJSHeapSize / 1048576).toFixed(1) : null,
    wasm_memory_MiB: +(Module.HEAP8.buffer.byteLength / 1048576).toFixed(1),
  }));
  out.memory.renderer_pss_MiB = rendererMemoryMiB();
  out.log_tail = log.filter((l) => l.includes("frame-stats")).slice(-4);
  await context.close();
} finally {
  await browser.close();
  await server.stop();
}
console.log(JSON.stringify(out, null, 2));
