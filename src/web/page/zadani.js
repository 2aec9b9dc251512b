// An assignment for the class in one file: a copy of this page holding the teacher's map
// picture (its own bytes), its criteria with the calibration, the start and the target,
// optionally with the criteria locked; and that assignment opened when a student opens the
// copy. The copy is the single file's template with the page's own parts put back
// (assemble.mjs writes both), so the WebAssembly is held once and nothing is fetched.
import { $, message } from './dom.js';
import { saveFile } from './files.js';
import { connectLearningSystem, crc32, scormPackage } from './moodle.js';

// 1: the picture in base64 inside the JSON (files already handed out); 2: the picture in an
// element of its own, its bytes as they are (BYTES) or in base64 (the package for Moodle).
const FORMAT = 2;
const BYTES = 'bajty', BASE64 = 'base64';
const END = `</${'script'}>`;
const PICTURE_TYPES = ['image/png', 'image/jpeg', 'image/gif', 'image/bmp', 'image/webp'];
const UTF8 = '<meta charset="utf-8">', LATIN = '<meta charset="windows-1252">';

// As JSON inside a script element: no "<" at all, so nothing in it ends the element, and
// ASCII only, as the whole file is (assemble.mjs).
const asJson = (value) => JSON.stringify(value).replace(/[<\u0080-\uffff]/g, (c) => `\\u${c.charCodeAt(0).toString(16).padStart(4, '0')}`);

// ---- the picture's bytes as they are, in a file read as windows-1252 ----
// The file is ASCII but for the picture, so it may declare windows-1252, which decodes each
// byte to one character of its own. Inside a script element the HTML parser hands on every
// character as it stands but three: the input stream turns CR and CR LF into LF, NUL becomes
// U+FFFD, and "<" may begin the element's end (or "<!--", which moves it). Those three and
// the escape byte itself are escaped, 4 bytes in 256 (1.6 % more for compressed data).
const ESC = 0x7e;  // "~"
const ESCAPED = new Map([[0x00, 0x30], [0x0d, 0x31], [0x3c, 0x32], [ESC, 0x33]]);  // to "0" "1" "2" "3"

function escapeBytes(bytes) {
  const code = new Uint8Array(256);
  for (const [b, c] of ESCAPED) code[b] = c;
  let extra = 0;
  for (let i = 0; i < bytes.length; ++i) if (code[bytes[i]]) ++extra;
  const out = new Uint8Array(bytes.length + extra);
  let j = 0;
  for (let i = 0; i < bytes.length; ++i) {
    const c = code[bytes[i]];
    if (c) { out[j++] = ESC; out[j++] = c; } else out[j++] = bytes[i];
  }
  return out;
}

// The element's text back into bytes: the browser's own windows-1252 table turned round.
// null when a character is none the table gives or an escape is not one written.
function unescapeText(text) {
  const table = new TextDecoder('windows-1252').decode(Uint8Array.from({ length: 256 }, (_, i) => i));
  const byteOf = new Int16Array(0x10000).fill(-1);
  for (let i = 0; i < 256; ++i) byteOf[table.charCodeAt(i)] = i;
  const unescaped = new Int16Array(256).fill(-1);
  for (const [b, c] of ESCAPED) unescaped[c] = b;
  const out = new Uint8Array(text.length);
  let j = 0;
  for (let i = 0; i < text.length; ++i) {
    let b = byteOf[text.charCodeAt(i)];
    if (b === ESC) b = i + 1 < text.length ? unescaped[byteOf[text.charCodeAt(++i)] & 0xff] : -1;
    if (b < 0) return null;
    out[j++] = b;
  }
  return out.subarray(0, j);
}

// Base64 as bytes, written in pieces: no string as long as the picture.
function base64Bytes(bytes) {
  const abc = new TextEncoder().encode('ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/');
  const out = new Uint8Array(4 * Math.ceil(bytes.length / 3));
  let j = 0;
  for (let i = 0; i < bytes.length; i += 3) {
    const n = (bytes[i] << 16) | ((bytes[i + 1] ?? 0) << 8) | (bytes[i + 2] ?? 0);
    out[j++] = abc[n >> 18];
    out[j++] = abc[(n >> 12) & 63];
    out[j++] = i + 1 < bytes.length ? abc[(n >> 6) & 63] : 0x3d;
    out[j++] = i + 2 < bytes.length ? abc[n & 63] : 0x3d;
  }
  return out;
}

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

// The page with the assignment inside, as a Blob of its parts around the picture's bytes.
// The sample project stays out: the file opens on the assignment.
function pageWith(doc, assignment, picture) {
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
  html = fill(html, 'korvalinModul', part('korvalinModul'));
  if (assignment.mapa.kodovani === BYTES) {
    // The charset is taken from the first 1024 bytes only.
    const at = html.indexOf(UTF8);
    if (at < 0 || at > 512) throw new Error('charset: not where it is read');
    html = html.replace(UTF8, LATIN);
  }
  const at = html.indexOf(`id="korvalinObrazek">${END}`);
  if (at < 0) throw new Error('korvalinObrazek: not in the template');
  const split = at + 'id="korvalinObrazek">'.length;
  return new Blob([html.slice(0, split), picture, html.slice(split)], { type: 'text/html' });
}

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
  const picture = a?.format === 1 ? a.mapa && typeof a.mapa.data === 'string'
    : a?.format === FORMAT && a.mapa && [BYTES, BASE64].includes(a.mapa.kodovani)
      && Number.isSafeInteger(a.mapa.delka) && Number.isSafeInteger(a.mapa.crc);
  const ok = picture && typeof a.mapa.soubor === 'string' && PICTURE_TYPES.includes(a.mapa.typ) && typeof a.kriteria === 'string'
    && isPoint(a.start) && isPoint(a.cil) && typeof a.zamceno === 'boolean'
    && (a.hodnoceni === null || (a.hodnoceni && isNumber(a.hodnoceni.plne) && isNumber(a.hodnoceni.nula)
                                 && isNumber(a.hodnoceni.nejlevnejsi)));
  return ok ? a : { broken: true };
}

// The map picture's bytes, checked against the length and CRC written with them.
function pictureBytes(a) {
  if (a.format === 1) return fromBase64(a.mapa.data);
  const text = $('korvalinObrazek')?.textContent ?? '';
  const bytes = a.mapa.kodovani === BYTES ? unescapeText(text) : fromBase64(text);
  if (!bytes || bytes.length !== a.mapa.delka || crc32(bytes) !== a.mapa.crc) throw new Error('picture');
  return bytes;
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
      bytes = pictureBytes(a);
      picture = await createImageBitmap(new Blob([bytes], { type: a.mapa.typ }));
    } catch {
      // Read under another charset (a web server's, say) the bytes are lost, not broken.
      const charset = document.characterSet;
      message(a.mapa.kodovani === BYTES && charset.toLowerCase() !== 'windows-1252'
        ? `Obrázek mapy v zadání nelze přečíst: soubor se otevřel v kódování ${charset} (tak ho nejspíš poslal webový server). Uložte soubor zadání do počítače a otevřete ho odtud; do Moodlu patří balíček pro Moodle.`
        : 'Obrázek mapy v zadání nelze přečíst; požádejte učitele o nový soubor.');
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

  // The assignment and its picture as written into the file.
  async function assignment(hodnoceni, kodovani) {
    const r = projekt.route();
    const at = (p) => (p.x >= 0 ? { x: p.x, y: p.y } : null);
    const bytes = new Uint8Array(await view.source.arrayBuffer());
    const picture = kodovani === BYTES ? escapeBytes(bytes) : base64Bytes(bytes);
    return [{
      format: FORMAT,
      mapa: { soubor: view.mapFile, typ: view.source.type, kodovani, delka: bytes.length, crc: crc32(bytes) },
      kriteria: new TextDecoder().decode(base64Bytes(projekt.criteriaFile())),
      start: at(r.start),
      cil: at(r.target),
      zamceno: $('zadaniZamknout').checked,
      cenik: null,  // the price list, once a project has one of its own
      hodnoceni,
    }, picture];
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
      // Inside a learning system the file comes from a web server, which may well call it
      // UTF-8: there the picture goes in base64.
      html = pageWith(await sourceDocument(), ...await assignment(hodnoceni, asPackage ? BASE64 : BYTES));
    } catch {
      $('zadaniZprava').textContent = 'Soubor zadání se nepodařilo připravit: tato stránka nemá svou kopii v jednom souboru (korvalin.html).';
      return;
    }
    const name = core.Projekt.fileStem(view.mapName) || 'mapa';
    const data = asPackage ? await scormPackage(html, `Korvalin – ${view.mapName}`) : html;
    const file = asPackage ? `${name}_moodle.zip` : `${name}_zadani.html`;
    const saved = await saveFile(data, file);
    $('zadaniZprava').textContent = saved ? `Uloženo: ${file} (${numberText((data.size / 1048576).toFixed(1))} MB).` : '';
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
