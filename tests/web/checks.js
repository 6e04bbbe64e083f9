// The browser build checked in headless Chromium against the native build:
//   node tests/web/checks.js URL NATIVE_CASTLEWATCH
// URL serves out/web (scripts/web-check starts one). Prints a line per check, then
// "N passed, N failed"; exits non-zero when any failed.
'use strict';
const { chromium } = require('playwright-core');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const [base, native] = process.argv.slice(2);
if (!base || !native || !fs.existsSync(native)) {
  console.error('usage: node tests/web/checks.js URL NATIVE_CASTLEWATCH (the native program must exist)');
  process.exit(2);
}
const chromiumPath = ['/usr/lib/chromium/chromium', '/usr/bin/chromium'].find((p) => fs.existsSync(p));
// WebGL without a GPU: SwiftShader, as headless machines have it.
const chromiumArgs = ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist'];
const env = { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' };
const results = [];

function nativeRun(args) {
  return execFileSync(native, args, { env, encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
}

// Opens the page fresh (not a same-page jump to another fragment) and waits for the verb's end.
async function runVerb(page, words) {
  await page.goto('about:blank');
  await page.goto(base + 'index.html#' + encodeURIComponent(words));
  await page.waitForSelector('body[data-exit]', { timeout: 300000 });
  return {
    exit: Number(await page.evaluate(() => document.body.dataset.exit)),
    output: await page.evaluate(() => document.getElementById('output').textContent),
  };
}

const probe = (page) => page.evaluate(() => JSON.parse(UTF8ToString(Module._cw_web_probe())));

// Starts the windowed game and waits for the kingdom's first frame; the milliseconds it took.
async function openKingdom(page) {
  const t0 = Date.now();
  await page.goto(base + 'index.html');
  await page.waitForFunction(() => window.Module && Module._cw_web_probe && Module.calledRun &&
    JSON.parse(UTF8ToString(Module._cw_web_probe())).scene === 'Kingdom', null, { timeout: 60000, polling: 10 });
  // The frame the kingdom was built in is on screen once the next frame begins.
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
  return Date.now() - t0;
}

async function check(name, fn) {
  try {
    const detail = await fn();
    results.push(true);
    console.log(`passed: ${name}${detail ? ' (' + detail + ')' : ''}`);
  } catch (e) {
    results.push(false);
    console.log(`FAILED: ${name}: ${e.message}`);
  }
}

function assert(ok, message) { if (!ok) throw new Error(message); }

(async () => {
  const browser = await chromium.launch({ executablePath: chromiumPath, args: chromiumArgs });
  try {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));

    for (const level of [1, 7]) {
      await check(`level ${level} plays to the native build's state hash`, async () => {
        const words = `play --level ${level} --bot --seed 1`;
        const want = JSON.parse(nativeRun(words.split(' '))).stateHash;
        const got = await runVerb(page, words);
        assert(got.exit === 0, `exit ${got.exit}: ${got.output}`);
        const hash = JSON.parse(got.output).stateHash;
        assert(hash === want, `state hash ${hash}, native ${want}`);
        return hash;
      });
    }

    await check('a save is the native bytes and outlasts a reload', async () => {
      const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'cw-web-save-'));
      try {
        nativeRun(['play', '--level', '1', '--bot', '--seed', '1', '--data-dir', dir]);
        const file = fs.readdirSync(dir).find((f) => f.startsWith('gameinfos'));
        assert(file, 'the native run wrote no save');
        const want = fs.readFileSync(path.join(dir, file));
        const where = '/persist/save-check';
        const played = await runVerb(page, `play --level 1 --bot --seed 1 --data-dir ${where}`);
        assert(played.exit === 0, `play: exit ${played.exit}`);
        await page.waitForFunction(() => Number(document.body.dataset.saved || 0) >= 1, null, { timeout: 30000 });
        const got = Buffer.from(await page.evaluate((p) => Array.from(FS.readFile(p)), `${where}/${file}`));
        assert(got.equals(want), `save of ${got.length} bytes differs from the native ${want.length}`);
        // A new page has only what the browser's storage kept.
        const shown = await runVerb(page, `save show ${where}/${file}`);
        assert(shown.exit === 0, `save show after the reload: exit ${shown.exit}: ${shown.output}`);
        const nativeShown = nativeRun(['save', 'show', path.join(dir, file)]);
        assert(shown.output === nativeShown, 'save show after the reload differs from native');
        return `${got.length} bytes`;
      } finally {
        fs.rmSync(dir, { recursive: true, force: true });
      }
    });

    await check('a windowed start shows the kingdom with no page error', async () => {
      errors.length = 0;
      const ms = await openKingdom(page);
      await page.waitForTimeout(500);
      const shot = await page.screenshot({ path: process.env.CW_WEB_SHOT || undefined });
      // Not black: the PNG of a black frame is tiny, the kingdom's art is not.
      assert(shot.length > 50000, `the page looks blank (${shot.length} bytes of PNG)`);
      const pageError = await page.evaluate(() => document.body.dataset.pageError || '');
      assert(errors.length === 0 && !pageError, `page error: ${errors[0] || pageError}`);
      return `kingdom after ${ms} ms`;
    });

    await check('a held touch on the move button walks the knight', async () => {
      const touch = await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true });
      const tp = await touch.newPage();
      await openKingdom(tp);
      await tp.waitForTimeout(300);
      const before = await probe(tp);
      assert(before.moveRight && before.knightX !== null, `no move button or knight: ${JSON.stringify(before)}`);
      const [x, y] = before.moveRight;
      const cdp = await touch.newCDPSession(tp);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
      await tp.waitForTimeout(1000);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      await tp.waitForTimeout(100);
      const after = await probe(tp);
      await touch.close();
      assert(after.knightX > before.knightX + 0.5, `knight at ${before.knightX}, then ${after.knightX}`);
      return `x ${before.knightX} -> ${after.knightX}`;
    });
  } finally {
    await browser.close();
  }
  const passed = results.filter((r) => r).length;
  console.log(`${passed} passed, ${results.length - passed} failed`);
  process.exit(passed === results.length ? 0 : 1);
})().catch((e) => {
  console.error('web checks: ' + e.message);
  console.log(`0 passed, 1 failed`);
  process.exit(1);
});
