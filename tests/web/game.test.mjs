// The browser build played through the page's control protocol, as the headless host's
// end-to-end tests play the native one: the pet choice, a spelling word and a pop balloon
// question to their verdicts, the choice kept across a reload, the game starting with the
// server gone (the service worker), the family's own word said by the browser's voice, and
// screenshots at 16:9 and 4:3.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import {after, before, test} from "node:test";

import {Game, ROOT, isMessage, launch, openGame, startServer} from "./browser.js";

const FRAME = 1 / 60;
const SHOTS = path.join(ROOT, "build/web-tests/shots");

let browser;
before(async () => {
  browser = await launch();
  fs.mkdirSync(SHOTS, {recursive: true});
});
after(() => browser && browser.close());

async function pickLuna(game) {
  await game.advance(1.0);
  assert.ok((await game.objects()).Carousel, "a first visit shows the pet choice");
  await game.ok("click ArrowNextBtn");
  await game.advance(1.2);
  assert.equal((await game.ok("click PickLuna")).hit, "Carousel/Luna/PickLuna");
  const menu = await game.nextEvent((e) => e.kind === "scene" && e.name === "MainMenu", 8);
  assert.ok(menu, "the menu follows the pick");
}

async function drag(game, from, to) {
  await game.ok(`down ${from.x} ${from.y}`);
  await game.advance(FRAME);
  for (const f of [0.3, 0.7, 1.0]) {
    await game.ok(`move ${from.x + (to.x - from.x) * f} ${from.y + (to.y - from.y) * f}`);
    await game.advance(FRAME);
  }
  await game.ok("up");
}

async function spellTheWordOnScreen(game) {
  let boxes = [], letters = [];
  const shown = await game.until(async () => {
    const all = Object.values(await game.objects());
    boxes = all.filter((o) => o.name.startsWith("SpellingBox")).sort((a, b) => a.x - b.x);
    letters = all.filter((o) => o.name.startsWith("SpellingLetter") && o.touchable);
    return letters.length > 0 && letters.length === boxes.length;
  }, 10);
  assert.ok(shown, "a word's letters and boxes come up");
  letters.sort((a, b) => Number(a.name.slice(14)) - Number(b.name.slice(14)));
  const word = letters.map((l) => l.sprite.slice(-1)).join("");
  const used = new Set();
  for (let i = 0; i < word.length; i++) {
    const k = letters.findIndex((l, j) => !used.has(j) && l.sprite.slice(-1) === word[i]);
    used.add(k);
    await drag(game, letters[k], boxes[i]);
    await game.advance(0.25);
  }
  return word;
}

async function popBalloonQuestion(game) {
  assert.ok(await game.until(async () => (await game.objects()).Balloon4 !== undefined, 10));
  await game.advance(5.0);  // every balloon has risen and the word has been said
  const said = (await game.trace()).filter(
      (e) => e.kind === "audio" && (e.clip || "").startsWith("audio/dolch/"));
  assert.ok(said.length > 0, "the question says its word");
  const word = said[said.length - 1].clip.slice("audio/dolch/".length);
  const objects = await game.objects();
  const texts = [0, 1, 2, 3, 4].map((i) => objects[`BalloonText${i}`].text);
  const right = texts.indexOf(word);
  const wrong = texts.findIndex((t) => t !== word);
  assert.ok(right >= 0, `a balloon says ${word}: ${texts}`);
  const tap = (at, i) => {
    const b = at[`Balloon${i}`];
    return game.ok(`tap ${b.x} ${b.y + 0.23}`);
  };
  await tap(objects, wrong);
  assert.ok((await game.trace()).some(isMessage("WRONGANSWER")), "a wrong balloon is a wrong answer");
  // The wrong balloon drops away through the ones below it: tap the right one once it has gone,
  // where the right one is then.
  await game.advance(1.1);
  await tap(await game.objects(), right);
  assert.ok((await game.trace()).some(isMessage("CORRECTANSWER")), "the right balloon is a right answer");
  await game.advance(0.5);
  await game.page.screenshot({path: path.join(SHOTS, "popballoon-16x9.png")});
}

test("a first visit picks a pet, spells a word, keeps the pet across a reload and pops a balloon", {timeout: 240000}, async () => {
  const server = await startServer();
  const context = await browser.newContext({viewport: {width: 1280, height: 720}});
  try {
    let game = await openGame(context, server.address);
    await pickLuna(game);
    await game.advance(2.0);
    await game.ok("click PlayBtn");
    await game.advance(2.0);
    await game.ok("click GameBtn5");
    const word = await spellTheWordOnScreen(game);
    assert.ok(await game.nextEvent(isMessage("CORRECTANSWER"), 20),
              `spelling "${word}" is a right answer`);

    // The choice was stored before the store said so: a reload starts at the menu with Luna.
    await game.page.reload();
    await game.page.waitForFunction(() => window.wordpets !== undefined);
    await game.page.evaluate(() => window.wordpets.ready);
    game = new Game(game.page);
    await game.advance(2.0);
    const objects = await game.objects();
    assert.equal(objects.Carousel, undefined, "no pet choice on the second visit");
    assert.ok(objects.Luna && objects.Luna.active && objects.Luna.drawn, "Luna stands on the menu");
    await game.ok("click PlayBtn");
    await game.advance(2.0);
    await game.ok("click GameBtn1");
    await popBalloonQuestion(game);
  } finally {
    await context.close();
    await server.stop();
  }
});

test("after the first visit the game starts with the server stopped", {timeout: 240000}, async () => {
  const server = await startServer();
  const context = await browser.newContext({viewport: {width: 1280, height: 720}});
  try {
    const game = await openGame(context, server.address);
    await pickLuna(game);
    // The worker has kept every file and took the page over.
    await game.page.waitForFunction(() => navigator.serviceWorker.controller !== null,
                                    null, {timeout: 60000});
    await game.page.evaluate(() => navigator.serviceWorker.ready);
    await server.stop();
    const gone = await game.page.evaluate(
        (a) => fetch(a + "no-such-file", {cache: "no-store"}).then(() => "answered", () => "gone"),
        server.address);
    assert.equal(gone, "gone", "the server is really stopped");

    await game.page.reload();
    await game.page.waitForFunction(() => window.wordpets !== undefined, null, {timeout: 60000});
    await game.page.evaluate(() => window.wordpets.ready);
    const offline = new Game(game.page);
    await offline.advance(2.0);
    const objects = await offline.objects();
    assert.ok(objects.PlayBtn && objects.PlayBtn.drawn, "the menu is up, offline");
    assert.ok(objects.Luna && objects.Luna.drawn, "with the pet of the first visit");
    await offline.ok("click PlayBtn");
    await offline.advance(2.0);
    await offline.ok("click GameBtn1");
    assert.ok(await offline.until(async () => (await offline.objects()).Balloon4 !== undefined, 10),
              "a game starts offline");
  } finally {
    await context.close();
    await server.stop();
  }
});

test("a word the family typed is said by the browser's own voice", {timeout: 240000}, async () => {
  const server = await startServer();
  const context = await browser.newContext({viewport: {width: 1280, height: 720}});
  // The page's speech synthesis, kept to what was asked of it.
  await context.addInitScript(() => {
    window.saidAloud = [];
    const voice = {speak: (u) => window.saidAloud.push(u.text), cancel: () => {}};
    Object.defineProperty(window, "speechSynthesis", {value: voice, configurable: true});
  });
  try {
    const game = await openGame(context, server.address);
    await pickLuna(game);
    await game.advance(2.0);
    await game.ok("click GrownUpsBtn");
    await game.advance(0.2);
    for (const key of ["1", "9", "8", "4", "OK"]) await game.ok(`click PadKey${key}`);
    assert.ok(await game.until(async () => (await game.objects()).MyWordsTab !== undefined, 10));
    await game.ok("click MyWordsTab");
    await game.advance(0.3);
    await game.ok("click WordInput");
    await game.ok("text Zoltan");
    await game.ok("click AddWordBtn");
    await game.advance(0.2);
    assert.equal((await game.objects()).MyWord0.text, "zoltan");
    // The child's level, from level 1 up to the family's words.
    await game.ok("click ProgressTab");
    await game.advance(0.3);
    for (let i = 0; i < 6; i++) await game.ok("click LevelUp");
    assert.equal((await game.objects()).ChildLevelText.text, "My words");
    await game.ok("click HomeBtn");
    await game.advance(2.0);
    await game.ok("click PlayBtn");
    await game.advance(2.0);
    await game.trace();
    await game.ok("click GameBtn5");
    assert.ok(await game.until(async () => (await game.objects()).SpellingLetter0 !== undefined, 10));
    await game.advance(4.0);
    const said = (await game.trace()).filter(
        (e) => e.kind === "audio" && e.clip === "audio/dolch/zoltan");
    assert.ok(said.length > 0, "spelling asks the family's word");
    assert.equal(said[0].spoken, "zoltan");
    assert.ok(said[0].length > 0.5, "the game waits while the word is said");
    assert.ok((await game.page.evaluate(() => window.saidAloud)).includes("zoltan"),
              "the browser's voice was asked to say it");
  } finally {
    await context.close();
    await server.stop();
  }
});

test("the canvas fills the window at 16:9 and 4:3", {timeout: 240000}, async () => {
  const server = await startServer();
  const context = await browser.newContext({viewport: {width: 1280, height: 720}});
  try {
    const game = await openGame(context, server.address);
    await pickLuna(game);
    await game.advance(2.5);
    for (const [width, height, name] of [[1280, 720, "16x9"], [1024, 768, "4x3"]]) {
      await game.page.setViewportSize({width, height});
      await game.advance(0.5);
      await game.page.waitForTimeout(200);  // the browser's next frames draw the new size
      const canvas = await game.page.evaluate(() => {
        const c = document.getElementById("canvas");
        const r = c.getBoundingClientRect();
        return {width: c.width, height: c.height, cssWidth: r.width, cssHeight: r.height,
                ratio: window.devicePixelRatio};
      });
      assert.equal(canvas.cssWidth, width);
      assert.equal(canvas.cssHeight, height);
      assert.equal(canvas.width, Math.round(width * canvas.ratio));
      assert.equal(canvas.height, Math.round(height * canvas.ratio));
      const button = (await game.objects()).PlayBtn;
      assert.ok(button && button.drawn, "the menu's play button is drawn");
      await game.page.screenshot({path: path.join(SHOTS, `menu-${name}.png`)});
    }
  } finally {
    await context.close();
    await server.stop();
  }
});
