// The files: a map picture with its criteria and route opened (picked, dropped or the
// sample), the criteria, the route and the annotated picture saved.
import { $, message } from './dom.js';
import { askPart, askSave } from './question.js';

const FILE_TYPES = {
  mpo: { description: 'Kritéria mapy (.mpo)', accept: { 'application/octet-stream': ['.mpo'] } },
  mpt: { description: 'Trasa (.mpt)', accept: { 'application/octet-stream': ['.mpt'] } },
  png: { description: 'Obrázek PNG (.png)', accept: { 'image/png': ['.png'] } },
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

// A new map ends the search and drops the route found (endSearch, forgetFound), takes the
// parameters of the fields (sendSettings) and is shown whole (fit). What is asked before
// unsaved work goes, and what is saved then, the core decides.
export function bindFiles({ projekt, store, annotatedPicture, endSearch, forgetFound, sendSettings, fit, refresh }) {
  const { view, versionFiles } = store;
  let keepPicture = () => {};

  function showMap(picture, name) {
    view.picture = picture;
    view.width = picture.width;
    view.height = picture.height;
    view.mapFile = name;
    view.mapName = name.replace(/\.[^.]*$/, '');
    versionFiles.clear();
    endSearch();
    forgetFound();
    view.preview = null;
  }

  // What the core wrote as it saved, saved where the user says; false when any of it was
  // not (that part stays unsaved).
  async function saveWritten() {
    let all = true;
    for (const { part, bytes } of projekt.takeWritten()) {
      const done = part === 'picture' ? await savePicture()
        : await saveFile(bytes, part === 'criteria' ? `${view.mapName}.mpo` : 'trasa.mpt');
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

  async function openMap(picture, name, criteria, criteriaName, blob) {
    showMap(picture, name);
    projekt.openMap(picture.width, picture.height, criteria || new Uint8Array(), name, criteriaName || `${view.mapName}.mpo`);
    if (blob) keepPicture(blob, name);
    sendSettings();
    fit();
    refresh();
  }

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
    projekt.loadRoute(bytes, name);
    refresh();
  }

  // Any mix of a map picture, its criteria file and a route file, picked or dropped.
  async function openFiles(files) {
    files = [...files];
    const image = files.find((f) => f.type.startsWith('image/'));
    const mpo = files.find((f) => extension(f.name) === 'mpo');
    const mpt = files.find((f) => extension(f.name) === 'mpt');
    const criteria = mpo ? new Uint8Array(await mpo.arrayBuffer()) : null;
    if ((image || criteria) && !await mayReplace()) return;
    if (image) {
      let picture;
      try {
        picture = await createImageBitmap(image);
      } catch {
        message(`Obrázek „${image.name}“ nelze přečíst.`);
        return;
      }
      await openMap(picture, image.name, criteria, mpo?.name, image);
    } else if (criteria) {
      if (!view.picture) {
        message('Nejdříve otevřete obrázek mapy (spolu se souborem kritérií).');
        return;
      }
      await openMap(view.picture, view.mapFile, criteria, mpo.name);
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
      const blob = await (await get('mapa.png')).blob();
      const picture = await createImageBitmap(blob);
      const criteria = new Uint8Array(await (await get('mapa.mpo')).arrayBuffer());
      const route = new Uint8Array(await (await get('trasa.mpt')).arrayBuffer());
      await openMap(picture, 'mapa.png', criteria, 'mapa.mpo', blob);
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

  async function save(which, name) {
    const bytes = which === 'criteria' ? projekt.criteriaFile() : projekt.routeFile();
    if (!await saveFile(bytes, name)) return;
    projekt.markWritten(which, bytes);
    refresh();
  }
  $('ulozitMpo').addEventListener('click', () => save('criteria', `${view.mapName}.mpo`));
  $('ulozitMpt').addEventListener('click', () => save('route', 'trasa.mpt'));

  async function savePicture() {
    if (!view.picture) return true;
    const blob = await new Promise((ok) => annotatedPicture().toBlob(ok, 'image/png'));
    if (!blob) {
      message('Obrázek mapy nelze převést do formátu PNG; soubor nebyl uložen.');
      return false;
    }
    return saveFile(blob, `${view.mapName}.png`);
  }
  $('ulozitObrazek').addEventListener('click', savePicture);

  window.addEventListener('beforeunload', (e) => {
    if (projekt.hasMap() && projekt.unsaved()) e.preventDefault();
  });

  return {
    showMap,
    keepPictures(keep) { keepPicture = keep; },
  };
}
