// The printed report: what the desktop's PDF report holds, the map with the criteria and the
// routes shown, a legend and the scale bar, the summary beside the comparison, the losses
// against the route found and the table of segments. Drawn when the browser prints.
import { $, SEP } from './dom.js';
import { OWN_COLOUR, VERSION_COLOURS } from './draw.js';
import { drawSensitivityChart } from './citlivost.js';

function legendLine(colour, dashed, text) {
  const li = document.createElement('li');
  const line = document.createElement('span');
  line.className = 'cara';
  line.style.borderTop = `3px ${dashed ? 'dashed' : 'solid'} ${colour}`;
  li.append(line, text);
  return li;
}

// A table of the core's rows: the first the heading.
function tableRows(rows) {
  return rows.map((row, i) => {
    const tr = document.createElement('tr');
    for (const cell of row) {
      const td = document.createElement(i ? 'td' : 'th');
      td.textContent = cell;
      tr.append(td);
    }
    return tr;
  });
}

// drawScene: the map as the screen shows it (draw.js), here on paper.
export function bindReport({ projekt, store, drawScene }) {
  const { view, versionFiles } = store;
  // The report's headings are the desktop report's, from the core.
  const texts = projekt.texts('');
  document.querySelector('#zprava h1').textContent = texts.nadpis;
  document.querySelector('#zprava .chybi').textContent = texts.chybi;
  document.querySelector('#zprava h2.novaStrana').textContent = texts.souhrn;
  $('zpravaUsekyNadpis').textContent = texts.useky;

  function prepareReport() {
    $('zprava').classList.toggle('bezMapy', !view.picture);
    if (!view.picture) return;
    // As wide as the page, or less where the map is tall: the legend goes on the same page.
    const mapMm = Math.min(180, 190 * view.width / view.height);
    const scale = Math.min(1, 2000 / Math.max(view.width, view.height));
    const paper = document.createElement('canvas');
    paper.width = Math.round(view.width * scale);
    paper.height = Math.round(view.height * scale);
    const ctx = paper.getContext('2d');
    ctx.setTransform(scale, 0, 0, scale, 0, 0);
    // A screen pixel of the routes' widths is a fifth of a millimetre on paper.
    drawScene(ctx, mapMm / 0.2 / view.width);
    $('zpravaMapa').src = paper.toDataURL('image/png');
    $('zpravaMapa').style.width = `${mapMm}mm`;
    const t = projekt.texts(view.mapFile);
    $('zpravaSoubor').textContent = t.mapa;
    $('zpravaKriteria').textContent = t.kriteria;

    // Kinds: 0 the student's route, 1 a version, 2 the route found.
    const route = projekt.route();
    const legend = [legendLine(OWN_COLOUR, false, projekt.legendLine('A', 0, route.student, ''))];
    for (const v of view.versions.filter((v) => v.shown)) {
      const from = [v.student, versionFiles.get(v.letter)].filter(Boolean).join(', ');
      legend.push(legendLine(VERSION_COLOURS[v.letter], false, projekt.legendLine(v.letter, 1, from, '')));
    }
    if (view.found && $('ukazatNalezenou').checked)
      legend.push(legendLine(VERSION_COLOURS.N, true, projekt.legendLine('N', 2, '', view.found.nazev)));
    const ends = document.createElement('li');
    const diamond = document.createElement('span');
    diamond.className = 'kosoctverec';
    ends.append(diamond, t.startCil);
    $('zpravaLegenda').replaceChildren(...legend, ends);

    // The bar from a fifth to a half of the map's width, in millimetres of paper.
    const bar = projekt.scaleBar(mapMm / view.width, mapMm / 5, mapMm / 2);
    const scaleLine = $('zpravaMeritko');
    if (bar) {
      const drawn = document.createElement('span');
      drawn.className = 'meritko';
      drawn.style.width = `${bar.delka.toFixed(2)}mm`;
      scaleLine.replaceChildren(drawn, ` ${bar.popis}`, document.createElement('br'), t.meritko);
    } else {
      scaleLine.textContent = t.bezMeritka;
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

    // The scenarios' table, after the sensitivity.
    const sc = store.scenarios;
    $('zpravaScenare').hidden = !sc;
    if (sc) {
      $('zpravaScenareTabulka').replaceChildren(...tableRows(sc.tabulka));
    }

    // The sensitivity computed for the project as it stands, on a page of its own.
    const r = store.sensitivity;
    $('zpravaCitlivost').hidden = !r;
    if (r) {
      $('zpravaCitlivostNadpis').textContent = r.nadpis;
      $('zpravaCitlivostPopis').textContent = r.popis.join('\n');
      const chart = document.createElement('canvas');
      chart.width = 1020;
      chart.height = 560;
      drawSensitivityChart(chart, r);
      $('zpravaCitlivostGraf').src = chart.toDataURL('image/png');
      $('zpravaCitlivostTabulka').replaceChildren(...tableRows(r.tabulka));
    }
    // The page's foot as the desktop's report has it; the date is the day of printing.
    const d = new Date();
    $('zpravaStranka').textContent = `@page { @bottom-center { content: "${d.getDate()}. ${d.getMonth() + 1}. ${d.getFullYear()}"; } }`;
  }
  window.addEventListener('beforeprint', prepareReport);
}
