// The printed report: what the desktop's PDF report holds, the map with the criteria and the
// routes shown, a legend and the scale bar, the summary beside the comparison, the losses
// against the route found and the table of segments. Drawn when the browser prints.
import { $, SEP } from './dom.js';
import { OWN_COLOUR, VERSION_COLOURS } from './draw.js';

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

// drawScene: the map as the screen shows it (draw.js), here on paper.
export function bindReport({ projekt, store, drawScene }) {
  const { view, versionFiles } = store;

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
}
