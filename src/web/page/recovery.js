// The recovery copies in the browser's own storage (IndexedDB): each tab keeps its copy, with
// the map picture beside it, under an id of its own that a reload keeps (sessionStorage).
// The core writes, removes and sets the copies aside through korvalinKopie. As the page
// starts it hands the core the copies kept and the tabs still open; the core offers this
// tab's own (a reload) and those of tabs that are gone (closed, a crashed browser). A copy
// offered here is this tab's while it is offered, so no tab starting meanwhile offers it too.
const DB = 'korvalin';
const STORE = 'obnova';
const TAB = 'korvalin-karta';  // this tab's id in sessionStorage, and the prefix of its lock

// A tab's copy is `kopie:<id>` ({ text, written }), its picture `mapa:<id>` ({ name, blob });
// 'kopie' (the text alone) and 'mapa' are a copy of the page before tabs had ids, as of a
// tab that is gone.
const key = (kind, run) => (run ? `${kind}:${run}` : kind);
function parseKey(k) {
  const m = /^(kopie|mapa)(?::(.+))?$/.exec(k);
  return m && { kind: m[1], run: m[2] ?? '' };
}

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

function newId() {
  if (crypto.randomUUID) return crypto.randomUUID();  // a secure context only
  return [...crypto.getRandomValues(new Uint32Array(4))].map((n) => n.toString(36)).join('-');
}

// This tab's id: the one a reload keeps, or a new one (fresh: the kept one is another
// open tab's, as a duplicated tab inherits it).
function tabId(fresh) {
  try {
    let id = fresh ? null : sessionStorage.getItem(TAB);
    if (!id) {
      id = newId();
      sessionStorage.setItem(TAB, id);
    }
    return id;
  } catch {
    return newId();  // no sessionStorage: the id of this load alone, its copy a gone tab's after a reload
  }
}

// Which tabs are open, by a Web Lock each open tab holds under its id: hold(run) takes this
// tab's, waiting a moment for the page a reload ends to let it go (false: an open tab has
// it); claim(run) takes a tab's that is gone and answers its release (null: that tab is open,
// or another tab offers its copy).
function byLocks() {
  const take = (run, waitMs) => new Promise((granted) => {
    const stop = new AbortController();
    const timer = waitMs && setTimeout(() => stop.abort(), waitMs);
    const options = waitMs ? { signal: stop.signal } : { ifAvailable: true };
    navigator.locks.request(`${TAB}-${run}`, options, (lock) => {
      clearTimeout(timer);
      return lock && new Promise((release) => granted(release));
    }).then(() => granted(null), () => granted(null));
  });
  return {
    hold: async (run) => !!await take(run, 2000),
    claim: (run) => take(run, 0),
  };
}

// Where Web Locks are missing (an older browser, a page served over plain http): each open
// tab writes the time into localStorage every BEAT ms and removes it as it closes; a tab
// whose beat is older than GONE (a background tab may beat once a minute) is gone.
function byBeats() {
  const BEAT = 15000;
  const GONE = 3 * 60000;
  const token = newId();
  const name = (run) => `${TAB}-${run}`;
  const store = (run) => { try { localStorage.setItem(name(run), JSON.stringify({ token, at: Date.now() })); } catch { /* refused */ } };
  const end = (run) => { try { localStorage.removeItem(name(run)); } catch { /* refused */ } };
  const open = (run) => {
    try {
      const beat = JSON.parse(localStorage.getItem(name(run)));
      return !!beat && beat.token !== token && Date.now() - beat.at < GONE;
    } catch {
      return false;
    }
  };
  return {
    async hold(run) {
      if (open(run)) return false;
      store(run);
      setInterval(() => store(run), BEAT);
      addEventListener('pagehide', (e) => { if (!e.persisted) end(run); });
      addEventListener('pageshow', (e) => { if (e.persisted) store(run); });
      return true;
    },
    async claim(run) {
      if (open(run)) return null;
      store(run);
      return () => end(run);
    },
  };
}

async function liveness() {
  try {
    await navigator.locks.query();  // refused where the page's origin is opaque
    return byLocks();
  } catch {
    return byBeats();
  }
}

// showMap(picture, name, source) puts a restored map in view. Hands back keepPicture(blob, name),
// which keeps the picture of a map opened, for its copy.
export async function bindRecovery({ projekt, showMap, refresh }) {
  globalThis.korvalinTed = () => localTime();
  let db;
  try {
    db = await openDb();
  } catch {
    projekt.startRecovery(false);  // no storage here: the first change says so
    return { keepPicture: () => {} };
  }
  const live = await liveness();
  let own = tabId(false);
  if (!await live.hold(own)) {
    own = tabId(true);
    await live.hold(own);
  }

  let queue = Promise.resolve();
  const later = (work) => { queue = queue.then(work).catch(() => {}); };
  const get = (k) => request(db, 'readonly', (s) => s.get(k));
  const put = (k, value) => request(db, 'readwrite', (s) => s.put(value, k));
  const del = (k) => request(db, 'readwrite', (s) => s.delete(k));
  const textOf = (value) => (typeof value === 'string' ? value : value?.text);
  const keepPicture = (blob, name) => later(() => put(key('mapa', own), { name, blob }));
  globalThis.korvalinKopie = {
    zapis: (text) => later(() => put(key('kopie', own), { text, written: Date.now() })),
    smaz: () => later(() => del(key('kopie', own))),
    // A copy offered, declined or restored; a gone tab's picture goes with it.
    zahod: (run) => later(async () => {
      await del(key('kopie', run));
      if (run !== own) await del(key('mapa', run));
    }),
    odloz: (run) => later(async () => {
      await put('vadna', textOf(await get(key('kopie', run))));
      await del(key('kopie', run));
    }),
  };

  const runs = new Map();  // run: the kinds it keeps
  for (const k of await request(db, 'readonly', (s) => s.getAllKeys()).catch(() => [])) {
    const parsed = parseKey(String(k));
    if (!parsed) continue;
    if (!runs.has(parsed.run)) runs.set(parsed.run, new Set());
    runs.get(parsed.run).add(parsed.kind);
  }
  const copies = [];
  const alive = [];
  const claims = [];
  for (const [run, kinds] of runs) {
    const release = run === own ? () => {} : await live.claim(run);
    if (!release) {
      if (kinds.has('kopie')) {
        alive.push(run);
        copies.push({ run, written: 0 });  // never read: its tab's alone
      }
      continue;
    }
    claims.push(release);
    if (!kinds.has('kopie')) {
      if (run !== own) later(() => del(key('mapa', run)));  // a gone tab's picture with no copy
      continue;
    }
    const value = await get(key('kopie', run)).catch(() => undefined);
    if (textOf(value) === undefined) continue;
    copies.push({ run, written: typeof value === 'string' ? 0 : value.written, text: textOf(value) });
  }

  projekt.startRecovery(true);
  const pictures = new Map();
  for (const c of copies) {
    if (c.text === undefined) continue;
    const kept = await get(key('mapa', c.run)).catch(() => undefined);
    const picture = kept && await createImageBitmap(kept.blob).catch(() => null);
    if (picture) pictures.set(c.run, { ...kept, picture });
  }
  let shown = null;
  if (copies.some((c) => c.text !== undefined)) {
    const open = (run, name) => {
      const kept = pictures.get(run);
      if (!kept || kept.name !== name) return null;
      shown = kept.picture;
      showMap(kept.picture, name, kept.blob);
      if (run !== own) keepPicture(kept.blob, name);  // the copy taken is this tab's now
      return { width: kept.picture.width, height: kept.picture.height };
    };
    projekt.offerCopies(copies, own, alive, open);
    refresh();
  }
  for (const { picture } of pictures.values()) if (picture !== shown) picture.close();
  // The copies this tab offered are free again once what it did with them is stored.
  later(() => claims.forEach((release) => release()));
  return { keepPicture };
}
