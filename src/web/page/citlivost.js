// The sensitivity of the cheapest route to one price, computed in the search's worker: the
// chart (price across, total up), the core's words and table of intervals, the route of a
// picked interval on the map. It goes when the project's files would read differently.
import { $, SEP } from './dom.js';
import { startWorker } from './search.js';

// As the window's chart colours its routes.
export const SENSITIVITY_COLOURS = ['#0072b2', '#d55e00', '#009e73', '#cc79a7', '#e69f00', '#56b4e9'];
const colour = (trasa) => SENSITIVITY_COLOURS[trasa % SENSITIVITY_COLOURS.length];
const shown = (v) => String(Math.round(v * 1e6) / 1e6).replace('.', SEP);

// The chart the window and the PDF draw: the envelope in its routes' colours, the student's
// line dash-dotted, the project's price dashed, a band where the student's route is the cheapest.
export function drawSensitivityChart(canvas, r) {
  const ctx = canvas.getContext('2d');
  const W = canvas.width, H = canvas.height;
  ctx.clearRect(0, 0, W, H);
  ctx.fillStyle = '#fff';
  ctx.fillRect(0, 0, W, H);
  if (!r?.useky?.length) return;
  const at = (u, p) => u.celkemOd + (u.celkemDo - u.celkemOd) * (p - u.od) / (u.do - u.od || 1);
  const student = (p) => r.student.celkemOd + (r.student.celkemDo - r.student.celkemOd) * (p - r.od) / (r.do - r.od);
  let lo = Infinity, hi = -Infinity;
  for (const u of r.useky) for (const v of [u.celkemOd, u.celkemDo]) { lo = Math.min(lo, v); hi = Math.max(hi, v); }
  if (r.student) for (const p of [r.od, r.do]) { lo = Math.min(lo, student(p)); hi = Math.max(hi, student(p)); }
  if (hi - lo < 1e-9) hi = lo + 1;
  const margin = (hi - lo) * 0.05;
  const [ylo, yhi] = [lo - margin, hi + margin];
  const g = { l: 70, t: 22, r: W - 10, b: H - 62 };
  const X = (p) => g.l + (p - r.od) / (r.do - r.od) * (g.r - g.l);
  const Y = (v) => g.b - (v - ylo) / (yhi - ylo) * (g.b - g.t);
  ctx.font = '12px "DejaVu Sans", sans-serif';
  ctx.fillStyle = '#1a1a1a';
  ctx.strokeStyle = '#1a1a1a';
  ctx.lineWidth = 1;
  ctx.setLineDash([]);
  ctx.strokeRect(g.l, g.t, g.r - g.l, g.b - g.t);
  ctx.fillText(r.osaY, 4, 14);
  for (const v of [lo, hi]) ctx.fillText(shown(Math.round(v * 1000) / 1000), 4, Y(v) + 4);
  ctx.fillText(shown(r.od), g.l, g.b + 16);
  ctx.fillText(shown(r.do), g.r - ctx.measureText(shown(r.do)).width, g.b + 16);
  ctx.fillText(r.osaX, (g.l + g.r) / 2 - ctx.measureText(r.osaX).width / 2, g.b + 32);
  if (r.studentNejlevnejsi) {
    ctx.fillStyle = 'rgba(0,0,0,0.35)';
    const [a, b] = r.studentNejlevnejsi.map(X);
    ctx.fillRect(a, g.b - 5, Math.max(b - a, 3), 5);
  }
  ctx.save();
  ctx.beginPath();
  ctx.rect(g.l, g.t, g.r - g.l, g.b - g.t);
  ctx.clip();
  if (r.hodnota >= r.od && r.hodnota <= r.do) {
    ctx.strokeStyle = '#787878';
    ctx.setLineDash([6, 4]);
    ctx.beginPath();
    ctx.moveTo(X(r.hodnota), g.t);
    ctx.lineTo(X(r.hodnota), g.b);
    ctx.stroke();
  }
  if (r.student) {
    ctx.strokeStyle = '#000';
    ctx.lineWidth = 1.5;
    ctx.setLineDash([8, 3, 2, 3]);
    ctx.beginPath();
    ctx.moveTo(X(r.od), Y(student(r.od)));
    ctx.lineTo(X(r.do), Y(student(r.do)));
    ctx.stroke();
  }
  ctx.setLineDash([]);
  ctx.lineWidth = 4;
  ctx.lineCap = 'round';
  for (const u of r.useky) {
    ctx.strokeStyle = colour(u.trasa);
    ctx.beginPath();
    ctx.moveTo(X(u.od), Y(at(u, u.od)));
    ctx.lineTo(X(u.do), Y(at(u, u.do)));
    ctx.stroke();
  }
  ctx.restore();
  // The legend under the axis.
  let x = 4;
  const y = H - 10;
  const item = (stroke, dash, width, text) => {
    ctx.strokeStyle = stroke;
    ctx.setLineDash(dash);
    ctx.lineWidth = width;
    ctx.beginPath();
    ctx.moveTo(x, y - 4);
    ctx.lineTo(x + 24, y - 4);
    ctx.stroke();
    ctx.fillStyle = '#1a1a1a';
    ctx.fillText(text, x + 28, y);
    x += 40 + ctx.measureText(text).width;
  };
  const seen = new Set();
  for (const u of r.useky) if (!seen.has(u.trasa)) { seen.add(u.trasa); item(colour(u.trasa), [], 4, u.nazev); }
  if (r.student) item('#000', [8, 3, 2, 3], 1.5, r.textStudent);
  item('#787878', [6, 4], 1, `${r.textHodnota} ${shown(r.hodnota)}`);
  ctx.setLineDash([]);
}

// repaint draws the map anew (the picked interval's route is on it).
export function bindSensitivity({ projekt, store, repaint }) {
  const { view } = store;
  let worker = null;
  let asked = '';  // the project's files the result was computed for

  function fillPrices() {
    const select = $('citlivostCena');
    if (select.options.length) return;
    projekt.prices().forEach((p, i) => select.add(new Option(`${p.nazev} (${p.jmeno})`, String(i))));
    select.value = '2';  // the river price, as the window starts
  }
  function range() {
    const [od, doCeny] = projekt.sensitivityRange(Number($('citlivostCena').value));
    $('citlivostOd').value = shown(od ?? 0);
    $('citlivostDo').value = shown(doCeny ?? 0);
  }
  function stop() {
    worker?.terminate();
    worker = null;
    $('citlivostSpocitat').disabled = !projekt.hasMap();
    $('citlivostZrusit').disabled = true;
  }
  function show() {
    const r = store.sensitivity;
    drawSensitivityChart($('citlivostGraf'), r);
    $('citlivostGraf').hidden = !r;
    const table = $('citlivostTabulka');
    table.replaceChildren();
    if (!r) return;
    r.tabulka.forEach((row, i) => {
      const tr = document.createElement('tr');
      for (const cell of row) {
        const td = document.createElement(i ? 'td' : 'th');
        td.textContent = cell;
        tr.append(td);
      }
      const piece = r.useky[i - 1];
      if (piece) {
        tr.tabIndex = 0;
        tr.style.color = colour(piece.trasa);
        const pick = () => {
          view.picked = { points: r.trasy[piece.trasa], colour: colour(piece.trasa) };
          for (const other of table.querySelectorAll('tr')) other.removeAttribute('aria-selected');
          tr.setAttribute('aria-selected', 'true');
          repaint();
        };
        tr.addEventListener('click', pick);
        tr.addEventListener('keydown', (e) => { if (e.key === 'Enter' || e.key === ' ') { e.preventDefault(); pick(); } });
      }
      table.append(tr);
    });
  }
  function drop() {
    stop();
    const had = store.sensitivity || view.picked;
    store.sensitivity = null;
    view.picked = null;
    $('citlivostPopis').textContent = '';
    show();
    if (had) repaint();
  }

  $('citlivostCena').addEventListener('change', range);
  $('citlivostZrusit').addEventListener('click', () => { stop(); $('citlivostPopis').textContent = 'Výpočet zrušen.'; });
  $('citlivostSpocitat').addEventListener('click', () => {
    if (worker || !projekt.hasMap()) return;
    drop();
    const read = (id) => Number($(id).value.trim().replace(SEP, '.'));
    const criteria = projekt.criteriaFile(), route = projekt.routeFile();
    asked = criteria + route;
    worker = startWorker(store);
    $('citlivostSpocitat').disabled = true;
    $('citlivostZrusit').disabled = false;
    $('citlivostPrubeh').value = 0;
    $('citlivostPopis').textContent = 'Počítám…';
    worker.onmessage = ({ data }) => {
      if (data.prubeh !== undefined) { $('citlivostPrubeh').value = data.prubeh; return; }
      stop();
      const r = data.citlivost;
      $('citlivostPopis').textContent = (r.popis ?? []).join('\n');
      if (r.nalezeno) store.sensitivity = r;
      show();
    };
    worker.onerror = () => { stop(); $('citlivostPopis').textContent = 'Výpočet citlivosti selhal.'; };
    worker.postMessage({ width: view.width, height: view.height, criteria, route,
                         citlivost: { cena: Number($('citlivostCena').value), od: read('citlivostOd'),
                                      doCeny: read('citlivostDo'), sep: SEP } });
  });

  // After every change: a result for other files goes; a new map fills the range anew.
  function check() {
    if (!projekt.hasMap()) { drop(); return; }
    fillPrices();
    if (!$('citlivostOd').value) range();
    if ((store.sensitivity || worker) && projekt.criteriaFile() + projekt.routeFile() !== asked) drop();
    if (!worker) $('citlivostSpocitat').disabled = false;
  }

  return { check, drop };
}
