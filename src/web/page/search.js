// The cheapest-route search, in a worker (worker.js) so the page stays live: its progress,
// its cancel (the worker is ended) and the route it found.
import { $ } from './dom.js';

function startWorker() {
  // The single file carries the worker's code inside; the site has it beside the page.
  const inside = document.getElementById('korvalinPracovnik');
  if (inside) {
    return new Worker(URL.createObjectURL(new Blob([inside.textContent], { type: 'text/javascript' })));
  }
  return new Worker(new URL('worker.js', import.meta.url), { type: 'module' });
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
  }

  $('najit').addEventListener('click', () => {
    if (store.search || !projekt.hasMap()) return;
    forgetFound();
    $('prevzit').disabled = true;
    $('prubeh').value = 0;
    $('nalezeno').textContent = 'Hledám…';
    const search = store.search = startWorker();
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
      const sentence = `${v.nazev.charAt(0).toUpperCase()}${v.nazev.slice(1)}: ${v.celkem} mil. Kč.`;  // the name is lower case
      $('nalezeno').textContent = [sentence, v.odchylka, ...v.poznamky].filter(Boolean).join(' ');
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
