// The page's side of the browser build: the canvas, the command line from the address's
// fragment, browser storage under the data directory, sound after the first input, full screen.
// "index.html#play --level 1 --bot --seed 1" runs that verb as the command line would: its
// standard output goes into <pre id="output"> and its exit status into <body data-exit>;
// "index.html#--scene kingdom" opens the windowed game with those options.
'use strict';
(function () {
  const canvas = document.getElementById('canvas');
  const output = document.getElementById('output');
  const status = document.getElementById('status');
  const body = document.body;

  // Words as a shell splits them: spaces apart, quotes keep spaces in.
  function splitWords(text) {
    const words = [];
    const re = /"([^"]*)"|'([^']*)'|(\S+)/g;
    let m;
    while ((m = re.exec(text))) words.push(m[1] ?? m[2] ?? m[3]);
    return words;
  }
  const words = splitWords(decodeURIComponent(location.hash.slice(1)));
  // A fragment of options only ("#--scene gallery") opens the windowed game with them.
  const verb = words.length > 0 && !words[0].startsWith('-');
  if (verb) body.classList.add('verb');
  // The window's size as the game's first window size; the page's resizes follow.
  const size = ['--size', Math.max(320, innerWidth) + 'x' + Math.max(180, innerHeight)];
  const args = verb ? words : words.includes('--size') ? words : [...words, ...size];

  window.addEventListener('error', (e) => { body.dataset.pageError = String(e.message || e); });
  window.addEventListener('unhandledrejection', (e) => { body.dataset.pageError = String(e.reason); });

  // Saves are copied to the browser's storage one copy at a time, in the order they were
  // written; a save during a copy is taken by the next one. data-saved counts finished copies.
  let copying = false, again = false;
  function copied(err) {
    if (err) console.error('castlewatch: browser storage: ' + err);
    if (again) {
      again = false;
      FS.syncfs(false, copied);
      return;
    }
    copying = false;
    body.dataset.saved = String(Number(body.dataset.saved || 0) + 1);
  }

  window.Module = {
    canvas,
    arguments: args,
    print(text) {
      output.textContent += text + '\n';
      if (!verb) console.log(text);
    },
    printErr(text) { console.warn(text); },
    setStatus(text) { status.textContent = text; status.style.display = text ? 'flex' : 'none'; },
    preRun: [function () {
      // The places the desktop takes from XDG variables, all inside the stored folder.
      ENV.XDG_DATA_HOME = '/persist/data';
      ENV.XDG_CONFIG_HOME = '/persist/config';
      ENV.XDG_CACHE_HOME = '/persist/cache';
      ENV.CW_CONTENT_DIR = '/content';
      // index.html?log=debug: the game's log level, as CW_LOG sets it on the desktop.
      const log = new URLSearchParams(location.search).get('log');
      if (log) ENV.CW_LOG = log;
      FS.mkdir('/persist');
      FS.mount(IDBFS, {}, '/persist');
      addRunDependency('persist');
      FS.syncfs(true, (err) => {
        if (err) console.error('castlewatch: browser storage: ' + err);
        removeRunDependency('persist');
      });
    }],
    cwCommitFiles() {
      if (copying) { again = true; return; }
      copying = true;
      FS.syncfs(false, copied);
    },
    // Options that end at once (--help, --version, a usage error) show their text as a verb's.
    cwExit(code) {
      body.classList.add('verb');
      status.style.display = 'none';
      body.dataset.exit = String(code);
    },
    cwGameQuit() { status.textContent = 'Castlewatch has ended. Reload the page to play again.'; status.style.display = 'flex'; },
  };

  // Browsers start sound only after an input: every sound context made is resumed at each
  // input until it runs. SDL hands its context over through this name, which newer emscripten
  // runtimes define and this one does not.
  const contexts = [];
  window.autoResumeAudioContext = (ctx) => { if (ctx && !contexts.includes(ctx)) contexts.push(ctx); };
  function resumeSound() {
    const sdl = Module.SDL2 && Module.SDL2.audioContext;
    if (sdl) window.autoResumeAudioContext(sdl);
    for (const ctx of contexts) if (ctx.state !== 'running') ctx.resume();
  }
  for (const type of ['pointerdown', 'keydown', 'touchstart'])
    window.addEventListener(type, resumeSound, { capture: true, passive: true });

  document.getElementById('fullscreen').addEventListener('click', () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(() => {});
    canvas.focus();
  });
})();
