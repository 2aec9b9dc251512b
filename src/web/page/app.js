// The page over the core's project: it forwards the user's actions and shows what the core
// answers. What a gesture does, the figures, the summary and the files all come from the core.
import createKorvalin from './korvalin.js';

const $ = (id) => document.getElementById(id);
const SEP = ',';  // Czech decimal separator, as the desktop program shows figures

// A question of the core (for instance whether to show a warning again) as a modal box.
globalThis.korvalinOtazka = (caption, text) => window.confirm(`${caption}\n\n${text}`);

const core = await createKorvalin();
const projekt = new core.Projekt();
const druhy = core.Projekt.kinds();

const view = {
  picture: null,      // ImageBitmap of the map
  width: 0, height: 0,
  scale: 1, ox: 0, oy: 0,
  figures: [],        // what the core drew, in map pixels
  ends: [],           // the route's start and target
  own: [],            // the student's route: start, then its points
  versions: [],       // routes compared with it, B to D
  found: null,        // the cheapest route found, until taken over
  preview: null,      // the gesture's figure
  mapName: 'mapa',
  mapFile: 'mapa.png',
};

// ---------- messages ----------

function showMessages() {
  const list = projekt.takeMessages();
  const box = $('zpravy');
  box.replaceChildren();
  for (const text of list) {
    const p = document.createElement('p');
    p.textContent = text;
    box.append(p);
  }
}

function message(text) {
  const p = document.createElement('p');
  p.textContent = text;
  $('zpravy').replaceChildren(p);
}

// ---------- drawing ----------

const canvas = $('platno');
const screenCtx = canvas.getContext('2d');
let ctx = screenCtx;  // where the figures go: the screen, or the printed map
const patterns = new Map();

function hatch(style, colour) {
  const key = style + colour;
  if (patterns.has(key)) return patterns.get(key);
  const tile = document.createElement('canvas');
  tile.width = tile.height = 8;
  const t = tile.getContext('2d');
  t.strokeStyle = colour;
  t.lineWidth = 1;
  t.beginPath();
  if (style === 'horizontal' || style === 'cross') { t.moveTo(0, 4.5); t.lineTo(8, 4.5); }
  if (style === 'vertical' || style === 'cross') { t.moveTo(4.5, 0); t.lineTo(4.5, 8); }
  if (style === 'fdiagonal' || style === 'diagcross') { t.moveTo(0, 0); t.lineTo(8, 8); }
  if (style === 'bdiagonal' || style === 'diagcross') { t.moveTo(0, 8); t.lineTo(8, 0); }
  t.stroke();
  const p = screenCtx.createPattern(tile, 'repeat');
  patterns.set(key, p);
  return p;
}

const MODES = { copy: 'source-over', mask: 'multiply', notxor: 'difference' };

function drawFigure(f) {
  ctx.globalCompositeOperation = MODES[f.mode] || 'source-over';
  ctx.strokeStyle = f.mode === 'notxor' ? '#ffffff' : f.pen;
  // At least a screen pixel wide: a one-pixel route must not vanish when zoomed out.
  ctx.lineWidth = Math.max(f.width, 1.5 / view.scale);
  ctx.setLineDash(f.dash ? [4, 3] : []);
  const fill = f.brush === 'clear' ? null : f.brush === 'solid' ? f.fill : hatch(f.brush, f.fill);
  switch (f.op) {
    case 'line':
      ctx.beginPath();
      ctx.moveTo(f.ax + 0.5, f.ay + 0.5);
      ctx.lineTo(f.bx + 0.5, f.by + 0.5);
      ctx.stroke();
      break;
    case 'rect': {
      const x = Math.min(f.ax, f.bx), y = Math.min(f.ay, f.by);
      const w = Math.abs(f.bx - f.ax), h = Math.abs(f.by - f.ay);
      if (fill) { ctx.fillStyle = fill; ctx.fillRect(x, y, w, h); }
      ctx.strokeRect(x + 0.5, y + 0.5, Math.max(w - 1, 0), Math.max(h - 1, 0));
      break;
    }
    case 'ellipse': {
      ctx.beginPath();
      ctx.ellipse((f.ax + f.bx) / 2, (f.ay + f.by) / 2, Math.abs(f.bx - f.ax) / 2, Math.abs(f.by - f.ay) / 2, 0, 0, 2 * Math.PI);
      if (fill) { ctx.fillStyle = fill; ctx.fill(); }
      ctx.stroke();
      break;
    }
    case 'pixel':
      ctx.fillStyle = f.color;
      ctx.fillRect(f.ax, f.ay, 1, 1);
      break;
    case 'text':
      ctx.fillStyle = f.pen;
      ctx.font = '12px sans-serif';
      ctx.fillText(f.text, f.ax, f.ay + 12);
      break;
  }
}

function drawPreview(p) {
  if (!p || p.figure === 'none') return;
  ctx.globalCompositeOperation = 'source-over';
  ctx.strokeStyle = '#d00000';
  ctx.setLineDash([4 / view.scale, 3 / view.scale]);
  ctx.lineWidth = 1 / view.scale;
  ctx.beginPath();
  if (p.figure === 'city') {
    ctx.arc(p.a.x, p.a.y, p.size, 0, 2 * Math.PI);
    ctx.moveTo(p.a.x + p.size + p.ring, p.a.y);
    ctx.arc(p.a.x, p.a.y, p.size + p.ring, 0, 2 * Math.PI);
  } else if (p.figure === 'rectangle') {
    ctx.rect(Math.min(p.a.x, p.b.x), Math.min(p.a.y, p.b.y), Math.abs(p.b.x - p.a.x), Math.abs(p.b.y - p.a.y));
  } else {
    if (p.figure === 'line') ctx.lineWidth = Math.max(p.size, 1 / view.scale);
    ctx.moveTo(p.a.x + 0.5, p.a.y + 0.5);
    ctx.lineTo(p.b.x + 0.5, p.b.y + 0.5);
  }
  ctx.stroke();
  ctx.setLineDash([]);
}

// The route's start and target: a red diamond with a blue centre, as in the window.
function drawEnd(p) {
  if (p.x < 0 && p.y < 0) return;
  ctx.globalCompositeOperation = 'source-over';
  ctx.setLineDash([]);
  ctx.lineWidth = Math.max(1, 1.5 / view.scale);
  const r = Math.max(3, 5 / view.scale);
  ctx.strokeStyle = '#ff0000';
  ctx.beginPath();
  ctx.moveTo(p.x + 0.5 - r, p.y + 0.5);
  ctx.lineTo(p.x + 0.5, p.y + 0.5 - r);
  ctx.lineTo(p.x + 0.5 + r, p.y + 0.5);
  ctx.lineTo(p.x + 0.5, p.y + 0.5 + r);
  ctx.closePath();
  ctx.stroke();
  ctx.fillStyle = '#0000ff';
  ctx.fillRect(p.x + 0.5 - ctx.lineWidth, p.y + 0.5 - ctx.lineWidth, 2 * ctx.lineWidth, 2 * ctx.lineWidth);
}

// The window's colours: versions beneath, the route found violet and dashed (no criterion
// is violet), the student's route crimson with a white casing on top of them all.
const VERSION_COLOURS = { B: '#005ac8', C: '#00963c', D: '#00828c', N: '#7800dc' };
const OWN_COLOUR = '#e60078';

function drawVersion(v) {
  if (v.points.length === 0 || (v.points[0].x < 0 && v.points[0].y < 0)) return;
  ctx.globalCompositeOperation = 'source-over';
  const line = () => {
    ctx.beginPath();
    v.points.forEach((p, i) => (i ? ctx.lineTo(p.x + 0.5, p.y + 0.5) : ctx.moveTo(p.x + 0.5, p.y + 0.5)));
    ctx.stroke();
  };
  // Widths in screen pixels at every zoom; the route found on a white casing.
  if (v.letter === 'N') {
    ctx.setLineDash([]);
    ctx.strokeStyle = '#ffffff';
    ctx.lineWidth = 5 / view.scale;
    line();
  }
  ctx.setLineDash(v.letter === 'N' ? [8 / view.scale, 5 / view.scale] : []);
  ctx.strokeStyle = ctx.fillStyle = VERSION_COLOURS[v.letter];
  ctx.lineWidth = (v.letter === 'N' ? 3 : 2) / view.scale;
  line();
  ctx.setLineDash([]);
  const end = v.points[v.points.length - 1];
  ctx.font = `${Math.max(12, 14 / view.scale)}px sans-serif`;
  ctx.fillText(v.letter, end.x + 4, end.y - 4);
}

function drawOwnRoute(points) {
  if (points.length < 2) return;
  ctx.globalCompositeOperation = 'source-over';
  ctx.setLineDash([]);
  ctx.lineJoin = ctx.lineCap = 'round';
  for (const [colour, px] of [['#ffffff', 8], [OWN_COLOUR, 4]]) {
    ctx.strokeStyle = colour;
    ctx.lineWidth = px / view.scale;  // screen pixels at every zoom
    ctx.beginPath();
    points.forEach((p, i) => (i ? ctx.lineTo(p.x + 0.5, p.y + 0.5) : ctx.moveTo(p.x + 0.5, p.y + 0.5)));
    ctx.stroke();
  }
  ctx.lineCap = 'butt';
  ctx.lineJoin = 'miter';
}

let painting = false;
// The map with its figures is drawn once per view and change into a canvas of its own; a
// pointer move then copies it and draws only the preview over it.
const scene = { canvas: document.createElement('canvas'), key: '', version: 0 };

function paint() {
  if (painting) return;
  painting = true;
  requestAnimationFrame(() => {
    painting = false;
    const started = performance.now();
    const dpr = window.devicePixelRatio || 1;
    const w = Math.round(canvas.clientWidth * dpr), h = Math.round(canvas.clientHeight * dpr);
    if (w === 0 || h === 0) return;  // laid out as nothing, as while printing
    if (canvas.width !== w || canvas.height !== h) { canvas.width = w; canvas.height = h; }
    const key = `${w}x${h} ${view.scale} ${view.ox} ${view.oy} ${scene.version}`;
    if (scene.key !== key) {
      scene.key = key;
      scene.canvas.width = w;
      scene.canvas.height = h;
      ctx = scene.canvas.getContext('2d');
      ctx.fillStyle = '#d9d9d6';
      ctx.fillRect(0, 0, w, h);
      if (view.picture) {
        ctx.setTransform(view.scale * dpr, 0, 0, view.scale * dpr, view.ox * dpr, view.oy * dpr);
        drawScene();
      }
      ctx = screenCtx;
    }
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalCompositeOperation = 'source-over';
    ctx.drawImage(scene.canvas, 0, 0);
    if (view.picture) {
      ctx.setTransform(view.scale * dpr, 0, 0, view.scale * dpr, view.ox * dpr, view.oy * dpr);
      drawPreview(view.preview);
      drawKeyCursor();
      ctx.globalCompositeOperation = 'source-over';
    }
    canvas.dataset.kresleni = (performance.now() - started).toFixed(2);  // for the benchmark
  });
}
new ResizeObserver(paint).observe(canvas);

function drawScene() {
  ctx.imageSmoothingEnabled = view.scale < 1;
  ctx.drawImage(view.picture, 0, 0);
  for (const f of view.figures) drawFigure(f);
  drawCorridor();
  for (const v of view.versions) if (v.shown) drawVersion(v);
  if (view.found && $('ukazatNalezenou').checked) drawVersion(view.found);
  drawOwnRoute(view.own);
  for (const p of view.ends) drawEnd(p);
  ctx.globalCompositeOperation = 'source-over';
}

// ---------- the printed report ----------

// What the desktop's PDF report holds: the map with the criteria and the routes shown, a
// legend and the scale bar, the summary beside the comparison, the losses against the route
// found and the table of segments. Drawn when the browser prints.
const CRITERIA_COUNTS = [['města', 1], ['vodní toky', 0], ['terénní překážky', 2], ['enviromentální zóny', 3],
                         ['industriální zóny', 4], ['politické zóny', 5]];

function legendLine(colour, dashed, text) {
  const li = document.createElement('li');
  const line = document.createElement('span');
  line.className = 'cara';
  line.style.borderTop = `3px ${dashed ? 'dashed' : 'solid'} ${colour}`;
  li.append(line, text);
  return li;
}

function prepareReport() {
  $('zprava').classList.toggle('bezMapy', !view.picture);
  if (!view.picture) return;
  // As wide as the page, or less where the map is tall: the legend goes on the same page.
  const mapMm = Math.min(180, 190 * view.width / view.height);
  const scale = Math.min(1, 2000 / Math.max(view.width, view.height));
  const paper = document.createElement('canvas');
  paper.width = Math.round(view.width * scale);
  paper.height = Math.round(view.height * scale);
  const saved = view.scale;
  ctx = paper.getContext('2d');
  // A screen pixel of the routes' widths is a fifth of a millimetre on paper.
  view.scale = mapMm / 0.2 / view.width;
  ctx.setTransform(scale, 0, 0, scale, 0, 0);
  drawScene();
  ctx = screenCtx;
  view.scale = saved;
  $('zpravaMapa').src = paper.toDataURL('image/png');
  $('zpravaMapa').style.width = `${mapMm}mm`;
  $('zpravaSoubor').textContent = `Mapa: ${view.mapFile}`;
  $('zpravaKriteria').textContent = `Kritéria: ${
    CRITERIA_COUNTS.map(([name, k]) => `${name} ${projekt.records(k).length}`).join(', ')}`;

  const route = projekt.route();
  const legend = [legendLine(OWN_COLOUR, false, `A – trasa studenta${route.student ? ` (${route.student})` : ''}`)];
  for (const v of view.versions.filter((v) => v.shown)) {
    const from = [v.student, versionFiles.get(v.letter)].filter(Boolean).join(', ');
    legend.push(legendLine(VERSION_COLOURS[v.letter], false, `${v.letter} – verze trasy${from ? ` (${from})` : ''}`));
  }
  if (view.found && $('ukazatNalezenou').checked)
    legend.push(legendLine(VERSION_COLOURS.N, true, `N – ${view.found.nazev}`));
  const ends = document.createElement('li');
  const diamond = document.createElement('span');
  diamond.className = 'kosoctverec';
  ends.append(diamond, 'Start a cíl');
  $('zpravaLegenda').replaceChildren(...legend, ends);

  // The bar from a fifth to a half of the map's width, in millimetres of paper.
  const bar = projekt.scaleBar(mapMm / view.width, mapMm / 5, mapMm / 2);
  const scaleLine = $('zpravaMeritko');
  if (bar) {
    const drawn = document.createElement('span');
    drawn.className = 'meritko';
    drawn.style.width = `${bar.delka.toFixed(2)}mm`;
    scaleLine.replaceChildren(drawn, ` ${bar.popis}`, document.createElement('br'),
                              `Měřítko 1 : ${bar.meritko}, ${bar.dpi} DPI`);
  } else {
    scaleLine.textContent = 'Měřítko mapy není zadáno.';
  }

  $('zpravaSouhrn').textContent = $('souhrn').textContent;
  const comparison = projekt.comparison(SEP);
  $('zpravaPorovnani').textContent = comparison.table;
  $('zpravaZtraty').textContent = comparison.losses;
  const rows = projekt.segments(SEP).map((cells, i) => {
    const tr = document.createElement('tr');
    for (const text of cells) {
      const cell = document.createElement(i === 0 ? 'th' : 'td');
      cell.textContent = text;
      tr.append(cell);
    }
    return tr;
  });
  const head = document.createElement('thead');
  const body = document.createElement('tbody');
  head.append(...rows.slice(0, 1));
  body.append(...rows.slice(1));
  $('zpravaUseky').replaceChildren(head, body);
  // The page's foot as the desktop's report has it; the date is the day of printing.
  const d = new Date();
  $('zpravaStranka').textContent = `@page { @bottom-center { content: "${d.getDate()}. ${d.getMonth() + 1}. ${d.getFullYear()}"; } }`;
}
window.addEventListener('beforeprint', prepareReport);

function fit() {
  if (!view.width) return;
  const s = Math.min(canvas.clientWidth / view.width, canvas.clientHeight / view.height);
  view.scale = s > 0 ? s : 1;
  view.ox = (canvas.clientWidth - view.width * view.scale) / 2;
  view.oy = (canvas.clientHeight - view.height * view.scale) / 2;
  paint();
}

function zoom(factor, cx = canvas.clientWidth / 2, cy = canvas.clientHeight / 2) {
  const s = Math.min(Math.max(view.scale * factor, 0.05), 32);
  view.ox = cx - (cx - view.ox) * (s / view.scale);
  view.oy = cy - (cy - view.oy) * (s / view.scale);
  view.scale = s;
  paint();
}

function mapPoint(e) {
  const r = canvas.getBoundingClientRect();
  return { x: Math.floor((e.clientX - r.left - view.ox) / view.scale),
           y: Math.floor((e.clientY - r.top - view.oy) / view.scale) };
}

// ---------- what the core says, shown ----------

const shown = druhy.map(() => true);

function refresh() {
  showMessages();
  const has = projekt.hasMap();
  view.figures = has ? projekt.figures(shown) : [];
  scene.version++;
  for (const id of ['ulozitMpo', 'ulozitMpt', 'ulozitObrazek', 'priblizit', 'oddalit', 'celaMapa', 'tisk']) $(id).disabled = !has;
  document.querySelector('.mapa').classList.toggle('sMapou', has);
  if (!search) $('najit').disabled = !has;
  $('zpet').disabled = !projekt.canUndo();
  $('znovu').disabled = !projekt.canRedo();
  $('zpet').title = projekt.canUndo() ? `Zpět: ${projekt.undoName()}` : 'Zpět';
  $('znovu').title = projekt.canRedo() ? `Znovu: ${projekt.redoName()}` : 'Znovu';
  $('zpet').setAttribute('aria-label', $('zpet').title);
  $('znovu').setAttribute('aria-label', $('znovu').title);
  const route = projekt.route();
  view.ends = route.points ? [route.start, route.target] : [];
  view.own = route.points && route.start.x >= 0 ? [route.start, ...route.points] : [];
  if (route.points) {
    if (document.activeElement !== $('start')) $('start').value = route.startText;
    if (document.activeElement !== $('cil')) $('cil').value = route.targetText;
    $('smazatUsek').disabled = route.points.length === 0;
  }
  showStudent(route);
  if (document.activeElement !== $('meritko')) $('meritko').value = projekt.scaleText();
  if (document.activeElement !== $('dpi')) $('dpi').value = projekt.dpiText();
  $('souhrn').textContent = has ? projekt.summary(SEP) : '';
  listVersions();
  listEvents();
  document.title = windowTitle(route);
  paint();
}

const PANELS = ['a Základní', 'b Terénní', 'c Vodní díla', 'd Industr.', 'e Populace', 'f Fin.měst',
                'g Pol.přek.', 'h Enviro', 'Délka (km)'];

// The figures of the segment being drawn, as the window's status bar shows them (mil. Kč).
function status(preview) {
  if (!preview || !preview.panels) return;
  const parts = PANELS.map((name, i) => `${name} ${preview.panels[i]}`);
  if (preview.panels[9]) parts.push(preview.panels[9]);
  $('stav').value = `Úsek cesty: ${parts.join('  |  ')}`;
}

function show(preview) {
  view.preview = preview;
  status(preview);
  paint();
}

// ---------- criteria tab ----------

let kind = druhy[1].kind;  // a city, as the window starts

function buildKinds() {
  const box = $('druhy');
  for (const d of druhy) {
    const label = document.createElement('label');
    const input = document.createElement('input');
    input.type = 'radio';
    input.name = 'druh';
    input.value = d.kind;
    input.checked = d.kind === kind;
    input.addEventListener('change', () => chooseKind(d.kind));
    label.append(input, ' ', d.label);
    const visible = document.createElement('input');
    visible.type = 'checkbox';
    visible.checked = true;
    visible.title = `Zobrazit na mapě: ${d.label}`;
    visible.setAttribute('aria-label', visible.title);
    visible.addEventListener('change', () => { shown[d.kind] = visible.checked; refresh(); });
    const p = document.createElement('p');
    p.append(visible, ' ', label);
    box.append(p);
  }
}

function chooseKind(k) {
  kind = k;
  show(projekt.setKind(k));
  const shape = druhy[k].shape;
  for (const p of document.querySelectorAll('#parametry [data-tvar]'))
    p.hidden = !p.dataset.tvar.split(' ').includes(shape);
  listEvents();
}

function number(id) {
  const v = parseInt($(id).value, 10);
  return Number.isFinite(v) ? v : 0;
}

function sendSettings() {
  const routeTab = $('tabTrasa').getAttribute('aria-selected') === 'true';
  projekt.setSettings({
    grade: number('stupen'),
    grid: $('mrizka').checked,
    gridSize: number('krokMrizky'),
    cityCentre: number('stred'),
    cityEconomy: number('ekonom'),
    cityPolitical: $('politicke').checked,
    riverWidth: number('sirka'),
    popis: routeTab ? $('popisBodu').value : $('popis').value,
  });
}

function describe(d, r) {
  const at = `${r.a.x}, ${r.a.y}`;
  switch (d.shape) {
    case 'kruh': return `střed ${at}, velikost ${r.stred}, potenciál ${r.ekonom}${r.politicke ? ', politický' : ''}`;
    case 'cara': return `${at} – ${r.b.x}, ${r.b.y}, šířka ${r.hodnota}`;
    case 'hodnoceny': return `${at} – ${r.b.x}, ${r.b.y}, ohodnocení ${r.hodnota}`;
    default: return `${at} – ${r.b.x}, ${r.b.y}`;
  }
}

function listEvents() {
  const list = $('udalosti');
  list.replaceChildren();
  const d = druhy[kind];
  projekt.records(kind).forEach((r, i) => {
    const li = document.createElement('li');
    li.append(`${d.label}: ${describe(d, r)}${r.popis ? ` – ${r.popis}` : ''}`);
    const del = document.createElement('button');
    del.type = 'button';
    del.textContent = 'Smazat';
    del.setAttribute('aria-label', `Smazat událost č. ${i + 1}`);
    del.addEventListener('click', () => { projekt.deleteCriterion(kind, i + 1); refresh(); });
    li.append(del);
    list.append(li);
  });
}

// ---------- versions compared ----------

const versionFiles = new Map();  // the file each version was read from, by its letter

// Each version as the window's menu offers it: shown or hidden (on the map and in the
// comparison), or removed.
function listVersions() {
  view.versions = projekt.hasMap() ? projekt.versions() : [];
  const list = $('verze');
  list.replaceChildren();
  for (const v of view.versions) {
    const li = document.createElement('li');
    const shown = document.createElement('input');
    shown.type = 'checkbox';
    shown.id = `verze${v.letter}`;
    shown.checked = v.shown;
    shown.addEventListener('change', () => { projekt.setVersionShown(v.letter, shown.checked); refresh(); });
    const label = document.createElement('label');
    label.htmlFor = shown.id;
    label.textContent = `Zobrazit verzi ${v.letter} (${versionFiles.get(v.letter) ?? 'trasa'})`;
    const drop = document.createElement('button');
    drop.type = 'button';
    drop.textContent = 'Odebrat';
    drop.setAttribute('aria-label', `Odebrat verzi ${v.letter}`);
    drop.addEventListener('click', () => { projekt.removeVersion(v.letter); versionFiles.delete(v.letter); refresh(); });
    li.append(shown, ' ', label, ' ', drop);
    list.append(li);
  }
  const parts = projekt.hasMap() ? projekt.comparison(SEP) : { table: '', losses: '' };
  $('porovnaniTabulky').textContent = parts.table;
  $('porovnaniZtraty').textContent = parts.losses;
  $('porovnani').hidden = !parts.table;
}

$('pridatVerzi').addEventListener('change', async (e) => {
  for (const f of e.target.files) {
    const letter = projekt.addVersion(new Uint8Array(await f.arrayBuffer()));
    if (letter) versionFiles.set(letter, f.name);
  }
  e.target.value = '';
  refresh();
});

// ---------- the cheapest route, in a worker ----------

let search = null;  // the worker while it searches

function startWorker() {
  // The single file carries the worker's code inside; the site has it beside the page.
  const inside = document.getElementById('korvalinPracovnik');
  if (inside) {
    return new Worker(URL.createObjectURL(new Blob([inside.textContent], { type: 'text/javascript' })));
  }
  return new Worker(new URL('worker.js', import.meta.url), { type: 'module' });
}

function endSearch() {
  search?.terminate();
  search = null;
  $('najit').disabled = !projekt.hasMap();
  $('zrusitHledani').disabled = true;
}

$('najit').addEventListener('click', () => {
  if (search || !projekt.hasMap()) return;
  forgetFound();
  $('prevzit').disabled = true;
  $('prubeh').value = 0;
  $('nalezeno').textContent = 'Hledám…';
  search = startWorker();
  $('najit').disabled = true;
  $('zrusitHledani').disabled = false;
  search.onmessage = ({ data }) => {
    if (data.prubeh !== undefined) { $('prubeh').value = data.prubeh; return; }
    endSearch();
    const v = data.vysledek;
    if (!v.nalezeno) {
      $('nalezeno').textContent = v.chyba || 'Trasa nenalezena.';
      return;
    }
    keepFound(v);
    $('nalezeno').dataset.vlaken = v.vlaken;  // two where the page is cross-origin isolated
    const sentence = `${v.nazev.charAt(0).toUpperCase()}${v.nazev.slice(1)}: ${v.celkem} mil. Kč.`;  // the name is lower case
    $('nalezeno').textContent = [sentence, v.odchylka, ...v.poznamky].filter(Boolean).join(' ');
    $('prevzit').disabled = false;
    scene.version++;
    paint();
  };
  search.onerror = () => { endSearch(); $('nalezeno').textContent = 'Hledání selhalo.'; };
  search.postMessage({ width: view.width, height: view.height, criteria: projekt.criteriaFile(), route: projekt.routeFile(),
                       koridor: $('koridor').checked });
});
$('zrusitHledani').addEventListener('click', () => { endSearch(); $('nalezeno').textContent = 'Hledání zrušeno.'; });
$('prevzit').addEventListener('click', () => {
  if (view.found && projekt.takeOverFound(view.found.points)) forgetFound();
  $('prevzit').disabled = true;
  refresh();
});

// ---------- tabs ----------

function chooseTab(route) {
  $('tabKriteria').setAttribute('aria-selected', String(!route));
  $('tabTrasa').setAttribute('aria-selected', String(route));
  $('tabKriteria').tabIndex = route ? -1 : 0;
  $('tabTrasa').tabIndex = route ? 0 : -1;
  $('panelKriteria').hidden = route;
  $('panelTrasa').hidden = !route;
  sendSettings();
  show(projekt.setTab(route));
}

for (const [id, route] of [['tabKriteria', false], ['tabTrasa', true]]) {
  $(id).addEventListener('click', () => chooseTab(route));
  $(id).addEventListener('keydown', (e) => {
    if (e.key === 'ArrowLeft' || e.key === 'ArrowRight') {
      chooseTab(!route);
      $(route ? 'tabKriteria' : 'tabTrasa').focus();
    }
  });
}

// ---------- pointer on the map ----------

let pan = null;
let drawing = false;
// Two fingers pan and pinch the map; the figure the first finger began is dropped.
const touches = new Map();
let pinch = null;

function pinchState() {
  const [a, b] = [...touches.values()];
  const r = canvas.getBoundingClientRect();
  return { cx: (a.x + b.x) / 2 - r.left, cy: (a.y + b.y) / 2 - r.top, d: Math.hypot(a.x - b.x, a.y - b.y) || 1 };
}

canvas.addEventListener('pointerdown', (e) => {
  canvas.focus();
  if (!projekt.hasMap()) return;
  canvas.setPointerCapture(e.pointerId);
  if (e.pointerType === 'touch') {
    touches.set(e.pointerId, { x: e.clientX, y: e.clientY });
    if (touches.size === 2) {
      if (drawing) { drawing = false; show(projekt.cancel()); }
      pinch = pinchState();
      return;
    }
    if (touches.size > 2) return;
  }
  if (e.button === 2 || e.button === 1 || e.shiftKey) {
    pan = { x: e.clientX - view.ox, y: e.clientY - view.oy };
    return;
  }
  if (e.button !== 0) return;
  sendSettings();
  drawing = true;
  const p = mapPoint(e);
  show(projekt.press(p.x, p.y));
  showMessages();
});

canvas.addEventListener('pointermove', (e) => {
  if (touches.has(e.pointerId)) touches.set(e.pointerId, { x: e.clientX, y: e.clientY });
  if (pinch) {
    if (touches.size < 2) return;
    const now = pinchState();
    view.ox += now.cx - pinch.cx;
    view.oy += now.cy - pinch.cy;
    const factor = now.d / pinch.d;
    pinch = now;
    zoom(factor, now.cx, now.cy);
    return;
  }
  if (pan) {
    view.ox = e.clientX - pan.x;
    view.oy = e.clientY - pan.y;
    paint();
    return;
  }
  if (!projekt.hasMap()) return;
  const p = mapPoint(e);
  show(projekt.move(p.x, p.y));
});

canvas.addEventListener('pointerup', (e) => {
  if (e.pointerType === 'touch') {
    touches.delete(e.pointerId);
    if (pinch) {
      if (touches.size === 0) pinch = null;
      return;
    }
  }
  if (pan) { pan = null; return; }
  if (!drawing) return;
  drawing = false;
  const p = mapPoint(e);
  show(projekt.release(p.x, p.y));
  refresh();
});

canvas.addEventListener('pointercancel', (e) => {
  touches.delete(e.pointerId);
  if (touches.size === 0) pinch = null;
  pan = null;
  drawing = false;
  show(projekt.cancel());
});
canvas.addEventListener('contextmenu', (e) => e.preventDefault());
canvas.addEventListener('wheel', (e) => {
  e.preventDefault();
  const r = canvas.getBoundingClientRect();
  zoom(e.deltaY < 0 ? 1.25 : 0.8, e.clientX - r.left, e.clientY - r.top);
}, { passive: false });

canvas.addEventListener('keydown', (e) => {
  if (e.key === '+' || e.key === '=') zoom(1.25);
  else if (e.key === '-') zoom(0.8);
  else if (!keyOnMap(e)) return;
  e.preventDefault();
});

// ---------- drawing by keyboard ----------

// A cursor in map pixels that the arrows move; Enter or Space presses where it stands and
// then releases, as the mouse button does, so every figure can be drawn without a mouse.
const keys = { cursor: null, pressed: false, shown: false };
const ARROWS = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };

function announce(text) {
  $('kurzor').textContent = text;
}

// True when the key was one of the cursor's.
function keyOnMap(e) {
  if (!projekt.hasMap() || e.ctrlKey || e.metaKey || e.altKey) return false;
  if (!keys.cursor) keys.cursor = { x: Math.floor(view.width / 2), y: Math.floor(view.height / 2) };
  const c = keys.cursor;
  if (ARROWS[e.key]) {
    const step = e.shiftKey ? 10 : 1;
    c.x = Math.min(Math.max(c.x + ARROWS[e.key][0] * step, 0), view.width - 1);
    c.y = Math.min(Math.max(c.y + ARROWS[e.key][1] * step, 0), view.height - 1);
    keys.shown = true;
    keepCursorInView();
    if (keys.pressed) show(projekt.move(c.x, c.y));
    else paint();
    announce(`Kurzor ${c.x}, ${c.y}${keys.pressed ? ' – tažení, Enter uvolní' : ''}`);
  } else if (e.key === 'Enter' || e.key === ' ') {
    if (e.repeat) return true;
    keys.shown = true;
    if (!keys.pressed) {
      sendSettings();
      keys.pressed = true;
      show(projekt.press(c.x, c.y));
      showMessages();
      announce(`Stisknuto na ${c.x}, ${c.y}; šipkami táhněte, Enter nebo mezerník uvolní, Escape zruší`);
    } else {
      keys.pressed = false;
      show(projekt.release(c.x, c.y));
      refresh();
      announce(`Uvolněno na ${c.x}, ${c.y}`);
    }
  } else if (e.key === 'Escape') {
    keys.pressed = false;
    show(projekt.cancel());
    announce('Zrušeno');
  } else {
    return false;
  }
  return true;
}

// The view follows a cursor that would leave it.
function keepCursorInView() {
  const margin = 20;
  const sx = view.ox + (keys.cursor.x + 0.5) * view.scale, sy = view.oy + (keys.cursor.y + 0.5) * view.scale;
  const w = canvas.clientWidth, h = canvas.clientHeight;
  if (sx < margin) view.ox += margin - sx;
  if (sx > w - margin) view.ox -= sx - (w - margin);
  if (sy < margin) view.oy += margin - sy;
  if (sy > h - margin) view.oy -= sy - (h - margin);
}

// A cross at the cursor while the map has the keyboard's focus.
function drawKeyCursor() {
  if (!keys.cursor || !keys.shown || document.activeElement !== canvas) return;
  const { x, y } = keys.cursor;
  const r = 8 / view.scale;
  ctx.globalCompositeOperation = 'source-over';
  ctx.setLineDash([]);
  for (const [colour, px] of [['#ffffff', 4], ['#000000', 2]]) {
    ctx.strokeStyle = colour;
    ctx.lineWidth = px / view.scale;
    ctx.beginPath();
    ctx.moveTo(x + 0.5 - r, y + 0.5);
    ctx.lineTo(x + 0.5 + r, y + 0.5);
    ctx.moveTo(x + 0.5, y + 0.5 - r);
    ctx.lineTo(x + 0.5, y + 0.5 + r);
    ctx.stroke();
  }
}

// The mouse takes over from the cursor until an arrow moves it again.
canvas.addEventListener('pointerdown', () => { keys.shown = false; keys.pressed = false; });
canvas.addEventListener('focus', () => {
  if (projekt.hasMap() && keys.cursor) announce(`Kurzor ${keys.cursor.x}, ${keys.cursor.y}`);
  paint();
});
canvas.addEventListener('blur', () => {
  if (keys.pressed) { keys.pressed = false; show(projekt.cancel()); }
  announce('');
  paint();
});

// ---------- the student's name ----------

function showStudent(route) {
  if (document.activeElement !== $('student')) $('student').value = route.student ?? '';
  $('student').disabled = !projekt.hasMap();
}

function windowTitle(route) {
  const student = route.student ? ` – ${route.student}` : '';
  return `Korvalin – ${view.mapName}${student}${projekt.unsaved() ? ' *' : ''}`;
}

// A name typed is an edit of the route: it can be taken back and asks to be saved.
$('student').addEventListener('change', () => {
  if (!projekt.hasMap()) return;
  projekt.setStudent($('student').value.trim());
  refresh();
});

// ---------- the route found beside the student's, and its corridor ----------

const corridor = { cells: null, image: null, percent: 0 };

function keepFound(v) {
  view.found = { letter: 'N', points: v.points, nazev: v.nazev, odchylka: v.odchylka, overeno: v.overeno };
  corridor.cells = v.koridor ?? null;
  corridor.image = null;
  showFound();
}

// The comparison's column N while the route found is shown.
function showFound() {
  const f = view.found;
  if (f && $('ukazatNalezenou').checked) projekt.setFound(f.points, f.nazev, f.odchylka, f.overeno);
  else projekt.clearFound();
  listVersions();
}

function forgetFound() {
  view.found = null;
  corridor.cells = null;
  corridor.image = null;
  projekt.clearFound();
}

// The cells on a way at most the chosen percent dearer, tinted as in the window.
function drawCorridor() {
  const c = corridor.cells;
  if (!c || !$('koridor').checked) return;
  const percent = Math.min(Math.max(number('koridorProcenta'), 1), 50);
  if (!corridor.image || corridor.percent !== percent) {
    const image = new ImageData(c.sirka, c.vyska);
    const rgba = new Uint32Array(image.data.buffer);
    const tint = new Uint32Array(new Uint8ClampedArray([230, 0, 200, 80]).buffer)[0];
    let count = 0;
    for (let i = 0; i < c.procenta.length; ++i) {
      const p = c.procenta[i];
      if (p !== 0 && p <= percent) { rgba[i] = tint; ++count; }
    }
    corridor.image = document.createElement('canvas');
    corridor.image.width = c.sirka;
    corridor.image.height = c.vyska;
    corridor.image.getContext('2d').putImageData(image, 0, 0);
    corridor.percent = percent;
    canvas.dataset.koridor = count;  // for the tests
  }
  ctx.globalCompositeOperation = 'source-over';
  ctx.drawImage(corridor.image, 0, 0);
}

// Hidden, the route found leaves the map and the comparison.
$('ukazatNalezenou').addEventListener('change', () => { showFound(); scene.version++; paint(); });
for (const id of ['koridor', 'koridorProcenta']) {
  $(id).addEventListener('change', () => {
    // A route found without its corridor is searched for again, this time with it.
    if ($('koridor').checked && view.found && !corridor.cells && !search) $('najit').click();
    scene.version++;
    paint();
  });
}

// ---------- the annotated picture ----------

// The whole map at its own size with what the window's saved picture holds: the criteria
// shown, the route with its start and target, and the corridor.
function annotatedPicture() {
  const paper = document.createElement('canvas');
  paper.width = view.width;
  paper.height = view.height;
  const saved = view.scale;
  ctx = paper.getContext('2d');
  view.scale = 1;
  ctx.drawImage(view.picture, 0, 0);
  for (const f of view.figures) drawFigure(f);
  drawCorridor();
  for (const p of view.ends) drawMarker(p);
  ctx = screenCtx;
  view.scale = saved;
  return paper;
}

// The start or target as the window marks it in the picture: a red diamond, a blue centre.
function drawMarker(p) {
  if (p.x < 0 && p.y < 0) return;
  ctx.globalCompositeOperation = 'source-over';
  ctx.fillStyle = '#ff0000';
  for (let i = -3; i <= 3; ++i) {
    const d = 3 - Math.abs(i);
    ctx.fillRect(p.x + i, p.y - d, 1, 1);
    ctx.fillRect(p.x + i, p.y + d, 1, 1);
  }
  for (const [dx, dy] of [[2, 2], [-2, 2], [2, -2], [-2, -2]]) ctx.fillRect(p.x + dx, p.y + dy, 1, 1);
  ctx.fillStyle = '#0000ff';
  ctx.fillRect(p.x, p.y, 1, 1);
}

async function savePicture() {
  if (!view.picture) return;
  const blob = await new Promise((ok) => annotatedPicture().toBlob(ok, 'image/png'));
  if (!blob) {
    message('Obrázek mapy nelze převést do formátu PNG; soubor nebyl uložen.');
    return;
  }
  await saveFile(blob, `${view.mapName}.png`);
}
$('ulozitObrazek').addEventListener('click', savePicture);

// ---------- files ----------

const FILE_TYPES = {
  mpo: { description: 'Kritéria mapy (.mpo)', accept: { 'application/octet-stream': ['.mpo'] } },
  mpt: { description: 'Trasa (.mpt)', accept: { 'application/octet-stream': ['.mpt'] } },
  png: { description: 'Obrázek PNG (.png)', accept: { 'image/png': ['.png'] } },
};

// Where the browser lets the page write a file the user picks, there; elsewhere a download.
// False when the user closed the picker, or writing failed (told).
async function saveFile(data, name) {
  if (typeof window.showSaveFilePicker !== 'function') {
    download(data, name);
    return true;
  }
  let handle;
  try {
    handle = await window.showSaveFilePicker({ suggestedName: name, types: [FILE_TYPES[extension(name)]] });
  } catch (e) {
    if (e.name === 'AbortError') return false;
    download(data, name);  // a picker refused (for instance without a secure context)
    return true;
  }
  try {
    const out = await handle.createWritable();
    await out.write(data);
    await out.close();
    return true;
  } catch {
    message(`Soubor „${handle.name}“ se nepodařilo uložit.`);
    return false;
  }
}

function download(bytes, name) {
  const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

const extension = (name) => name.toLowerCase().split('.').pop();

async function openMap(picture, name, criteria) {
  view.picture = picture;
  view.width = picture.width;
  view.height = picture.height;
  view.mapFile = name;
  view.mapName = name.replace(/\.[^.]*$/, '');
  saved.criteria = criteria;
  saved.route = null;
  versionFiles.clear();
  endSearch();
  forgetFound();
  projekt.openMap(picture.width, picture.height, criteria || new Uint8Array());
  sendSettings();
  view.preview = null;
  fit();
  refresh();
}

function openRoute(bytes) {
  projekt.loadRoute(bytes);
  refresh();
}

// Any mix of a map picture, its criteria file and a route file, picked or dropped.
async function openFiles(files) {
  files = [...files];
  const image = files.find((f) => f.type.startsWith('image/'));
  const mpo = files.find((f) => extension(f.name) === 'mpo');
  const mpt = files.find((f) => extension(f.name) === 'mpt');
  const criteria = mpo ? new Uint8Array(await mpo.arrayBuffer()) : null;
  if (image) {
    let picture;
    try {
      picture = await createImageBitmap(image);
    } catch {
      message(`Obrázek „${image.name}“ nelze přečíst.`);
      return;
    }
    await openMap(picture, image.name, criteria);
  } else if (criteria) {
    if (!view.picture) {
      message('Nejdříve otevřete obrázek mapy (spolu se souborem kritérií).');
      return;
    }
    await openMap(view.picture, view.mapFile, criteria);
  }
  if (mpt) {
    if (!projekt.hasMap()) {
      message('Nejdříve otevřete obrázek mapy.');
      return;
    }
    openRoute(new Uint8Array(await mpt.arrayBuffer()));
  }
}

// The sample project: beside the page, or inside the single file.
async function openSample() {
  const inside = globalThis.KORVALIN_UKAZKA;
  const url = (name) => (inside ? inside[name] : new URL(`ukazka/${name}`, import.meta.url).href);
  const get = async (name) => {
    const r = await fetch(url(name));
    if (!r.ok) throw new Error(name);
    return r;
  };
  try {
    const picture = await createImageBitmap(await (await get('mapa.png')).blob());
    const criteria = new Uint8Array(await (await get('mapa.mpo')).arrayBuffer());
    const route = new Uint8Array(await (await get('trasa.mpt')).arrayBuffer());
    await openMap(picture, 'mapa.png', criteria);
    openRoute(route);
  } catch {
    message('Ukázkový projekt se nepodařilo otevřít.');
  }
}

$('otevrit').addEventListener('change', async (e) => { await openFiles(e.target.files); e.target.value = ''; });
$('otevritTrasu').addEventListener('change', async (e) => { await openFiles(e.target.files); e.target.value = ''; });
$('ukazka').addEventListener('click', openSample);

const area = document.querySelector('.mapa');
area.addEventListener('dragover', (e) => { e.preventDefault(); area.classList.add('pretahovani'); });
area.addEventListener('dragleave', () => area.classList.remove('pretahovani'));
area.addEventListener('drop', async (e) => {
  e.preventDefault();
  area.classList.remove('pretahovani');
  await openFiles(e.dataTransfer.files);
});

// The project counts as saved once both files as they now stand have been downloaded.
const saved = { criteria: null, route: null };
const same = (a, b) => a !== null && a.length === b.length && a.every((v, i) => v === b[i]);

async function save(which, name) {
  const bytes = which === 'criteria' ? projekt.criteriaFile() : projekt.routeFile();
  if (!await saveFile(bytes, name)) return;
  saved[which] = bytes;
  if (same(saved.criteria, projekt.criteriaFile()) && same(saved.route, projekt.routeFile())) projekt.markSaved();
  refresh();
}
$('ulozitMpo').addEventListener('click', () => save('criteria', `${view.mapName}.mpo`));
$('ulozitMpt').addEventListener('click', () => save('route', 'trasa.mpt'));

window.addEventListener('beforeunload', (e) => {
  if (projekt.hasMap() && projekt.unsaved()) e.preventDefault();
});

// ---------- controls ----------

$('zpet').addEventListener('click', () => { projekt.undo(); refresh(); });
$('znovu').addEventListener('click', () => { projekt.redo(); refresh(); });
$('priblizit').addEventListener('click', () => zoom(1.25));
$('oddalit').addEventListener('click', () => zoom(0.8));
$('celaMapa').addEventListener('click', fit);
$('tisk').addEventListener('click', () => window.print());
$('smazatUsek').addEventListener('click', () => { projekt.deleteSegment(); refresh(); });

for (const [id, set] of [['start', (t) => projekt.setStart(t)], ['cil', (t) => projekt.setTarget(t)],
                         ['meritko', (t) => projekt.setScale(t)], ['dpi', (t) => projekt.setDpi(t)]]) {
  $(id).addEventListener('change', () => { if (projekt.hasMap()) { set($(id).value); refresh(); } });
}

for (const [id, pick, what] of [['vybratStart', () => projekt.pickStart(), 'počáteční'],
                                ['vybratCil', () => projekt.pickTarget(), 'cílový']]) {
  $(id).addEventListener('click', (e) => {
    pick();
    $('stav').value = `Klepněte na mapu, nebo bod najděte šipkami a stiskněte Enter: ${what} bod trasy.`;
    if (e.detail === 0) canvas.focus();  // chosen by keyboard: the map's cursor picks the point
  });
}

// A typed route point goes the same way as a click on the map.
function addTypedPoint() {
  const m = /^\s*(-?\d+)\s*[,;]\s*(-?\d+)\s*$/.exec($('bod').value);
  if (!m || !projekt.hasMap()) {
    message('Bod zadejte jako „x, y“ v pixelech mapy.');
    return;
  }
  sendSettings();
  const x = Number(m[1]), y = Number(m[2]);
  projekt.press(x, y);
  show(projekt.release(x, y));
  refresh();
}
$('pridatBod').addEventListener('click', addTypedPoint);
$('bod').addEventListener('keydown', (e) => { if (e.key === 'Enter') addTypedPoint(); });

for (const id of ['stupen', 'mrizka', 'krokMrizky', 'stred', 'ekonom', 'politicke', 'sirka', 'popis', 'popisBodu'])
  $(id).addEventListener('change', sendSettings);

document.addEventListener('keydown', (e) => {
  if (!(e.ctrlKey || e.metaKey) || e.target.matches('input, textarea')) return;
  if (e.key === 'z') { projekt.undo(); refresh(); e.preventDefault(); }
  if (e.key === 'y') { projekt.redo(); refresh(); e.preventDefault(); }
});

buildKinds();
chooseKind(kind);
sendSettings();
refresh();
document.body.dataset.ready = 'true';
