// The CPU the page costs while the movie plays, against the Linux program
// on the same machine in the same run: 40 seconds of each, one after the
// other, after 2 seconds to settle. The page runs in the system's Chromium,
// headless (bench/web-figures gives the paths); the program on a virtual X
// display of its own. Prints CPU seconds over the span and as a share of
// one core, for the page's renderer process and for all of Chromium, and
// for the program and for it with its X server.
//
// Where the page's CPU goes, measured the same way in the same run: the
// page with its canvas puts taken out (the movie's timers and frames run,
// nothing reaches the screen), and a blank page (what the browser costs
// doing nothing). The page less the first is what showing the frames costs
// the browser; the first less the blank page, the program's own work.
//
//   node bench/web-cpu.mjs SITE_FOLDER path/to/tirel [SECONDS]
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {launch, openPage, serve, sleep} from '../web/tests/harness.mjs';

const [site, tirel, secondsText] = process.argv.slice(2);
const seconds = Number(secondsText || 40);
const ticks = 100; // clock ticks a second (USER_HZ)

function cpu(pid) {
  try {
    const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
    return (Number(fields[11]) + Number(fields[12])) / ticks;
  } catch {
    return 0;
  }
}
function children(pid) {
  const all = [];
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const fields = fs.readFileSync(`/proc/${entry}/stat`, 'utf8').split(') ')[1].split(' ');
      if (Number(fields[1]) === pid) all.push(Number(entry), ...children(Number(entry)));
    } catch {}
  }
  return all;
}
const commandLine = (pid) => { try { return fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8'); } catch { return ''; } };
const sum = (pids) => pids.reduce((total, pid) => total + cpu(pid), 0);

async function measure(pidsOf) {
  await sleep(2000);
  const groups = pidsOf();
  const before = Object.fromEntries(Object.entries(groups).map(([k, p]) => [k, sum(p)]));
  await sleep(seconds * 1000);
  return Object.fromEntries(Object.entries(groups).map(([k, p]) => [k, sum(p) - before[k]]));
}

function noPuts() {
  for (const kind of [CanvasRenderingContext2D, globalThis.OffscreenCanvasRenderingContext2D]) {
    if (kind) kind.prototype.putImageData = function() {};
  }
}
async function measurePage(url, before) {
  const browser = await launch();
  const page = await openPage(browser, url, {watching: false, before});
  const browserPid = browser.process().pid;
  const figures = await measure(() => {
    const all = [browserPid, ...children(browserPid)];
    return {renderer: all.filter((p) => commandLine(p).includes('--type=renderer')), chromium: all};
  });
  await page.close();
  await browser.close();
  return figures;
}

// The page, without its puts, and a blank page.
const server = await serve(path.resolve(site));
const pageFigures = await measurePage(server.url);
const noPutFigures = await measurePage(server.url, noPuts);
const blankFigures = await measurePage('about:blank');
server.close();

// The Linux program, on a virtual display of its own.
const display = spawn('xvfb-run', ['-a', '-s', '-screen 0 1024x768x24 -nolisten tcp', path.resolve(tirel)],
                      {detached: true, stdio: 'ignore'});
await sleep(500);
const programFigures = await measure(() => {
  const all = children(display.pid);
  return {program: all.filter((p) => commandLine(p).startsWith(path.resolve(tirel))),
          'program and X server': all.filter((p) => /tirel|Xvfb/.test(commandLine(p).split('\0')[0]))};
});
process.kill(-display.pid, 'SIGTERM');

const line = (name, value) => console.log(`${name.padEnd(26)}${value.toFixed(2).padStart(8)} s  ${(100 * value / seconds).toFixed(1).padStart(5)} % of a core`);
console.log(`CPU over ${seconds} s of the movie, 1024 x 768, device pixel ratio 1:`);
line('page: renderer', pageFigures.renderer);
line('page: all of Chromium', pageFigures.chromium);
line('page, no puts: renderer', noPutFigures.renderer);
line('blank page: renderer', blankFigures.renderer);
line('Linux: program', programFigures.program);
line('Linux: program and Xvfb', programFigures['program and X server']);
console.log(`renderer / program: ${(pageFigures.renderer / programFigures.program).toFixed(2)}`);
