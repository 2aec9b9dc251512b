// The versions compared with the student's route, and the route found beside it with its
// corridor: on the map while shown, and as the comparison's columns.
import { $, SEP } from './dom.js';

// repaint draws the map anew; refresh shows an edit of the project.
export function createVersions({ projekt, store, repaint, refresh }) {
  const { view, corridor, versionFiles } = store;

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
      projekt.nameFile('version', f.name);
      const letter = projekt.addVersion(new Uint8Array(await f.arrayBuffer()));
      if (letter) versionFiles.set(letter, f.name);
    }
    e.target.value = '';
    refresh();
  });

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

  // Hidden, the route found leaves the map and the comparison.
  $('ukazatNalezenou').addEventListener('change', () => { showFound(); repaint(); });
  for (const id of ['koridor', 'koridorProcenta']) {
    $(id).addEventListener('change', () => {
      // A route found without its corridor is searched for again, this time with it.
      if ($('koridor').checked && view.found && !corridor.cells && !store.search) $('najit').click();
      repaint();
    });
  }
  $('prevzit').addEventListener('click', () => {
    if (view.found && projekt.takeOverFound(view.found.points)) forgetFound();
    $('prevzit').disabled = true;
    refresh();
  });

  return { listVersions, keepFound, forgetFound };
}
