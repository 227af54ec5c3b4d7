// The view contracts (tests/contract/) on the page's views, in a headless
// Chromium: the GoogleTest program built for the browser
// (web_contract_tests.js and .wasm) is loaded by the page in place of the
// program, runs its tests as the page starts, and leaves its status in
// window.tirelContract; what it printed comes on the console.
//
//   TIREL_CONTRACT=build-web/tests node --test web/tests/contract.test.mjs
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';
import {fileURLToPath} from 'node:url';
import {launch, openPage, serve} from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const built = path.resolve(process.env.TIREL_CONTRACT || path.join(here, '../../build-web/tests'));

// The page as the site has it, loading the tests instead of the program.
let folder;
let server;
let browser;
before(async () => {
  folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tirel-contract-'));
  const page = fs.readFileSync(path.join(here, '../index.html'), 'utf8')
    .replaceAll('tirel.wasm', 'web_contract_tests.wasm').replaceAll('tirel.js', 'web_contract_tests.js');
  fs.writeFileSync(path.join(folder, 'index.html'), page);
  for (const file of ['web_contract_tests.js', 'web_contract_tests.wasm'])
    fs.copyFileSync(path.join(built, file), path.join(folder, file));
  server = await serve(folder);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.close();
  if (folder) fs.rmSync(folder, {recursive: true, force: true});
});

test('every view contract instantiated for the page passes in the browser', async () => {
  const page = await openPage(browser, server.url, {watching: false});
  // A test that stops the program (a script error, an abort) leaves no
  // status: what it printed says where.
  const ended = await page.waitForFunction(() => window.tirelContract !== undefined, {timeout: 120000})
    .then(() => true, () => false);
  const output = page.console.map((m) => m.text).join('\n');
  console.log(output);
  assert.ok(ended, 'the tests did not finish');
  assert.match(output, /\[ {2}PASSED {2}\]/);
  assert.equal(await page.evaluate(() => window.tirelContract.status), 0, output);
  await page.close();
});
