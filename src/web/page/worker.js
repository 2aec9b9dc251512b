// The cheapest-route search (or the sensitivity to one price) off the page's thread: a
// project of its own, opened from the page's files, searched; the page ends the worker to cancel. Where the page is
// cross-origin isolated, the module built with threads searches both halves at once.
// The class overview runs here too: it searches once per start and target. A worker made
// ready ahead (search.js) first warms the module's code up on a small map.
const core = (self.crossOriginIsolated ? import('./korvalin-mt.js') : import('./korvalin.js'))
  .then((module) => module.default());

self.onmessage = async ({ data }) => {
  if (data.pripravit) {
    (await core).Projekt.warmUp();
    return;
  }
  if (data.prehled) {
    const { width, height, criteria, files } = data.prehled;
    try {
      self.postMessage({ prehled: (await core).Projekt.overview(width, height, criteria, files) });
    } catch (e) {
      self.postMessage({ prehled: null, chyba: String(e?.message ?? e) });
    }
    return;
  }
  const projekt = new (await core).Projekt();
  globalThis.korvalinPrubeh = (share) => self.postMessage({ prubeh: share });
  projekt.openMap(data.width, data.height, data.criteria, 'mapa.png', 'mapa.mpo', new Uint8Array());
  projekt.loadRoute(data.route, 'trasa.mpt');
  if (data.scenare) {
    self.postMessage({ scenare: projekt.findScenarios(data.scenare.sep), zpravy: projekt.takeMessages() });
    projekt.delete();
    return;
  }
  if (data.citlivost) {
    const { cena, od, doCeny, sep } = data.citlivost;
    self.postMessage({ citlivost: projekt.sensitivity(cena, od, doCeny, sep), zpravy: projekt.takeMessages() });
    projekt.delete();
    return;
  }
  const vysledek = projekt.findCheapest(Boolean(data.koridor));
  // The corridor is as large as the map: handed over, not copied.
  self.postMessage({ vysledek, zpravy: projekt.takeMessages() }, vysledek.koridor ? [vysledek.koridor.procenta.buffer] : []);
  projekt.delete();
};
