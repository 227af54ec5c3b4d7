// The page in a headless Chromium, as a user meets it: the movie's frames
// pixel for pixel as the frame tool draws them, the menu by keyboard, the
// Controls panel and the Info window, the pacing of the movie, the saver
// page, and what the page says when it cannot run.
//
//   TIREL_SITE=build-web/web/site TIREL_FRAME=build/tools/tirel-frame node --test web/tests/page.test.mjs
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import {fileURLToPath} from 'node:url';
import {canvasPixels, difference, firstPause, framePicture, frames, launch, median, openPage, serve, sleep, watchSound}
  from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.env.TIREL_SITE || path.join(here, '../../build-web/web/site'));

// The Info window's text, as the program holds it.
function infoText() {
  const source = fs.readFileSync(path.join(here, '../../program/InfoWindow.cpp'), 'utf8');
  const block = source.slice(source.indexOf('kInfoLines[] = {'), source.indexOf('};', source.indexOf('kInfoLines')));
  return [...block.matchAll(/^\s*"(.*)",$/gm)].map((m) => m[1].replace(/\\'/g, '\'')).join('\n');
}

const control = (name) => `.panel [data-name="${name}"]`;

// The drawing area's words for the movie, as the program holds them.
const movieWords = (() => {
  const source = fs.readFileSync(path.join(here, '../../program/Spoken.h'), 'utf8');
  const block = source.slice(source.indexOf('kMovieDescription ='), source.indexOf(';', source.indexOf('kMovieDescription =')));
  return [...block.matchAll(/"((?:[^"\\]|\\.)*)"/g)].map((m) => m[1]).join('');
})();
// What a manual view says: its angles and the layers on.
const viewWords = (inclination, rotation, twist, layers) =>
  `The sp3 carbon atom model at inclination ${inclination}, rotation ${rotation} and twist ${twist} degrees; ` +
  `layers on: ${layers}.`;

// axe-core's violations on the page as it is now, as "impact rule (count)".
const axeSource = fs.readFileSync(path.join(here, 'node_modules/axe-core/axe.min.js'), 'utf8');
async function axeViolations(page) {
  if (!(await page.evaluate(() => typeof window.axe === 'object'))) await page.evaluate(axeSource);
  const result = await page.evaluate(() => axe.run(document, {resultTypes: ['violations']}));
  return result.violations.map((v) => `${v.impact} ${v.id} (${v.nodes.length}): ${v.nodes[0].target.join(' ')}`);
}

// Opens the menu by its keys and chooses an item by its access key.
async function menuKeys(page, key) {
  await page.keyboard.down('Alt');
  await page.keyboard.press('KeyC');
  await page.keyboard.up('Alt');
  await page.keyboard.press(key);
}
const noisy = (page) => page.console.filter((m) => m.type === 'error' || m.type === 'warn' || m.type === 'warning');

let server;
let browser;
before(async () => {
  server = await serve(site);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.close();
});

// The first segment ends on the curve alone at inclination 125, rotation
// -14, twist -15; its pause shows that frame.
async function expectFirstPauseFrame(page, ratio) {
  await firstPause(page);
  const side = await page.$eval('#picBeeld', (c) => parseInt(c.style.width, 10));
  const expected = framePicture(['--layers', 'curve', '--inclination', '125', '--rotation', '-14', '--twist', '-15',
                                 '--size', String(side), '--dpr', String(ratio)]);
  assert.equal(difference(await canvasPixels(page, '#picBeeld'), expected), '');
  return side;
}

describe('the windowed page', () => {
  let page;
  before(async () => {
    page = await openPage(browser, server.url);
  });
  after(async () => page?.close());

  test('the first pause shows the segment\'s last frame pixel for pixel', async () => {
    const side = await expectFirstPauseFrame(page, 1);
    // Automatic mode: 0.95 of the output window, 0.95 of the viewport high.
    const frame = await page.$eval('.window.output', (e) => [e.offsetLeft, e.offsetTop, e.offsetWidth, e.offsetHeight]);
    assert.deepEqual(frame, [0, 0, 1024, Math.round(0.95 * 768)]);
    assert.equal(side, Math.round(0.95 * frame[3]));
  });

  test('each frame is one put on the canvas', async () => {
    // The first segment, its pause reached in the test before.
    const puts = await page.evaluate(() => window.__puts.map(([, task]) => task));
    const perTask = new Map();
    for (const task of puts) perTask.set(task, (perTask.get(task) || 0) + 1);
    assert.ok(perTask.size >= 26, `${perTask.size} frames`);
    assert.deepEqual([...perTask].filter(([, count]) => count !== 1), []);
  });

  test('the movie\'s frames come 40 ms apart, and a pause wakes no timer', async () => {
    // Until the first pause has ended and the next segment begun.
    let f = [];
    let gap = -1;
    for (let i = 0; i < 100 && gap < 0; ++i) {
      await sleep(100);
      f = await frames(page, {movie: true});
      gap = f.findIndex((t, at) => at > 0 && t - f[at - 1] > 2000);
    }
    assert.ok(gap > 0, 'the first pause did not end');
    const segment = f.slice(0, gap);
    const m = median(segment.slice(1).map((t, i) => t - segment[i]));
    assert.ok(m >= 40 && m <= 42, `median interval ${m} ms`);
    assert.ok(f[gap] - f[gap - 1] >= 3000, `a pause of ${f[gap] - f[gap - 1]} ms`);
    // The wait after the segment's last frame begins the pause; the next
    // callback is the one that ends it.
    const during = await page.evaluate((from, to) => window.__callbacks.filter((c) => c > from && c < to),
                                       f[gap - 1] + 60, f[gap] - 10);
    assert.deepEqual(during, []);
  });

  test('Alt+C, M opens the panel at its place with the boxes of the layers that are on', async () => {
    await page.keyboard.down('Alt');
    await page.keyboard.press('KeyC');
    await page.keyboard.up('Alt');
    await page.keyboard.press('KeyM');
    await page.waitForSelector('.window.panel', {visible: true});
    const place = await page.$eval('.window.panel', (e) => [e.offsetLeft, e.offsetTop]);
    assert.deepEqual(place, [Math.round(0.75 * 1024), Math.round(0.1 * 768)]);
    for (const box of ['chkCurve', 'chkEnhance', 'chkTetrah', 'chkAssen', 'chkPetals', 'chkOrbitals']) {
      assert.equal(await page.$eval(`${control(box)} input`, (i) => i.checked), box === 'chkCurve', box);
    }
    // Manual mode: 0.8 of the client height.
    const [side, client] = await page.$eval('#picBeeld', (c) => [parseInt(c.style.width, 10), c.parentNode.clientHeight]);
    assert.equal(side, Math.round(0.8 * client));
  });

  test('Tab walks the panel in its tab order, round', async () => {
    const order = ['chkCurve', 'chkPetals', 'chkTetrah', 'chkEnhance', 'chkOrbitals', 'chkAssen', 'cmdParam', 'cmdStop',
                   'cmdHelp', 'cmdInfo', 'optPresets(0)', 'optPresets(3)', 'optPresets(1)', 'optPresets(2)',
                   'Command1(2)', 'Command1(3)', 'Command1(4)', 'Command1(5)', 'Command1(1)', 'Command1(6)',
                   'cmdTorsieUp', 'cmdTorsieDn', 'txtTorsie', 'chkCurve'];
    const focused = () => page.evaluate(() => document.activeElement.closest('[data-name]')?.dataset.name);
    assert.equal(await focused(), order[0]);
    const walked = [order[0]];
    for (let i = 1; i < order.length; ++i) {
      await page.keyboard.press('Tab');
      walked.push(await focused());
    }
    assert.deepEqual(walked, order);
  });

  test('a preset draws its view pixel for pixel and shows its angles', async () => {
    await page.click(`${control('optPresets(0)')} input`);
    const labels = await page.$$eval('.panel [data-name$="(1)"].label', (l) => l.map((e) => e.textContent));
    assert.deepEqual(labels, [' 180', '-45', '-35']);
    assert.equal(await page.$eval(`${control('optPresets(0)')} input`, (i) => i.checked), true);
    const side = await page.$eval('#picBeeld', (c) => parseInt(c.style.width, 10));
    const expected = framePicture(['--layers', 'curve', '--inclination', '180', '--rotation', '-45', '--twist', '-35',
                                   '--scale', '300', '--size', String(side)]);
    assert.equal(difference(await canvasPixels(page, '#picBeeld'), expected), '');
  });

  test('an arrow key on a preset chooses the next one in tab order, round', async () => {
    const chosen = () => page.evaluate(() => document.activeElement.closest('[data-name]')?.dataset.name);
    const labels = () => page.$$eval('.panel [data-name$="(1)"].label', (l) => l.map((e) => e.textContent));
    await page.focus(`${control('optPresets(0)')} input`);
    await page.keyboard.press('ArrowDown');
    assert.equal(await chosen(), 'optPresets(3)');
    assert.equal(await page.$eval(`${control('optPresets(3)')} input`, (i) => i.checked), true);
    assert.deepEqual(await labels(), [' 90', ' 10', '-15']);
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('ArrowLeft');
    assert.equal(await chosen(), 'optPresets(2)');
    assert.equal(await page.$eval(`${control('optPresets(0)')} input`, (i) => i.checked), false);
    await page.keyboard.press('ArrowRight');
    assert.equal(await chosen(), 'optPresets(0)');
    assert.equal(await page.$eval(`${control('optPresets(0)')} input`, (i) => i.checked), true);
  });

  test('the torsion box reads Text1 until the first press, then the torsion', async () => {
    const box = () => page.$eval(`${control('txtTorsie')}`, (i) => i.value);
    assert.equal(await box(), 'Text1');
    await page.click(control('cmdTorsieUp'));
    assert.equal(await box(), '1.65');
    await page.click(control('cmdTorsieDn'));
    await page.click(control('cmdTorsieDn'));
    assert.equal(await box(), '1.55');
  });

  test('a title bar dragged above the page stops at the page\'s top, within reach', async () => {
    const place = () => page.$eval('.window.panel', (e) => [e.offsetLeft, e.offsetTop]);
    const before = await place();
    const title = await (await page.$('.window.panel .title span')).boundingBox();
    await page.mouse.move(title.x + 20, title.y + 8);
    await page.mouse.down();
    await page.mouse.move(title.x + 10, 2, {steps: 4});
    await page.mouse.move(title.x, -40, {steps: 2});
    await page.mouse.up();
    assert.deepEqual(await place(), [before[0] - 20, 0]);
    // Back where it was, by its title bar.
    const at = await (await page.$('.window.panel .title span')).boundingBox();
    await page.mouse.move(at.x + 20, at.y + 8);
    await page.mouse.down();
    await page.mouse.move(at.x + 40, at.y + 8 + before[1], {steps: 4});
    await page.mouse.up();
    assert.deepEqual(await place(), before);
  });

  test('Info, twice, opens one Info window with the whole text', async () => {
    await page.click(control('cmdInfo'));
    await page.click(control('cmdInfo'));
    assert.equal(await page.$$eval('.window.info', (w) => w.length), 1);
    assert.equal(await page.$eval('.window.info .title span', (t) => t.textContent), 'InfoText');
    assert.equal(await page.$eval('.window.info textarea', (t) => t.value), infoText());
    // Its text box fills the client area and scrolls both ways.
    const box = await page.$eval('.window.info textarea', (t) => [
      getComputedStyle(t).overflowX, getComputedStyle(t).overflowY, t.offsetWidth === t.parentNode.clientWidth,
      t.offsetHeight === t.parentNode.clientHeight, t.scrollWidth > t.clientWidth, t.scrollHeight > t.clientHeight]);
    assert.deepEqual(box, ['scroll', 'scroll', true, true, true, true]);
    // A window goes where its title bar is dragged.
    const before = await page.$eval('.window.info', (e) => [e.offsetLeft, e.offsetTop]);
    const title = await (await page.$('.window.info .title span')).boundingBox();
    await page.mouse.move(title.x + 20, title.y + 5);
    await page.mouse.down();
    await page.mouse.move(title.x + 70, title.y - 25, {steps: 4});
    await page.mouse.up();
    assert.deepEqual(await page.$eval('.window.info', (e) => [e.offsetLeft, e.offsetTop]),
                     [before[0] + 50, before[1] - 30]);
    // Its close button takes it away; the panel's own takes the panel.
    await page.click('.window.info .close');
    await page.click('.window.panel .close');
    assert.equal(await page.$$eval('.window.info, .window.panel', (w) => w.length), 0);
  });

  test('the output window\'s close button ends the program, and the page says so', async () => {
    await page.click('.window.output .close');
    await page.waitForFunction(() => !document.getElementById('message').hidden);
    assert.match(await page.$eval('#message', (m) => m.textContent), /ended.*Reload/);
    assert.equal(await page.$$eval('.window', (w) => w.length), 0);
    assert.deepEqual(noisy(page), []);
  });
});

test('a hidden page holds the movie, and shows it on from where it was', async () => {
  const page = await openPage(browser, server.url);
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => h});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  while ((await frames(page)).length < 10) await sleep(20);
  await setHidden(true);
  const heldAt = await page.evaluate(() => [performance.now(), window.__puts.length]);
  await sleep(1500);
  const held = await page.evaluate((t) => [window.__puts.length, window.__callbacks.filter((c) => c > t).length],
                                   heldAt[0] + 5);
  assert.deepEqual(held, [heldAt[1], 0]);
  await setHidden(false);
  // The first segment comes to its end with all its 26 frames, none lost.
  await firstPause(page);
  assert.equal((await frames(page, {movie: true})).length, 26);
  await page.close();
});

test('one beep for each start of the movie, once the user has touched the page', async () => {
  const page = await openPage(browser, server.url, {
    before: () => {
      window.__beeps = 0;
      const make = AudioContext.prototype.createOscillator;
      AudioContext.prototype.createOscillator = function() {
        ++window.__beeps;
        return make.call(this);
      };
    },
  });
  await page.waitForSelector('.window.output', {visible: true});
  await sleep(200);
  // The movie started at once, before any touch: no sound.
  assert.equal(await page.evaluate(() => window.__beeps), 0);
  const menu = async (key) => {
    await page.keyboard.down('Alt');
    await page.keyboard.press('KeyC');
    await page.keyboard.up('Alt');
    await page.keyboard.press(key);
  };
  await menu('KeyM');
  // Manual mode ends the movie at its next step, which may be the end of a
  // pause: only a movie that has ended starts again with a beep.
  for (let drawn = -1; drawn !== (await frames(page)).length;) {
    drawn = (await frames(page)).length;
    await sleep(3200);
  }
  await menu('KeyA');
  await page.waitForFunction(() => window.__beeps > 0);
  await sleep(500);
  assert.equal(await page.evaluate(() => window.__beeps), 1);
  await page.close();
});

test('Alt+C as the first input starts no sound the browser would refuse; Escape closes the menu', async () => {
  // A browser lets sound start only in an input that lets the page play
  // it: a modifier key alone does not. Nothing is asked of the page before
  // the keys (an evaluation from the test counts as the user's touch): it
  // says when its output window is shown.
  const page = await openPage(browser, server.url, {
    before: [watchSound, () => {
      new MutationObserver((changes, observer) => {
        const output = document.querySelector('.window.output');
        if (output && output.style.visibility !== 'hidden') {
          observer.disconnect();
          console.log('output shown');
        }
      }).observe(document, {subtree: true, childList: true, attributes: true});
    }],
  });
  while (!page.console.some((m) => m.text === 'output shown')) await sleep(20);
  const menuShown = () => page.$eval('.window.output .dropdown', (d) => !d.hidden);
  await page.keyboard.down('Alt');
  await page.keyboard.press('KeyC');
  await page.keyboard.up('Alt');
  assert.equal(await menuShown(), true);
  assert.deepEqual(await page.evaluate(() => window.__refused), []);
  assert.equal(await page.evaluate(() => window.__contexts), 1);
  // A key that is not an item's leaves it open; Escape closes it, and an
  // item's key then is no longer the menu's.
  await page.keyboard.press('KeyX');
  assert.equal(await menuShown(), true);
  await page.keyboard.press('Escape');
  assert.equal(await menuShown(), false);
  await page.keyboard.press('KeyM');
  assert.equal(await page.$$eval('.window.panel', (w) => w.length), 0);
  assert.deepEqual(await page.evaluate(() => window.__refused), []);
  assert.deepEqual(noisy(page).filter((m) => /AudioContext/.test(m.text)), []);
  await page.close();
});

test('in a page language with a decimal comma the torsion box writes a comma', async () => {
  const page = await openPage(browser, server.url, {
    before: () => Object.defineProperty(Navigator.prototype, 'language', {get: () => 'de-DE'}),
  });
  await page.waitForSelector('.window.output', {visible: true});
  await page.keyboard.down('Alt');
  await page.keyboard.press('KeyC');
  await page.keyboard.up('Alt');
  await page.keyboard.press('KeyM');
  await page.waitForSelector('.window.panel', {visible: true});
  await page.click(control('cmdTorsieUp'));
  assert.equal(await page.$eval(control('txtTorsie'), (i) => i.value), '1,65');
  await page.close();
});

test('at a device pixel ratio of 2 the frames are the frame tool\'s at 2', async () => {
  const page = await openPage(browser, server.url, {ratio: 2});
  const side = await expectFirstPauseFrame(page, 2);
  assert.equal(await page.$eval('#picBeeld', (c) => c.width), 2 * side);
  await page.close();
});

test('zoomed to a device pixel ratio of 2, the frames are drawn afresh at 2', async () => {
  const page = await openPage(browser, server.url);
  while ((await frames(page)).length < 3) await sleep(20);
  // The picture, 4 times the pixels, grows the module's memory: the
  // canvas's image is made again over it.
  await page.setViewport({width: 1024, height: 768, deviceScaleFactor: 2});
  const side = await expectFirstPauseFrame(page, 2);
  assert.equal(await page.$eval('#picBeeld', (c) => c.width), 2 * side);
  assert.deepEqual(noisy(page), []);
  await page.close();
});

test('in a browser without OffscreenCanvas the canvas\'s own context draws the same frames', async () => {
  const page = await openPage(browser, server.url, {before: () => {
    delete HTMLCanvasElement.prototype.transferControlToOffscreen;
  }});
  await expectFirstPauseFrame(page, 1);
  assert.equal(await page.$eval('#picBeeld', (c) => c.getContext('2d') !== null), true);
  assert.deepEqual(noisy(page), []);
  await page.close();
});

test('the module\'s memory growing during the movie leaves the frames as they are', async () => {
  const page = await openPage(browser, server.url);
  while ((await frames(page)).length < 3) await sleep(20);
  // Grows the memory, which lets go of the buffer the canvas's image was
  // made over.
  await page.evaluate(() => Module._malloc(32 << 20));
  await expectFirstPauseFrame(page, 1);
  assert.deepEqual(noisy(page), []);
  await page.close();
});

test('a whole cycle of the movie says nothing on the console', async () => {
  const page = await openPage(browser, server.url);
  await page.waitForSelector('.window.output', {visible: true});
  // The cycle's 9 pauses and 3 x 3 segments run on a virtual clock.
  const session = await page.createCDPSession();
  const expired = new Promise((resolve) => session.on('Emulation.virtualTimeBudgetExpired', resolve));
  await session.send('Emulation.setVirtualTimePolicy', {policy: 'advance', budget: 60000});
  await expired;
  const f = await frames(page);
  assert.ok(f.length > 200, `${f.length} frames`);
  assert.deepEqual(noisy(page), []);
  await page.close();
});

describe('the saver page', () => {
  test('?saver&dark plays the movie on black, the square centred', async () => {
    const page = await openPage(browser, `${server.url}?saver&dark`);
    await firstPause(page);
    const pixels = await canvasPixels(page, '#saver');
    assert.deepEqual([pixels.width, pixels.height], [1024, 768]);
    const expected = framePicture(['--layers', 'curve', '--inclination', '125', '--rotation', '-14', '--twist', '-15',
                                   '--size', '768', '--dark']);
    assert.equal(difference(pixels, expected, {x: 128, y: 0}), '');
    // The margins are black, and there is no menu and no window.
    const margin = (x, y) => [...pixels.rgba.subarray((y * 1024 + x) * 4, (y * 1024 + x) * 4 + 3)];
    assert.deepEqual(margin(5, 5), [0, 0, 0]);
    assert.deepEqual(margin(1020, 700), [0, 0, 0]);
    assert.equal(await page.$$eval('.window, .menubar', (w) => w.length), 0);
    assert.deepEqual(noisy(page), []);
    // A click asks for the whole screen.
    await page.evaluate(() => {
      window.__wholeScreen = 0;
      Element.prototype.requestFullscreen = function() {
        ++window.__wholeScreen;
        return Promise.resolve();
      };
    });
    await page.mouse.click(500, 300);
    assert.equal(await page.evaluate(() => window.__wholeScreen), 1);
    await page.close();
  });

  // The query as the program reads it: a parameter's value is no part of
  // its name.
  test('?saver=1 is the saver, with no word of the beep over it', async () => {
    const page = await openPage(browser, `${server.url}?saver=1`);
    await page.waitForSelector('#saver');
    assert.equal(await page.$eval('#sound-note', (n) => n.hidden), true);
    // To a screen reader the canvas is a picture of the movie.
    assert.deepEqual(await page.$eval('#saver', (c) => [c.getAttribute('role'), c.getAttribute('aria-label')]),
                     ['img', movieWords]);
    assert.deepEqual(await axeViolations(page), []);
    assert.equal(await page.$$eval('.window', (w) => w.length), 0);
    assert.deepEqual(noisy(page), []);
    await page.close();
  });
});

describe('to a screen reader', () => {
  let page;
  before(async () => {
    page = await openPage(browser, server.url, {before: () => {
      // Every change of the drawing area's words.
      window.__words = [];
      new MutationObserver((changes) => {
        for (const c of changes) {
          if (c.target.id === 'picBeeld') window.__words.push(c.target.getAttribute('aria-label'));
        }
      }).observe(document, {subtree: true, attributes: true, attributeFilter: ['aria-label']});
    }});
    await page.waitForSelector('.window.output', {visible: true});
  });
  after(async () => page?.close());

  const words = () => page.$eval('#picBeeld', (c) => c.getAttribute('aria-label'));
  const spoken = () => page.$eval('.window.output [role="status"]', (p) => p.textContent);

  test('automatic mode: axe-core finds nothing, and the movie is said once, not with each frame', async () => {
    assert.deepEqual(await axeViolations(page), []);
    while ((await frames(page)).length < 15) await sleep(20);
    assert.equal(await words(), movieWords);
    assert.equal(await spoken(), movieWords);
    assert.deepEqual(await page.evaluate(() => window.__words), [movieWords]);
  });

  test('manual mode: the words follow the mode, a preset, a step and a layer box', async () => {
    await menuKeys(page, 'KeyM');
    await page.waitForSelector('.window.panel', {visible: true});
    assert.match(await words(), /^The sp3 carbon atom model at inclination .* degrees; layers on: curve\.$/);
    await page.click(`${control('optPresets(0)')} input`);
    assert.equal(await words(), viewWords(180, -45, -35, 'curve'));
    await page.click(control('Command1(2)'));
    assert.equal(await words(), viewWords(185, -45, -35, 'curve'));
    await page.click(`${control('chkAssen')} input`);
    assert.equal(await words(), viewWords(185, -45, -35, 'curve, axes'));
    assert.equal(await spoken(), await words());
    // Each change said once.
    const said = await page.evaluate(() => window.__words);
    assert.deepEqual(said.slice(-3), [viewWords(180, -45, -35, 'curve'), viewWords(185, -45, -35, 'curve'),
                                      viewWords(185, -45, -35, 'curve, axes')]);
  });

  test('every window and control has its role and name, and the focus shows on each', async () => {
    await page.click(control('cmdInfo'));
    await page.waitForSelector('.window.info', {visible: true});
    const named = [];
    const walk = (node) => {
      if (node.role !== 'generic' && node.role !== 'StaticText' && node.role !== 'none') named.push(`${node.role}: ${node.name}`);
      for (const child of node.children || []) walk(child);
    };
    walk(await page.accessibility.snapshot({interestingOnly: false}));
    for (const expected of ['region: tirel', 'menubar: ', 'menuitem: control', 'dialog: Controls', 'dialog: InfoText',
                            'button: Close', 'radio: vortelix', 'radio: kumba', 'checkbox: Curve', 'checkbox: Orbitals',
                            'button: Zincl+', 'button: torUp', 'textbox: Torsion', 'textbox: InfoText',
                            `image: ${viewWords(185, -45, -35, 'curve, axes')}`]) {
      assert.ok(named.includes(expected), `${expected} not in ${JSON.stringify(named)}`);
    }
    // The focus, by the keyboard, is drawn round every control the panel's
    // tab order reaches, and round the Info window's text, inside the
    // client areas that clip what lies outside them.
    const outline = () => page.evaluate(() => {
      const e = document.activeElement;
      const style = getComputedStyle(e);
      const offset = parseFloat(style.outlineOffset) || 0;
      const width = parseFloat(style.outlineWidth);
      const box = e.getBoundingClientRect();
      const client = e.closest('.client').getBoundingClientRect();
      const reach = width + offset;
      const inside = box.left - reach >= client.left && box.top - reach >= client.top &&
                     box.right + reach <= client.right && box.bottom + reach <= client.bottom;
      return `${e.closest('[data-name]')?.dataset.name || e.tagName}: ${style.outlineStyle !== 'none' && width > 0 && inside}`;
    });
    assert.equal(await outline(), 'TEXTAREA: true');
    await page.focus(`${control('chkCurve')} input`);
    await page.keyboard.press('Tab');
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    const seen = [];
    for (let i = 0; i < 23; ++i) {
      seen.push(await outline());
      await page.keyboard.press('Tab');
    }
    assert.deepEqual(seen.filter((s) => !s.endsWith('true')), []);
  });

  test('with the panel and the Info window open and the menu open, axe-core finds nothing', async () => {
    assert.deepEqual(await axeViolations(page), []);
    await page.click('.window.output .menu');
    assert.equal(await page.$eval('.window.output .menu', (m) => m.getAttribute('aria-expanded')), 'true');
    assert.deepEqual(await axeViolations(page), []);
    // Back to automatic mode: the movie's words again.
    await page.click('.window.output .item:last-child');
    assert.equal(await page.$eval('.window.output .menu', (m) => m.getAttribute('aria-expanded')), 'false');
    assert.equal(await words(), movieWords);
  });
});

describe('on a phone held upright', () => {
  // 390 x 844 CSS pixels at a pixel ratio of 3, by touch.
  test('the model is seen whole across in both modes, and the panel opens on the screen', async () => {
    const page = await openPage(browser, server.url, {touch: true, ratio: 3, width: 390, height: 844});
    await page.waitForSelector('.window.output', {visible: true});
    const box = (selector) => page.$eval(selector, (e) => {
      const r = e.getBoundingClientRect();
      return {left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width};
    });
    const seenWhole = async () => {
      const area = await box('#picBeeld');
      const client = await box('.window.output .client');
      assert.ok(area.left >= 0 && area.right <= 390, JSON.stringify(area));
      assert.ok(area.width <= client.width, `${area.width} wider than ${client.width}`);
      return area.width;
    };
    assert.ok(await seenWhole() > 300);
    await page.tap('.window.output .menu');
    await page.tap('.window.output .item:first-child');
    await page.waitForSelector('.window.panel', {visible: true});
    assert.ok(await seenWhole() > 300);
    const panel = await box('.window.panel');
    assert.ok(panel.left >= 0 && panel.right <= 390 && panel.top >= 0 && panel.bottom <= 844, JSON.stringify(panel));
    // Its close button and the torsion box can be reached.
    for (const selector of ['.window.panel .title .close', control('txtTorsie')]) {
      const b = await box(selector);
      assert.ok(b.left >= 0 && b.right <= 390, `${selector} ${JSON.stringify(b)}`);
    }
    await page.close();
  });
});

describe('by touch', () => {
  let page;
  before(async () => {
    page = await openPage(browser, server.url, {touch: true, before: watchSound});
    await page.waitForSelector('.window.output', {visible: true});
  });
  after(async () => page?.close());

  const labels = () => page.$$eval('.panel [data-name$="(1)"].label', (l) => l.map((e) => e.textContent));

  test('a tap on the menu opens it, a tap on manual switches the mode, and the tap lets the beep sound', async () => {
    await page.tap('.window.output .menu');
    assert.equal(await page.$eval('.window.output .dropdown', (d) => !d.hidden), true);
    await page.tap('.window.output .item:first-child');
    await page.waitForSelector('.window.panel', {visible: true});
    assert.equal(await page.$eval('.window.output .dropdown', (d) => !d.hidden), false);
    assert.equal(await page.evaluate(() => window.__contexts), 1);
    assert.deepEqual(await page.evaluate(() => window.__refused), []);
  });

  test('a tap on a preset changes the view, a tap on a layer box toggles the layer', async () => {
    await page.tap(`${control('optPresets(3)')} span`);
    assert.deepEqual(await labels(), [' 90', ' 10', '-15']);
    assert.equal(await page.$eval(`${control('optPresets(3)')} input`, (i) => i.checked), true);
    await page.tap(control('Command1(5)'));
    assert.deepEqual(await labels(), [' 90', ' 10', '-20']);
    const box = () => page.$eval(`${control('chkOrbitals')} input`, (i) => i.checked);
    await page.tap(`${control('chkOrbitals')} input`);
    assert.equal(await box(), true);
    assert.equal(await page.$eval('#picBeeld', (c) => c.getAttribute('aria-label')),
                 viewWords(90, 10, -20, 'curve, orbitals'));
    await page.tap(`${control('chkOrbitals')} span`);
    assert.equal(await box(), false);
  });

  test('a finger drags the panel by its title bar', async () => {
    const place = () => page.$eval('.window.panel', (e) => [e.offsetLeft, e.offsetTop]);
    const before = await place();
    const title = await (await page.$('.window.panel .title span')).boundingBox();
    const x = title.x + 20, y = title.y + 8;
    await page.touchscreen.touchStart(x, y);
    for (let i = 1; i <= 4; ++i) await page.touchscreen.touchMove(x - 15 * i, y + 10 * i);
    await page.touchscreen.touchEnd();
    assert.deepEqual(await place(), [before[0] - 60, before[1] + 40]);
  });

  test('two fingers zoom the page', async () => {
    const viewport = await page.$eval('meta[name="viewport"]', (m) => m.content);
    assert.doesNotMatch(viewport, /user-scalable\s*=\s*(no|0)|maximum-scale\s*=\s*1(\.0*)?\b/);
    // A headless browser pinches as a touchpad does, not with two touch
    // points; either way the viewport's limits decide whether it zooms.
    const session = await page.createCDPSession();
    await session.send('Input.synthesizePinchGesture', {x: 200, y: 300, scaleFactor: 2, gestureSourceType: 'mouse'});
    assert.ok(await page.evaluate(() => window.visualViewport.scale) > 1.5);
  });
});

describe('offline and installing', () => {
  // The movie runs: frames keep coming to the output window's area.
  async function moviePlays(page) {
    await page.waitForSelector('.window.output', {visible: true});
    const before = (await frames(page)).length;
    await page.waitForFunction((n) => window.__puts.length > n + 5, {timeout: 20000}, before);
    assert.equal(await page.$eval('#message', (m) => m.hidden), true);
  }

  test('once opened, the page opens again with its server gone, and plays the movie', async () => {
    const own = await serve(site);
    const page = await openPage(browser, own.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    own.close();
    await page.reload({waitUntil: 'load'});
    await moviePlays(page);
    // The saver page too: the query is the page's command line.
    await page.goto(`${own.url}?saver&dark`, {waitUntil: 'load'});
    await page.waitForSelector('#saver', {visible: true});
    await page.close();
  });

  test('a new build is what the page opens at once, and its worker keeps only its own files', async () => {
    // A copy of the site, then the same site as the next build: another
    // page and another worker.
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tirel-site-'));
    fs.cpSync(site, folder, {recursive: true});
    const own = await serve(folder);
    const page = await openPage(browser, own.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const first = await page.evaluate(() => caches.keys());
    assert.equal(first.length, 1);
    assert.match(first[0], /^tirel-[0-9a-f]{16}$/);

    const worker = fs.readFileSync(path.join(folder, 'sw.js'), 'utf8');
    fs.writeFileSync(path.join(folder, 'sw.js'), worker.replace(first[0], 'tirel-0123456789abcdef'));
    const html = fs.readFileSync(path.join(folder, 'index.html'), 'utf8');
    fs.writeFileSync(path.join(folder, 'index.html'), html.replace('<title>', '<title>next build: '));
    await page.reload({waitUntil: 'load'});
    assert.match(await page.title(), /^next build: /);
    await page.waitForFunction(async () => {
      const names = await caches.keys();
      return names.length === 1 && names[0] === 'tirel-0123456789abcdef';
    }, {timeout: 20000});

    // Offline now, the new build's copy answers.
    own.close();
    await page.reload({waitUntil: 'load'});
    assert.match(await page.title(), /^next build: /);
    await moviePlays(page);
    await page.close();
    fs.rmSync(folder, {recursive: true, force: true});
  });

  test('the manifest names the app, and its icons are the sides it says', async () => {
    const page = await openPage(browser, server.url, {watching: false});
    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel="manifest"]');
      const m = await (await fetch(link.href)).json();
      const sides = [];
      for (const icon of m.icons) {
        const image = new Image();
        image.src = new URL(icon.src, link.href).href;
        await image.decode();
        sides.push([icon.sizes, `${image.naturalWidth}x${image.naturalHeight}`]);
      }
      return {name: m.name, start: m.start_url, display: m.display, sides};
    });
    assert.equal(manifest.name, 'tirel — the sp3 carbon atom');
    assert.equal(manifest.start, './');
    assert.equal(manifest.display, 'standalone');
    assert.deepEqual(manifest.sides, [['192x192', '192x192'], ['512x512', '512x512']]);
    await page.close();
  });
});

describe('bad input', () => {
  test('unknown query parameters are named once on the console and ignored', async () => {
    const page = await openPage(browser, `${server.url}?zoom=2&dark&x`);
    await page.waitForSelector('.window.output', {visible: true});
    const warnings = noisy(page);
    assert.equal(warnings.length, 1, JSON.stringify(warnings));
    assert.match(warnings[0].text, /"zoom", "x", "dark" ignored/);
    await page.close();
  });

  test('a page opened as a file that may not read its neighbours says so', async () => {
    const page = await browser.newPage();
    await page.goto(`file://${site}/index.html`);
    await page.waitForFunction(() => !document.getElementById('message').hidden);
    assert.match(await page.$eval('#message', (m) => m.textContent), /opened as a file.*web server/);
    await page.close();
  });

  for (const [what, before, sentence] of [
    ['WebAssembly switched off', () => { delete window.WebAssembly; }, /WebAssembly/],
    ['no canvas', () => { HTMLCanvasElement.prototype.getContext = () => null; }, /canvas/],
  ]) {
    test(`${what}: one clear sentence on the page`, async () => {
      const page = await openPage(browser, server.url, {before});
      await sleep(300);
      const message = await page.$eval('#message', (m) => (m.hidden ? '' : m.textContent));
      assert.match(message, sentence);
      assert.equal(await page.$$eval('.window', (w) => w.length), 0);
      await page.close();
    });
  }
});
