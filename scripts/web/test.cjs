// The browser test (scripts/web.sh test): Debian's headless Chromium, driven through
// puppeteer-core, opens the page on a fresh profile, reaches level 1, plays level 1's
// recorded solution as pointer events on the canvas, sees the win in the page's event
// log, writes a screenshot of the win screen, reloads and sees the progress kept.
//   node test.cjs BUILD_DIR SOLUTION SCREENSHOT
// Chromium: $SNOUT_CHROMIUM, else `chromium` on PATH. Prints one line a check and a
// closing "N passed, N failed" line; exits 1 when a check failed.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');
const { serve } = require('./serve.cjs');

const [buildDir, solutionFile, screenshotFile] = process.argv.slice(2);
const claimButton = 'Game/Canvas/Menus/DailyBonusMenu/Popup/ClaimBtn';
let passed = 0;
let failed = 0;

function check(ok, what, detail) {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
  return ok;
}

function findChromium() {
  if (process.env.SNOUT_CHROMIUM) return process.env.SNOUT_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch (e) {
      // next name
    }
  }
  throw new Error('no chromium on PATH (install Debian\'s chromium, or set SNOUT_CHROMIUM)');
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The event log's lines, parsed (the page keeps it at /tmp/events.jsonl).
async function eventLog(page) {
  const text = await page.evaluate(() => (typeof snoutEventLog === 'function' ? snoutEventLog() : ''));
  return text.split('\n').filter((l) => l.trim()).map((l) => JSON.parse(l));
}

async function waitForLine(page, test, what, timeoutMs, from = 0) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const lines = await eventLog(page);
    const i = lines.findIndex((l, n) => n >= from && test(l));
    if (i >= 0) return { line: lines[i], index: i, lines };
    if (Date.now() > end) throw new Error(`no ${what} in the event log within ${timeoutMs / 1000} s`);
    await sleep(100);
  }
}

// One browser frame: the game's frame runs in the same animation frame.
const nextFrame = (page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));

// A point given as fractions of the canvas, in page pixels.
async function canvasPoint(page, fx, fy) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height };
  });
  return { x: box.x + fx * box.w, y: box.y + fy * box.h };
}

async function worldPoint(page, [x, y], space) {
  if (space === 'screen') return canvasPoint(page, x / 540, y / 960);
  const f = await page.evaluate((wx, wy) => [Module._snout_world_to_canvas(wx, wy, 0),
    Module._snout_world_to_canvas(wx, wy, 1)], x, y);
  if (f[0] < 0) throw new Error('the game has no camera yet');
  return canvasPoint(page, f[0], f[1]);
}

async function clickUi(page, uiPath) {
  const f = await page.evaluate((p) => {
    const n = lengthBytesUTF8(p) + 1;
    const s = _malloc(n);
    stringToUTF8(p, s, n);
    const r = [Module._snout_ui_target(s, 0), Module._snout_ui_target(s, 1)];
    _free(s);
    return r;
  }, uiPath);
  if (f[0] < 0) throw new Error(`${uiPath} cannot be clicked (see the page's console)`);
  const p = await canvasPoint(page, f[0], f[1]);
  await page.mouse.move(p.x, p.y);
  await page.mouse.down();
  await nextFrame(page);
  await nextFrame(page);
  await page.mouse.up();
  await nextFrame(page);
}

// The driver's script steps, as a player's pointer; frames at the browser's rate.
async function play(page, steps) {
  let at = null;
  for (const step of steps) {
    if ('press' in step) {
      at = await worldPoint(page, step.press, step.space);
      await page.mouse.move(at.x, at.y);
      await page.mouse.down();
      await nextFrame(page);
    } else if ('move' in step) {
      const to = await worldPoint(page, step.move, step.space);
      const frames = Math.max(1, Math.round((step.over || 0) * 60));
      const from = at;
      for (let i = 1; i <= frames; i++) {
        const k = i / frames;
        await page.mouse.move(from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k);
        await nextFrame(page);
      }
      at = to;
    } else if ('release' in step) {
      await page.mouse.up();
      await nextFrame(page);
    } else if ('wait' in step) {
      await sleep(step.wait * 1000);
    } else {
      throw new Error(`the browser test does not play ${JSON.stringify(step)}`);
    }
  }
}

async function openPage(page, url) {
  const t0 = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => typeof window.snoutFirstFrameMs === 'number', { timeout: 60000 });
  return { firstFrameMs: await page.evaluate(() => window.snoutFirstFrameMs), wallMs: Date.now() - t0 };
}

async function main() {
  const chromium = findChromium();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'snoutline-chromium-'));
  const server = await serve(buildDir, 0);
  const url = `http://127.0.0.1:${server.address().port}/?log`;
  const args = ['--headless', '--disable-gpu', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', `--user-data-dir=${profile}`, '--window-size=540,960'];
  // Chromium refuses to run as root inside its sandbox.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  // The flags above say headless; puppeteer's own headless switch would add others.
  const browser = await puppeteer.launch({ executablePath: chromium, headless: false, args,
    defaultViewport: { width: 540, height: 960, deviceScaleFactor: 1 } });
  const errors = [];
  try {
    const page = await browser.newPage();
    page.on('pageerror', (e) => errors.push(e.message));
    page.on('console', (m) => {
      if (m.type() === 'error' && /^snoutline: |game stopped/.test(m.text())) errors.push(m.text());
    });

    const first = await openPage(page, url);
    console.log(`first frame ${first.firstFrameMs.toFixed(0)} ms after navigation (page loaded and drawn in ${first.wallMs} ms)`);
    const sizes = ['snoutline.wasm', 'snoutline.data', 'snoutline.js', 'index.html']
      .map((f) => `${f} ${(fs.statSync(path.join(buildDir, f)).size / 1e6).toFixed(2)} MB`);
    console.log(`download: ${sizes.join(', ')}`);

    // The cross-promotion client's request went through the browser's fetch: its
    // server (a reserved .invalid name) never answers, and the outcome reads as the
    // desktop's does.
    const promo = await waitForLine(page, (l) => l.kind === 'crosspromo' && l.name === 'fetch_end',
      'the cross-promotion fetch', 30000);
    check(promo.line.data.ok === false && /^Could not reach https:\/\/\S+\.invalid\//.test(promo.line.data.error),
      'HTTP goes through the browser\'s fetch', promo.line.data.error);

    const level = await waitForLine(page, (l) => l.kind === 'level' && l.name === 'Levels/Level1', 'level 1', 60000);
    check(level.line.data.loaded && level.line.data.bestLevel === 1, 'a fresh profile reaches level 1',
      JSON.stringify(level.line.data));
    // A first visit shows the daily bonus over the level: claimed as a player would.
    const bonus = level.lines.some((l) => l.kind === 'menu' && l.name === 'DailyBonusMenu' && l.data.shown);
    // The level's music has opened the sound device by now; the browser holds it
    // until the player presses something.
    await waitForLine(page, (l) => l.kind === 'sound' && l.name === 'Music', 'the level\'s music', 10000);
    const audioState = () => page.evaluate(() => {
      const sdl = Module['SDL2'];
      return sdl && sdl.audioContext ? sdl.audioContext.state : 'no audio context';
    });
    // A player's browser holds sound until the first press; headless Chromium lets it
    // play at once, so the test holds it as such a browser does.
    await page.evaluate(() => Module['SDL2'] && Module['SDL2'].audioContext && Module['SDL2'].audioContext.suspend());
    const audioBefore = await audioState();
    const checkAudio = async () => {
      const audioAfter = await audioState();
      check(audioBefore === 'suspended' && audioAfter === 'running', 'sound starts on the first press',
        `before it ${audioBefore}, after it ${audioAfter}`);
    };
    if (bonus) {
      await sleep(1500);  // its pop-in
      await clickUi(page, claimButton);
      const closed = await waitForLine(page, (l) => l.kind === 'menu' && l.name === 'DailyBonusMenu' &&
        l.data.shown === false, 'the daily bonus closing', 10000, level.index);
      check(true, 'the daily bonus is claimed with a press', `closed at frame ${closed.line.frame}`);
      await sleep(1000);
      await checkAudio();
    }

    const start = (await eventLog(page)).length;
    const steps = fs.readFileSync(solutionFile, 'utf8').split('\n').filter((l) => l.trim()).map((l) => JSON.parse(l));
    await play(page, steps);
    // Without the bonus screen the first press was the solution's own.
    if (!bonus) await checkAudio();
    const end = await waitForLine(page, (l) => l.kind === 'event' && l.name === 'EndGame', 'EndGame', 10000, start);
    check(end.line.data === true, 'level 1\'s recorded solution wins it', JSON.stringify(end.line));
    const win = await waitForLine(page, (l) => l.kind === 'menu' && l.name === 'WinMenu' && l.data.shown,
      'the win screen', 10000, start);
    await sleep(1500);  // its coins and progress bar
    await page.screenshot({ path: screenshotFile });
    check(fs.statSync(screenshotFile).size > 0, 'the win screen is written', `${screenshotFile} (shown at frame ${win.line.frame})`);

    // The progress reaches the browser's storage before the page goes.
    await page.waitForFunction(() => Module.snoutSyncsPending === 0, { timeout: 10000 });
    const again = await openPage(page, url);
    console.log(`reloaded: first frame ${again.firstFrameMs.toFixed(0)} ms after navigation`);
    const kept = await waitForLine(page, (l) => l.kind === 'level', 'a level after the reload', 60000);
    check(kept.line.data.bestLevel >= 2 && kept.line.data.level === 2, 'the reload keeps the progress',
      `${kept.line.name} ${JSON.stringify(kept.line.data)}`);
    check(kept.line.data.coin > 0, 'the reload keeps the coins', `coin ${kept.line.data.coin}`);

    // A second tab would write its progress over this one's: it waits for this one.
    const second = await browser.newPage();
    second.on('pageerror', (e) => errors.push(e.message));
    await second.goto(url, { waitUntil: 'load' });
    await second.waitForFunction(() => /another tab/.test(document.getElementById('status').textContent),
      { timeout: 10000 });
    const startedTooSoon = await second.evaluate(() => typeof window.snoutFirstFrameMs === 'number');
    check(!startedTooSoon, 'a second tab waits while the first one plays');
    await page.close();
    await second.waitForFunction(() => typeof window.snoutFirstFrameMs === 'number', { timeout: 30000 });
    const took = await waitForLine(second, (l) => l.kind === 'level', 'a level in the second tab', 60000);
    check(took.line.data.level === 2, 'the second tab starts once the first closes', JSON.stringify(took.line.data));
  } catch (e) {
    check(false, 'the browser test ran to its end', e.message);
  } finally {
    check(errors.length === 0, 'no page errors', errors.join(' | '));
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.error(`web test: ${e.message}`);
  process.exit(1);
});
