// How fast the browser edition is in the system's chromium on the full-size map: a 4000 x 4000
// picture with 2,400 criteria (400 of every kind, laid out as bench/benchmap.h lays them).
// Prints the figures; asserts nothing. With KORVALIN_SOUHRN also the cheapest route, in the
// page's worker on two threads (served cross-origin isolated) and on one (served plainly),
// and, for reference in the same run, by the desktop's korvalin-souhrn.
//   KORVALIN_WEB=<build-web> [KORVALIN_SOUHRN=<korvalin-souhrn>] node bench.mjs
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';

const web = resolve(process.env.KORVALIN_WEB ?? '../../build-web');
const site = join(web, 'site');
const SIZE = 4000, CELL = 200;

// The criteria file: the header is comments, then the scale, the DPI and the records.
function criteria() {
  const lines = ['m, 50000', 'd, 100'];
  const kinds = { R: [], C: [], T: [], E: [], e: [], P: [] };
  for (let i = 0; i < SIZE / CELL; ++i)
    for (let j = 0; j < SIZE / CELL; ++j) {
      const a = [i * CELL + 25, j * CELL + 25], b = [a[0] + 150, a[1] + 150];
      const grade = [1, 3, 5][(i + j) % 3];
      kinds.R.push(`R, ${a}, ${b}, 8, `);
      kinds.C.push(`C, ${i * CELL + 100}, ${j * CELL + 100}, 5, 7, ${(i + j) % 4 === 0 ? -1 : 0}, `);
      kinds.T.push(`T, ${a}, ${b}, ${grade}, 0, `);
      kinds.E.push(`E, ${b}, ${a}, ${grade}, 0, `);
      kinds.e.push(`e, ${a}, ${b}, 0, `);
      kinds.P.push(`P, ${a}, ${b}, 0, `);
    }
  for (const k of Object.values(kinds)) lines.push('', ...k);
  return lines.map((l) => l.replace(/,(\d)/g, ', $1')).join('\r\n') + '\r\n';
}

const work = mkdtempSync(join(tmpdir(), 'korvalin-bench-'));
const isolated = await serve(site);
const plain = await serve(site, { isolated: false });
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
         '--disable-component-update', '--no-first-run', `--user-data-dir=${join(work, 'profil')}`],
});
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1400, height: 900 });
  await page.goto(isolated.url);
  await page.waitForSelector('body[data-ready=true]');

  // The picture, drawn and encoded by the browser.
  const png = await page.evaluate(async (size) => {
    const c = new OffscreenCanvas(size, size);
    const g = c.getContext('2d');
    const grad = g.createLinearGradient(0, 0, size, size);
    grad.addColorStop(0, '#c0e0a0');
    grad.addColorStop(1, '#e0c080');
    g.fillStyle = grad;
    g.fillRect(0, 0, size, size);
    const blob = await c.convertToBlob({ type: 'image/png' });
    const bytes = new Uint8Array(await blob.arrayBuffer());
    let s = '';
    for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(s);
  }, SIZE);
  writeFileSync(join(work, 'velka.png'), Buffer.from(png, 'base64'));
  writeFileSync(join(work, 'velka.mpo'), criteria());

  // Opening: picked files to the map and its criteria painted.
  const t0 = Date.now();
  await (await page.$('#otevrit')).uploadFile(join(work, 'velka.png'), join(work, 'velka.mpo'));
  await page.waitForFunction(() => document.querySelectorAll('#udalosti li').length >= 400, { timeout: 120000 });
  await page.evaluate(() => new Promise((ok) => requestAnimationFrame(() => requestAnimationFrame(ok))));
  const open = Date.now() - t0;
  const records = await page.$$eval('#udalosti li', (l) => l.length);

  // Dragging a route segment across the map: each pointer move goes through the page to the
  // core's preview and is painted; the time per move is measured inside the page.
  await page.click('#tabTrasa');
  await page.type('#start', '10, 10');
  await page.type('#cil', '3990, 3990');
  await page.click('#bod');
  const move = await page.evaluate(async () => {
    const c = document.getElementById('platno');
    const r = c.getBoundingClientRect();
    const s = Math.min(r.width, r.height) / 4000;
    const at = (m) => ({ clientX: r.left + (r.width - 4000 * s) / 2 + m * s, clientY: r.top + (r.height - 4000 * s) / 2 + m * s,
                         bubbles: true, pointerId: 1, pointerType: 'mouse', button: 0, buttons: 1 });
    c.dispatchEvent(new PointerEvent('pointerdown', at(10)));
    const times = [];
    for (let i = 1; i <= 100; ++i) {
      const t = performance.now();
      c.dispatchEvent(new PointerEvent('pointermove', at(10 + i * 39)));
      const handled = performance.now() - t;
      await new Promise((ok) => requestAnimationFrame(() => setTimeout(ok)));  // painted
      times.push(handled + Number(c.dataset.kresleni));
    }
    c.dispatchEvent(new PointerEvent('pointerup', at(3910)));
    times.sort((a, b) => a - b);
    return { median: times[50], p95: times[95], max: times[99] };
  });
  // The cheapest route between opposite corners: in the page's worker on two threads and, in
  // a page served plainly, on one; then on the desktop.
  async function cheapest(page) {
    const t = Date.now();
    await page.click('#najit');
    await page.waitForFunction(() => document.querySelector('#najit').disabled === false, { timeout: 600000 });
    const ms = Date.now() - t;
    const said = await page.$eval('#nalezeno', (e) => `${e.textContent.match(/-?[\d,]+ mil\. Kč/)?.[0]}, vláken ${e.dataset.vlaken}`);
    return `${ms} ms (${said})`;
  }
  let search = '';
  if (process.env.KORVALIN_SOUHRN) {
    const two = await cheapest(page);
    const other = await browser.newPage();
    await other.goto(plain.url);
    await other.waitForSelector('body[data-ready=true]');
    await (await other.$('#otevrit')).uploadFile(join(work, 'velka.png'), join(work, 'velka.mpo'));
    await other.waitForFunction(() => !document.querySelector('#najit').disabled, { timeout: 120000 });
    await other.click('#tabTrasa');
    await other.type('#start', '10, 10');
    await other.type('#cil', '3990, 3990');
    await other.click('#bod');
    const one = await cheapest(other);
    const web = Number(two.split(' ')[0]);
    writeFileSync(join(work, 'trasa.mpt'), 'S, 10, 10\r\nF, 3990, 3990\r\n');
    // The desktop on all its cores, and on as many threads as the page's.
    const desktopRun = (options) => {
      const t2 = Date.now();
      const out = execFileSync(resolve(process.env.KORVALIN_SOUHRN), [...options, '--csv', '--nejlevnejsi',
        join(work, 'nejlevnejsi.mpt'), join(work, 'velka.png'), join(work, 'trasa.mpt')],
      { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
      return { ms: Date.now() - t2, total: out.split('\n').find((l) => l.startsWith('Celková cena'))?.split(',')[2] };
    };
    const threads = Number(two.match(/vláken (\d+)/)?.[1] ?? 2);
    const all = desktopRun([]);
    const same = desktopRun(['--vlakna', String(threads)]);
    search = `nejlevnější trasa: v prohlížeči ${two}, bez izolace ${one}; ` +
             `desktop ${all.ms} ms (${all.total} mil. Kč), na ${threads} vláknech ${same.ms} ms (${same.total} mil. Kč), ` +
             `poměr prohlížeče k desktopu na stejném počtu vláken ${(web / same.ms).toFixed(2)}`;
  }
  console.log(`mapa ${SIZE} × ${SIZE}, 2 400 kritérií; měst v seznamu událostí: ${records}`);
  console.log(`otevření mapy s kritérii (výběr souborů → vykresleno): ${open} ms`);
  console.log(`tažení úseku, jeden pohyb ukazatele (náhled jádra a překreslení mapy): medián ${move.median.toFixed(1)} ms, ` +
              `95 % ${move.p95.toFixed(1)} ms, nejvíc ${move.max.toFixed(1)} ms (snímek trvá 16,7 ms)`);
  if (search) console.log(search);
} finally {
  await browser.close();
  isolated.server.close();
  plain.server.close();
  rmSync(work, { recursive: true, force: true });
}
