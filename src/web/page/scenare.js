// The project's scenarios (up to four named price lists): edited in a table and stored as
// one step, each one's cheapest route found in the search's worker, drawn dashed on the map
// and hidden or shown as the versions are, and the core's table of how the student's route
// fares under each. The routes go when the project's files would read differently.
import { $, SEP } from './dom.js';
import { startWorker } from './search.js';
import { SENSITIVITY_COLOURS } from './citlivost.js';

// As the window colours them: after the sensitivity's first two routes.
export const scenarioColour = (k) => SENSITIVITY_COLOURS[(k + 2) % SENSITIVITY_COLOURS.length];
const shown = (v) => String(v).replace('.', SEP);
const MAX = 4;

// repaint draws the map anew; refresh shows an edit of the project.
export function bindScenarios({ projekt, store, repaint, refresh }) {
  const { view } = store;
  let worker = null;
  let asked = '';
  let editing = '';  // the scenarios the editor shows, as the project holds them

  function row(s, k, names) {
    const tr = document.createElement('tr');
    const name = document.createElement('input');
    name.type = 'text';
    name.value = s.nazev;
    name.setAttribute('aria-label', `Jméno scénáře ${k + 1}`);
    const td = document.createElement('td');
    td.append(name);
    tr.append(td);
    s.ceny.forEach((v, i) => {
      const cell = document.createElement('td');
      const input = document.createElement('input');
      input.type = 'text';
      input.inputMode = 'decimal';
      input.size = 5;
      input.value = shown(v);
      input.dataset.cena = String(v);
      input.setAttribute('aria-label', `${names[i]}, scénář ${k + 1}`);
      cell.append(input);
      tr.append(cell);
    });
    return tr;
  }
  function showEditor(list) {
    const prices = projekt.prices();
    const names = prices.map((p) => p.nazev);
    const head = document.createElement('tr');
    for (const t of ['Scénář', ...names]) {
      const th = document.createElement('th');
      th.textContent = t;
      head.append(th);
    }
    $('scenareEditor').replaceChildren(head, ...list.map((s, k) => row(s, k, names)));
    $('scenarePridat').disabled = list.length >= MAX;
  }
  function edited() {
    return [...$('scenareEditor').querySelectorAll('tr')].slice(1).map((tr) => {
      const inputs = [...tr.querySelectorAll('input')];
      return {
        nazev: inputs[0].value.trim(),
        // A shown price keeps its exact value; a text that is no number is refused by the core.
        ceny: inputs.slice(1).map((i) => (i.value === shown(Number(i.dataset.cena)) ? Number(i.dataset.cena)
          : i.value.trim() === '' ? NaN : Number(i.value.trim().replace(SEP, '.')))),
      };
    });
  }
  function stop() {
    worker?.terminate();
    worker = null;
    $('scenareNajit').disabled = !projekt.hasMap();
    $('scenareZrusit').disabled = true;
  }
  function showResults() {
    const r = store.scenarios;
    view.scenarios = r ? r.trasy.map((points, k) => ({ points, colour: scenarioColour(k), shown: r.ukazane[k] })) : [];
    const table = $('scenareVysledky');
    table.replaceChildren();
    if (!r) return;
    r.tabulka.forEach((cells, i) => {
      const tr = document.createElement('tr');
      cells.forEach((cell, c) => {
        const td = document.createElement(i ? 'td' : 'th');
        if (i && c === 0) {
          const box = document.createElement('input');
          box.type = 'checkbox';
          box.checked = r.ukazane[i - 1];
          box.id = `scenarUkazat${i}`;
          box.addEventListener('change', () => { r.ukazane[i - 1] = box.checked; showResults(); repaint(); });
          const label = document.createElement('label');
          label.htmlFor = box.id;
          label.textContent = cell;
          label.style.color = scenarioColour(i - 1);
          td.append(box, ' ', label);
        } else {
          td.textContent = cell;
        }
        tr.append(td);
      });
      table.append(tr);
    });
  }
  function drop() {
    stop();
    const had = store.scenarios;
    store.scenarios = null;
    showResults();
    if (had) repaint();
  }

  $('scenarePridat').addEventListener('click', () => {
    const list = edited();
    if (list.length >= MAX) return;
    list.push({ nazev: `scénář ${list.length + 1}`, ceny: projekt.prices().map((p) => p.hodnota) });
    showEditor(list);
  });
  $('scenareOdebrat').addEventListener('click', () => showEditor(edited().slice(0, -1)));
  $('scenareUlozit').addEventListener('click', () => { projekt.setScenarios(edited()); refresh(); });
  $('scenareZrusit').addEventListener('click', stop);
  $('scenareNajit').addEventListener('click', () => {
    if (worker || !projekt.hasMap()) return;
    projekt.setScenarios(edited());
    refresh();
    if (!projekt.scenarios().length) return;
    drop();
    const criteria = projekt.criteriaFile(), route = projekt.routeFile();
    asked = criteria + route;
    worker = startWorker(store);
    $('scenareNajit').disabled = true;
    $('scenareZrusit').disabled = false;
    $('scenarePrubeh').value = 0;
    worker.onmessage = ({ data }) => {
      if (data.prubeh !== undefined) { $('scenarePrubeh').value = data.prubeh; return; }
      stop();
      store.scenarios = { ...data.scenare, ukazane: data.scenare.trasy.map(() => true) };
      showResults();
      repaint();
    };
    worker.onerror = () => stop();
    worker.postMessage({ width: view.width, height: view.height, criteria, route, scenare: { sep: SEP } });
  });

  // After every change: the editor follows the project's scenarios; routes for other files go.
  function check() {
    if (!projekt.hasMap()) { drop(); return; }
    const now = JSON.stringify(projekt.scenarios());
    if (now !== editing) { editing = now; showEditor(JSON.parse(now)); }
    if ((store.scenarios || worker) && projekt.criteriaFile() + projekt.routeFile() !== asked) drop();
    if (!worker) $('scenareNajit').disabled = false;
  }

  return { check };
}
