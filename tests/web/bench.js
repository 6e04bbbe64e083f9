// Measures the browser build against its targets and the native build (scripts/web-bench):
// the first download compressed, page open to the first kingdom frame, the level-75 frame
// cost, frames per second in a battle, and the gallery scenes drawn by both builds for a
// picture comparison (PNGs in out/web-compare/). A measurement, not a test: it prints figures.
//   node tests/web/bench.js URL NATIVE_CASTLEWATCH OUT_WEB COMPARE_DIR
'use strict';
const { chromium } = require('playwright-core');
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const [base, native, outWeb, compareDir] = process.argv.slice(2);
const chromiumPath = ['/usr/lib/chromium/chromium', '/usr/bin/chromium'].find((p) => fs.existsSync(p));
const chromiumArgs = ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist'];
const env = { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' };
const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];

(async () => {
  // What a first visit downloads, compressed as web/serve.js sends it.
  let total = 0;
  for (const f of ['index.html', 'castlewatch.js', 'castlewatch-game.js', 'castlewatch-game.wasm', 'castlewatch-game.data'])
    total += zlib.gzipSync(fs.readFileSync(path.join(outWeb, f)), { level: 9 }).length;
  console.log(`first download: ${(total / 1e6).toFixed(2)} MB compressed (target 2.5 MB)`);

  const browser = await chromium.launch({ executablePath: chromiumPath, args: chromiumArgs });
  const page = await browser.newPage({ viewport: { width: 1280, height: 720 } });

  const opens = [];
  for (let i = 0; i < 5; ++i) {
    await page.goto('about:blank');
    const t0 = Date.now();
    await page.goto(base + 'index.html');
    await page.waitForFunction(() => window.Module && Module.calledRun && Module._cw_web_probe &&
      JSON.parse(UTF8ToString(Module._cw_web_probe())).scene === 'Kingdom', null, { timeout: 60000, polling: 5 });
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
    opens.push(Date.now() - t0);
  }
  console.log(`page open to the first kingdom frame: median ${median(opens)} ms of ${opens.join(', ')} (target 1500 ms)`);

  // The heaviest level played headless: logic time per frame, both builds, one run each.
  const words = ['play', '--level', '75', '--bot', '--seed', '1'];
  const t1 = process.hrtime.bigint();
  const nativeOut = JSON.parse(execFileSync(native, words, { env, encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }));
  const nativeMs = Number(process.hrtime.bigint() - t1) / 1e6;
  // The page's own start is timed with a verb that does nothing and taken off.
  const timeVerb = async (text) => {
    await page.goto('about:blank');
    const t = Date.now();
    await page.goto(base + 'index.html#' + encodeURIComponent(text));
    await page.waitForSelector('body[data-exit]', { timeout: 600000 });
    return Date.now() - t;
  };
  const startMs = median([await timeVerb('--version'), await timeVerb('--version'), await timeVerb('--version')]);
  const webMs = (await timeVerb(words.join(' '))) - startMs;
  const webOut = JSON.parse(await page.evaluate(() => document.getElementById('output').textContent));
  const perNative = nativeMs / nativeOut.frames, perWeb = webMs / webOut.frames;
  console.log(`level 75 frame: native ${perNative.toFixed(3)} ms, wasm ${perWeb.toFixed(3)} ms, ` +
    `${(perWeb / perNative).toFixed(2)}x (target 2x; ${webOut.frames} frames, hashes ${webOut.stateHash === nativeOut.stateHash ? 'equal' : 'differ'})`);

  // A battle in the window: display frames the page drew in 5 s.
  await page.goto('about:blank');
  await page.goto(base + 'index.html#' + encodeURIComponent('--scene level/30'));
  await page.waitForFunction(() => window.Module && Module.calledRun && Module._cw_web_probe &&
    JSON.parse(UTF8ToString(Module._cw_web_probe())).knightX !== null, null, { timeout: 60000 });
  await page.waitForTimeout(3000);
  const fps = await page.evaluate(() => new Promise((resolve) => {
    let frames = 0;
    const t0 = performance.now();
    const tick = () => { ++frames; if (performance.now() - t0 < 5000) requestAnimationFrame(tick); else resolve(frames / ((performance.now() - t0) / 1000)); };
    requestAnimationFrame(tick);
  }));
  await page.screenshot({ path: path.join(compareDir, 'web-level-30.png') });
  console.log(`battle (level 30, 1280x720, software WebGL): ${fps.toFixed(1)} display frames a second (target 60)`);

  // The same scenes from both builds: the desktop's headless screenshot, the page's canvas.
  for (const scene of ['gallery', 'kingdom', 'rig/knight']) {
    const name = scene.replace(/\//g, '-');
    execFileSync(native, ['screenshot', '--scene', scene, '--seconds', '1', '--out', path.join(compareDir, `desktop-${name}.png`)], { env, stdio: 'ignore' });
    await page.goto('about:blank');
    await page.goto(base + 'index.html#' + encodeURIComponent(`--scene ${scene}`));
    await page.waitForFunction(() => window.Module && Module.calledRun && Module._cw_web_probe &&
      JSON.parse(UTF8ToString(Module._cw_web_probe())).scene !== '' && JSON.parse(UTF8ToString(Module._cw_web_probe())).scene !== 'Loading', null, { timeout: 60000 });
    await page.waitForTimeout(1500);
    await page.screenshot({ path: path.join(compareDir, `web-${name}.png`) });
    console.log(`picture: ${compareDir}/desktop-${name}.png beside web-${name}.png`);
  }
  await browser.close();
})().catch((e) => { console.error('web bench: ' + e.message); process.exit(1); });
