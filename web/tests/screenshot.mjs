// The README's picture of the page (docs/web.png): the page in the system's
// Chromium at 1024 x 768, manual mode chosen as a user does (Alt+C, M) in
// the movie's first pause, the preset vortelix clicked.
//
//   node web/tests/screenshot.mjs build-web/web/site docs/web.png
import path from 'node:path';
import {firstPause, launch, openPage, serve} from './harness.mjs';

const [site, out] = process.argv.slice(2);
const server = await serve(path.resolve(site));
const browser = await launch();
try {
  const page = await openPage(browser, server.url);
  await firstPause(page);
  await page.keyboard.down('Alt');
  await page.keyboard.press('KeyC');
  await page.keyboard.up('Alt');
  await page.keyboard.press('KeyM');
  await page.waitForSelector('.window.panel', {visible: true});
  await page.click('.panel [data-name="optPresets(0)"] input');
  await page.screenshot({path: out});
} finally {
  await browser.close();
  server.close();
}
