// The cheapest-route search, in a worker (worker.js) so the page stays live: its progress,
// its cancel (the worker is ended) and the route it found.
import { $ } from './dom.js';

// Where the single file's module script ends the core and begins the page's modules.
const CORE_END = `/* korvalin: ${'the core ends'} */`;

function newWorker() {
  // The single file carries the worker's code inside, over the core that the page's own
  // module script holds (kept once: an assignment copies the file); the site has it beside.
  const inside = document.getElementById('korvalinPracovnik');
  if (inside) {
    const page = document.getElementById('korvalinModul').textContent;
    const core = page.slice(0, page.indexOf(CORE_END)).replace('import.meta.url', 'self.location.href');
    return new Worker(URL.createObjectURL(new Blob([core, inside.textContent], { type: 'text/javascript' })));
  }
  return new Worker(new URL('worker.js', import.meta.url), { type: 'module' });
}

// A worker for a search or for other long work: the one made ready ahead where there is one.
export function startWorker(store) {
  const worker = store.ready ?? newWorker();
  store.ready = null;
  return worker;
}

// A worker made ready for the next search while the student sets it up: its module loaded
// and its code warmed up on a small map (worker.js), so the search starts at once and runs
// in the engine's optimised code from its start. Not while a search runs: the warming
// would take a core from it.
export function prepareWorker(store) {
  if (store.ready || store.search) return;
  store.ready = newWorker();
  store.ready.postMessage({ pripravit: true });
}

// keepFound and forgetFound: the route found, kept or dropped (versions.js); repaint draws
// the map anew.
export function createSearch({ projekt, store, keepFound, forgetFound, repaint }) {
  const { view } = store;

  function endSearch() {
    store.search?.terminate();
    store.search = null;
    $('najit').disabled = !projekt.hasMap();
    $('zrusitHledani').disabled = true;
    if (projekt.hasMap()) prepareWorker(store);
  }

  $('najit').addEventListener('click', () => {
    if (store.search || !projekt.hasMap()) return;
    forgetFound();
    $('prevzit').disabled = true;
    $('prubeh').value = 0;
    $('nalezeno').textContent = 'Hledám…';
    const search = store.search = startWorker(store);
    $('najit').disabled = true;
    $('zrusitHledani').disabled = false;
    search.onmessage = ({ data }) => {
      if (data.prubeh !== undefined) { $('prubeh').value = data.prubeh; return; }
      endSearch();
      const v = data.vysledek;
      if (!v.nalezeno) {
        $('nalezeno').textContent = v.chyba || 'Trasa nenalezena.';
        return;
      }
      keepFound(v);
      $('nalezeno').dataset.vlaken = v.vlaken;  // two where the page is cross-origin isolated
      $('nalezeno').textContent = [v.veta, ...v.poznamky].filter(Boolean).join(' ');
      $('prevzit').disabled = false;
      repaint();
    };
    search.onerror = () => { endSearch(); $('nalezeno').textContent = 'Hledání selhalo.'; };
    search.postMessage({ width: view.width, height: view.height, criteria: projekt.criteriaFile(), route: projekt.routeFile(),
                         koridor: $('koridor').checked });
  });
  $('zrusitHledani').addEventListener('click', () => { endSearch(); $('nalezeno').textContent = 'Hledání zrušeno.'; });

  return { endSearch };
}
