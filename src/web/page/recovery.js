// The recovery copy in the browser's own storage (IndexedDB): the core writes, removes and
// sets it aside through korvalinKopie; a copy a former run left (a reload, a crashed tab)
// is offered as the page starts, with the map picture kept beside it.
const DB = 'korvalin';
const STORE = 'obnova';

function openDb() {
  return new Promise((ok, fail) => {
    const r = indexedDB.open(DB, 1);
    r.onupgradeneeded = () => r.result.createObjectStore(STORE);
    r.onsuccess = () => ok(r.result);
    r.onerror = () => fail(r.error);
  });
}

function request(db, mode, act) {
  return new Promise((ok, fail) => {
    const r = act(db.transaction(STORE, mode).objectStore(STORE));
    r.onsuccess = () => ok(r.result);
    r.onerror = () => fail(r.error);
  });
}

const pad = (n) => String(n).padStart(2, '0');
function localTime(d = new Date()) {
  return `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}T${pad(d.getHours())}:${pad(d.getMinutes())}:${pad(d.getSeconds())}`;
}

// showMap(picture, name, source) puts a restored map in view. Hands back keepPicture(blob, name),
// which keeps the picture of a map opened, for its copy.
export async function bindRecovery({ projekt, showMap, refresh }) {
  globalThis.korvalinTed = () => localTime();
  let db;
  try {
    db = await openDb();
  } catch {
    return { keepPicture: () => {} };  // no storage here (a private window may refuse it)
  }
  let queue = Promise.resolve();
  const later = (work) => { queue = queue.then(work).catch(() => {}); };
  const get = (key) => request(db, 'readonly', (s) => s.get(key));
  const put = (key, value) => request(db, 'readwrite', (s) => s.put(value, key));
  const del = (key) => request(db, 'readwrite', (s) => s.delete(key));
  globalThis.korvalinKopie = {
    zapis: (text) => later(() => put('kopie', text)),
    smaz: () => later(() => del('kopie')),
    odloz: () => later(async () => {
      await put('vadna', await get('kopie'));
      await del('kopie');
    }),
  };

  const left = await get('kopie').catch(() => undefined);
  projekt.startRecovery();
  if (typeof left === 'string') {
    const kept = await get('mapa').catch(() => undefined);
    let picture = null;
    if (kept) picture = await createImageBitmap(kept.blob).catch(() => null);
    const open = (name) => {
      if (!picture || kept.name !== name) return null;
      showMap(picture, name, kept.blob);
      return { width: picture.width, height: picture.height };
    };
    projekt.offerCopy(left, open);
    refresh();
  }
  return { keepPicture: (blob, name) => later(() => put('mapa', { name, blob })) };
}
