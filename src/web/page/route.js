// The route tab: the student's name, the start and target typed or picked on the map, a
// point typed, the last segment deleted.
import { $ } from './dom.js';

// canvas: the map, which takes the keyboard when a point is picked by keyboard; show: the
// map view's preview; sendSettings, message and refresh as the page's controller has them.
export function createRouteTab({ projekt, store, canvas, show, sendSettings, message, refresh }) {
  // Fields being typed in keep what is typed.
  function showRoute(route) {
    if (route.points) {
      if (document.activeElement !== $('start')) $('start').value = route.startText;
      if (document.activeElement !== $('cil')) $('cil').value = route.targetText;
      $('smazatUsek').disabled = route.points.length === 0;
    }
    if (document.activeElement !== $('student')) $('student').value = route.student ?? '';
    $('student').disabled = !projekt.hasMap();
  }

  function windowTitle(route) {
    const student = route.student ? ` – ${route.student}` : '';
    return `Korvalin – ${store.view.mapName}${student}${projekt.unsaved() ? ' *' : ''}`;
  }

  // A name typed is an edit of the route: it can be taken back and asks to be saved.
  $('student').addEventListener('change', () => {
    if (!projekt.hasMap()) return;
    projekt.setStudent($('student').value.trim());
    refresh();
  });

  for (const [id, set] of [['start', (t) => projekt.setStart(t)], ['cil', (t) => projekt.setTarget(t)]]) {
    $(id).addEventListener('change', () => { if (projekt.hasMap()) { set($(id).value); refresh(); } });
  }

  for (const [id, pick, what] of [['vybratStart', () => projekt.pickStart(), 'počáteční'],
                                  ['vybratCil', () => projekt.pickTarget(), 'cílový']]) {
    $(id).addEventListener('click', (e) => {
      pick();
      $('stav').value = `Klepněte na mapu, nebo bod najděte šipkami a stiskněte Enter: ${what} bod trasy.`;
      if (e.detail === 0) canvas.focus();  // chosen by keyboard: the map's cursor picks the point
    });
  }

  // A typed route point goes the same way as a click on the map.
  function addTypedPoint() {
    const m = /^\s*(-?\d+)\s*[,;]\s*(-?\d+)\s*$/.exec($('bod').value);
    if (!m || !projekt.hasMap()) {
      message('Bod zadejte jako „x, y“ v pixelech mapy.');
      return;
    }
    sendSettings();
    const x = Number(m[1]), y = Number(m[2]);
    projekt.press(x, y);
    show(projekt.release(x, y));
    refresh();
  }
  $('pridatBod').addEventListener('click', addTypedPoint);
  $('bod').addEventListener('keydown', (e) => { if (e.key === 'Enter') addTypedPoint(); });
  $('smazatUsek').addEventListener('click', () => { projekt.deleteSegment(); refresh(); });

  return { showRoute, windowTitle };
}
