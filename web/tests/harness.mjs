// What the page's tests share: a static server on the loopback address, the
// system's Chromium driven by puppeteer-core, the frame tool's pictures
// decoded, and the page's canvas read back.
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const kTypes = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.ico': 'image/x-icon',
                '.png': 'image/png', '.webmanifest': 'application/manifest+json'};

// Serves `folder` on 127.0.0.1, on `port` or a free one; resolves to {url,
// port, close}. close() ends the connections kept open too, so that the
// page meets a server that is gone.
export function serve(folder, port = 0) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(folder, name === '/' ? 'index.html' : name);
    if (!file.startsWith(folder) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(port, '127.0.0.1', () => {
      const at = server.address().port;
      resolve({url: `http://127.0.0.1:${at}/`, port: at, close: () => {
        server.close();
        server.closeAllConnections();
      }});
    });
  });
}

// The system's Chromium, headless, with a profile of its own that goes
// with it.
export async function launch(chromium = process.env.TIREL_CHROMIUM || '/usr/bin/chromium') {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tirel-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required'],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return browser;
}

// Watches the page from its first script on: every put on a canvas and
// every timer callback, with the time it came.
export function watch() {
  window.__puts = [];
  window.__callbacks = [];
  // Each put is known by the task that made it: the page's start (0) or a
  // timer's callback.
  window.__task = 0;
  // On a canvas's own context or on the OffscreenCanvas it hands its
  // pixels to.
  for (const kind of [CanvasRenderingContext2D, globalThis.OffscreenCanvasRenderingContext2D]) {
    if (!kind) continue;
    const put = kind.prototype.putImageData;
    kind.prototype.putImageData = function(...args) {
      window.__puts.push([performance.now(), window.__task]);
      return put.apply(this, args);
    };
  }
  const setTimeoutOf = window.setTimeout;
  window.setTimeout = function(callback, ms, ...rest) {
    return setTimeoutOf(function() {
      window.__callbacks.push(performance.now());
      window.__task = window.__callbacks.length;
      return callback.apply(this, arguments);
    }, ms, ...rest);
  };
}

// Watches the page's sound from its first script on: how many audio
// contexts it made, and each one made or resumed outside an input that
// lets the page play sound (which the browser refuses).
export function watchSound() {
  window.__refused = [];
  window.__contexts = 0;
  const Made = window.AudioContext;
  window.AudioContext = class extends Made {
    constructor(...args) {
      if (!navigator.userActivation.isActive) window.__refused.push('made');
      super(...args);
      ++window.__contexts;
    }
    resume() {
      if (!navigator.userActivation.isActive) window.__refused.push('resumed');
      return super.resume();
    }
  };
}

// A page of the site at a viewport of 1024 x 768 CSS pixels unless told
// otherwise; what it says
// on the console is kept. Unless told otherwise the page is watched.
// `touch`: a touch screen, as a tablet's browser has it.
export async function openPage(browser, url,
                               {ratio = 1, before, watching = true, touch = false, width = 1024, height = 768} = {}) {
  const page = await browser.newPage();
  page.console = [];
  page.on('console', (m) => page.console.push({type: m.type(), text: m.text()}));
  page.on('pageerror', (e) => page.console.push({type: 'error', text: String(e)}));
  await page.setViewport({width, height, deviceScaleFactor: ratio, hasTouch: touch, isMobile: touch});
  if (watching) await page.evaluateOnNewDocument(watch);
  // `before`: a script, or a list of them, run before the page's own.
  for (const script of before ? [].concat(before) : []) await page.evaluateOnNewDocument(script);
  await page.goto(url, {waitUntil: 'load'});
  return page;
}

// When each frame drawn so far began: the puts of one task are one frame.
// `movie`: the movie's frames only, without the window's first redraw
// (the first task that put anything), which the movie's first frame
// follows closely.
export async function frames(page, {movie = false} = {}) {
  const puts = await page.evaluate(() => window.__puts.slice());
  const starts = [];
  let task = -1;
  for (const [t, by] of puts) {
    if (by !== task) starts.push(t);
    task = by;
  }
  return starts.slice(movie ? 1 : 0);
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Waits until the movie is in its first pause: a segment's frames drawn,
// then none for half a second.
export async function firstPause(page) {
  for (let i = 0; i < 200; ++i) {
    const f = await frames(page);
    const now = await page.evaluate(() => performance.now());
    if (f.length >= 20 && now - f[f.length - 1] > 500) return f;
    await sleep(100);
  }
  throw new Error('the movie came to no pause');
}

// The canvas `selector` as {width, height, rgba}, read back whole.
export async function canvasPixels(page, selector) {
  const data = await page.evaluate((s) => {
    // Read through a copy made for reading, so that the page's own canvas
    // is only ever drawn on (Chromium warns of readbacks from a canvas that
    // was not made for them).
    const c = document.querySelector(s);
    const copy = document.createElement('canvas');
    copy.width = c.width;
    copy.height = c.height;
    const context = copy.getContext('2d', {willReadFrequently: true});
    context.drawImage(c, 0, 0);
    const d = context.getImageData(0, 0, c.width, c.height).data;
    let text = '';
    for (let i = 0; i < d.length; i += 0x8000) text += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
    return {width: c.width, height: c.height, bytes: btoa(text)};
  }, selector);
  return {width: data.width, height: data.height, rgba: Buffer.from(data.bytes, 'base64')};
}

// A PNG of 8-bit RGB or RGBA, not interlaced, as {width, height, rgba}.
export function decodePng(file) {
  const bytes = fs.readFileSync(file);
  let width = 0, height = 0, type = 0;
  const idat = [];
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const name = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (name === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      type = body[9];
      if (body[8] !== 8 || body[12] !== 0 || (type !== 2 && type !== 6)) throw new Error(`${file}: unexpected PNG`);
    } else if (name === 'IDAT') {
      idat.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const channels = type === 6 ? 4 : 3;
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? rows[y * stride + x - channels] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      rows[y * stride + x] = v & 0xFF;
    }
  }
  const rgba = Buffer.alloc(width * height * 4);
  for (let i = 0; i < width * height; ++i) {
    rgba[i * 4] = rows[i * channels];
    rgba[i * 4 + 1] = rows[i * channels + 1];
    rgba[i * 4 + 2] = rows[i * channels + 2];
    rgba[i * 4 + 3] = 255;
  }
  return {width, height, rgba};
}

// The frame tool's picture of a view, decoded.
export function framePicture(args) {
  const tool = process.env.TIREL_FRAME;
  if (!tool || !fs.existsSync(tool)) throw new Error('TIREL_FRAME names no tirel-frame (the Linux build\'s tool)');
  const file = path.join(os.tmpdir(), `tirel-web-${process.pid}-${Date.now()}.png`);
  const run = spawnSync(tool, [...args, '--png', file], {env: {...process.env, QT_QPA_PLATFORM: 'offscreen'}});
  if (run.status !== 0) throw new Error(`tirel-frame ${args.join(' ')}: ${run.stderr}`);
  const picture = decodePng(file);
  fs.rmSync(file);
  return picture;
}

// Where the two pictures differ, in words; empty when pixel for pixel the
// same. `at` places `expected` in `actual`.
export function difference(actual, expected, at = {x: 0, y: 0}) {
  if (expected.width + at.x > actual.width || expected.height + at.y > actual.height)
    return `the canvas is ${actual.width}x${actual.height}, the picture ${expected.width}x${expected.height}`;
  let count = 0, first = '';
  for (let y = 0; y < expected.height; ++y) {
    for (let x = 0; x < expected.width; ++x) {
      const e = (y * expected.width + x) * 4;
      const a = ((y + at.y) * actual.width + x + at.x) * 4;
      if (actual.rgba[a] !== expected.rgba[e] || actual.rgba[a + 1] !== expected.rgba[e + 1] ||
          actual.rgba[a + 2] !== expected.rgba[e + 2]) {
        if (!count++) first = `first at (${x}, ${y})`;
      }
    }
  }
  return count ? `${count} pixels differ, ${first}` : '';
}

export function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}
