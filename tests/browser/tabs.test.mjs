// The recovery copies of several tabs in one browser: a reload offers the tab its own copy,
// a closed tab's copy goes to the next tab opened, a tab still open keeps its copy, and with
// no tab open (the browser ended) every copy is offered.
//   KORVALIN_WEB=<build-web> node --test tabs.test.mjs
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { launchChromium } from './harness.mjs';
import { serve } from './serve.mjs';

const web = resolve(process.env.KORVALIN_WEB ?? '../../build-web');

let server, base, browser, work;

before(async () => {
  work = mkdtempSync(join(tmpdir(), 'korvalin-tabs-'));
  ({ server, url: base } = await serve(join(web, 'site'), { isolated: false }));
});

after(async () => {
  await browser?.close();
  server?.close();
  rmSync(work, { recursive: true, force: true });
});

// Answers each recovery question the tab asks from page.answers ('Yes' or anything else) and
// keeps what it asked.
function answer(page, answers) {
  page.asked = [];
  page.answers = answers;
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  page.on('dialog', (d) => {
    if (d.type() === 'beforeunload') return d.accept();  // unsaved work: that is the case
    page.asked.push(d.message().trim());
    return page.answers.shift() === 'Yes' ? d.accept() : d.dismiss();
  });
}

// setup: run in the tab before the page, as a browser without something would be.
async function openTab(url, answers = [], setup) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1400, height: 900 });
  if (setup) await page.evaluateOnNewDocument(setup);
  answer(page, answers);
  await page.goto(url);
  await ready(page);
  return page;
}

async function ready(page) {
  await page.waitForSelector('body[data-ready=true]', { timeout: 30000 });
}

async function reload(page, answers = []) {
  page.asked = [];
  page.answers = answers;
  await page.bringToFront();
  await page.reload();
  await ready(page);
}

const student = (page) => page.$eval('#student', (e) => e.value);

// The sample project with the student's name typed: unsaved work, so the tab keeps a copy.
async function typeWork(page, name) {
  await page.bringToFront();  // a tab in the background draws no frames
  await page.click('#ukazka');
  await page.waitForFunction(() => document.querySelector('#souhrn').textContent.includes('Celková cena'));
  await page.click('#tabTrasa');
  await page.click('#student', { clickCount: 3 });
  await page.keyboard.type(name);
  await page.keyboard.press('Tab');
  await page.waitForFunction((name) => document.title.includes(name), {}, name);
  await stored(page, name);
}

// The students whose copies the browser keeps, once the one named is stored.
async function stored(page, name) {
  await page.waitForFunction((name) => new Promise((ok) => {
    indexedDB.open('korvalin').onsuccess = (e) => {
      const r = e.target.result.transaction('obnova').objectStore('obnova').getAll();
      r.onsuccess = () => ok(r.result.some((v) => (v?.text ?? v)?.includes?.(name)));
    };
  }), { timeout: 10000 }, name);
}

async function copiesKept(page) {
  return page.evaluate(() => new Promise((ok) => {
    indexedDB.open('korvalin').onsuccess = (e) => {
      const s = e.target.result.transaction('obnova').objectStore('obnova');
      const r = s.getAll();
      r.onsuccess = () => ok(r.result.map((v) => v?.text ?? v).filter((t) => typeof t === 'string')
        .map((t) => /^S, [^,]*, [^,]*, (.*?)\r?$/m.exec(t)?.[1]).sort());
    };
  }));
}

const question = /^Obnovit neuložený projekt z /;

const single = () => pathToFileURL(join(web, 'korvalin.html')).href;
const noLocks = () => { delete Navigator.prototype.locks; };
for (const [edition, url, setup] of [['served', () => base], ['the single file from file://', single],
  ['served, without Web Locks', () => base, noLocks]]) {
  test(`two tabs never take each other's copy (${edition})`, async () => {
    browser = await launchChromium(mkdtempSync(join(work, 'prohlizec-')));
    const open = (answers) => openTab(url(), answers, setup);
    const a = await open();
    const b = await open();
    await typeWork(a, 'Alena');
    await typeWork(b, 'Bohdan');

    // A reload offers the tab its own copy, and only that.
    await reload(a, ['Yes']);
    assert.equal(a.asked.length, 1, a.asked.join(' | '));
    assert.match(a.asked[0], question);
    assert.match(a.asked[0], /\(mapa „mapa\.png“\)/);  // by its file name, not the module's path
    assert.equal(await student(a), 'Alena');
    assert.deepEqual(await copiesKept(a), ['Alena', 'Bohdan']);

    // A closed tab's copy goes to the next tab opened; the open tab's is not offered.
    await b.close();
    const c = await open(['Yes']);
    assert.equal(c.asked.length, 1, c.asked.join(' | '));
    assert.equal(await student(c), 'Bohdan');
    // Taken, it is the new tab's own: kept under it, offered to it after a reload, and the
    // open tab still has its own.
    await reload(c, ['Yes']);
    assert.equal(c.asked.length, 1, c.asked.join(' | '));
    assert.equal(await student(c), 'Bohdan');
    await reload(a, ['Yes']);
    assert.equal(a.asked.length, 1, a.asked.join(' | '));
    assert.equal(await student(a), 'Alena');
    assert.deepEqual(await copiesKept(a), ['Alena', 'Bohdan']);

    // A tab opened while both are open is offered nothing.
    const d = await open();
    assert.deepEqual(d.asked, []);
    assert.deepEqual([a.errors, c.errors, d.errors], [[], [], []]);
    if (!setup) {
      // A tab the page opens (window.open) inherits its id with its sessionStorage: it takes
      // one of its own, and the copy stays the first tab's.
      const opened = new Promise((ok) => browser.once('targetcreated', async (t) => {
        const e = await t.page();
        answer(e, []);
        ok(e);
      }));
      await a.evaluate((u) => { window.open(u); }, url());
      const e = await opened;
      await ready(e);
      assert.deepEqual(e.asked, []);
      const id = (page) => page.evaluate(() => sessionStorage.getItem('korvalin-karta'));
      assert.notEqual(await id(e), await id(a));
      await reload(a, ['Yes']);
      assert.equal(a.asked.length, 1, a.asked.join(' | '));
      assert.equal(await student(a), 'Alena');
    }
    await browser.close();
    browser = null;
  });
}

test('with no tab open, as after a crashed browser, every copy is offered, the newest first; one declined is gone', async () => {
  const profile = mkdtempSync(join(work, 'prohlizec-'));
  browser = await launchChromium(profile);
  const a = await openTab(base);
  const b = await openTab(base);
  await typeWork(a, 'Alena');
  await typeWork(b, 'Bohdan');
  await browser.close();

  browser = await launchChromium(profile);
  // Bohdan's, the newer, is asked first: declined, it is gone; Alena's is taken.
  const c = await openTab(base, ['No', 'Yes']);
  assert.equal(c.asked.length, 2, c.asked.join(' | '));
  assert.ok(c.asked.every((q) => question.test(q)));
  assert.equal(await student(c), 'Alena');
  assert.deepEqual(await copiesKept(c), ['Alena']);
  await reload(c, ['Yes']);
  assert.equal(c.asked.length, 1);
  assert.equal(await student(c), 'Alena');
  assert.deepEqual(c.errors, []);
  await browser.close();
  browser = null;
});

test('where the browser keeps nothing for the page, the student is told once, as work begins', async () => {
  browser = await launchChromium(mkdtempSync(join(work, 'prohlizec-')));
  const a = await openTab(base, [], () => {
    IDBFactory.prototype.open = () => { throw new DOMException('Zakázáno', 'SecurityError'); };
  });
  const said = [];
  const shown = () => a.$$eval('#zpravy p', (l) => l.map((p) => p.textContent));
  await a.click('#ukazka');
  await a.waitForFunction(() => document.querySelector('#souhrn').textContent.includes('Celková cena'));
  said.push(...await shown());
  await a.click('#tabTrasa');
  for (const name of ['Alena', 'Alena Nová']) {
    await a.click('#student', { clickCount: 3 });
    await a.keyboard.type(name);
    await a.keyboard.press('Tab');
    said.push(...await shown());
  }
  assert.deepEqual(said, ['Záložní kopie rozpracované práce nelze ukládat: ' +
    'prohlížeč této stránce nedovoluje ukládat data (například v anonymním okně nebo při zakázaných souborech cookie). ' +
    'Projekt proto průběžně ukládejte sami.']);
  assert.deepEqual(a.errors, []);
  await browser.close();
  browser = null;
});
