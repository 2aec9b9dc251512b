// The files: a map picture with its criteria and route opened (picked, dropped or the
// sample), the criteria, the route and the annotated picture saved.
import { $, message } from './dom.js';
import { askPart, askSave } from './question.js';

const FILE_TYPES = {
  mpo: { description: 'Kritéria mapy (.mpo)', accept: { 'application/octet-stream': ['.mpo'] } },
  mpt: { description: 'Trasa (.mpt)', accept: { 'application/octet-stream': ['.mpt'] } },
  png: { description: 'Obrázek PNG (.png)', accept: { 'image/png': ['.png'] } },
  html: { description: 'Zadání pro třídu (.html)', accept: { 'text/html': ['.html'] } },
  zip: { description: 'Balíček pro Moodle (.zip)', accept: { 'application/zip': ['.zip'] } },
};

const extension = (name) => name.toLowerCase().split('.').pop();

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

// Where the browser lets the page write a file the user picks, there; elsewhere a download.
// False when the user closed the picker, or writing failed (told).
export async function saveFile(data, name) {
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

// A new map ends the search and drops the route found (endSearch, forgetFound), takes the
// parameters of the fields (sendSettings) and is shown whole (fit). What is asked before
// unsaved work goes, and what is saved then, the core decides. Projekt: the core's class,
// with the names it offers and the picture's limit.
export function bindFiles({ projekt, Projekt, store, annotatedPicture, endSearch, forgetFound, sendSettings, fit, refresh }) {
  const { view, versionFiles } = store;
  let keepPicture = () => {};

  // source: the picture's own bytes, which an assignment for the class carries.
  function showMap(picture, name, source) {
    view.picture = picture;
    view.source = source;
    view.width = picture.width;
    view.height = picture.height;
    view.mapFile = name;
    view.mapName = name.replace(/\.[^.]*$/, '');
    store.routeFile = '';
    versionFiles.clear();
    endSearch();
    forgetFound();
    view.preview = null;
  }

  // What the core wrote as it saved, saved where the user says under the names offered;
  // false when a part was not (it and the parts after it stay unsaved, as a file that
  // cannot be written ends the window's save).
  async function saveWritten() {
    let all = true;
    for (const { part, bytes } of projekt.takeWritten()) {
      const done = all && (part === 'picture' ? await savePicture()
        : part === 'criteria' ? await saveFile(bytes, `${view.mapName}.mpo`)
          : await saveRouteBytes(bytes, routeName()));
      if (!done) {
        projekt.forgetSaved(part);
        all = false;
      }
    }
    return all;
  }
  // Before anything replaces unsaved work; false: nothing may change.
  async function mayReplace() {
    if (!projekt.hasMap() || !projekt.unsaved()) return true;
    const answers = await askSave(projekt.saveQuestions());
    if (!answers) return false;
    const ok = projekt.mayReplace(answers);
    const written = await saveWritten();
    refresh();
    return ok && written;
  }

  // A new project on picture named name, with the criteria file's bytes (or none) and, for
  // an assignment, the route's (its start and target): opened, not an edit. The caller has
  // asked before unsaved work goes (mayReplace).
  async function openMap(picture, name, criteria, source, criteriaName, route) {
    // Another map leaves the assignment this file may hold.
    store.assignment = null;
    projekt.setCriteriaLocked(false);
    showMap(picture, name, source);
    projekt.openMap(picture.width, picture.height, criteria || new Uint8Array(), name,
                    criteriaName || `${view.mapName}.mpo`, route || new Uint8Array());
    if (source) keepPicture(source, name);
    sendSettings();
    fit();
    refresh();
  }

  // name: the file the route was read from, offered again when it is saved.
  async function openRoute(bytes, name) {
    const question = projekt.saveQuestions().route;
    if (question) {
      const ok = projekt.mayReplaceRoute([await askPart(question)]);
      const written = await saveWritten();
      if (!ok || !written) {
        refresh();
        return;
      }
    }
    if (projekt.loadRoute(bytes, name)) store.routeFile = name;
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
      // Refused before anything of the open project changes.
      const refusal = Projekt.pictureRefusal(image.name, picture.width, picture.height);
      if (refusal) {
        picture.close();
        message(refusal);
        return;
      }
      if (!await mayReplace()) {
        picture.close();
        return;
      }
      await openMap(picture, image.name, criteria, image, mpo?.name);
    } else if (criteria) {
      if (projekt.lockNote()) {
        message(projekt.lockNote());
        return;
      }
      if (!view.picture) {
        message('Nejdříve otevřete obrázek mapy (spolu se souborem kritérií).');
        return;
      }
      if (!await mayReplace()) return;
      await openMap(view.picture, view.mapFile, criteria, view.source, mpo.name);
    }
    if (mpt) {
      if (!projekt.hasMap()) {
        message('Nejdříve otevřete obrázek mapy.');
        return;
      }
      await openRoute(new Uint8Array(await mpt.arrayBuffer()), mpt.name);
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
    if (!await mayReplace()) return;
    try {
      const source = await (await get('mapa.png')).blob();
      const picture = await createImageBitmap(source);
      const criteria = new Uint8Array(await (await get('mapa.mpo')).arrayBuffer());
      const route = new Uint8Array(await (await get('trasa.mpt')).arrayBuffer());
      await openMap(picture, 'mapa.png', criteria, source, 'mapa.mpo');
      await openRoute(route, 'trasa.mpt');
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

  const routeName = () => Projekt.routeName(store.routeFile, projekt.route().student ?? '');
  // In an assignment the route goes under the student's name, which the class overview shows.
  async function saveRouteBytes(bytes, name) {
    if (store.assignment && !(projekt.route().student ?? '').trim()) {
      message('Nejdříve napište své jméno do pole „Jméno studenta“: trasa se uloží pod ním.');
      $('tabTrasa').click();
      $('student').focus();
      return false;
    }
    if (!await saveFile(bytes, name)) return false;
    store.routeFile = name;
    return true;
  }

  // True when written (or downloaded).
  async function save(which) {
    const bytes = which === 'criteria' ? projekt.criteriaFile() : projekt.routeFile();
    const done = which === 'criteria' ? await saveFile(bytes, `${view.mapName}.mpo`)
      : await saveRouteBytes(bytes, routeName());
    if (done) projekt.markWritten(which, bytes);
    refresh();
    return done;
  }
  const saveCriteria = () => save('criteria');
  const saveRoute = () => save('route');
  $('ulozitMpo').addEventListener('click', saveCriteria);
  $('ulozitMpt').addEventListener('click', saveRoute);

  // Under a name of its own: a download must never replace the map picture.
  async function savePicture() {
    if (!view.picture) return true;
    const blob = await new Promise((ok) => annotatedPicture().toBlob(ok, 'image/png'));
    if (!blob) {
      message('Obrázek mapy nelze převést do formátu PNG; soubor nebyl uložen.');
      return false;
    }
    return saveFile(blob, Projekt.pictureName(view.mapName));
  }
  $('ulozitObrazek').addEventListener('click', savePicture);

  // The window's "Uložit projekt": its question, then what the core wrote, part by part.
  async function saveProject() {
    if (!projekt.hasMap()) {
      message('Není otevřena žádná mapa, není co uložit.');
      return;
    }
    const questions = projekt.saveQuestions();
    const answers = questions.text ? await askSave(questions) : [];
    if (!answers) return;
    projekt.save(answers);
    await saveWritten();
    refresh();
  }

  window.addEventListener('beforeunload', (e) => {
    if (projekt.hasMap() && projekt.unsaved()) e.preventDefault();
  });

  return {
    saveProject, openMap, openRoute, mayReplace, showMap, open: () => $('otevrit').click(),
    keepPictures(keep) { keepPicture = keep; },
  };
}
