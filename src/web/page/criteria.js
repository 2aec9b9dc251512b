// The criteria tab: the kinds with whether each is shown, the parameters of the one drawn,
// the map's scale and DPI, and the event browser of the kind chosen.
import { $, number } from './dom.js';

function describe(d, r) {
  const at = `${r.a.x}, ${r.a.y}`;
  switch (d.shape) {
    case 'kruh': return `střed ${at}, velikost ${r.stred}, potenciál ${r.ekonom}${r.politicke ? ', politický' : ''}`;
    case 'cara': return `${at} – ${r.b.x}, ${r.b.y}, šířka ${r.hodnota}`;
    case 'hodnoceny': return `${at} – ${r.b.x}, ${r.b.y}, ohodnocení ${r.hodnota}`;
    default: return `${at} – ${r.b.x}, ${r.b.y}`;
  }
}

// kinds: the core's criterion kinds; show: the map view's preview; refresh shows an edit.
export function createCriteriaTab({ projekt, store, kinds, show, refresh }) {
  function buildKinds() {
    const box = $('druhy');
    for (const d of kinds) {
      const label = document.createElement('label');
      const input = document.createElement('input');
      input.type = 'radio';
      input.name = 'druh';
      input.value = d.kind;
      input.checked = d.kind === store.kind;
      input.addEventListener('change', () => chooseKind(d.kind));
      label.append(input, ' ', d.label);
      const visible = document.createElement('input');
      visible.type = 'checkbox';
      visible.checked = true;
      visible.title = `Zobrazit na mapě: ${d.label}`;
      visible.setAttribute('aria-label', visible.title);
      visible.addEventListener('change', () => { store.shown[d.kind] = visible.checked; refresh(); });
      const p = document.createElement('p');
      p.append(visible, ' ', label);
      box.append(p);
    }
  }

  function chooseKind(k) {
    store.kind = k;
    show(projekt.setKind(k));
    const shape = kinds[k].shape;
    for (const p of document.querySelectorAll('#parametry [data-tvar]'))
      p.hidden = !p.dataset.tvar.split(' ').includes(shape);
    listEvents();
  }

  // The parameters a gesture draws with; the description is the route point's on the route tab.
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

  function listEvents() {
    const list = $('udalosti');
    list.replaceChildren();
    const kind = store.kind;
    const d = kinds[kind];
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

  // A field being typed in keeps what is typed.
  function showScale() {
    if (document.activeElement !== $('meritko')) $('meritko').value = projekt.scaleText();
    if (document.activeElement !== $('dpi')) $('dpi').value = projekt.dpiText();
  }

  for (const [id, set] of [['meritko', (t) => projekt.setScale(t)], ['dpi', (t) => projekt.setDpi(t)]]) {
    $(id).addEventListener('change', () => { if (projekt.hasMap()) { set($(id).value); refresh(); } });
  }
  for (const id of ['stupen', 'mrizka', 'krokMrizky', 'stred', 'ekonom', 'politicke', 'sirka', 'popis', 'popisBodu'])
    $(id).addEventListener('change', sendSettings);

  return { buildKinds, chooseKind, sendSettings, listEvents, showScale };
}
