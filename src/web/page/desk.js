// The class overview: the students' route files over the open map, priced and compared
// with the cheapest route found for each start and target by the core's own report (that of
// `korvalin-souhrn --prehled --csv`), in the worker; ranked, sortable, saved as that CSV,
// printed, and a row opened as the route or as a version beside it.
import { $, openDialog } from './dom.js';
import { startWorker } from './search.js';

// The CSV's total line: file, "celkem", a–h, length, forbidden zone, total, difference.
const COLUMNS = [
  { key: 'poradi', label: 'Pořadí' }, { key: 'student', label: 'Student' }, { key: 'celkem', label: 'Celkem (mil. Kč)' },
  ...'abcdefgh'.split('').map((k) => ({ key: k, label: k })),
  { key: 'delka', label: 'Délka (km)' }, { key: 'rozdil', label: 'Rozdíl k nejlevnější (mil. Kč)' },
];

// One CSV line's fields, quoted fields as the core writes them.
function fields(line) {
  const out = [];
  let i = 0;
  while (i <= line.length) {
    if (line[i] === '"') {
      let v = '';
      for (++i; i < line.length; ++i) {
        if (line[i] === '"' && line[i + 1] === '"') { v += '"'; ++i; } else if (line[i] === '"') { ++i; break; } else v += line[i];
      }
      out.push(v);
      ++i;
    } else {
      const end = line.indexOf(',', i);
      out.push(line.slice(i, end < 0 ? line.length : end));
      i = end < 0 ? line.length + 1 : end + 1;
    }
  }
  return out;
}

// The students' rows and the routes found from the core's CSV; paths: the files as named in it.
export function overviewRows(csv, paths) {
  const rows = [], found = [];
  for (const line of csv.split('\n').slice(1)) {
    const f = fields(line);
    if (f[1] !== 'celkem') continue;
    const n = (i) => Number(f[i]);
    const row = { a: n(2), b: n(3), c: n(4), d: n(5), e: n(6), f: n(7), g: n(8), h: n(9), delka: n(10),
                  celkem: n(12), rozdil: f[13] === '' ? null : n(13), nazev: f[0] };
    const path = paths.find((p) => f[0] === p || f[0].endsWith(` (${p})`));
    if (path === undefined) { found.push(row); continue; }
    row.soubor = path;
    row.student = f[0] === path ? path : f[0].slice(0, -(path.length + 3));
    rows.push(row);
  }
  [...rows].sort((x, y) => x.celkem - y.celkem).forEach((r, i) => { r.poradi = i + 1; });
  return { rows, found };
}

const shown = (v) => (v === null || v === undefined ? '' : String(v).replace('.', ','));

// openRoute(bytes, name) opens a route as the project's; applyTips gives new controls theirs.
export function bindDesk({ projekt, store, openRoute, applyTips, refresh }) {
  const dialog = $('prehled');
  let result = null;       // { csv, rows, found, messages }
  let bytes = new Map();   // the route files' bytes, by their name in the CSV
  let order = { key: 'poradi', up: true };
  let worker = null;

  function table() {
    const t = $('prehledTabulka');
    t.replaceChildren();
    if (!result) return;
    const head = t.createTHead().insertRow();
    for (const c of COLUMNS) {
      const th = document.createElement('th');
      th.scope = 'col';
      if (order.key === c.key) th.setAttribute('aria-sort', order.up ? 'ascending' : 'descending');
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = c.label;
      b.addEventListener('click', () => {
        order = { key: c.key, up: order.key === c.key ? !order.up : true };
        table();
        t.querySelector(`th:nth-child(${COLUMNS.indexOf(c) + 1}) button`).focus();
      });
      th.append(b);
      head.append(th);
    }
    const th = document.createElement('th');
    th.scope = 'col';
    th.textContent = 'Otevřít';
    head.append(th);
    const body = t.createTBody();
    // The routes found first, as lines of their own, as in the printed overview.
    for (const r of result.found) {
      const tr = body.insertRow();
      tr.className = 'nalezena';
      const cell = tr.insertCell();
      cell.colSpan = 2;
      cell.textContent = r.nazev;
      for (const c of COLUMNS.slice(2)) tr.insertCell().textContent = c.key === 'rozdil' ? '' : shown(r[c.key]);
      tr.insertCell();
    }
    const key = order.key;
    const rows = [...result.rows].sort((x, y) => {
      const a = x[key] ?? Infinity, b = y[key] ?? Infinity;
      const c = typeof a === 'string' ? a.localeCompare(b, 'cs') : a - b;
      return order.up ? c : -c;
    });
    for (const r of rows) {
      const tr = body.insertRow();
      for (const c of COLUMNS) tr.insertCell().textContent = c.key === 'student' ? r.student : shown(r[c.key]);
      const cell = tr.insertCell();
      for (const [cls, text, act] of [['otevrit', 'Otevřít', () => openRoute(bytes.get(r.soubor), r.soubor.split('/').pop())],
                                      ['verze', 'Jako verzi', () => asVersion(r)]]) {
        const b = document.createElement('button');
        b.type = 'button';
        b.className = cls;
        b.textContent = text;
        b.setAttribute('aria-label', `${text}: ${r.student}`);
        b.addEventListener('click', () => { act(); dialog.close(); });
        cell.append(b, ' ');
      }
    }
    applyTips();
  }

  function asVersion(r) {
    projekt.nameFile('version', r.soubor);
    const letter = projekt.addVersion(bytes.get(r.soubor));
    if (letter) store.versionFiles.set(letter, r.soubor.split('/').pop());
    refresh();
  }

  function showResult(data, paths) {
    const { rows, found } = overviewRows(data.csv, paths);
    result = { csv: data.csv, rows, found };
    const list = $('prehledChyby');
    list.replaceChildren();
    for (const line of data.zpravy.split('\n').filter(Boolean)) {
      const li = document.createElement('li');
      li.textContent = line;
      list.append(li);
    }
    $('prehledChybyNadpis').hidden = list.children.length === 0;
    $('prehledStav').textContent = `Zařazeno tras: ${rows.length} z ${paths.length}.`;
    $('prehledCsv').disabled = $('prehledTisk').disabled = rows.length === 0;
    table();
  }

  function stop() {
    worker?.terminate();
    worker = null;
    $('prehledZrusit').disabled = true;
    applyTips();
  }

  async function take(fileList) {
    const files = [...fileList].filter((f) => f.name.toLowerCase().endsWith('.mpt'));
    if (!projekt.hasMap()) {
      $('prehledStav').textContent = 'Nejdříve otevřete mapu s kritérii, ke které trasy studentů patří.';
      return;
    }
    if (files.length === 0) {
      $('prehledStav').textContent = 'Mezi vybranými soubory není žádná trasa (.mpt).';
      return;
    }
    const list = await Promise.all(files.map(async (f) => ({ name: f.name, bytes: new Uint8Array(await f.arrayBuffer()) })));
    stop();
    worker = startWorker(store);
    $('prehledZrusit').disabled = false;
    $('prehledStav').textContent = `Počítám ${files.length} tras a nejlevnější trasy mezi jejich body…`;
    worker.onmessage = ({ data }) => {
      if (data.prubeh !== undefined) return;
      stop();
      if (!data.prehled) {
        $('prehledStav').textContent = `Přehled se nepodařilo spočítat: ${data.chyba}`;
        return;
      }
      const paths = data.prehled.soubory;
      bytes = new Map(paths.map((p, i) => [p, list[i].bytes]));
      showResult(data.prehled, paths);
    };
    worker.onerror = () => { stop(); $('prehledStav').textContent = 'Přehled se nepodařilo spočítat.'; };
    worker.postMessage({ prehled: { width: store.view.width, height: store.view.height, criteria: projekt.criteriaFile(), files: list } });
  }

  $('prehledTridy').addEventListener('click', () => {
    openDialog(dialog);
    if (!projekt.hasMap()) $('prehledStav').textContent = 'Nejdříve otevřete mapu s kritérii, ke které trasy studentů patří.';
  });
  $('prehledZavrit').addEventListener('click', () => dialog.close());
  // Closed or cancelled, the search ends with its worker.
  dialog.addEventListener('close', stop);
  $('prehledZrusit').addEventListener('click', () => { stop(); $('prehledStav').textContent = 'Výpočet přehledu zrušen.'; });
  for (const id of ['prehledSoubory', 'prehledSlozka'])
    $(id).addEventListener('change', async (e) => { await take(e.target.files); e.target.value = ''; });
  dialog.addEventListener('dragover', (e) => { e.preventDefault(); dialog.classList.add('pretahovani'); });
  dialog.addEventListener('dragleave', () => dialog.classList.remove('pretahovani'));
  dialog.addEventListener('drop', async (e) => {
    e.preventDefault();
    e.stopPropagation();
    dialog.classList.remove('pretahovani');
    await take(e.dataTransfer.files);
  });

  $('prehledCsv').addEventListener('click', () => {
    if (!result) return;
    const url = URL.createObjectURL(new Blob([result.csv], { type: 'text/csv' }));
    const a = document.createElement('a');
    a.href = url;
    a.download = `${store.view.mapName}_prehled.csv`;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 1000);
  });
  $('prehledTisk').addEventListener('click', () => {
    document.body.classList.add('tiskPrehledu');
    window.print();
    document.body.classList.remove('tiskPrehledu');
  });
}
