// The browser edition in the system's chromium, headless: a lesson on the sample project whose
// saved files the desktop's korvalin-souhrn prices to the page's figure, the single file
// from file://, the search on two threads where served cross-origin isolated, the WCAG 2.1
// AA rules of axe-core, and the lesson the window runs too (tests/lesson).
//   KORVALIN_WEB=<build-web> KORVALIN_SOUHRN=<korvalin-souhrn> node --test
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { axeViolations, launchChromium } from './harness.mjs';
import { serve } from './serve.mjs';

const web = resolve(process.env.KORVALIN_WEB ?? '../../build-web');
const souhrn = resolve(process.env.KORVALIN_SOUHRN ?? '../../build/korvalin-souhrn');
const site = join(web, 'site');

let server, isolated, base, browser, work;

before(async () => {
  work = mkdtempSync(join(tmpdir(), 'korvalin-browser-'));
  // As a plain web server serves it: not cross-origin isolated, the search on one thread.
  ({ server, url: base } = await serve(site, { isolated: false }));
  browser = await launchChromium(work);
});

after(async () => {
  await browser?.close();
  server?.close();
  isolated?.server.close();
  rmSync(work, { recursive: true, force: true });
});

// picker: a stand-in for the File System Access API's save picker; without it the page
// has none and saves by download. init: a script run before the page's own.
async function openPage(url, picker, init) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1400, height: 900 });
  if (init) await page.evaluateOnNewDocument(init);
  if (picker) await page.evaluateOnNewDocument(picker);
  else await page.evaluateOnNewDocument(() => { delete Window.prototype.showSaveFilePicker; delete window.showSaveFilePicker; });
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('dialog', (d) => d.dismiss());
  await page.goto(url);
  await page.waitForSelector('body[data-ready=true]', { timeout: 30000 });
  page.errors = errors;
  return page;
}

async function openSample(page) {
  await page.click('#ukazka');
  await page.waitForFunction(() => document.querySelector('#souhrn').textContent.includes('Celková cena'));
}

// The screen point of a map pixel's centre, as the page placed the whole map in its view.
async function screen(page, x, y) {
  return page.evaluate((x, y) => {
    const c = document.getElementById('platno').getBoundingClientRect();
    const w = 1600, h = 1200;  // the sample map
    const s = Math.min(c.width / w, c.height / h);
    return { x: c.left + (c.width - w * s) / 2 + (x + 0.5) * s, y: c.top + (c.height - h * s) / 2 + (y + 0.5) * s };
  }, x, y);
}

const total = (summary) => Number(summary.trim().split('\n').pop().trim().replace(',', '.'));
const text = (page, selector) => page.$eval(selector, (e) => e.textContent);
const events = (page) => page.$$eval('#udalosti li', (l) => l.length);

async function waitForDownload(name, folder = work) {
  const file = join(folder, name);
  for (let i = 0; i < 100 && !existsSync(file); ++i) await new Promise((ok) => setTimeout(ok, 100));
  return readFileSync(file);
}

test('a lesson on the sample project ends with the figure the desktop computes from its files', async () => {
  const page = await openPage(base);
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: work });
  await openSample(page);

  // Criteria change only while the route has no segment.
  await page.click('#tabTrasa');
  while (await page.$eval('#smazatUsek', (b) => !b.disabled)) await page.click('#smazatUsek');
  await page.click('#tabKriteria');

  await page.click('#druhy input[value="1"]');  // a city
  const cities = await events(page);
  const c = await screen(page, 200, 250);
  await page.mouse.click(c.x, c.y);
  assert.equal(await events(page), cities + 1);

  await page.click('#druhy input[value="0"]');  // a river, drawn with a finger
  const rivers = await events(page);
  const [a, b] = [await screen(page, 60, 700), await screen(page, 160, 1000)];
  await page.touchscreen.touchStart(a.x, a.y);
  await page.touchscreen.touchMove((a.x + b.x) / 2, (a.y + b.y) / 2);
  await page.touchscreen.touchMove(b.x, b.y);
  await page.touchscreen.touchEnd();
  assert.equal(await events(page), rivers + 1);
  assert.match(await page.$eval('#zpet', (b) => b.title), /řek/);

  // Three segments dragged from the start; the preview prices the segment on the way.
  await page.click('#tabTrasa');
  for (const [from, to] of [[[120, 600], [420, 640]], [[420, 640], [700, 700]], [[700, 700], [1000, 660]]]) {
    const a = await screen(page, ...from), b = await screen(page, ...to);
    await page.mouse.move(a.x, a.y);
    await page.mouse.down();
    await page.mouse.move(b.x, b.y);
    assert.notEqual(await page.$eval('#stav', (o) => o.value), '');
    await page.mouse.up();
  }
  const three = total(await text(page, '#souhrn'));
  await page.click('#zpet');
  const two = total(await text(page, '#souhrn'));
  assert.notEqual(two, three);

  // The student's name goes with the route, as an edit that can be taken back.
  await page.type('#student', '  Jana Nováková ');
  await page.keyboard.press('Tab');
  assert.match(await page.title(), /– Jana Nováková \*$/);
  assert.match(await page.$eval('#zpet', (b) => b.title), /jméno studenta/);

  await page.click('#ulozitMpo');
  copyFileSync(join(web, 'site', 'ukazka', 'mapa.png'), join(work, 'mapa.png'));
  await waitForDownload('mapa.mpo');
  await page.click('#ulozitMpt');
  const route = await waitForDownload('trasa.mpt');
  assert.equal(route.toString('utf8').match(/^U, /gm).length, 2);
  assert.match(route.toString('utf8'), /^S, \d+, \d+, Jana Nováková\r?$/m);

  const csv = execFileSync(souhrn, ['--csv', join(work, 'mapa.png'), join(work, 'trasa.mpt')], { encoding: 'utf8' });
  const row = csv.trim().split('\n').find((l) => l.startsWith('celkem') || l.includes(',celkem'));
  assert.ok(row, csv);
  assert.ok(row.split(',').map(Number).includes(two), `${two} not in ${row}`);
  assert.match(row, /Jana Nováková/);
  assert.equal(await page.evaluate(() => document.title.endsWith('*')), false);
  assert.deepEqual(page.errors, []);
  await page.close();

  // The files saved open again through the file picker, with the same figure.
  const again = await openPage(base);
  const picker = await again.$('#otevrit');
  await picker.uploadFile(...['mapa.png', 'mapa.mpo', 'trasa.mpt'].map((f) => join(work, f)));
  await again.waitForFunction(() => document.querySelector('#souhrn').textContent.includes('Celková cena'));
  assert.equal(total(await text(again, '#souhrn')), two);
  assert.equal(await events(again), cities + 1);
  assert.equal(await again.$eval('#student', (i) => i.value), 'Jana Nováková');

  // The sample's route beside it as version B: both totals in the comparison.
  await again.click('#tabTrasa');
  await (await again.$('#pridatVerzi')).uploadFile(join(web, 'site', 'ukazka', 'trasa.mpt'));
  await again.waitForFunction(() => document.querySelector('#porovnani').textContent !== '');
  const table = await text(again, '#porovnani');
  assert.ok(table.includes(String(two).replace('.', ',')), table);
  assert.match(table, /\bA\b.*\bB\b/);
  assert.equal(await again.$$eval('#verze li', (l) => l.length), 1);
  // Hidden, as the window's menu hides it, the version leaves the comparison but stays listed.
  assert.equal(await again.$eval('label[for=verzeB]', (l) => l.textContent), 'Zobrazit verzi B (trasa.mpt)');
  await again.click('#verzeB');
  assert.equal(await text(again, '#porovnani'), '');
  assert.equal(await again.$$eval('#verze li', (l) => l.length), 1);
  await again.click('#verzeB');
  assert.equal(await text(again, '#porovnani'), table);
  // A version from elsewhere compares only roughly, and the page says so, as the window does.
  const elsewhere = join(work, 'jinde.mpt');
  writeFileSync(elsewhere, readFileSync(join(web, 'site', 'ukazka', 'trasa.mpt'), 'latin1').replace(/^S, 120, 600/m, 'S, 130, 610'),
                'latin1');
  await (await again.$('#pridatVerzi')).uploadFile(elsewhere);
  await again.waitForFunction(() => document.querySelectorAll('#verze li').length === 2);
  assert.equal(await text(again, '#zpravy'),
               'Trasa C má jiný počáteční bod 130, 610 (u trasy A 120, 600). Porovnání tras s různými konci je jen orientační.');
  assert.deepEqual(again.errors, []);
  await again.close();
});

// The price list: one step, named after the summary, written in the criteria file as the
// window writes it; the desktop prices the saved files to the page's figure.
test('the price list set in the page prices the route again and goes into the criteria file', async () => {
  const page = await openPage(base);
  const folder = mkdtempSync(join(work, 'cenik-'));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
  await openSample(page);
  const before = await text(page, '#souhrn');
  assert.doesNotMatch(before, /Ceník projektu/);

  await page.click('#cenikOtevrit');
  await page.waitForSelector('#cenik[open]');
  assert.equal(await page.$$eval('#cenikPole input', (l) => l.length), 8);
  const river = await page.$('#cenikPole input[name=CENAREKY]');
  await river.click({ clickCount: 3 });
  await river.type('4,5');
  await page.click('#cenikOk');
  const after = await text(page, '#souhrn');
  assert.match(after, /\n\nCeník projektu: c, vodní díla 4,5 mil\. Kč\/km \(výchozí 2\)\n?$/);
  assert.match(await page.$eval('#zpet', (b) => b.title), /úprava ceníku/);
  const figure = (s) => Number(s.split('\n').find((l) => /^ {46}\S/.test(l)).trim().replace(',', '.'));
  assert.notEqual(figure(after), figure(before));

  // A value that is no price is told and changes nothing.
  await page.click('#cenikOtevrit');
  const base2 = await page.$('#cenikPole input[name=CENADELKA]');
  await base2.click({ clickCount: 3 });
  await base2.type('-1');
  await page.click('#cenikOk');
  assert.match(await text(page, '#zpravy'), /Cena základní cena nesmí být záporná/);
  assert.equal(await text(page, '#souhrn'), after);

  await page.click('#ulozitMpo');
  const mpo = (await waitForDownload('mapa.mpo', folder)).toString('utf8');
  assert.match(mpo, /\r\nd, [^\r]*\r\nc, CENAREKY, 4\.5\r\n/);
  await page.click('#ulozitMpt');
  await waitForDownload('trasa.mpt', folder);
  copyFileSync(join(web, 'site', 'ukazka', 'mapa.png'), join(folder, 'mapa.png'));
  const csv = execFileSync(souhrn, ['--csv', join(folder, 'mapa.png'), join(folder, 'trasa.mpt')], { encoding: 'utf8' });
  assert.ok(csv.trim().split('\n').pop().split(',').map(Number).includes(figure(after)), csv);

  await page.click('#zpet');
  assert.equal(await text(page, '#souhrn'), before);
  assert.deepEqual(page.errors, []);
  await page.close();
});

// The sensitivity in the worker: the intervals the desktop's korvalin-souhrn --citlivost
// prints for the same files, a picked interval's route on the map, gone with an edit.
test('the sensitivity to a price in the page has the intervals of the desktop command', async () => {
  const sample = join(site, 'ukazka');
  const page = await openPage(base);
  await openSample(page);
  await page.click('#tabTrasa');
  assert.equal(await page.$eval('#citlivostCena', (s) => s.value), '2');
  assert.equal(await page.$eval('#citlivostDo', (i) => i.value), '8');
  await page.click('#citlivostSpocitat');
  await page.waitForFunction(() => document.querySelectorAll('#citlivostTabulka tr').length > 1, { timeout: 120000 });
  const rows = await page.$$eval('#citlivostTabulka tr', (l) => l.map((tr) => [...tr.children].map((c) => c.textContent)));
  const csv = execFileSync(souhrn, ['--citlivost', 'CENAREKY', join(sample, 'mapa.png'), join(sample, 'trasa.mpt')],
                           { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }).trim().split('\n').slice(1);
  assert.equal(rows.length - 1, csv.length);
  csv.forEach((line, i) => {
    const [, od, doCeny, celkemOd, celkemDo, delka] = line.split(',');
    // The page shows the prices to six significant digits, the command whole.
    const want = [...[od, doCeny].map((v) => String(Number(Number(v).toPrecision(6)))), celkemOd, celkemDo, delka]
      .map((v) => v.replace('.', ','));
    assert.deepEqual(rows[i + 1].slice(0, 5), want, line);
  });
  assert.match(await text(page, '#citlivostPopis'), /^Citlivost na cenu vodní díla \(CENAREKY\) od 0 do 8/);
  assert.equal(await page.$eval('#citlivostGraf', (c) => c.hidden), false);
  await page.click('#citlivostTabulka tr:nth-child(2)');
  assert.equal(await page.$eval('#citlivostTabulka tr:nth-child(2)', (tr) => tr.getAttribute('aria-selected')), 'true');
  await page.click('#smazatUsek');
  assert.equal(await page.$$eval('#citlivostTabulka tr', (l) => l.length), 0);
  assert.deepEqual(page.errors, []);
  await page.close();
});

// Scenarios in the page: stored as one step in the criteria file as the window writes them,
// read back from it, each one's route found in the worker with the core's table.
test('scenarios round-trip through the criteria file and find their routes in the page', async () => {
  const page = await openPage(base);
  const folder = mkdtempSync(join(work, 'scenare-'));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
  await openSample(page);
  await page.click('#tabTrasa');
  await page.click('#scenarePridat');
  await page.click('#scenarePridat');
  const cells = await page.$$('#scenareEditor tr:nth-child(3) input');
  await cells[0].click({ clickCount: 3 });
  await cells[0].type('ekologický');
  await cells[8].click({ clickCount: 3 });
  await cells[8].type('6');
  await page.click('#scenareUlozit');
  assert.match(await page.$eval('#zpet', (b) => b.title), /úprava scénářů/);
  await page.click('#ulozitMpo');
  const mpo = (await waitForDownload('mapa.mpo', folder)).toString('utf8');
  assert.match(mpo, /\r\nk, scénář 1, CENADELKA, 0\.5\r\nk, ekologický, CENAENVIRO, 6\r\n/);

  await page.click('#scenareNajit');
  await page.waitForFunction(() => document.querySelectorAll('#scenareVysledky tr').length === 3, { timeout: 120000 });
  const rows = await page.$$eval('#scenareVysledky tr', (l) => l.map((tr) => [...tr.children].map((c) => c.textContent.trim())));
  assert.deepEqual(rows[0], ['Scénář', 'Trasa studenta', 'Nejlevnější nalezená', 'Rozdíl', 'Pořadí trasy studenta']);
  assert.equal(rows[2][0], 'ekologický');
  assert.match(rows[2][4], /^\d\. z 3$/);
  await page.click('#scenarUkazat2');
  assert.equal(await page.$eval('#scenarUkazat2', (b) => b.checked), false);
  assert.deepEqual(page.errors, []);
  await page.close();

  // The file read back holds both scenarios.
  copyFileSync(join(site, 'ukazka', 'mapa.png'), join(folder, 'mapa.png'));
  const again = await openPage(base);
  await (await again.$('#otevrit')).uploadFile(join(folder, 'mapa.png'), join(folder, 'mapa.mpo'));
  await again.waitForFunction(() => document.querySelectorAll('#scenareEditor tr').length === 3);
  assert.equal(await again.$eval('#scenareEditor tr:nth-child(3) input', (i) => i.value), 'ekologický');
  await again.close();
});

// Runs the search in its worker and takes the route found over; returns the total it named.
async function cheapest(page) {
  await page.click('#tabTrasa');
  await page.click('#najit');
  await page.waitForFunction(() => !document.querySelector('#prevzit').disabled ||
                                   document.querySelector('#nalezeno').textContent !== 'Hledám…', { timeout: 120000 });
  const said = await text(page, '#nalezeno');
  const found = Number(said.match(/: (-?[\d,]+) mil\. Kč/)?.[1].replace(',', '.'));
  assert.ok(Number.isFinite(found), said);
  await page.click('#prevzit');
  assert.equal(total(await text(page, '#souhrn')), found);
  assert.match(await page.$eval('#zpet', (b) => b.title), /nejlevnější/);
  return found;
}

test('the single file opens the sample project from file://, finds the cheapest route and prints', async () => {
  const page = await openPage(pathToFileURL(join(web, 'korvalin.html')).href);
  await openSample(page);
  assert.ok(total(await text(page, '#souhrn')) !== 0);
  const found = await cheapest(page);
  // The desktop finds the same route.
  const sample = join(web, 'site', 'ukazka');
  const csv = execFileSync(souhrn, ['--csv', '--nejlevnejsi', join(work, 'nejlevnejsi.mpt'), join(sample, 'mapa.png'),
                                    join(sample, 'trasa.mpt')], { encoding: 'utf8' });
  const row = csv.split('\n').find((l) => l.startsWith('Celková cena'));
  assert.equal(Number(row?.split(',')[2]), found, csv);
  // The same route from the site's worker file.
  const site = await openPage(base);
  await openSample(site);
  assert.equal(await cheapest(site), found);
  await site.close();
  assert.equal(await page.$eval('#udalosti', (l) => l.children.length > 0), true);
  // Printed: the desktop report's headings, the student in the legend, the total, the
  // segments; none of the page's controls.
  await page.type('#student', 'Jana Nováková');
  await page.keyboard.press('Tab');
  const pdf = join(work, 'zprava.pdf');
  writeFileSync(pdf, await page.pdf());
  const printed = execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' });
  for (const line of ['Návrh trasy komunikace', 'Mapa: mapa.png', 'A – trasa studenta (Jana Nováková)',
                      'Souhrnná kalkulace', String(found).replace('.', ','), 'Úseky trasy (délka v km, částky v mil. Kč)'])
    assert.ok(printed.includes(line), `${line} not in\n${printed}`);
  assert.match(printed, /Měřítko 1 : \d+, \d+ DPI/);
  for (const control of ['Ukázkový projekt', 'Najít nejlevnější trasu', 'Zpět']) assert.ok(!printed.includes(control), control);
  assert.match(await page.$eval('#zpravaMapa', (i) => i.src), /^data:image\/png;base64,/);
  assert.deepEqual(page.errors, []);
  await page.close();
});

// The route a page took over, as it saves it.
async function savedRoute(page, folder) {
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
  await page.click('#ulozitMpt');
  return waitForDownload('trasa.mpt', folder);
}

test('served cross-origin isolated, the search runs on two threads and finds the route of one thread and of the desktop', async () => {
  isolated = await serve(site);
  const sample = join(site, 'ukazka');
  const desktop = join(work, 'vlakna-desktop.mpt');
  const csv = execFileSync(souhrn, ['--csv', '--nejlevnejsi', desktop, join(sample, 'mapa.png'), join(sample, 'trasa.mpt')],
                           { encoding: 'utf8' });
  const expected = Number(csv.split('\n').find((l) => l.startsWith('Celková cena'))?.split(',')[2]);

  const routes = [];
  for (const [url, threads] of [[isolated.url, '2'], [pathToFileURL(join(web, 'korvalin.html')).href, '1']]) {
    const page = await openPage(url);
    assert.equal(await page.evaluate(() => globalThis.crossOriginIsolated), threads === '2', url);
    await openSample(page);
    assert.equal(await cheapest(page), expected, url);
    assert.equal(await page.$eval('#nalezeno', (p) => p.dataset.vlaken), threads, url);
    routes.push(await savedRoute(page, mkdtempSync(join(work, 'vlakna-'))));
    assert.deepEqual(page.errors, []);
    await page.close();
  }
  // Point by point the same route, written as the desktop writes it.
  assert.equal(routes[0].toString('utf8'), routes[1].toString('utf8'));
  assert.equal(routes[0].toString('utf8'), readFileSync(desktop, 'utf8'));
});

test('a search takes the worker made ready ahead; the next is made ready once the search has ended', async () => {
  // Every worker the page starts, with the kinds of message it was sent and whether it was ended.
  const page = await openPage(pathToFileURL(join(web, 'korvalin.html')).href, undefined, () => {
    const Original = window.Worker;
    window.pracovnici = [];
    window.Worker = class extends Original {
      constructor(...args) {
        super(...args);
        const zaznam = { zpravy: [], ukoncen: false };
        window.pracovnici.push(zaznam);
        const post = this.postMessage.bind(this), ukonci = this.terminate.bind(this);
        this.postMessage = (m, t) => { zaznam.zpravy.push(Object.keys(m).sort().join()); post(m, t); };
        this.terminate = () => { zaznam.ukoncen = true; ukonci(); };
      }
    };
  });
  const workers = () => page.evaluate(() => JSON.parse(JSON.stringify(window.pracovnici)));
  assert.deepEqual(await workers(), [], 'none before a map is open');
  await openSample(page);
  assert.deepEqual(await workers(), [{ zpravy: ['pripravit'], ukoncen: false }]);
  // Clicked at once, while it may still be warming up: the search waits for it, none new.
  await page.click('#tabTrasa');
  const during = await page.evaluate(() => {
    document.getElementById('najit').click();
    return JSON.parse(JSON.stringify(window.pracovnici));
  });
  assert.equal(during.length, 1);
  assert.deepEqual(during[0].zpravy.slice(0, 1), ['pripravit']);
  assert.equal(during[0].zpravy.length, 2);
  await page.waitForFunction(() => !document.querySelector('#najit').disabled, { timeout: 120000 });
  assert.match(await text(page, '#nalezeno'), /mil\. Kč/);
  assert.deepEqual((await workers()).map((w) => [w.zpravy.length, w.ukoncen]), [[2, true], [1, false]]);
  assert.deepEqual((await workers())[1].zpravy, ['pripravit']);
  // A cancelled search leaves one ready too, and only one.
  await page.click('#najit');
  await page.click('#zrusitHledani');
  assert.deepEqual((await workers()).map((w) => [w.zpravy.length, w.ukoncen]), [[2, true], [2, true], [1, false]]);
  assert.deepEqual(page.errors, []);
  await page.close();
});

// The WCAG 2.1 AA rules of axe-core that the page as it stands breaks, with where.
test('WCAG 2.1 AA by axe-core on both tabs, a visible keyboard focus, Czech names', async () => {
  const page = await openPage(base);
  await openSample(page);
  for (const tab of ['#tabKriteria', '#tabTrasa']) {
    await page.click(tab);
    assert.deepEqual(await axeViolations(page), [], tab);
  }
  assert.equal(await page.$eval('html', (h) => h.lang), 'cs');
  // Tab from the top reaches the controls, each with an outline while focused.
  await page.focus('body');
  for (let i = 0; i < 6; ++i) {
    await page.keyboard.press('Tab');
    const outline = await page.evaluate(() => {
      const e = document.activeElement;
      const s = getComputedStyle(e.classList.contains('skryty') ? e.nextElementSibling : e);
      return `${s.outlineStyle} ${s.outlineWidth}`;
    });
    assert.match(outline, /^solid [1-9]/);
  }
  const names = await page.$$eval('button', (bs) => bs.map((b) => b.getAttribute('aria-label') ?? b.textContent));
  for (const n of ['Zpět', 'Znovu', 'Přiblížit', 'Oddálit', 'Ukázkový projekt']) assert.ok(names.some((m) => m.startsWith(n)), n);
  await page.close();
});

test('two fingers pinch and pan the map and draw nothing; one finger draws a route segment', async () => {
  const page = await openPage(base);
  await openSample(page);
  await page.click('#tabTrasa');
  const whole = await text(page, '#souhrn');
  // Without its last segment the route can go on: a finger lifted would draw one.
  await page.click('#smazatUsek');
  const shortened = await text(page, '#souhrn');
  const undo = await page.$eval('#zpet', (b) => b.title);

  // The first finger's press is dropped when the second comes; they spread and move
  // together, and the one left moves on alone: the map zooms and pans, nothing is drawn.
  const map = await page.$('#platno');
  const shot = () => map.screenshot({ encoding: 'base64' });
  const fitted = await shot();
  const [p, q] = [await screen(page, 700, 500), await screen(page, 900, 700)];
  const one = await page.touchscreen.touchStart(p.x, p.y);
  const two = await page.touchscreen.touchStart(q.x, q.y);
  for (const step of [10, 20, 30]) {
    await one.move(p.x - step, p.y - step + 15);
    await two.move(q.x + step, q.y + step + 15);
  }
  await two.end();
  await one.move(p.x - 60, p.y);
  await one.end();
  assert.equal(await text(page, '#souhrn'), shortened);
  assert.equal(await page.$eval('#zpet', (b) => b.title), undo);
  assert.notEqual(await shot(), fitted);
  await page.click('#celaMapa');
  await page.waitForFunction(() => true, { polling: 'raf' });
  assert.equal(await shot(), fitted);

  // The last segment, 1250, 520 to the target 1500, 380, dragged again with one finger.
  const [a, b] = [await screen(page, 1250, 520), await screen(page, 1500, 380)];
  const finger = await page.touchscreen.touchStart(a.x, a.y);
  await finger.move((a.x + b.x) / 2, (a.y + b.y) / 2);
  await finger.move(b.x, b.y);
  assert.match(await page.$eval('#stav', (o) => o.value), /^Úsek cesty:/);
  await finger.end();
  assert.match(await page.$eval('#zpet', (b) => b.title), /přidání úseku trasy/);
  assert.equal(await text(page, '#souhrn'), whole);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('at 1024 × 600 with a version compared: axe-clean, Tab reaches every control of both tabs, each in view with an outline, the page never scrolling', async () => {
  const page = await openPage(base);
  await page.setViewport({ width: 1024, height: 600 });
  await openSample(page);
  await page.click('#tabTrasa');
  await (await page.$('#pridatVerzi')).uploadFile(join(site, 'ukazka', 'trasa.mpt'));
  await page.waitForFunction(() => document.querySelector('#verze li'));
  for (const tab of ['#tabKriteria', '#tabTrasa']) {
    await page.click(tab);
    assert.deepEqual(await axeViolations(page), [], tab);
    await page.focus('body');
    const wrong = [];
    for (let i = 0; i < 100; ++i) {
      await page.keyboard.press('Tab');
      const at = await page.evaluate(() => {
        const e = document.activeElement;
        if (e === document.body) return { name: 'body', ok: scrollY === 0 };  // between the last and the first
        if (e.dataset.dosazen) return null;
        e.dataset.dosazen = 'true';
        const shown = e.classList.contains('skryty') ? e.nextElementSibling : e;
        const s = getComputedStyle(shown);
        const r = shown.getBoundingClientRect();
        const inView = r.top >= 0 && r.left >= 0 && r.bottom <= innerHeight && r.right <= innerWidth;
        return { name: e.id || e.getAttribute('aria-label') || e.textContent,
                 ok: inView && s.outlineStyle === 'solid' && parseFloat(s.outlineWidth) >= 2 && scrollY === 0 };
      });
      if (!at) break;
      if (!at.ok) wrong.push(at.name);
    }
    assert.deepEqual(wrong, [], tab);
    // Every control a user can operate was reached: only the unchecked radios are left out.
    const missed = await page.$$eval('button, input, select, textarea, [tabindex="0"]', (all) => all
      .filter((e) => !e.disabled && e.tabIndex >= 0 && !e.closest('[hidden], dialog:not([open])') && !(e.type === 'radio' && !e.checked))
      .filter((e) => !e.dataset.dosazen)
      .map((e) => e.id || e.getAttribute('aria-label') || e.textContent));
    assert.deepEqual(missed, [], tab);
    await page.$$eval('[data-dosazen]', (all) => all.forEach((e) => delete e.dataset.dosazen));
  }
  await page.close();
});

// Presses the map's keys: [key, times] pairs, with Shift where the key is written 'Shift+…'.
async function keys(page, ...presses) {
  for (const [key, times = 1] of presses) {
    for (let i = 0; i < times; ++i) {
      if (key.startsWith('Shift+')) {
        await page.keyboard.down('Shift');
        await page.keyboard.press(key.slice(6));
        await page.keyboard.up('Shift');
      } else {
        await page.keyboard.press(key);
      }
    }
  }
}

test('drawn by keyboard alone: a city, a river, a zone, the target; Escape draws nothing', async () => {
  const page = await openPage(base);
  await openSample(page);
  await page.click('#tabTrasa');
  while (await page.$eval('#smazatUsek', (b) => !b.disabled)) await page.click('#smazatUsek');
  await page.click('#tabKriteria');
  // The cursor starts in the middle of the map (800, 600) and stays where it was left.
  const cases = [
    { kind: 1, keys: [['Shift+ArrowLeft', 50], ['Shift+ArrowUp', 35], ['ArrowRight', 3], ['Enter'], ['Enter']],
      event: /střed 303, 250/ },
    { kind: 0, keys: [['Shift+ArrowDown', 45], ['ArrowLeft', 2], [' '], ['Shift+ArrowDown', 30], [' ']],
      event: /^Území řek: 301, 700 – 301, 1000/ },
    { kind: 4, keys: [['Shift+ArrowRight', 100], ['Shift+ArrowUp', 90], ['Enter'], ['Shift+ArrowRight', 10],
                      ['Shift+ArrowDown', 5], ['Enter']],
      event: /1301, 100 – 1401, 150/ },
  ];
  for (const c of cases) {
    await page.click(`#druhy input[value="${c.kind}"]`);
    const before = await events(page);
    await page.focus('#platno');
    await keys(page, ...c.keys);
    assert.equal(await events(page), before + 1, String(c.event));
    const list = await page.$$eval('#udalosti li', (l) => l.map((e) => e.textContent));
    assert.ok(list.some((e) => c.event.test(e)), `${c.event} not in ${list.join('\n')}`);
    assert.match(await text(page, '#kurzor'), /^Uvolněno na \d+, \d+$/);
  }
  // The target picked with the map's cursor, the button pressed by keyboard.
  await page.click('#tabTrasa');
  await page.focus('#vybratCil');
  await page.keyboard.press('Enter');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'platno');
  await keys(page, ['ArrowLeft', 2], ['Enter'], ['Enter']);
  assert.equal(await page.$eval('#cil', (i) => i.value), '1399, 150');
  await page.click('#tabKriteria');

  const before = await events(page);
  await page.focus('#platno');
  await keys(page, ['Enter'], ['Shift+ArrowLeft', 3], ['Escape'], ['Enter']);
  assert.match(await text(page, '#kurzor'), /^Stisknuto na/);
  await keys(page, ['Escape']);
  assert.equal(await text(page, '#kurzor'), 'Zrušeno');
  assert.equal(await events(page), before);
  assert.deepEqual(page.errors, []);
  await page.close();
});

// The width and height in a PNG's header.
const pngSize = (png) => [png.readUInt32BE(16), png.readUInt32BE(20)];

test('the route found beside the student\'s in the comparison, its corridor, the annotated picture', async () => {
  const page = await openPage(base);
  const cdp = await page.createCDPSession();
  const folder = join(work, 'obrazek');
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
  await openSample(page);
  await page.click('#tabTrasa');
  await page.click('#najit');
  await page.waitForFunction(() => !document.querySelector('#prevzit').disabled, { timeout: 120000 });
  const found = (await text(page, '#nalezeno')).match(/: (-?[\d,]+) mil\. Kč/)[1];
  const own = String(total(await text(page, '#souhrn'))).replace('.', ',');
  const table = await text(page, '#porovnani');
  assert.match(table, /\bA\b.*\bN\b/);
  assert.ok(table.includes(found) && table.includes(own), table);
  assert.match(table, /^N – nejlevnější/m);
  // Column N holds the figures the desktop gives the route it finds.
  const sample = join(site, 'ukazka'), foundFile = join(work, 'sloupec-n.mpt');
  execFileSync(souhrn, ['--nejlevnejsi', foundFile, join(sample, 'mapa.png'), join(sample, 'trasa.mpt')]);
  const desktop = execFileSync(souhrn, ['--csv', join(sample, 'mapa.png'), foundFile], { encoding: 'utf8' })
    .trim().split('\n').at(-1).split(',');
  const columnN = ['a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'Délka', 'Celkem']
    .map((row) => Number(table.split('\n').find((l) => l.startsWith(`${row} `)).trim().split(/\s+/).at(-1).replace(',', '.')));
  assert.deepEqual(columnN, [...desktop.slice(2, 11), desktop[12]].map(Number), table);
  assert.match(table, /^Srovnání s nejlevnější (nalezenou )?trasou:$/m);
  // Hidden, the route found leaves the comparison; shown again, it is back.
  await page.click('#ukazatNalezenou');
  assert.equal(await text(page, '#porovnani'), '');
  await page.click('#ukazatNalezenou');
  assert.equal(await text(page, '#porovnani'), table);

  // The corridor, asked for once the route is found, searches again; it widens with its percent.
  const cells = async () => {
    await page.waitForFunction((n) => document.getElementById('platno').dataset.koridor !== n, { timeout: 120000 },
                               await page.$eval('#platno', (c) => c.dataset.koridor));
    return Number(await page.$eval('#platno', (c) => c.dataset.koridor));
  };
  const narrow = cells();
  await page.click('#koridor');
  const five = await narrow;
  assert.ok(five > 0);
  const wide = cells();
  await page.$eval('#koridorProcenta', (i) => { i.value = '30'; i.dispatchEvent(new Event('change')); });
  assert.ok(await wide > five);

  // The picture at the map's own size.
  await page.click('#ulozitObrazek');
  const png = await waitForDownload(join('obrazek', 'mapa_kriteria.png'));
  assert.deepEqual(pngSize(png), [1600, 1200]);
  assert.equal(png.subarray(1, 4).toString(), 'PNG');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('where the browser offers a save picker the files go there; closed, nothing counts as saved', async () => {
  const page = await openPage(base, () => {
    globalThis.ulozeno = [];
    let close = true;
    window.showSaveFilePicker = async ({ suggestedName }) => {
      if (close) {
        close = false;
        globalThis.zavreno = true;
        throw new DOMException('closed', 'AbortError');
      }
      const chunks = [];
      return {
        name: suggestedName,
        createWritable: async () => ({
          write: async (data) => chunks.push(new Uint8Array(data instanceof Blob ? await data.arrayBuffer() : data)),
          close: async () => globalThis.ulozeno.push({ name: suggestedName, text: new TextDecoder().decode(chunks[0]) }),
        }),
      };
    };
  });
  await openSample(page);
  await page.click('#tabTrasa');
  await page.click('#smazatUsek');
  assert.match(await page.title(), /\*$/);
  await page.click('#ulozitMpt');  // the picker closed
  await page.waitForFunction(() => globalThis.zavreno);
  await new Promise((ok) => setTimeout(ok, 200));
  assert.match(await page.title(), /\*$/);
  await page.click('#ulozitMpt');
  await page.waitForFunction(() => globalThis.ulozeno.length === 1);
  const [file] = await page.evaluate(() => globalThis.ulozeno);
  assert.equal(file.name, 'trasa.mpt');
  assert.match(file.text, /^S, /m);
  await page.waitForFunction(() => !document.title.endsWith('*'));
  assert.deepEqual(page.errors, []);
  await page.close();
});

// ---------- the lesson shared with the window (tests/lesson, gui_tests SharedLesson.*) ----------

const lessonDir = resolve(dirname(fileURLToPath(import.meta.url)), '../lesson');
const lesson = JSON.parse(readFileSync(join(lessonDir, 'lekce.json'), 'utf8'));
const KINDS = { reka: 0, mesto: 1, teren: 2, enviro: 3, ekonom: 4, politika: 5 };
// The numbers of a text in order, with a decimal point.
const numbers = (t) => (t.match(/-?\d+(?:[.,]\d+)?/g) ?? []).map((n) => n.replace(',', '.'));
// The segments the route ends with: those undone left out.
const finalSegments = () => lesson.trasa.reduce((kept, s) => (s.zpet ? kept.slice(0, -1) : [...kept, s]), []);

// Typed as a user types it: the field's old text selected over, then left with Tab.
async function typeInto(page, selector, value) {
  await page.click(selector, { clickCount: 3 });
  await page.keyboard.type(String(value));
  await page.keyboard.press('Tab');
}

async function drawCriterion(page, k) {
  await page.click(`#druhy input[value="${KINDS[k.druh]}"]`);
  if (k.stupen) await page.select('#stupen', String(k.stupen));
  if (k.sirka) await typeInto(page, '#sirka', k.sirka);
  if (k.v) {
    await typeInto(page, '#stred', k.stred);
    await typeInto(page, '#ekonom', k.ekonom);
    if (await page.$eval('#politicke', (b) => b.checked) !== k.politicke) await page.click('#politicke');
  }
  await typeInto(page, '#popis', k.popis);
  const [a, b] = await Promise.all((k.v ? [k.v, k.v] : [k.od, k.do]).map((p) => screen(page, ...p)));
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  await page.mouse.move(b.x, b.y);
  await page.mouse.up();
}

// Drops files onto the map as a file manager does: a DataTransfer holding File objects.
async function dropFiles(page, paths) {
  await dropData(page, paths.map((p) => ({ name: basename(p), type: p.endsWith('.png') ? 'image/png' : '',
                                           data: readFileSync(p).toString('base64') })));
}

// Files given as their names, types and bytes in base64, dropped onto the map.
async function dropData(page, files) {
  await page.evaluate((files) => {
    const transfer = new DataTransfer();
    for (const f of files)
      transfer.items.add(new File([Uint8Array.from(atob(f.data), (c) => c.charCodeAt(0))], f.name, { type: f.type }));
    for (const type of ['dragenter', 'dragover', 'drop'])
      document.getElementById('platno').dispatchEvent(new DragEvent(type, { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, files);
}

async function expectLessonFigures(page, when) {
  assert.deepEqual(numbers(await text(page, '#souhrn')), lesson.souhrn, when);
}

test('the lesson shared with the window ends with its figures, and the page writes the files the window writes', async () => {
  const folder = mkdtempSync(join(work, 'lekce-'));
  const page = await openPage(base);
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
  await (await page.$('#otevrit')).uploadFile(join(site, 'ukazka', 'mapa.png'));
  await page.waitForFunction(() => !document.querySelector('#ulozitMpo').disabled);
  await typeInto(page, '#meritko', lesson.meritko);
  await typeInto(page, '#dpi', lesson.dpi);
  for (const k of lesson.kriteria) await drawCriterion(page, k);
  assert.equal(await text(page, '#zpravy'), '');

  await page.click('#tabTrasa');
  await typeInto(page, '#start', lesson.start);
  await typeInto(page, '#cil', lesson.cil);
  for (const step of lesson.trasa) {
    if (step.zpet) {
      await page.click('#zpet');
      continue;
    }
    await typeInto(page, '#popisBodu', step.popis);
    const p = await screen(page, ...step.do);
    await page.mouse.move(p.x, p.y);
    await page.mouse.down();
    await page.mouse.move(p.x + 0.1, p.y);  // within the same map pixel
    // The status line prices the segment while it is drawn.
    assert.deepEqual(numbers(await page.$eval('#stav', (o) => o.value)), step.usek, `${step.do}`);
    await page.mouse.up();
  }
  await expectLessonFigures(page, 'drawn');

  await page.click('#ulozitMpo');
  await page.click('#ulozitMpt');
  for (const name of ['mapa.mpo', 'trasa.mpt'])
    assert.equal((await waitForDownload(name, folder)).toString('utf8'), readFileSync(join(lessonDir, name), 'utf8'), name);
  assert.deepEqual(page.errors, []);
  await page.close();

  // korvalin-souhrn prices the page's files to the lesson's figures, segment by segment.
  copyFileSync(join(site, 'ukazka', 'mapa.png'), join(folder, 'mapa.png'));
  const rows = execFileSync(souhrn, ['--csv', join(folder, 'mapa.png'), join(folder, 'trasa.mpt')], { encoding: 'utf8' })
    .trim().split('\n').slice(1);
  assert.deepEqual(rows.slice(0, -1).map((r) => r.split(',').slice(2, 11)), finalSegments().map((s) => s.usek));
  assert.equal(rows.at(-1).split(',').at(-1), lesson.souhrn.at(-1));
});

test('the map and the window\'s files of the lesson, dropped on the page, open with the lesson\'s figures', async () => {
  const page = await openPage(base);
  await dropFiles(page, [join(site, 'ukazka', 'mapa.png'), join(lessonDir, 'mapa.mpo'), join(lessonDir, 'trasa.mpt')]);
  await page.waitForFunction(() => document.querySelector('#souhrn').textContent.includes('Celková cena'));
  await expectLessonFigures(page, 'dropped');
  assert.equal(await page.$eval('#start', (i) => i.value.trim()), lesson.start);
  await page.click('#druhy input[value="0"]');
  assert.equal(await events(page), lesson.kriteria.filter((k) => k.druh === 'reka').length);
  assert.deepEqual(page.errors, []);
  await page.close();
});

// ---------- the lifecycle table shared with the core and the window (tests/lifecycle) ----------

const lifecycleDir = resolve(dirname(fileURLToPath(import.meta.url)), '../lifecycle');

// The table's cases, as lifecycletable.h reads them: quoted tokens hold blanks, \r and \n
// are line ends, and a name given by "let" stands for its text.
function lifecycleCases() {
  const names = new Map();
  const cases = [];
  for (const line of readFileSync(join(lifecycleDir, 'cases.txt'), 'utf8').split('\n')) {
    if (!line || line.startsWith('#')) continue;
    if (line.startsWith('case ')) { cases.push({ name: line.slice(5), steps: [] }); continue; }
    const tokens = [...line.matchAll(/"((?:[^"\\]|\\.)*)"|(\S+)/g)].map((m) => (m[1] !== undefined
      ? { text: m[1].replace(/\\(.)/g, (_, c) => (c === 'r' ? '\r' : c === 'n' ? '\n' : c)) } : { text: m[2], bare: true }));
    const step = tokens.map((t, i) => (t.bare && i > 0 && names.has(t.text) && !(tokens[0].text === 'let' && i === 1)
      ? names.get(t.text) : t.text));
    if (step[0] === 'let') names.set(step[1], step[2]);
    else cases.at(-1).steps.push(step);
  }
  return cases;
}

// The page as the table's front-end. A picture of 300 x 200 from the page's own canvas.
class PageFront {
  async start() {
    this.folder = mkdtempSync(join(work, 'zivot-'));
    this.page = await browser.newPage();
    await this.page.setViewport({ width: 1400, height: 900 });
    await this.page.evaluateOnNewDocument(() => { delete Window.prototype.showSaveFilePicker; delete window.showSaveFilePicker; });
    this.errors = [];
    this.page.on('pageerror', (e) => this.errors.push(e.message));
    this.answerQueue = [];
    this.asked = [];
    this.said = [];
    this.listening = false;  // a copy other tests left is declined unrecorded as the page first starts
    this.page.on('dialog', async (d) => {
      if (d.type() === 'beforeunload') return d.accept();  // a reload leaves unsaved work: that is the case
      if (!this.listening) return d.dismiss();
      this.asked.push(d.message().replace(/^\n\n/, ''));
      return this.answerQueue.shift() === 'Yes' ? d.accept() : d.dismiss();
    });
    const cdp = await this.page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: this.folder });
    await this.page.goto(base);
    await this.page.waitForSelector('body[data-ready=true]', { timeout: 30000 });
    await this.page.evaluate(() => indexedDB.open('korvalin').onsuccess = (e) => {
      e.target.result.transaction('obnova', 'readwrite').objectStore('obnova').clear();
    });
    this.listening = true;
    this.png = await this.page.evaluate(async () => {
      const c = new OffscreenCanvas(300, 200);
      c.getContext('2d').fillStyle = '#c8e6b4';
      c.getContext('2d').fillRect(0, 0, 300, 200);
      const bytes = new Uint8Array(await (await c.convertToBlob({ type: 'image/png' })).arrayBuffer());
      return btoa(String.fromCharCode(...bytes));
    });
  }

  // After an action: each question the page's dialog asks answered from the queue (Esc for
  // None), and the messages shown kept, until the page is quiet.
  async settle() {
    for (let quiet = 0; quiet < 3;) {
      await new Promise((ok) => setTimeout(ok, 100));
      const open = await this.page.evaluate(() => document.getElementById('otazka').open);
      if (!open) { ++quiet; continue; }
      quiet = 0;
      this.asked.push(await text(this.page, '#otazkaText'));
      const answer = this.answerQueue.shift() ?? 'None';
      const labels = { All: 'Uložit vše', NoToAll: 'Vybrat části…', Discard: 'Neukládat', Cancel: 'Zrušit',
                       Yes: 'Ano', No: 'Ne' };
      if (answer === 'None') await this.page.keyboard.press('Escape');
      else await this.page.evaluate((label) => [...document.querySelectorAll('#otazkaVolby button')]
        .find((b) => b.textContent === label).click(), labels[answer]);
    }
    this.said.push(...await this.page.$$eval('#zpravy p', (l) => l.map((p) => p.textContent)));
    await this.page.evaluate(() => document.getElementById('zpravy').replaceChildren());
  }

  async drop(files) {
    await dropData(this.page, files);
    await this.settle();
  }

  async point(x, y) {
    return this.page.evaluate((x, y) => {
      const c = document.getElementById('platno').getBoundingClientRect();
      const s = Math.min(c.width / 300, c.height / 200);
      return { x: c.left + (c.width - 300 * s) / 2 + (x + 0.5) * s, y: c.top + (c.height - 200 * s) / 2 + (y + 0.5) * s };
    }, x, y);
  }

  async type(tab, selector, value) {
    await this.page.click(tab);
    await typeInto(this.page, selector, value);
    await this.settle();
  }

  async beforePrint() { await this.page.evaluate(() => window.dispatchEvent(new Event('beforeprint'))); }

  // A step the page has; false for one it has not (closing the program, a file not there).
  async step(s, state) {
    const b64 = (t) => Buffer.from(t, 'utf8').toString('base64');
    switch (s[0]) {
    case 'open': {
      const files = [{ name: s[1], type: 'image/png', data: this.png }];
      if (s[2] !== '-') files.push({ name: s[1].replace(/\.png$/, '.mpo'), type: '', data: b64(s[2]) });
      await this.drop(files);
      return true;
    }
    case 'answers': this.answerQueue = s.slice(1); return true;
    case 'paths': case 'startRecovery': return true;  // downloads; the page keeps its copy from the start
    case 'city': {
      await this.page.click('#tabKriteria');
      const p = await this.point(Number(s[1]), Number(s[2]));
      await this.page.mouse.click(p.x, p.y);
      await this.settle();
      return true;
    }
    case 'start': await this.type('#tabTrasa', '#start', s[1]); return true;
    case 'target': await this.type('#tabTrasa', '#cil', s[1]); return true;
    case 'student': await this.type('#tabTrasa', '#student', s[1]); return true;
    case 'loadRoute': {
      if (s[1] !== s[2]) return false;  // a file the user cannot pick
      const before = await this.page.evaluate(() => document.getElementById('souhrn').textContent);
      await this.drop([{ name: s[2], type: '', data: b64(s[3]) }]);
      state.result = this.said.length === state.said && before !== await text(this.page, '#souhrn');
      return true;
    }
    case 'addVersion': {
      const file = join(this.folder, s[1]);
      writeFileSync(file, s[2]);
      const before = await this.page.$$eval('#verze li', (l) => l.length);
      await (await this.page.$('#pridatVerzi')).uploadFile(file);
      await this.settle();
      state.result = (await this.page.$$eval('#verze li', (l) => l.length)) > before;
      return true;
    }
    case 'kill': state.reload = true; return true;
    case 'plantCopy':
      await this.page.evaluate((bytes) => new Promise((ok) => { indexedDB.open('korvalin').onsuccess = (e) => {
        const t = e.target.result.transaction('obnova', 'readwrite');
        t.objectStore('obnova').put(bytes, 'kopie');
        t.oncomplete = ok;
      }; }), s[1]);
      state.reload = true;
      return true;
    case 'offer':
      if (!state.reload) return true;  // offered once, as the page started
      state.reload = false;
      await new Promise((ok) => setTimeout(ok, 300));  // the last edit's copy in the storage
      await this.page.reload();
      await this.page.waitForSelector('body[data-ready=true]', { timeout: 30000 });
      await this.settle();
      return true;
    case 'clear': this.asked = []; this.said = []; return true;
    default: return false;
    }
  }

  async check(s, state) {
    const has = (t, part) => assert.ok(t.includes(part), `${JSON.stringify(t)} holds ${JSON.stringify(part)}`);
    switch (s[0]) {
    case 'result': assert.equal(state.result, s[1] === 'true'); return true;
    case 'questions': assert.deepEqual(this.asked, s.slice(1)); return true;
    case 'question': has(this.asked[Number(s[1])] ?? '', s[2]); return true;
    case 'messages': assert.equal(this.said.length, Number(s[1]), this.said.join(' | ')); return true;
    case 'message': has(this.said.at(-1) ?? '', s[1]); return true;
    case 'map': {
      const open = !await this.page.$eval('#ulozitMpo', (b) => b.disabled);
      const title = await this.page.title();
      assert.equal(open ? `${title.replace(/^Korvalin – /, '').replace(/ – .*$| \*$/g, '')}.png` : '', s[1]);
      return true;
    }
    case 'saved': has((await waitForDownload(s[1], this.folder)).toString('utf8'), s[2]); return true;
    case 'notSaved':
      await new Promise((ok) => setTimeout(ok, 200));
      assert.ok(!existsSync(join(this.folder, s[1])) || !readFileSync(join(this.folder, s[1]), 'utf8').includes(s[2]));
      return true;
    case 'scale': assert.equal(await this.page.$eval('#meritko', (e) => e.value), s[1]); return true;
    case 'priced':
      await this.beforePrint();
      has(await text(this.page, '#zpravaMeritko'), `Měřítko 1 : ${s[1]}, ${s[2]} DPI`);
      return true;
    case 'records':
      await this.page.click('#tabKriteria');
      assert.equal(await events(this.page), Number(s[1]));
      return true;
    case 'segments':
      await this.beforePrint();
      assert.equal(await this.page.$$eval('#zpravaUseky tbody tr', (l) => l.length), Number(s[1]));
      return true;
    case 'studentIs': assert.equal(await this.page.$eval('#student', (e) => e.value), s[1]); return true;
    case 'versions': assert.equal(await this.page.$$eval('#verze li', (l) => l.length), Number(s[1])); return true;
    default: return false;
    }
  }
}

test('the lifecycle table shared with the core and the window, through the page', async () => {
  const cut = [];
  for (const k of lifecycleCases()) {
    const w = new PageFront();
    await w.start();
    const state = { result: false, reload: false, said: 0 };
    for (const s of k.steps) {
      state.said = w.said.length;
      // The page has no closing of the program, nor a file that is not there: the case
      // is run up to such a step.
      let done;
      try {
        done = await w.check(s, state) || await w.step(s, state);
      } catch (e) {
        e.message = `${k.name}, ${s[0]}: ${e.message}`;
        throw e;
      }
      if (!done) {
        cut.push(`${k.name}: ${s[0]}`);
        break;
      }
    }
    assert.deepEqual(w.errors, [], k.name);
    await w.page.close();
  }
  assert.deepEqual(cut, [
    'a map alone after a calibrated project: shown, priced and saved alike: quit',
    'a route of another map changes nothing: quit',
    'a route file that is not there is told: loadRoute',
    'quitting with only start, target and name typed asks: quit',
    'a map alone quits without a question: quit',
  ]);
});
