// The assignment for a class in one file and its package for a learning system, in the
// system's chromium, headless: the file a teacher writes is the single file with the
// assignment inside and the picture's bytes as they are; it opens from file:// without any
// request, locked or not; the package runs under scorm-again as the learning system's
// SCORM 1.2 API in a parent frame.
//   KORVALIN_WEB=<build-web> node --test assignment.test.mjs
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createHash, randomBytes } from 'node:crypto';
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { crc32, deflateSync } from 'node:zlib';
import { axeViolations, launchChromium } from './harness.mjs';
import { serve } from './serve.mjs';

const web = resolve(process.env.KORVALIN_WEB ?? '../../build-web');
const single = join(web, 'korvalin.html');
const require = createRequire(import.meta.url);
const scormAgain = join(require.resolve('scorm-again'), '..', 'scorm12.min.js');
const samplePicture = readFileSync(join(web, 'site', 'ukazka', 'mapa.png'));

let browser, work;
const servers = [];

before(async () => {
  work = mkdtempSync(join(tmpdir(), 'korvalin-zadani-'));
  browser = await launchChromium(work);
});

after(async () => {
  await browser?.close();
  for (const s of servers) s.close();
  rmSync(work, { recursive: true, force: true });
});

// Every request the page makes; with offline, whatever is not the file itself, data: or
// blob: is refused and counted as a fault.
// ready: false for a page that is not Korvalin's own (the learning system's).
async function openPage(url, { offline = false, width = 1366, height = 768, ready = true } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width, height });
  await page.evaluateOnNewDocument(() => { delete Window.prototype.showSaveFilePicker; delete window.showSaveFilePicker; });
  page.errors = [];
  page.requests = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  page.on('dialog', (d) => d.dismiss());
  if (offline) {
    await page.setRequestInterception(true);
    page.on('request', (r) => {
      const u = r.url();
      if (u === url || u.startsWith('data:') || u.startsWith('blob:')) return r.continue();
      page.requests.push(u);
      return r.abort();
    });
  }
  await page.goto(url);
  if (ready) await page.waitForSelector('body[data-ready=true]', { timeout: 30000 });
  return page;
}

async function downloadsTo(page, folder) {
  mkdirSync(folder, { recursive: true });
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
}

async function waitForFile(file) {
  for (let i = 0; i < 200 && !existsSync(file); ++i) await new Promise((ok) => setTimeout(ok, 100));
  await new Promise((ok) => setTimeout(ok, 200));  // written whole
  return readFileSync(file);
}

const text = (page, selector) => page.$eval(selector, (e) => e.textContent);
const total = (summary) => Number(summary.trim().split('\n').pop().trim().replace(',', '.'));

async function openSample(page) {
  await page.click('#ukazka');
  await page.waitForFunction(() => document.querySelector('#souhrn').textContent.includes('Celková cena'));
}

async function findCheapest(page) {
  await page.click('#tabTrasa');
  await page.click('#najit');
  await page.waitForFunction(() => !document.querySelector('#prevzit').disabled, { timeout: 120000 });
}

// The teacher's dialog: locked or not, with a score rule (within, zeroFrom) for the package.
async function writeFromDialog(page, { locked, rule, asPackage }) {
  await page.click('#ucitel');
  await page.click('#zadani');
  if (await page.$eval('#zadaniZamknout', (c) => c.checked) !== locked) await page.click('#zadaniZamknout');
  if (rule) {
    await page.click('#zadaniHodnotit');
    for (const [id, v] of [['#zadaniPlne', rule[0]], ['#zadaniNula', rule[1]]]) {
      await page.$eval(id, (i) => { i.value = ''; });
      await page.type(id, v);
    }
  }
  await page.click(asPackage ? '#zadaniBalicek' : '#zadaniUlozit');
  await page.waitForFunction(() => /^Uloženo|[^…]$/.test(document.querySelector('#zadaniZprava').textContent), { timeout: 30000 });
  const said = await text(page, '#zadaniZprava');
  await page.click('#zadaniZavrit');
  return said;
}

// An assignment file is ASCII but for its picture's bytes: read here as latin1, one
// character a byte, as it is written back.
const assignmentIn = (html) => JSON.parse(html.match(/id="korvalinZadani">([^<]*)<\/script>/)[1]);
const PICTURE = /(id="korvalinObrazek">)([^<]*)(<\/script>)/;
const pictureIn = (html) => Buffer.from(html.match(PICTURE)[2], 'latin1');
// The picture's bytes as the file escapes them: "~" and a digit for NUL, CR, "<" and "~".
function unescaped(raw) {
  const out = Buffer.alloc(raw.length);
  let j = 0;
  for (let i = 0; i < raw.length; ++i) out[j++] = raw[i] === 0x7e ? [0x00, 0x0d, 0x3c, 0x7e][raw[++i] - 0x30] : raw[i];
  return out.subarray(0, j);
}
const json = (a) => JSON.stringify(a).replace(/</g, '\\u003c');
const withAssignment = (html, a) => html.replace(/(id="korvalinZadani">)[^<]*(<\/script>)/, (_, open, close) => `${open}${json(a)}${close}`);

// The teacher's sample project written as an assignment from the single file, once locked
// and once not; each file is the single file byte for byte, the sample project left out and
// the assignment in.
async function teacherFiles() {
  const page = await openPage(pathToFileURL(single).href);
  await openSample(page);
  const files = {};
  for (const locked of [true, false]) {
    const folder = join(work, locked ? 'zamceno' : 'odemceno');
    await downloadsTo(page, folder);
    const said = await writeFromDialog(page, { locked });
    assert.match(said, /^Uloženo: mapa_zadani\.html \(\d+,\d MB\)\.$/);
    files[locked] = join(folder, 'mapa_zadani.html');
    const html = (await waitForFile(files[locked])).toString('latin1');
    const a = assignmentIn(html);
    const expected = readFileSync(single, 'latin1')
      .replace(/(id="korvalinUkazka">)[^<]*(<\/script>)/, '$1$2')
      .replace('<meta charset="utf-8">', '<meta charset="windows-1252">')
      .replace('id="korvalinZadani"></script>', () => `id="korvalinZadani">${json(a)}</script>`);
    assert.ok(html.replace(PICTURE, '$1$3') === expected, 'the single file with the assignment in');
    assert.deepEqual(unescaped(pictureIn(html)), samplePicture);  // the picture's own bytes
    assert.deepEqual({ ...a, kriteria: '' },
                     { format: 2, mapa: { soubor: 'mapa.png', typ: 'image/png', kodovani: 'bajty', delka: samplePicture.length, crc: crc32(samplePicture) },
                       kriteria: '', start: { x: 120, y: 600 }, cil: { x: 1500, y: 380 }, zamceno: locked, cenik: null, hodnoceni: null });
    // The page, the picture and its criteria: within the picture plus 2 MB, for school e-mail.
    assert.ok(html.length < samplePicture.length + 2e6, `${html.length} bytes`);
  }
  assert.deepEqual(page.errors, []);
  await page.close();
  return files;
}

// Map pixel (x, y) of the sample map (1600 × 1200) on the screen, as the page fits it.
async function screen(page, x, y) {
  return page.evaluate((x, y) => {
    const c = document.getElementById('platno').getBoundingClientRect();
    const s = Math.min(c.width / 1600, c.height / 1200);
    return { x: c.left + (c.width - 1600 * s) / 2 + (x + 0.5) * s, y: c.top + (c.height - 1200 * s) / 2 + (y + 0.5) * s };
  }, x, y);
}

test('an assignment in one file opens from file:// with no request, on the teacher\'s map, locked and unlocked; the route goes under the student\'s name', async () => {
  const files = await teacherFiles();
  for (const locked of [true, false]) {
    const url = pathToFileURL(files[locked]).href;
    const page = await openPage(url, { offline: true });
    assert.equal(await page.title(), 'Korvalin – mapa');
    assert.equal(await page.$eval('#tabTrasa', (t) => t.getAttribute('aria-selected')), 'true');
    assert.equal((await page.$eval('#start', (i) => i.value)).trim(), '120, 600');
    assert.equal((await page.$eval('#cil', (i) => i.value)).trim(), '1500, 380');
    assert.equal(await page.$eval('#ukazka', (b) => b.hidden), true);  // no sample inside
    assert.equal(total(await text(page, '#souhrn')), 0);
    // The guide is inside, as in the single file.
    await page.click('#napovedaTlacitko');
    await page.waitForFunction(() => document.querySelectorAll('#priruckaObsah a').length === 10);
    await page.click('#priruckaZavrit');

    // The criteria tab: the teacher's criteria, editable only when not locked.
    await page.click('#tabKriteria');
    await page.click('#druhy input[value="1"]');  // a city
    const cities = await page.$$eval('#udalosti li', (l) => l.length);
    assert.ok(cities > 0);
    assert.equal(await page.$eval('#zamceno', (p) => p.hidden), !locked);
    assert.equal(await page.$eval('#parametry', (f) => f.disabled), locked);
    assert.equal(await page.$eval('#kalibrace', (f) => f.disabled), locked);
    const c = await screen(page, 800, 1000);
    await page.mouse.click(c.x, c.y);
    assert.equal(await page.$$eval('#udalosti li', (l) => l.length), cities + (locked ? 0 : 1));
    if (locked) {
      const note = await text(page, '#zamceno');
      assert.match(note, /ceník tohoto zadání připravil učitel a jsou zamčené: navrhujete jen trasu/);
      assert.equal(await text(page, '#zpravy'), note);  // the click said why
      assert.equal(await page.$eval('#udalosti button', (b) => b.disabled && b.title), note);
      // The teacher's prices price the route and its score: the price list refuses a change.
      const river = await page.evaluate(() => { document.getElementById('cenikOtevrit').click(); return document.querySelector('#cenikPole input[name=CENAREKY]').value; });
      await page.$eval('#cenikPole input[name=CENAREKY]', (i) => { i.value = '7'; });
      await page.$eval('#cenikForm', (f) => f.requestSubmit());
      assert.equal(await text(page, '#zpravy'), note);
      await page.evaluate(() => document.getElementById('cenikOtevrit').click());
      assert.equal(await page.$eval('#cenikPole input[name=CENAREKY]', (i) => i.value), river);
      await page.$eval('#cenikZrusit', (b) => b.click());
      // A criteria file opened alone does not replace the teacher's.
      const mpo = join(work, 'jina.mpo');
      writeFileSync(mpo, '');
      await page.$eval('#zpravy', (z) => z.replaceChildren());
      await (await page.$('#otevrit')).uploadFile(mpo);
      await page.waitForFunction((n) => document.querySelector('#zpravy').textContent === n, {}, note);
      assert.equal(await page.$$eval('#udalosti li', (l) => l.length), cities);
    }

    // The student's route: a point typed at the target.
    await page.click('#tabTrasa');
    await page.type('#bod', '1500, 380');
    await page.keyboard.press('Enter');
    assert.ok(total(await text(page, '#souhrn')) > 0);
    const folder = join(work, `student-${locked}`);
    await downloadsTo(page, folder);
    await page.click('#ulozitMpt');
    assert.match(await text(page, '#zpravy'), /Nejdříve napište své jméno/);
    await page.type('#student', 'Jana Nováková');
    await page.keyboard.press('Tab');
    await page.click('#ulozitMpt');
    const route = (await waitForFile(join(folder, 'Jana_Novakova.mpt'))).toString('utf8');
    assert.match(route, /^S, 120, 600, Jana Nováková\r$/m);
    assert.match(route, /^U, 1500, 380, \r$/m);
    assert.deepEqual(page.requests, [], 'no request but the file itself');
    assert.deepEqual(page.errors, []);
    await page.close();
  }
});

// The first test's locked file with its assignment changed by hand: read as data, field by
// field; what does not read opens nothing and says so, a name is only ever text. A file
// written before the picture had an element of its own (format 1, base64 in the JSON, UTF-8)
// still opens; a file a web server calls UTF-8 says so.
test('an assignment changed by hand, served as UTF-8 or in the first format: what reads opens, nothing it holds runs', async () => {
  const html = readFileSync(join(work, 'zamceno', 'mapa_zadani.html'), 'latin1');
  const a = assignmentIn(html);
  const broken = /Zadání v tomto souboru je poškozené/;
  const unreadable = /^Obrázek mapy v zadání nelze přečíst; požádejte učitele o nový soubor\.$/;
  const first = html.replace('<meta charset="windows-1252">', '<meta charset="utf-8">').replace(/<script type="text\/plain" id="korvalinObrazek">[^<]*<\/script>\n/, '');
  const { kodovani, delka, crc, ...named } = a.mapa;
  const old = (data) => ({ ...a, format: 1, mapa: { ...named, data } });
  const cases = [
    { json: '{"format": 2, "mapa":', said: broken },
    { change: { format: 3 }, said: broken },
    { change: { start: { x: '1, 2\r\nU, 5, 5', y: 0 } }, said: broken },
    { change: { start: { x: 1.5, y: 0 } }, said: broken },
    { change: { mapa: { ...a.mapa, typ: 'text/html' } }, said: broken },
    { change: { mapa: { ...a.mapa, kodovani: 'utf-8' } }, said: broken },
    { change: { mapa: { ...a.mapa, delka: '12' } }, said: broken },
    { change: { zamceno: 'ano' }, said: broken },
    { change: { mapa: { ...a.mapa, delka: a.mapa.delka - 1 } }, said: unreadable },
    { change: { mapa: { ...a.mapa, crc: a.mapa.crc ^ 1 } }, said: unreadable },
    { picture: (p) => `${p}~9`, said: unreadable },  // no escape written so
    { picture: (p) => p.replace(/~1/, '\r'), said: unreadable },  // a CR as it stands
    { served: true, said: /^Obrázek mapy v zadání nelze přečíst: soubor se otevřel v kódování UTF-8 \(.*Moodlu patří balíček pro Moodle\.$/ },
    { file: first, assignment: old(samplePicture.toString('base64')), opens: 'Korvalin – mapa' },
    { file: first, assignment: old('***'), said: unreadable },
    { file: first, assignment: old(Buffer.from('není obrázek').toString('base64')), said: unreadable },
    { change: { mapa: { ...a.mapa, soubor: '../<img src=x onerror="window.pwned=1">.png' } }, opens: 'Korvalin – img src=x onerror=window.pwned=1' },
  ];
  const served = await serve(work, { isolated: false });  // as text/html; charset=utf-8
  servers.push(served.server);
  for (const [i, c] of cases.entries()) {
    let file = withAssignment(c.file ?? html, c.assignment ?? { ...a, ...c.change });
    if (c.json) file = file.replace(/(id="korvalinZadani">)[^<]*(<\/script>)/, (_, open, close) => `${open}${c.json}${close}`);
    if (c.picture) file = file.replace(PICTURE, (_, open, p, close) => `${open}${c.picture(p)}${close}`);
    writeFileSync(join(work, `upraveno-${i}.html`), file, 'latin1');
    const page = await openPage(c.served ? `${served.url}upraveno-${i}.html` : pathToFileURL(join(work, `upraveno-${i}.html`)).href, { offline: true });
    if (c.said) {
      assert.match(await text(page, '#zpravy'), c.said, String(i));
      assert.equal(await page.$eval('#ulozitMpt', (b) => b.disabled), true, String(i));  // no map opened
    } else {
      assert.equal(await page.title(), c.opens, String(i));
      assert.equal((await page.$eval('#start', (s) => s.value)).trim(), '120, 600', String(i));
      assert.equal(await page.evaluate(() => window.pwned), undefined);
    }
    assert.deepEqual(page.requests, [], String(i));
    assert.deepEqual(page.errors, [], String(i));
    await page.close();
  }
});

// A picture of 2000 × 2000 random pixels, its zlib stream stored: every byte value, and runs
// of those the HTML parser would change (CR, CR LF, NUL) or that could end the element.
function noisePng(size) {
  const row = 1 + 3 * size;
  const raw = randomBytes(row * size);
  const runs = ['\r\n\r\r\n', '\0\0\0\0', '<</script></SCRIPT ', '<!--<script>', '~~0~1~2~3~', '\r~\r<\0'];
  for (let y = 0; y < size; ++y) {
    raw[y * row] = 0;  // no filter
    const fill = y < runs.length ? Buffer.from(runs[y], 'latin1') : y === runs.length ? Buffer.from(Array.from({ length: 256 }, (_, i) => i)) : null;
    if (fill) for (let x = 1; x < row; ++x) raw[y * row + x] = fill[(x - 1) % fill.length];
  }
  const chunk = (type, data) => {
    const out = Buffer.alloc(12 + data.length);
    out.writeUInt32BE(data.length, 0);
    out.write(type, 4, 'latin1');
    data.copy(out, 8);
    out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
    return out;
  };
  const head = Buffer.alloc(13);
  head.writeUInt32BE(size, 0);
  head.writeUInt32BE(size, 4);
  head.set([8, 2, 0, 0, 0], 8);  // 8 bits, RGB
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', head),
                        chunk('IDAT', deflateSync(raw, { level: 0 })), chunk('IEND', Buffer.alloc(0))]);
}

test('a large picture that does not compress: the file and the package stay within the picture plus 2 MB, and the file opens on it byte for byte', async (t) => {
  const png = noisePng(2000);
  assert.equal(new Set(png).size, 256);
  for (const run of ['\r\n', '\0\0', '</script', '<!--']) assert.ok(png.includes(Buffer.from(run, 'latin1')), JSON.stringify(run));
  const picture = join(work, 'sum.png');
  writeFileSync(picture, png);
  const teacher = await openPage(pathToFileURL(single).href);
  await (await teacher.$('#otevrit')).uploadFile(picture);
  await teacher.waitForFunction(() => document.title === 'Korvalin – sum', { timeout: 60000 });
  const folder = join(work, 'sum');
  await downloadsTo(teacher, folder);
  const sizes = {};
  for (const asPackage of [false, true]) {
    const name = asPackage ? 'sum_moodle.zip' : 'sum_zadani.html';
    assert.match(await writeFromDialog(teacher, { locked: false, asPackage }), new RegExp(`^Uloženo: ${name}`));
    sizes[name] = (await waitForFile(join(folder, name))).length;
    assert.ok(sizes[name] < png.length + 2e6, `${name}: ${sizes[name]} bytes, the picture ${png.length}`);
  }
  assert.deepEqual(teacher.errors, []);
  await teacher.close();

  // The file: its picture's bytes as written, and as the browser's parser reads them back.
  const file = join(folder, 'sum_zadani.html');
  const raw = pictureIn(readFileSync(file, 'latin1'));
  assert.deepEqual(unescaped(raw), png);
  const page = await openPage(pathToFileURL(file).href, { offline: true });
  assert.equal(await page.title(), 'Korvalin – sum');
  assert.equal(await text(page, '#zpravy'), '');
  const parsed = await page.evaluate(async () => {
    const table = new TextDecoder('windows-1252').decode(Uint8Array.from({ length: 256 }, (_, i) => i));
    const byteOf = new Map([...table].map((c, i) => [c.charCodeAt(0), i]));
    const t = document.getElementById('korvalinObrazek').textContent;
    const bytes = Uint8Array.from({ length: t.length }, (_, i) => byteOf.get(t.charCodeAt(i)) ?? 256);
    return [...new Uint8Array(await crypto.subtle.digest('SHA-256', bytes))].map((b) => b.toString(16).padStart(2, '0')).join('');
  });
  assert.equal(parsed, createHash('sha256').update(raw).digest('hex'));
  assert.deepEqual(page.requests, []);
  assert.deepEqual(page.errors, []);
  await page.close();

  // The package: deflated entries whose CRCs check, the picture in base64 inside.
  const listing = execFileSync('unzip', ['-v', join(folder, 'sum_moodle.zip')], { encoding: 'utf8' });
  assert.match(listing, /^\s*\d+\s+Defl:N\s+\d+\s+\d+%.*zadani\.html$/m);
  execFileSync('unzip', ['-tq', join(folder, 'sum_moodle.zip')]);
  t.diagnostic(`2000 × 2000 noise: picture ${png.length} B, file ${sizes['sum_zadani.html']} B, package ${sizes['sum_moodle.zip']} B`);
});

// The learning system: scorm-again's SCORM 1.2 API in the parent window, the package's
// assignment in a frame, the student's stored data given in the address.
const LMS = `<!doctype html>
<html lang="cs"><head><meta charset="utf-8"><title>Výukový systém</title>
<script src="scorm12.min.js"></script>
<script>
  const stored = JSON.parse(decodeURIComponent(location.hash.slice(1)) || '{}');
  window.API = new Scorm12API({ logLevel: 5 });
  window.API.loadFromJSON({ core: { student_name: 'Nováková, Jana', lesson_status: stored.status ?? 'not attempted' },
                            suspend_data: stored.suspend ?? '' });
  window.API.on('LMSFinish', () => { window.finished = true; });
</script></head>
<body><iframe src="zadani.html" title="Zadání" style="width: 1300px; height: 740px"></iframe></body></html>`;

test('the package for Moodle: a zip with its manifest and the assignment, run under scorm-again: resume, completion, score', async () => {
  // The teacher's package with a rule: 100 points within 1 mil. Kč of the route found, 0 from 20.
  const teacher = await openPage(pathToFileURL(single).href);
  await openSample(teacher);
  await teacher.click('#ucitel');
  await teacher.click('#zadani');
  assert.equal(await teacher.$eval('#zadaniHodnotit', (c) => c.disabled), true);  // no route found yet
  await teacher.click('#zadaniZavrit');
  await findCheapest(teacher);
  const folder = join(work, 'balicek');
  await downloadsTo(teacher, folder);
  assert.match(await writeFromDialog(teacher, { locked: true, rule: ['5', '2'], asPackage: true }), /musí být větší/);
  await teacher.$eval('#zadaniHodnotit', (c) => { c.checked = false; });
  assert.match(await writeFromDialog(teacher, { locked: true, rule: ['1', '20'], asPackage: true }), /^Uloženo: mapa_moodle\.zip/);
  assert.deepEqual(teacher.errors, []);
  await teacher.close();

  // Every entry's CRC checks, each deflated, and the manifest is well formed SCORM 1.2 with one SCO.
  const zip = join(folder, 'mapa_moodle.zip');
  await waitForFile(zip);
  const lms = join(work, 'lms');
  execFileSync('python3', ['-c', `import zipfile, sys
z = zipfile.ZipFile(sys.argv[1])
assert z.testzip() is None
assert z.namelist() == ['imsmanifest.xml', 'zadani.html'], z.namelist()
assert all(i.compress_type == zipfile.ZIP_DEFLATED for i in z.infolist())
z.extractall(sys.argv[2])`, zip, lms]);
  execFileSync('xmllint', ['--noout', join(lms, 'imsmanifest.xml')]);
  const manifest = readFileSync(join(lms, 'imsmanifest.xml'), 'utf8');
  for (const part of ['<schemaversion>1.2</schemaversion>', 'adlcp:scormtype="sco" href="zadani.html"', '<title>Korvalin – mapa</title>'])
    assert.ok(manifest.includes(part), part);
  const rule = assignmentIn(readFileSync(join(lms, 'zadani.html'), 'utf8')).hodnoceni;
  assert.equal(rule.plne, 1);
  assert.equal(rule.nula, 20);
  copyFileSync(scormAgain, join(lms, 'scorm12.min.js'));
  writeFileSync(join(lms, 'lms.html'), LMS);
  const { server, url } = await serve(lms, { isolated: false });
  servers.push(server);

  const inLms = async (stored) => {
    const page = await openPage(`${url}lms.html#${encodeURIComponent(JSON.stringify(stored))}`, { ready: false });
    const frame = await (await page.waitForSelector('iframe')).contentFrame();
    await frame.waitForSelector('body[data-ready=true]', { timeout: 30000 });
    return { page, frame, cmi: () => page.evaluate(() => JSON.parse(JSON.stringify(window.API.cmi))) };
  };
  const expectedScore = (t) => {
    const over = t - rule.nejlevnejsi;
    return over <= rule.plne ? 100 : over >= rule.nula ? 0 : Math.round(100 * (rule.nula - over) / (rule.nula - rule.plne));
  };

  // First visit: the name from the learning system, a route in two segments, the second
  // reaching the target: completed and scored.
  const first = await inLms({});
  assert.equal(await first.frame.$eval('#student', (i) => i.value), 'Jana Nováková');
  assert.equal((await first.cmi()).core.lesson_status, 'incomplete');
  await first.frame.type('#popisBodu', 'přes Vranov');
  for (const point of ['700, 300', '1500, 380']) {
    await first.frame.$eval('#bod', (i) => { i.value = ''; });
    await first.frame.type('#bod', point);
    await first.page.keyboard.press('Enter');
  }
  const route = total(await text(first.frame, '#souhrn'));
  let cmi = await first.cmi();
  assert.equal(cmi.core.lesson_status, 'completed');
  assert.equal(Number(cmi.core.score.raw), expectedScore(route));
  // The last segment taken back: the route no longer reaches the target, the completion and
  // the score are withdrawn; drawn again, both are given again.
  await first.frame.click('#smazatUsek');
  cmi = await first.cmi();
  assert.deepEqual([cmi.core.lesson_status, cmi.core.score.raw], ['incomplete', '']);
  await first.frame.$eval('#bod', (i) => { i.value = ''; });
  await first.frame.type('#bod', '1500, 380');
  await first.page.keyboard.press('Enter');
  cmi = await first.cmi();
  assert.deepEqual([cmi.core.lesson_status, Number(cmi.core.score.raw)], ['completed', expectedScore(route)]);
  assert.ok(cmi.suspend_data.length > 0 && cmi.suspend_data.length <= 4096);
  const stored = { suspend: cmi.suspend_data, status: cmi.core.lesson_status };
  await first.page.close({ runBeforeUnload: false });

  // Back later: the same route, its descriptions and name; the route found taken over scores 100.
  const second = await inLms(stored);
  assert.equal(total(await text(second.frame, '#souhrn')), route);
  assert.equal(await second.frame.$eval('#student', (i) => i.value), 'Jana Nováková');
  assert.equal(await second.frame.$eval('#smazatUsek', (b) => b.disabled), false);
  await findCheapest(second.frame);
  await second.frame.click('#prevzit');
  cmi = await second.cmi();
  assert.equal(cmi.core.score.raw, '100');
  assert.notEqual(cmi.suspend_data, stored.suspend);
  // Leaving finishes the session.
  await second.frame.evaluate(() => { location.href = 'about:blank'; });
  await second.page.waitForFunction(() => window.finished === true);
  await second.page.close();

  // Without a learning system the file is the plain assignment.
  const alone = await openPage(pathToFileURL(join(lms, 'zadani.html')).href, { offline: true });
  assert.equal((await alone.$eval('#start', (i) => i.value)).trim(), '120, 600');
  assert.equal(await alone.$eval('#student', (i) => i.value), '');
  assert.deepEqual(alone.requests, []);
  assert.deepEqual(alone.errors, []);
  await alone.close();
});

// The WCAG 2.1 AA rules of axe-core that the page as it stands breaks, with where.
test('WCAG 2.1 AA by axe-core on the assignment dialog and on a locked assignment opened, at 1024 × 600 and 1366 × 768', async () => {
  const served = await serve(join(web, 'site'), { isolated: false });
  servers.push(served.server);
  for (const [width, height] of [[1024, 600], [1366, 768]]) {
    const page = await openPage(served.url, { width, height });
    await openSample(page);
    await page.click('#ucitel');
    await page.click('#zadani');
    assert.equal(await page.$eval('#zadaniDialog', (d) => d.open), true);
    assert.deepEqual(await axeViolations(page), [], `dialog ${width}`);
    await page.keyboard.press('Escape');
    assert.equal(await page.$eval('#zadaniDialog', (d) => d.open), false);
    await page.close();
  }
  const folder = join(work, 'axe');
  const teacher = await openPage(served.url);
  await openSample(teacher);
  await downloadsTo(teacher, folder);
  await writeFromDialog(teacher, { locked: true });  // from the site: the single file beside it
  await teacher.close();
  const file = pathToFileURL(join(folder, 'mapa_zadani.html')).href;
  await waitForFile(join(folder, 'mapa_zadani.html'));
  for (const [width, height] of [[1024, 600], [1366, 768]]) {
    const page = await openPage(file, { width, height });
    await page.click('#tabKriteria');
    assert.deepEqual(await axeViolations(page), [], `locked ${width}`);
    assert.deepEqual(page.errors, []);
    await page.close();
  }
});
