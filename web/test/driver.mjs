// Drives the browser build in headless Chromium over the DevTools protocol for
// scripts/web-test.sh: opens the page, touches the screen, waits for files the game writes in
// its file system, copies them out and waits until the game's saves are in the browser storage.
//
//   node driver.mjs --url URL --profile DIR --out DIR [--size 640x360] [--wait /a,/b]
//                   [--tap X,Y@SECONDS ...] [--listen SECONDS] [--timeout SECONDS]
//
// --wait names files of the page's file system to wait for (a run's report, its screenshot);
// each is copied into --out under its base name. --tap touches the page at X,Y (CSS pixels)
// that many seconds after the game's first frame. --listen listens to what the page plays that
// many seconds after the first frame and prints its loudest sample; the page then gets no
// leave to play sound before a touch, as a phone's browser gives none. The same --profile
// keeps the browser storage from one call to the next, as a reload does.
import { spawn } from 'node:child_process';
import { writeFileSync, mkdirSync } from 'node:fs';
import { basename, join } from 'node:path';
import { createRequire } from 'node:module';

// The WebSocket library lives beside the build (scripts/web-test.sh installs it there and names
// the folder in NODE_PATH, which plain imports do not read).
const WebSocket = createRequire(join(process.env.NODE_PATH ?? '.', 'index.js'))('ws');

function options(argv) {
  const o = { size: '640x360', wait: [], taps: [], timeout: 600, listen: null };
  for (let i = 0; i < argv.length; i += 2) {
    const [key, value] = [argv[i], argv[i + 1]];
    if (value === undefined) throw new Error(`${key} needs a value`);
    if (key === '--url') o.url = value;
    else if (key === '--profile') o.profile = value;
    else if (key === '--out') o.out = value;
    else if (key === '--size') o.size = value;
    else if (key === '--wait') o.wait = value.split(',').filter(Boolean);
    else if (key === '--timeout') o.timeout = Number(value);
    else if (key === '--listen') o.listen = Number(value);
    else if (key === '--tap') {
      const m = /^(\d+),(\d+)@([\d.]+)$/.exec(value);
      if (!m) throw new Error(`--tap wants X,Y@SECONDS, not ${value}`);
      o.taps.push({ x: Number(m[1]), y: Number(m[2]), at: Number(m[3]) });
    } else throw new Error(`unknown option ${key}`);
  }
  for (const k of ['url', 'profile', 'out']) if (!o[k]) throw new Error(`--${k} is needed`);
  return o;
}

// The browser, and the address of its DevTools endpoint once it prints it.
function launch(profile, size, gestureForSound) {
  const [w, h] = size.split('x');
  // Chromium refuses its sandbox as root.
  const sandbox = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  const browser = spawn('chromium', ['--headless', ...sandbox, '--disable-gpu', '--mute-audio',
    '--remote-debugging-address=127.0.0.1', '--remote-debugging-port=0', `--user-data-dir=${profile}`,
    `--window-size=${w},${h}`, ...(gestureForSound ? [] : ['--autoplay-policy=no-user-gesture-required']), 'about:blank'],
  { stdio: ['ignore', 'ignore', 'pipe'] });
  const endpoint = new Promise((resolve, reject) => {
    let text = '';
    browser.stderr.on('data', (chunk) => {
      text += chunk;
      const m = /DevTools listening on (ws:\/\/[^\s]+)/.exec(text);
      if (m) resolve(new URL(m[1]).host);
    });
    browser.on('exit', (code) => reject(new Error(`chromium ended (${code}) before it listened:\n${text}`)));
  });
  return { browser, endpoint };
}

class Session {
  constructor(socket) {
    this.socket = socket;
    this.next = 1;
    this.waiting = new Map();
    this.console = [];
    socket.on('message', (data) => {
      const msg = JSON.parse(data);
      if (msg.id && this.waiting.has(msg.id)) {
        const { resolve, reject } = this.waiting.get(msg.id);
        this.waiting.delete(msg.id);
        if (msg.error) reject(new Error(`${msg.error.message} (${msg.error.code})`));
        else resolve(msg.result);
      } else if (msg.method === 'Runtime.consoleAPICalled') {
        this.console.push(msg.params.args.map((a) => a.value ?? a.description ?? '').join(' '));
      } else if (msg.method === 'Runtime.exceptionThrown') {
        this.console.push('exception: ' + msg.params.exceptionDetails.text + ' ' + (msg.params.exceptionDetails.exception?.description ?? ''));
      }
    });
  }
  send(method, params = {}) {
    const id = this.next++;
    this.socket.send(JSON.stringify({ id, method, params }));
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject }));
  }
  async evaluate(expression) {
    const r = await this.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description ?? r.exceptionDetails.text}`);
    return r.result.value;
  }
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Put into the page before its own scripts: everything connected to a speaker is also fed to
// an analyser, so the test hears what a player would (Chromium itself is muted).
const earOnSpeakers = `(() => {
  const ears = window.glowEars = [];
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    if (target instanceof AudioDestinationNode) {
      const ear = this.context.createAnalyser();
      ear.fftSize = 2048;
      connect.call(this, ear);
      ears.push(ear);
    }
    return connect.call(this, target, ...rest);
  };
})();`;

// The loudest sample the page plays within half a second, and the state of its audio.
const listen = `(async () => {
  const ears = window.glowEars || [];
  const samples = new Float32Array(2048);
  let loudest = 0;
  for (let i = 0; i < 10; ++i) {
    await new Promise((r) => setTimeout(r, 50));
    for (const ear of ears) {
      ear.getFloatTimeDomainData(samples);
      for (const s of samples) loudest = Math.max(loudest, Math.abs(s));
    }
  }
  return { loudest, states: ears.map((e) => e.context.state) };
})()`;

async function touch(session, type, x, y) {
  await session.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }],
  });
}

async function main() {
  const o = options(process.argv.slice(2));
  mkdirSync(o.out, { recursive: true });
  const { browser, endpoint } = launch(o.profile, o.size, o.listen !== null);
  let failed = false, session = null;
  try {
    const host = await endpoint;
    const targets = await (await fetch(`http://${host}/json/list`)).json();
    const page = targets.find((t) => t.type === 'page');
    const socket = new WebSocket(page.webSocketDebuggerUrl, { perMessageDeflate: false });
    await new Promise((resolve, reject) => { socket.on('open', resolve); socket.on('error', reject); });
    session = new Session(socket);
    await session.send('Runtime.enable');
    await session.send('Page.enable');
    if (o.listen !== null) await session.send('Page.addScriptToEvaluateOnNewDocument', { source: earOnSpeakers });
    // A phone held sideways: the page's viewport is exactly the size asked for, one pixel per
    // CSS pixel, and touches are a finger's.
    const [width, height] = o.size.split('x').map(Number);
    await session.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: true });
    await session.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });
    const start = Date.now();
    await session.send('Page.navigate', { url: o.url });
    const deadline = start + o.timeout * 1000;
    // The game's first frame: the status line goes once the program runs.
    while (!(await session.evaluate('typeof Module !== "undefined" && !!Module.calledRun'))) {
      if (Date.now() > deadline) throw new Error('the game did not start');
      await sleep(100);
    }
    const running = Date.now();
    process.stdout.write(`driver: the game started ${((running - start) / 1000).toFixed(1)} s after the page was asked for\n`);
    const steps = o.taps.map((tap) => ({ at: tap.at, run: async () => {
      await touch(session, 'touchStart', tap.x, tap.y);
      await sleep(80);
      await touch(session, 'touchEnd', tap.x, tap.y);
    } }));
    if (o.listen !== null) steps.push({ at: o.listen, run: async () => {
      const heard = await session.evaluate(listen);
      process.stdout.write(`driver: heard ${heard.loudest.toFixed(4)} at the loudest, audio ${heard.states.join(', ') || 'never connected'}\n`);
    } });
    for (const step of steps.sort((a, b) => a.at - b.at)) {
      const due = running + step.at * 1000;
      if (due > Date.now()) await sleep(due - Date.now());
      await step.run();
    }
    const exists = (p) => session.evaluate(`Module.FS.analyzePath(${JSON.stringify(p)}).exists`);
    for (const file of o.wait) {
      while (!(await exists(file))) {
        if (Date.now() > deadline) throw new Error(`no ${file} after ${o.timeout} s`);
        await sleep(250);
      }
      const b64 = await session.evaluate(`(() => {
        const bytes = Module.FS.readFile(${JSON.stringify(file)});
        let s = ''; for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        return btoa(s); })()`);
      writeFileSync(join(o.out, basename(file)), Buffer.from(b64, 'base64'));
    }
    process.stdout.write(`driver: the files came ${((Date.now() - running) / 1000).toFixed(1)} s after the start\n`);
    // The game writes its saves back to the browser storage itself; wait until that is done.
    await session.evaluate('glowStored()');
    const says = await session.evaluate(`(() => { const s = document.getElementById('status');
      return s && s.style.display !== 'none' ? s.textContent : ''; })()`);
    if (says) process.stdout.write(`driver: the page says "${says}"\n`);
    process.stdout.write(`driver: done in ${((Date.now() - start) / 1000).toFixed(1)} s\n`);
    socket.close();
  } catch (err) {
    failed = true;
    process.stderr.write(`driver: ${err.message}\n`);
  } finally {
    if (session) writeFileSync(join(o.out, 'console.txt'), session.console.join('\n') + '\n');
    browser.kill();
  }
  process.exit(failed ? 1 : 0);
}

main();
