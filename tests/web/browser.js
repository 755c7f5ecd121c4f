// What the browser tests share: the page's server on a free loopback port, Chromium from
// Debian (headless) under playwright-core, and the page's control protocol.
import {spawn, execFileSync} from "node:child_process";
import {createRequire} from "node:module";
import path from "node:path";
import readline from "node:readline";
import {fileURLToPath} from "node:url";

export const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const modules = path.resolve(ROOT, process.env.WORDPETS_WEB_TESTS || "build/web-tests");
const {chromium} = createRequire(path.join(modules, "node_modules", "x.js"))("playwright-core");

// The built page served as a static host would serve it, on 127.0.0.1 and a free port.
// With `log`, `served` collects what went out: {path, status, bytes} for each answer.
export async function startServer({port = 0, log = false} = {}) {
  const args = [path.join(ROOT, "scripts/web/serve.py"), path.join(ROOT, "build/web"),
                "--port", String(port)];
  if (log) args.push("--log");
  const server = spawn("python3", args, {stdio: ["ignore", "pipe", log ? "pipe" : "inherit"]});
  const served = [];
  if (log) {
    readline.createInterface({input: server.stderr}).on("line", (l) => {
      const m = l.match(/^served (\S+) (\d+) (\d+)$/);
      if (m) served.push({path: m[1], status: Number(m[2]), bytes: Number(m[3])});
      else process.stderr.write(l + "\n");
    });
  }
  const line = await new Promise((resolve, reject) => {
    const lines = readline.createInterface({input: server.stdout});
    lines.once("line", resolve);
    server.once("exit", (code) => reject(new Error("the server ended with " + code)));
  });
  const address = line.match(/http:\/\/127\.0\.0\.1:\d+\//)[0];
  return {
    address,
    served,
    port: Number(new URL(address).port),
    stop: () => new Promise((resolve) => {
      if (server.exitCode !== null || server.signalCode !== null) return resolve();
      server.once("exit", resolve);
      server.kill();
    }),
  };
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error("no chromium on PATH (set CHROMIUM)");
}

// Chromium without a GPU and without any network but loopback; WebGL runs on its
// software rasteriser. `extra`: more of Chromium's switches (a fake microphone, say).
export function launch(extra = []) {
  return chromium.launch({
    executablePath: chromiumPath(),
    args: ["--disable-background-networking", "--disable-component-update", "--disable-sync",
           "--no-first-run", "--disable-quic", "--use-angle=swiftshader",
           "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required",
           ...extra],
  });
}

// A page of the game under control, with its log kept for messages on failure.
export async function openGame(context, address) {
  const page = await context.newPage();
  page.log = [];
  page.on("console", (m) => page.log.push(m.text()));
  page.on("pageerror", (e) => page.log.push("page error: " + e.message));
  await page.goto(address + "?control=1");
  await page.waitForFunction(() => window.wordpets !== undefined, null, {timeout: 60000});
  await page.evaluate(() => window.wordpets.ready);
  return new Game(page);
}

export class Game {
  constructor(page) {
    this.page = page;
  }

  async send(line) {
    const answer = JSON.parse(await this.page.evaluate((l) => window.wordpets.control(l), line));
    return answer;
  }

  async ok(line) {
    const answer = await this.send(line);
    if (!answer.ok) throw new Error(`${line}: ${JSON.stringify(answer)}\n${this.page.log.join("\n")}`);
    return answer;
  }

  advance(s) {
    return this.ok(`advance ${s}`);
  }

  async trace() {
    return (await this.ok("trace")).events;
  }

  async objects() {
    const list = (await this.ok("objects")).objects;
    return Object.fromEntries(list.map((o) => [o.name, o]));
  }

  // Advances in steps until done() holds or `limit` seconds of game time went by.
  async until(done, limit = 15, step = 0.1) {
    for (let waited = 0; waited <= limit; waited += step) {
      if (await done()) return true;
      await this.advance(step);
    }
    return done();
  }

  // Advances until an event passes want(); returns it (null when none came in time).
  async nextEvent(want, limit = 15, step = 0.1) {
    let found = null;
    await this.until(async () => {
      found = (await this.trace()).find(want) || null;
      return found !== null;
    }, limit, step);
    return found;
  }
}

export const isMessage = (type) => (e) => e.kind === "message" && e.type === type;
