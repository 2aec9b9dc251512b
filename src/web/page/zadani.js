// An assignment for the class in one file: a copy of this page holding the teacher's map
// picture (its own bytes), its criteria with the calibration, the start and the target,
// optionally with the criteria locked; and that assignment opened when a student opens the
// copy. The copy is the single file's template with the page's own parts put back
// (assemble.mjs writes both), so the WebAssembly is held once and nothing is fetched.
import { $, message } from './dom.js';
import { saveFile } from './files.js';
import { connectLearningSystem, scormPackage } from './moodle.js';

const FORMAT = 1;
const END = `</${'script'}>`;
const PICTURE_TYPES = ['image/png', 'image/jpeg', 'image/gif', 'image/bmp', 'image/webp'];

// As JSON inside a script element: no "<" at all, so nothing in it ends the element.
const asJson = (value) => JSON.stringify(value).replace(/</g, '\\u003c');

function fill(text, id, content) {
  const empty = `id="${id}">${END}`;
  if (!text.includes(empty)) throw new Error(`${id}: not in the template`);
  return text.replace(empty, () => `id="${id}">${content}${END}`);
}

// The document whose parts make the copy: this one in the single file; on the site, the
// single file served beside the page.
async function sourceDocument() {
  if (document.getElementById('korvalinSablona')) return document;
  const r = await fetch(new URL('korvalin.html', import.meta.url));
  if (!r.ok) throw new Error('korvalin.html');
  return new DOMParser().parseFromString(await r.text(), 'text/html');
}

// The page's text with the assignment inside. The sample project stays out: the file
// opens on the assignment.
function pageWith(doc, assignment) {
  const part = (id) => {
    const e = doc.getElementById(id);
    if (!e) throw new Error(`${id}: not in the page`);
    return e.textContent;
  };
  const shell = JSON.parse(part('korvalinSablona'));
  let html = fill(shell, 'korvalinNapoveda', part('korvalinNapoveda'));
  html = fill(html, 'korvalinPracovnik', part('korvalinPracovnik'));
  html = fill(html, 'korvalinZadani', asJson(assignment));
  html = fill(html, 'korvalinSablona', asJson(shell));
  return fill(html, 'korvalinModul', part('korvalinModul'));
}

const toBase64 = (blob) => new Promise((ok, fail) => {
  const r = new FileReader();
  r.onload = () => ok(String(r.result).slice(String(r.result).indexOf(',') + 1));
  r.onerror = () => fail(r.error);
  r.readAsDataURL(blob);
});

function fromBase64(text) {
  const s = atob(text);
  const bytes = new Uint8Array(s.length);
  for (let i = 0; i < s.length; ++i) bytes[i] = s.charCodeAt(i);
  return bytes;
}

const isPoint = (p) => p === null || (typeof p === 'object' && Number.isInteger(p.x) && Number.isInteger(p.y)
                                       && p.x >= -1 && p.y >= -1 && p.x <= 100000 && p.y <= 100000);
const isNumber = (n) => typeof n === 'number' && Number.isFinite(n);

// The assignment this file holds, checked field by field (it is data from whoever made the
// file); null when it holds none, { broken: true } when it does not read.
function readAssignment() {
  const text = $('korvalinZadani')?.textContent.trim();
  if (!text) return null;
  let a;
  try {
    a = JSON.parse(text);
  } catch {
    return { broken: true };
  }
  const ok = a && a.format === FORMAT && a.mapa && typeof a.mapa.data === 'string'
    && typeof a.mapa.soubor === 'string' && PICTURE_TYPES.includes(a.mapa.typ) && typeof a.kriteria === 'string'
    && isPoint(a.start) && isPoint(a.cil) && typeof a.zamceno === 'boolean'
    && (a.hodnoceni === null || (a.hodnoceni && isNumber(a.hodnoceni.plne) && isNumber(a.hodnoceni.nula)
                                 && isNumber(a.hodnoceni.nejlevnejsi)));
  return ok ? a : { broken: true };
}

// A name the map picture is shown and saved under: the file's own name, never a path.
function pictureName(name) {
  const base = name.split(/[\\/]/).pop().replace(/[\u0000-\u001f"*:<>?|]/g, '').slice(0, 100);
  return /\.[A-Za-z0-9]+$/.test(base) ? base : 'mapa.png';
}

const numberText = (n) => String(n).replace('.', ',');
const parseNumber = (text) => (/^\s*\d+(?:[.,]\d+)?\s*$/.test(text) ? Number(text.trim().replace(',', '.')) : NaN);

// files: mayReplace and openMap of files.js; core: the module, for its score rule.
export function createAssignment({ core, projekt, store, files, applyTips, refresh }) {
  const { view } = store;
  const dialog = $('zadaniDialog');
  let lms = null;

  // The criteria tab while the assignment locks it: shown, its editing off and saying why.
  function showLock() {
    const note = projekt.lockNote();
    $('zamceno').textContent = note;
    $('zamceno').hidden = !note;
    for (const id of ['parametry', 'kalibrace']) $(id).disabled = Boolean(note);
    for (const b of document.querySelectorAll('#udalosti button')) {
      b.disabled = Boolean(note);
      if (note) b.title = note;
    }
  }

  // After every change: the learning system keeps the student's work.
  function changed() {
    showLock();
    if (store.assignment && lms) lms.changed();
  }

  async function open() {
    const a = readAssignment();
    if (!a) return;
    if (a.broken) {
      message('Zadání v tomto souboru je poškozené a nelze ho otevřít; požádejte učitele o nový soubor.');
      return;
    }
    let picture, bytes;
    try {
      bytes = fromBase64(a.mapa.data);
      picture = await createImageBitmap(new Blob([bytes], { type: a.mapa.typ }));
    } catch {
      message('Obrázek mapy v zadání nelze přečíst; požádejte učitele o nový soubor.');
      return;
    }
    let criteria;
    try {
      criteria = fromBase64(a.kriteria);
    } catch {
      message('Kritéria v zadání nelze přečíst; požádejte učitele o nový soubor.');
      return;
    }
    if (!await files.mayReplace()) return;
    // The start and target open with the map: nothing of the student's yet, nothing to undo.
    const point = (p) => (p ? `${p.x}, ${p.y}` : '-1, -1');
    const ends = new TextEncoder().encode(`S, ${point(a.start)}\r\nF, ${point(a.cil)}\r\n`);
    await files.openMap(picture, pictureName(a.mapa.soubor), criteria, new Blob([bytes], { type: a.mapa.typ }), undefined, ends);
    store.assignment = a;
    projekt.setCriteriaLocked(a.zamceno);
    $('ukazka').hidden = true;  // this file holds no sample project
    $('tabTrasa').click();
    lms = connectLearningSystem({ core, projekt, rule: a.hodnoceni, locked: a.zamceno, refresh, message });
    refresh();
  }

  // ---- the teacher's dialog ----

  function showDialog() {
    const r = projekt.route();
    const ends = r.start.x >= 0 && r.target.x >= 0;
    $('zadaniBody').textContent = ends
      ? `Zadání začíná v bodě ${r.start.x}, ${r.start.y} a končí v bodě ${r.target.x}, ${r.target.y}. Trasa, kterou máte nakreslenou, do zadání nepatří: studenti ji navrhují sami.`
      : 'Zadání zatím nemá počáteční a cílový bod: studenti si je zvolí sami, nebo je nejdříve zadejte na záložce „návrh trasy komunikace“.';
    const found = projekt.foundTotal();
    $('zadaniNejlevnejsi').textContent = Number.isNaN(found)
      ? 'Pro hodnocení nejdříve najděte nejlevnější trasu (záložka „návrh trasy komunikace“); body se počítají od její ceny.'
      : `Nejlevnější nalezená trasa stojí ${numberText(found)} mil. Kč.`;
    $('zadaniHodnotit').disabled = Number.isNaN(found);
    if (Number.isNaN(found)) $('zadaniHodnotit').checked = false;
    showRule();
    $('zadaniZprava').textContent = '';
    dialog.hidden = false;
    dialog.showModal();
  }

  function showRule() {
    for (const id of ['zadaniPlne', 'zadaniNula']) $(id).disabled = !$('zadaniHodnotit').checked;
    applyTips();  // greyed or not, the tooltips say why
  }

  // The score rule chosen, null without one, or a reason why it cannot be used.
  function rule() {
    if (!$('zadaniHodnotit').checked) return null;
    const plne = parseNumber($('zadaniPlne').value), nula = parseNumber($('zadaniNula').value);
    const problem = core.Projekt.scoreRuleProblem(plne, nula);
    return problem ? { problem } : { plne, nula, nejlevnejsi: projekt.foundTotal() };
  }

  async function assignment(hodnoceni) {
    const r = projekt.route();
    const at = (p) => (p.x >= 0 ? { x: p.x, y: p.y } : null);
    return {
      format: FORMAT,
      mapa: { soubor: view.mapFile, typ: view.source.type, data: await toBase64(view.source) },
      kriteria: await toBase64(new Blob([projekt.criteriaFile()])),
      start: at(r.start),
      cil: at(r.target),
      zamceno: $('zadaniZamknout').checked,
      cenik: null,  // the price list, once a project has one of its own
      hodnoceni,
    };
  }

  async function write(asPackage) {
    if (!projekt.hasMap() || !view.source || !PICTURE_TYPES.includes(view.source.type)) {
      $('zadaniZprava').textContent = 'Zadání lze připravit jen z otevřeného obrázku mapy (PNG, JPEG, GIF, BMP nebo WebP).';
      return;
    }
    const hodnoceni = asPackage ? rule() : null;
    if (hodnoceni?.problem) {
      $('zadaniZprava').textContent = hodnoceni.problem;
      return;
    }
    $('zadaniZprava').textContent = 'Připravuji soubor…';
    let html;
    try {
      html = pageWith(await sourceDocument(), await assignment(hodnoceni));
    } catch {
      $('zadaniZprava').textContent = 'Soubor zadání se nepodařilo připravit: tato stránka nemá svou kopii v jednom souboru (korvalin.html).';
      return;
    }
    const name = core.Projekt.fileStem(view.mapName) || 'mapa';
    const bytes = new TextEncoder().encode(html);
    const data = asPackage ? scormPackage(bytes, `Korvalin – ${view.mapName}`) : bytes;
    const file = asPackage ? `${name}_moodle.zip` : `${name}_zadani.html`;
    const saved = await saveFile(data, file);
    $('zadaniZprava').textContent = saved ? `Uloženo: ${file} (${numberText((data.length / 1048576).toFixed(1))} MB).` : '';
  }

  $('zadani').addEventListener('click', showDialog);
  $('zadaniHodnotit').addEventListener('change', showRule);
  $('zadaniUlozit').addEventListener('click', () => write(false));
  $('zadaniBalicek').addEventListener('click', () => write(true));
  $('zadaniZavrit').addEventListener('click', () => dialog.close());
  // Closed, its controls are out of the page as every hidden part's are.
  dialog.addEventListener('close', () => { dialog.hidden = true; });

  return { open, changed };
}
