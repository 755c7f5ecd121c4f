// The browser's microphone on the grown-ups' Voice tab: a word recorded from Chromium's fake
// capture device (a WAV file of a spoken-like buzz, with the permission granted), and a
// refusal (the permission not granted) said plainly and keeping nothing.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import {after, before, test} from "node:test";

import {ROOT, launch, openGame, startServer} from "./browser.js";

const RATE = 48000;
const WAV = path.join(ROOT, "build/web-tests/microphone.wav");
const SHOTS = path.join(ROOT, "build/web-tests/shots");

// 0.3 s of quiet, 0.6 s of a 180 Hz buzz with its overtones swelling and fading like a
// syllable, 0.6 s of quiet: 16-bit mono.
function writeTake(file) {
  const samples = [];
  const add = (seconds, f) => {
    const n = Math.round(seconds * RATE);
    for (let i = 0; i < n; i++) samples.push(f(i, n));
  };
  add(0.3, () => 0);
  add(0.6, (i, n) => {
    const t = i / RATE;
    let v = 0;
    for (let h = 1; h <= 4; h++) v += Math.sin(2 * Math.PI * 180 * h * t) / h;
    return 0.4 * Math.sin(Math.PI * i / n) * v / 1.6;
  });
  add(0.6, () => 0);
  const data = Buffer.alloc(44 + samples.length * 2);
  data.write("RIFF", 0);
  data.writeUInt32LE(36 + samples.length * 2, 4);
  data.write("WAVEfmt ", 8);
  data.writeUInt32LE(16, 16);
  data.writeUInt16LE(1, 20);
  data.writeUInt16LE(1, 22);
  data.writeUInt32LE(RATE, 24);
  data.writeUInt32LE(RATE * 2, 28);
  data.writeUInt16LE(2, 32);
  data.writeUInt16LE(16, 34);
  data.write("data", 36);
  data.writeUInt32LE(samples.length * 2, 40);
  samples.forEach((s, i) => data.writeInt16LE(Math.round(s * 32767), 44 + i * 2));
  fs.mkdirSync(path.dirname(file), {recursive: true});
  fs.writeFileSync(file, data);
}

let browser, server;
before(async () => {
  writeTake(WAV);
  browser = await launch(["--use-fake-device-for-media-stream",
                          `--use-file-for-fake-audio-capture=${WAV}%noloop`]);
  server = await startServer();
});
after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
});

// From a first visit to the Voice tab, through the pet choice and the parent gate.
async function voiceTab(game) {
  await game.advance(1.0);
  await game.ok("click ArrowNextBtn");
  await game.advance(1.2);
  await game.ok("click PickLuna");
  assert.ok(await game.until(async () => (await game.objects()).GrownUpsBtn !== undefined, 10));
  await game.advance(1.0);
  await game.ok("click GrownUpsBtn");
  await game.advance(0.1);
  for (const key of ["1", "9", "8", "4", "OK"]) await game.ok(`click PadKey${key}`);
  assert.ok(await game.until(async () => (await game.objects()).VoiceTab !== undefined, 10));
  await game.advance(0.3);
  await game.ok("click VoiceTab");
  await game.advance(0.5);
}

const textOf = async (game, name) => (await game.objects())[name]?.text ?? "";

// The browser answers in its own time: waits real time, a frame at a time, until done().
async function untilAnswered(game, done, seconds = 20) {
  for (let waited = 0; waited < seconds * 1000; waited += 250) {
    if (await done()) return true;
    await game.page.waitForTimeout(250);
    await game.advance(1 / 60);
  }
  return done();
}

test("a word is recorded from the browser's microphone once it is allowed", {timeout: 240000}, async () => {
  const context = await browser.newContext();
  await context.grantPermissions(["microphone"], {origin: server.address});
  const game = await openGame(context, server.address);
  try {
    await voiceTab(game);
    await game.ok("click RecordBtn0");
    await game.advance(0.1);
    assert.equal(await textOf(game, "RecordBtn0Text"), "Stop");
    // The browser answers, and then captures, in its own time, not the game's; the game
    // opens the capture on the frame after the answer.
    for (let waited = 0; waited < 2500; waited += 250) {
      await game.page.waitForTimeout(250);
      await game.advance(1 / 60);
    }
    await game.ok("click RecordBtn0");
    await game.advance(0.2);
    assert.equal(await textOf(game, "VoiceMessage"), "Kept. Press Play to hear it.",
                 game.page.log.join("\n"));
    assert.equal(await textOf(game, "VoiceState0"), "Recorded");
  } finally {
    await context.close();
  }
});

test("a microphone the browser is refused ends the take with a message", {timeout: 240000}, async () => {
  const context = await browser.newContext();
  const game = await openGame(context, server.address);
  try {
    await voiceTab(game);
    await game.trace();
    await game.ok("click RecordBtn0");
    const refused = "The microphone was not allowed. Allow it for this page in the browser, then try again.";
    const ended = await untilAnswered(game, async () => (await textOf(game, "VoiceMessage")) === refused);
    assert.ok(ended, `the refusal is written: ${await textOf(game, "VoiceMessage")}\n${game.page.log.join("\n")}`);
    const said = (await game.trace()).filter((e) => e.kind === "audio").map((e) => e.clip);
    assert.ok(said.includes("audio/grownups/microphone-refused"), said.join(", "));
    assert.equal(await textOf(game, "RecordBtn0Text"), "Record");
    assert.equal(await textOf(game, "VoiceState0"), "");
    fs.mkdirSync(SHOTS, {recursive: true});
    await game.page.screenshot({path: path.join(SHOTS, "microphone-refused.png")});
  } finally {
    await context.close();
  }
});
