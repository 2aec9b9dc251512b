// The page a teacher can trust: the point picked is the one under the pointer, refusals and
// greyed controls say why, the names offered when saving, the window's shortcuts; and the
// teacher's desk: the class overview against korvalin-souhrn's, the guide and "O programu".
//   KORVALIN_WEB=<build-web> KORVALIN_SOUHRN=<korvalin-souhrn> node --test desk.test.mjs
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { axeViolations, launchChromium } from './harness.mjs';
import { serve } from './serve.mjs';

const web = resolve(process.env.KORVALIN_WEB ?? '../../build-web');
const souhrn = resolve(process.env.KORVALIN_SOUHRN ?? '../../build/korvalin-souhrn');
const site = join(web, 'site');
const sample = (name) => join(site, 'ukazka', name);
const shots = process.env.KORVALIN_SHOTS;  // a folder for the screenshots, when asked for

let server, base, browser, work;

before(async () => {
  work = mkdtempSync(join(tmpdir(), 'korvalin-desk-'));
  ({ server, url: base } = await serve(site, { isolated: false }));
  browser = await launchChromium(work);
});

after(async () => {
  await browser?.close();
  server?.close();
  rmSync(work, { recursive: true, force: true });
});

// Downloads go to a folder of their own; the page has no save picker.
async function openPage(size = { width: 1400, height: 900 }, url = base) {
  const page = await browser.newPage();
  await page.setViewport(size);
  await page.evaluateOnNewDocument(() => { delete Window.prototype.showSaveFilePicker; delete window.showSaveFilePicker; });
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('dialog', (d) => d.dismiss());
  await page.goto(url);
  await page.waitForSelector('body[data-ready=true]', { timeout: 30000 });
  page.errors = errors;
  page.downloads = mkdtempSync(join(work, 'stazene-'));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: page.downloads });
  return page;
}

async function openSample(page) {
  await page.click('#ukazka');
  await page.waitForFunction(() => document.querySelector('#souhrn').textContent.includes('Celková cena'));
}

async function openFiles(page, ...paths) {
  await (await page.$('#otevrit')).uploadFile(...paths);
  await page.waitForFunction(() => !document.querySelector('#ulozitMpo').disabled);
}

// The screen point of a map pixel's centre, the sample map (1600 × 1200) fitted to the view
// and then zoomed about the view's centre by zoom (as the + and − buttons do).
async function screen(page, x, y, zoom = 1) {
  return page.evaluate((x, y, zoom) => {
    const c = document.getElementById('platno').getBoundingClientRect();
    const w = 1600, h = 1200;
    const s0 = Math.min(c.width / w, c.height / h);
    const ox0 = (c.width - w * s0) / 2, oy0 = (c.height - h * s0) / 2;
    const s = s0 * zoom, ox = c.width / 2 - (c.width / 2 - ox0) * zoom, oy = c.height / 2 - (c.height / 2 - oy0) * zoom;
    return { x: c.left + ox + (x + 0.5) * s, y: c.top + oy + (y + 0.5) * s };
  }, x, y, zoom);
}

const text = (page, selector) => page.$eval(selector, (e) => e.textContent);
const value = (page, selector) => page.$eval(selector, (e) => e.value);

async function typeInto(page, selector, v) {
  await page.click(selector, { clickCount: 3 });
  await page.keyboard.type(String(v));
  await page.keyboard.press('Tab');
}

async function waitForDownload(page, name) {
  const file = join(page.downloads, name);
  for (let i = 0; i < 100 && !existsSync(file); ++i) await new Promise((ok) => setTimeout(ok, 100));
  assert.ok(existsSync(file), `${name} not downloaded`);
  return readFileSync(file);
}

async function clearRoute(page) {
  await page.click('#tabTrasa');
  while (await page.$eval('#smazatUsek', (b) => !b.disabled)) await page.click('#smazatUsek');
}

// The page at the two sizes a school's screens have, when asked for (KORVALIN_SHOTS).
async function screenshots(page, name) {
  if (!shots) return;
  for (const size of [{ width: 1024, height: 600 }, { width: 1366, height: 768 }]) {
    await page.setViewport(size);
    await page.screenshot({ path: join(shots, `${name}-${size.width}x${size.height}.png`) });
  }
  await page.setViewport({ width: 1400, height: 900 });
}

test('the point picked is the pixel under the pointer at the press, and no message moves the map', async () => {
  const cases = [
    { size: { width: 1400, height: 900 }, zoom: 1, at: [700, 560] },
    { size: { width: 1400, height: 900 }, zoom: 1.25, at: [810, 610] },
    { size: { width: 1400, height: 900 }, zoom: 1.25 * 1.25, at: [777, 633] },
    { size: { width: 1024, height: 600 }, zoom: 1, at: [300, 900] },
  ];
  for (const c of cases) {
    const page = await openPage(c.size);
    await openSample(page);
    for (let z = c.zoom; z > 1.01; z /= 1.25) await page.click('#priblizit');
    await page.click('#tabTrasa');
    await page.click('#vybratStart');
    const before = await page.$eval('#platno', (e) => e.getBoundingClientRect().top);
    const p = await screen(page, ...c.at, c.zoom);
    await page.mouse.move(p.x, p.y);
    await page.mouse.down();
    // The message shown at the press lies over the map: the map stays where it was.
    assert.equal(await page.$eval('#platno', (e) => e.getBoundingClientRect().top), before, JSON.stringify(c));
    await page.mouse.up();
    assert.equal((await value(page, '#start')).trim(), c.at.join(', '), JSON.stringify(c));
    // A long message does not move it either.
    await page.evaluate(() => {
      const box = document.getElementById('zpravy');
      for (let i = 0; i < 11; ++i) box.append(Object.assign(document.createElement('p'), { textContent: `Řádek ${i}` }));
    });
    assert.equal(await page.$eval('#platno', (e) => e.getBoundingClientRect().top), before);
    assert.deepEqual(page.errors, []);
    await page.close();
  }
});

test('at 1024 × 600 the map keeps 60 % of the width and the summary is in view', async () => {
  const page = await openPage({ width: 1024, height: 600 });
  await openSample(page);
  await page.click('#tabTrasa');
  const m = await page.evaluate(() => ({
    map: document.getElementById('platno').getBoundingClientRect().width,
    summary: document.getElementById('souhrn').getBoundingClientRect().toJSON(),
    foot: document.querySelector('footer').getBoundingClientRect().top,
    panel: document.querySelector('.panel').getBoundingClientRect().toJSON(),
    wide: document.getElementById('souhrn').scrollWidth - document.getElementById('souhrn').clientWidth,
  }));
  assert.equal(m.wide, 0, 'the summary\'s lines end in view');
  assert.ok(m.map >= 0.6 * 1024, `${m.map}`);
  assert.ok(m.summary.top >= m.panel.top && m.summary.bottom <= Math.min(m.foot, m.panel.bottom), JSON.stringify(m));
  if (shots) await page.screenshot({ path: join(shots, 'stranka-1024x600.png') });
  await page.close();
});

test('a picture over 4000 px is refused in Czech before anything of the open work changes', async () => {
  const page = await openPage();
  await openSample(page);
  const png = await page.evaluate(async () => {
    const c = new OffscreenCanvas(4001, 10);
    c.getContext('2d').fillRect(0, 0, 4001, 10);
    const bytes = new Uint8Array(await (await c.convertToBlob({ type: 'image/png' })).arrayBuffer());
    return btoa(String.fromCharCode(...bytes));
  });
  const wide = join(work, 'wide.png');
  writeFileSync(wide, Buffer.from(png, 'base64'));
  const before = { title: await page.title(), summary: await text(page, '#souhrn'), start: await value(page, '#start') };
  await (await page.$('#otevrit')).uploadFile(wide);
  await page.waitForFunction(() => document.getElementById('zpravy').textContent !== '');
  assert.equal(await text(page, '#zpravy'), 'Obrázek „wide.png“ nelze otevřít jako mapu: má 4001 × 10 pixelů a mapa smí '
    + 'mít nejvýš 4000 × 4000 pixelů. Otevřený projekt zůstal beze změny.');
  assert.deepEqual({ title: await page.title(), summary: await text(page, '#souhrn'), start: await value(page, '#start') }, before);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('each refusal and each greyed control says why, in a plain Czech sentence', async () => {
  const page = await openPage();
  await openSample(page);
  const locked = 'Trasa už má úseky, a ty jsou spočteny z těchto kritérií a měřítka. '
    + 'Chcete-li je změnit, smažte nejprve úseky trasy (karta Trasa).';
  // Under a route: the scale field, a press on the criteria tab, "Smazat".
  await page.click('#tabKriteria');
  assert.equal(await page.$eval('#meritko', (e) => e.readOnly), true);
  assert.match(await page.$eval('#meritko', (e) => e.title), new RegExp(`${locked.slice(0, 30)}`));
  await page.click('#meritko');
  assert.equal(await value(page, '#stav'), locked);
  await page.keyboard.type('1');
  assert.equal(await text(page, '#zpravy'), locked);
  const p = await screen(page, 300, 300);
  await page.mouse.click(p.x, p.y);
  assert.equal(await text(page, '#zpravy'), `Kritéria nyní nelze kreslit. ${locked}`);
  const events = await page.$$eval('#udalosti li', (l) => l.length);
  await page.click('#udalosti button');
  assert.equal(await text(page, '#zpravy'), locked);
  assert.equal(await page.$$eval('#udalosti li', (l) => l.length), events);
  assert.equal(await page.$eval('#udalosti button', (b) => b.getAttribute('aria-disabled')), 'true');

  // A refused start: told, and the field shows the start the route has.
  await page.click('#tabTrasa');
  await typeInto(page, '#start', '5000, 5000');
  assert.equal((await value(page, '#start')).trim(), '120, 600');
  assert.equal(await text(page, '#zpravy'), 'Počáteční bod 5000, 5000 leží mimo mapu 1600 × 1200. Chyba vkládaných dat.');

  // A file that does not read is named as the user named it.
  const broken = join(work, 'jana.mpt');
  writeFileSync(broken, 'S, 120, 600\nU, x, 5\n');
  await (await page.$('#otevritTrasu')).uploadFile(broken);
  await page.waitForFunction(() => document.getElementById('zpravy').textContent.includes('jana.mpt'));
  assert.match(await text(page, '#zpravy'), /^Soubor „jana\.mpt“/);
  assert.doesNotMatch(await text(page, '#zpravy'), /projekt\//);

  // A rated criterion without its rating: the message stays after the button is let go.
  await clearRoute(page);
  await page.click('#tabKriteria');
  for (const radio of await page.$$('#druhy input[type=radio]')) {
    await radio.click();
    if (await page.$eval('#stupen', (s) => !s.closest('p').hidden)) break;
  }
  await page.select('#stupen', '0');
  const [a, b] = [await screen(page, 200, 200), await screen(page, 260, 260)];
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  await page.mouse.move(b.x, b.y);
  await page.mouse.up();
  assert.match(await text(page, '#zpravy'), /^Není zvoleno ohodnocení/);

  // Greyed controls: their tooltip says why.
  const fresh = await openPage();
  for (const [id, why] of [['#ulozitMpt', /Nejdříve otevřete mapu/], ['#zpet', /Není co vrátit/], ['#tisk', /Nejdříve otevřete mapu/]])
    assert.match(await fresh.$eval(id, (e) => e.title), why, id);
  // Every control has a tooltip.
  const untitled = await fresh.$$eval('button, input:not(.skryty), select, label.tlacitko, [role=tab]',
    (l) => l.filter((e) => !e.title).map((e) => e.id || e.outerHTML.slice(0, 60)));
  assert.deepEqual(untitled, []);
  // One element per id: the page's parts reach each other's elements by id.
  const twice = await fresh.$$eval('[id]', (l) => l.map((e) => e.id).filter((id, i, all) => all.indexOf(id) !== i));
  assert.deepEqual(twice, []);

  // A map without its criteria file: lengths and prices are said not to hold.
  await openFiles(fresh, sample('mapa.png'));
  assert.equal(await text(fresh, '#chybiKalibrace'), 'Není zadáno měřítko mapy ani DPI (karta kritérií): délky a ceny úseků proto neplatí.');
  await fresh.click('#tabTrasa');
  await typeInto(fresh, '#start', '100, 100');
  await typeInto(fresh, '#cil', '900, 900');
  const q = await screen(fresh, 640, 100);
  await fresh.mouse.move(q.x, q.y);
  await fresh.mouse.down();
  await fresh.mouse.move(q.x + 0.1, q.y);
  assert.match(await value(fresh, '#stav'), /^Úsek cesty: .*\nNení zadáno měřítko mapy ani DPI/s);
  await fresh.mouse.up();
  assert.deepEqual([...page.errors, ...fresh.errors], []);
  await page.close();
  await fresh.close();
});

test('the route found reads as one sentence', async () => {
  const page = await openPage();
  await openSample(page);
  await page.click('#tabTrasa');
  await page.click('#najit');
  await page.waitForFunction(() => !document.querySelector('#prevzit').disabled, { timeout: 120000 });
  assert.match(await text(page, '#nalezeno'),
               /^Nejlevnější (nalezená trasa|trasa \(ověřeno\)): -?\d+,\d+ mil\. Kč(, nejvýš o \d+,\d+ mil\. Kč dražší než nejlevnější možná)?\.( |$)/);
  await page.close();
});

test('the names offered: the file the route came from or the student, and a picture of its own', async () => {
  const cases = [
    { open: 'sample', student: 'Jana Nováková', route: 'trasa.mpt' },
    { open: 'map', student: 'Jana Nováková', route: 'Jana_Novakova.mpt' },
    { open: 'map', student: '', route: 'trasa.mpt' },
  ];
  for (const c of cases) {
    const page = await openPage();
    if (c.open === 'sample') await openSample(page);
    else await openFiles(page, sample('mapa.png'), sample('mapa.mpo'));
    await page.click('#tabTrasa');
    if (c.student) await typeInto(page, '#student', c.student);
    await page.click('#ulozitMpt');
    await waitForDownload(page, c.route);
    await page.click('#ulozitObrazek');
    await waitForDownload(page, 'mapa_kriteria.png');
    await page.click('#ulozitMpo');
    await waitForDownload(page, 'mapa.mpo');
    assert.deepEqual(page.errors, []);
    await page.close();
  }
});

test('the window\'s shortcuts: Ctrl+S saves the project, Ctrl+O opens, Ctrl+Shift+Z redoes, F1 the guide', async () => {
  const page = await openPage();
  await openSample(page);
  await page.click('#tabTrasa');
  const summary = await text(page, '#souhrn');
  await page.click('#smazatUsek');
  const shorter = await text(page, '#souhrn');
  assert.notEqual(shorter, summary);
  await page.focus('#platno');
  for (const [keys, want] of [[['Control', 'z'], summary], [['Control', 'Shift', 'Z'], shorter], [['Control', 'z'], summary], [['Control', 'y'], shorter]]) {
    for (const k of keys) await page.keyboard.down(k);
    for (const k of [...keys].reverse()) await page.keyboard.up(k);
    assert.equal(await text(page, '#souhrn'), want, keys.join('+'));
  }
  // Saved as the window's "Uložit projekt": its question, then the criteria, the picture and
  // the route; then saved.
  await page.keyboard.down('Control');
  await page.keyboard.press('s');
  await page.keyboard.up('Control');
  await page.waitForFunction(() => document.getElementById('otazka').open);
  assert.match(await text(page, '#otazkaText'), /^Přejete si provést uložení všech částí projektu\?/);
  await page.evaluate(() => [...document.querySelectorAll('#otazkaVolby button')]
    .find((b) => b.textContent === 'Uložit vše').click());
  for (const name of ['mapa.mpo', 'mapa_kriteria.png', 'trasa.mpt']) await waitForDownload(page, name);
  await page.waitForFunction(() => !document.title.endsWith('*'));

  const chooser = page.waitForFileChooser({ timeout: 5000 });
  await page.keyboard.down('Control');
  await page.keyboard.press('o');
  await page.keyboard.up('Control');
  assert.equal((await chooser).isMultiple(), true);
  await (await chooser).cancel();

  await page.keyboard.press('F1');
  await page.waitForFunction(() => document.getElementById('prirucka').open);
  assert.equal(await text(page, '#priruckaText h3'), 'Příručka programu Korvalin');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('the class overview has the figures of korvalin-souhrn --prehled --csv, ranked, with the files it left out', async () => {
  const folder = mkdtempSync(join(work, 'trida-'));
  for (const f of ['mapa.png', 'mapa.mpo']) copyFileSync(sample(f), join(folder, f));
  const route = readFileSync(sample('trasa.mpt'), 'utf8');
  const files = {
    'jana.mpt': route.replace(/^S, 120, 600/m, 'S, 120, 600, Jana Nováková'),
    'petr.mpt': route.replace(/^U, 1000, 660.*$/m, 'U, 1000, 900, jižněji'),
    'bez_startu.mpt': route.replace(/^S, 120, 600\r?\n/m, ''),
    'rozbity.mpt': 'tohle není trasa\n',
  };
  for (const [name, body] of Object.entries(files)) writeFileSync(join(folder, name), body);
  const names = Object.keys(files);
  let cli;
  try {
    cli = execFileSync(souhrn, ['--prehled', join(folder, 'prehled.pdf'), '--csv', 'mapa.png', ...names],
                       { cwd: folder, encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
  } catch (e) {
    cli = e.stdout;  // the broken file ends it with a failure, the CSV is written all the same
  }
  assert.match(cli, /,celkem,/);

  const page = await openPage();
  await openFiles(page, join(folder, 'mapa.png'), join(folder, 'mapa.mpo'));
  await page.click('#ucitel');
  await page.click('#prehledTridy');
  await (await page.$('#prehledSoubory')).uploadFile(...names.map((n) => join(folder, n)));
  await page.waitForFunction(() => document.querySelectorAll('#prehledTabulka tbody tr').length > 0, { timeout: 120000 });
  await page.click('#prehledCsv');
  assert.equal((await waitForDownload(page, 'mapa_prehled.csv')).toString('utf8'), cli);

  // Dropped on the overview, the same files give the same table.
  const table = await text(page, '#prehledTabulka');
  await page.evaluate((files) => {
    const transfer = new DataTransfer();
    for (const [name, body] of files) transfer.items.add(new File([body], name));
    for (const type of ['dragenter', 'dragover', 'drop'])
      document.getElementById('prehled').dispatchEvent(new DragEvent(type, { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, Object.entries(files));
  await page.waitForFunction((t) => document.getElementById('prehledStav').textContent.startsWith('Zařazeno')
                                    && document.getElementById('prehledTabulka').textContent === t, { timeout: 120000 }, table);

  // Ranked by total: the routes found first as lines of their own, then the students.
  const rows = await page.$$eval('#prehledTabulka tbody tr:not(.nalezena)', (l) => l.map((r) => [...r.cells].map((c) => c.textContent)));
  assert.deepEqual(rows.map((r) => r[0]), rows.map((_, i) => String(i + 1)));
  const totals = rows.map((r) => Number(r[2].replace(',', '.')));
  assert.deepEqual(totals, [...totals].sort((a, b) => a - b));
  assert.equal(rows.length, 2);
  assert.ok(rows.some((r) => r[1] === 'Jana Nováková'), JSON.stringify(rows));
  assert.ok(await page.$$eval('#prehledTabulka tr.nalezena', (l) => l.length) >= 1);
  const left = await text(page, '#prehledChyby');
  assert.match(left, /bez_startu\.mpt.*počáteční bod/);
  assert.match(left, /rozbity\.mpt/);
  assert.deepEqual(await page.$$eval('#prehled button, #prehled label.tlacitko', (l) => l.filter((e) => !e.title).map((e) => e.outerHTML)), []);
  // Printed, the overview alone: its table without the buttons, not the route's report.
  await page.evaluate(() => document.body.classList.add('tiskPrehledu'));
  await page.emulateMediaType('print');
  assert.deepEqual(await page.evaluate(() => ['prehled', 'zprava', 'prehledTabulka'].map((id) => getComputedStyle(document.getElementById(id)).display)),
                   ['block', 'none', 'table']);
  await page.emulateMediaType('screen');
  await page.evaluate(() => document.body.classList.remove('tiskPrehledu'));
  await screenshots(page, 'prehled');
  // Sorted the other way by a click on the total's heading.
  await page.click('#prehledTabulka th:nth-child(3) button');
  await page.click('#prehledTabulka th:nth-child(3) button');
  const down = await page.$$eval('#prehledTabulka tbody tr:not(.nalezena) td:nth-child(3)', (l) => l.map((c) => Number(c.textContent.replace(',', '.'))));
  assert.deepEqual(down, [...totals].reverse());
  assert.deepEqual(await axeViolations(page), []);

  // A row opens as version B beside the route, or as the route itself.
  await page.click('#prehledTabulka tbody tr:not(.nalezena) .verze');
  await page.click('#tabTrasa');
  assert.equal(await page.$eval('label[for=verzeB]', (l) => l.textContent), `Zobrazit verzi B (${rows[rows.length - 1][1] === 'Jana Nováková' ? 'jana.mpt' : 'petr.mpt'})`);
  await page.click('#ucitel');
  await page.click('#prehledTridy');
  await page.click('#prehledTabulka tbody tr:not(.nalezena) .otevrit');
  assert.equal(await page.$eval('#prehled', (d) => d.open), false);
  assert.match(await page.title(), / – Jana Nováková|Korvalin – mapa/);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('the guide with its contents and search, and "O programu" with the version, WCAG 2.1 AA clean', async () => {
  const page = await openPage();
  await openSample(page);
  await page.click('#napovedaTlacitko');
  await page.waitForFunction(() => document.querySelectorAll('#priruckaObsah a').length === 10);
  assert.deepEqual(await axeViolations(page), []);
  // A link of the contents page opens its chapter.
  await page.click('#priruckaText a[href="03-kriteria.html"]');
  assert.match(await text(page, '#priruckaText h3'), /Kritéria/);
  // The search keeps the chapters with the word, without caring for marks, and marks it.
  await page.type('#priruckaHledat', 'koridor');
  const kept = await page.$$eval('#priruckaObsah a', (l) => l.map((a) => a.textContent));
  assert.ok(kept.length >= 1 && kept.length < 10, kept.join('; '));
  assert.equal((await text(page, '#priruckaText mark')).toLowerCase(), 'koridor');
  await screenshots(page, 'napoveda');
  await page.click('#priruckaZavrit');

  // The single file carries the guide inside.
  const single = await browser.newPage();
  await single.goto(pathToFileURL(join(web, 'korvalin.html')).href);
  await single.waitForSelector('body[data-ready=true]', { timeout: 30000 });
  await single.keyboard.press('F1');
  await single.waitForFunction(() => document.querySelectorAll('#priruckaObsah a').length === 10);
  await single.keyboard.press('Escape');
  // Its overview runs in the worker the file carries inside.
  await openSample(single);
  await single.click('#ucitel');
  await single.click('#prehledTridy');
  await (await single.$('#prehledSoubory')).uploadFile(sample('trasa.mpt'));
  await single.waitForFunction(() => document.querySelectorAll('#prehledTabulka tbody tr:not(.nalezena)').length === 1, { timeout: 120000 });
  await single.close();

  await page.click('#oProgramu');
  assert.match(await text(page, '#oProgramuText'), /Verze \d+\.\d+/);
  assert.deepEqual(await axeViolations(page), []);
  await page.keyboard.press('Escape');
  assert.equal(await page.$eval('#oknoOProgramu', (d) => d.open), false);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('the teacher\'s commands under one button: by mouse and keyboard, closed by each way out, WCAG 2.1 AA clean', async () => {
  const page = await openPage({ width: 1024, height: 600 });
  const state = () => page.evaluate(() => ({
    open: !document.getElementById('ucitelNabidka').hidden,
    expanded: document.getElementById('ucitel').getAttribute('aria-expanded'),
    focus: document.activeElement.id,
  }));
  // Without a map the assignment is greyed: the first command that works takes the focus.
  await page.focus('#ucitel');
  await page.keyboard.press('Enter');
  assert.deepEqual(await state(), { open: true, expanded: 'true', focus: 'prehledTridy' });
  assert.deepEqual(await axeViolations(page), []);
  await page.keyboard.press('Escape');
  assert.deepEqual(await state(), { open: false, expanded: 'false', focus: 'ucitel' });
  await openSample(page);
  for (const [how, close] of [
    ['Tab past the last', async () => { await page.keyboard.press('Tab'); await page.keyboard.press('Tab'); }],
    ['a press elsewhere', () => page.click('#tabTrasa')],
    ['the button again', () => page.click('#ucitel')],
  ]) {
    await page.click('#ucitel');
    assert.deepEqual(await state(), { open: true, expanded: 'true', focus: 'zadani' }, how);
    await close();
    assert.equal((await state()).open, false, how);
  }
  // A command chosen closes the list and does what it says.
  await page.click('#ucitel');
  await page.click('#zadani');
  assert.equal(await page.$eval('#zadaniDialog', (d) => d.open), true);
  assert.equal((await state()).open, false);
  assert.deepEqual(page.errors, []);
  await page.close();
});

// The guide's pages as the page shows them, and the controls they name for the page
// (<b class="stranka">): a label, or a path from a button to what it opens ("Učitel → Přehled třídy…").
function guideNames() {
  const named = [];
  for (const { name, html } of JSON.parse(readFileSync(join(site, 'napoveda.json'), 'utf8')))
    for (const m of html.matchAll(/<b class="[^"]*\bstranka\b[^"]*">([^<]+)<\/b>/g))
      named.push({ name, text: m[1].replace(/\s+/g, ' ').trim() });
  return named;
}

test('every control the guide names for the page is there under that label', async () => {
  const named = guideNames();
  assert.ok(named.length > 30, `${named.length} names read`);
  const page = await openPage();
  await openSample(page);
  const missing = await page.evaluate((named) => {
    const label = (e) => e.textContent.replace(/\s+/g, ' ').replace(/ ▾$/, '').trim();
    const find = (root, text) => [...root.querySelectorAll('button, label, legend, h2, [role=tab]')].find((e) => label(e) === text);
    return named.filter(({ text }) => {
      let root = document;
      for (const step of text.split(' → ')) {
        const e = find(root, step);
        if (!e) return true;
        root = document.getElementById(e.getAttribute('aria-controls')) ?? document;
      }
      return false;
    }).map(({ name, text }) => `${name}: ${text}`);
  }, named);
  assert.deepEqual(missing, []);
  await page.close();
});

// The single file with an assignment of the sample map inside, as the teacher's dialog writes it.
function assignmentFile(locked) {
  const single = readFileSync(join(web, 'korvalin.html'), 'utf8');
  const slot = 'id="korvalinZadani"></script>';
  assert.ok(single.includes(slot));
  const a = { format: 1, mapa: { soubor: 'mapa.png', typ: 'image/png', data: readFileSync(sample('mapa.png')).toString('base64') },
              kriteria: readFileSync(sample('mapa.mpo')).toString('base64'), start: { x: 120, y: 600 },
              cil: { x: 1500, y: 380 }, zamceno: locked, cenik: null, hodnoceni: null };
  const file = join(work, `zadani-${locked ? 'zamcene' : 'odemcene'}.html`);
  writeFileSync(file, single.replace(slot, () => `id="korvalinZadani">${JSON.stringify(a).replace(/</g, '\\u003c')}</script>`));
  return file;
}

test('an assignment\'s copy: the teacher\'s menu keeps the class overview alone; a locked copy\'s price list shows the prices and edits none, WCAG 2.1 AA clean', async () => {
  for (const locked of [true, false]) {
    const page = await openPage({ width: 1366, height: 768 }, pathToFileURL(assignmentFile(locked)).href);
    assert.equal(await page.$eval('#ukazka', (b) => b.hidden), true, 'the assignment opened');
    await page.click('#ucitel');
    const shown = await page.$$eval('#ucitelNabidka button', (l) => l.filter((b) => !b.hidden).map((b) => b.id));
    assert.deepEqual(shown, ['prehledTridy']);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'prehledTridy');
    assert.equal(await page.$eval('#ucitel', (b) => b.title), 'Příkazy pro učitele: přehled tras studentů');
    await page.click('#prehledTridy');
    assert.equal(await page.$eval('#prehled', (d) => d.open), true);
    await page.click('#prehledZavrit');

    await page.click('#cenikOtevrit');
    const cenik = await page.evaluate(() => ({
      note: document.getElementById('cenikZamceno').hidden ? '' : document.getElementById('cenikZamceno').textContent,
      readOnly: [...new Set([...document.querySelectorAll('#cenikPole input')].map((i) => i.readOnly))],
      ok: document.getElementById('cenikOk').disabled,
      defaults: document.getElementById('cenikVychozi').disabled,
      why: document.getElementById('cenikOk').title,
    }));
    if (locked) {
      assert.match(cenik.note, /ceník tohoto zadání připravil učitel/);
      assert.deepEqual(cenik, { note: cenik.note, readOnly: [true], ok: true, defaults: true, why: `Použije ceny pro celý projekt; lze je vrátit tlačítkem Zpět. ${cenik.note}` });
      assert.deepEqual(await axeViolations(page), []);
    } else {
      assert.deepEqual(cenik, { note: '', readOnly: [false], ok: false, defaults: false, why: 'Použije ceny pro celý projekt; lze je vrátit tlačítkem Zpět' });
    }
    await page.click('#cenikZrusit');

    // Another map opened in the copy is a project of its own: an assignment can be made of it.
    await (await page.$('#otevrit')).uploadFile(sample('mapa.png'), sample('mapa.mpo'));
    await page.waitForFunction(() => !document.getElementById('zadani').hidden);
    await page.click('#cenikOtevrit');
    assert.equal(await page.$eval('#cenikOk', (b) => b.disabled), false);
    await page.click('#cenikZrusit');
    assert.deepEqual(page.errors, []);
    await page.close();
  }
});
