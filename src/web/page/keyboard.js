// Drawing by keyboard: the arrows move a cursor in map pixels; Enter or Space presses where
// it stands and then releases, as the mouse button does, so every figure can be drawn
// without a mouse. Plus and minus zoom; Ctrl+Z and Ctrl+Y undo and redo outside the fields.
import { $ } from './dom.js';

const ARROWS = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };

// mapView: its zoom, paint and show; sendSettings hands the project the fields' parameters,
// showMessages and refresh show what a key changed.
export function bindKeyboard({ canvas, store, projekt, mapView, sendSettings, showMessages, refresh }) {
  const { view, keys } = store;
  const { zoom, paint, show } = mapView;

  function announce(text) {
    $('kurzor').textContent = text;
  }

  // True when the key was one of the cursor's.
  function keyOnMap(e) {
    if (!projekt.hasMap() || e.ctrlKey || e.metaKey || e.altKey) return false;
    if (!keys.cursor) keys.cursor = { x: Math.floor(view.width / 2), y: Math.floor(view.height / 2) };
    const c = keys.cursor;
    if (ARROWS[e.key]) {
      const step = e.shiftKey ? 10 : 1;
      c.x = Math.min(Math.max(c.x + ARROWS[e.key][0] * step, 0), view.width - 1);
      c.y = Math.min(Math.max(c.y + ARROWS[e.key][1] * step, 0), view.height - 1);
      keys.shown = true;
      keepCursorInView();
      if (keys.pressed) show(projekt.move(c.x, c.y));
      else paint();
      announce(`Kurzor ${c.x}, ${c.y}${keys.pressed ? ' – tažení, Enter uvolní' : ''}`);
    } else if (e.key === 'Enter' || e.key === ' ') {
      if (e.repeat) return true;
      keys.shown = true;
      if (!keys.pressed) {
        sendSettings();
        keys.pressed = true;
        show(projekt.press(c.x, c.y));
        showMessages();
        announce(`Stisknuto na ${c.x}, ${c.y}; šipkami táhněte, Enter nebo mezerník uvolní, Escape zruší`);
      } else {
        keys.pressed = false;
        show(projekt.release(c.x, c.y));
        refresh();
        announce(`Uvolněno na ${c.x}, ${c.y}`);
      }
    } else if (e.key === 'Escape') {
      keys.pressed = false;
      show(projekt.cancel());
      announce('Zrušeno');
    } else {
      return false;
    }
    return true;
  }

  // The view follows a cursor that would leave it.
  function keepCursorInView() {
    const margin = 20;
    const sx = view.ox + (keys.cursor.x + 0.5) * view.scale, sy = view.oy + (keys.cursor.y + 0.5) * view.scale;
    const w = canvas.clientWidth, h = canvas.clientHeight;
    if (sx < margin) view.ox += margin - sx;
    if (sx > w - margin) view.ox -= sx - (w - margin);
    if (sy < margin) view.oy += margin - sy;
    if (sy > h - margin) view.oy -= sy - (h - margin);
  }

  canvas.addEventListener('keydown', (e) => {
    if (e.key === '+' || e.key === '=') zoom(1.25);
    else if (e.key === '-') zoom(0.8);
    else if (!keyOnMap(e)) return;
    e.preventDefault();
  });

  // The mouse takes over from the cursor until an arrow moves it again.
  canvas.addEventListener('pointerdown', () => { keys.shown = false; keys.pressed = false; });
  canvas.addEventListener('focus', () => {
    if (projekt.hasMap() && keys.cursor) announce(`Kurzor ${keys.cursor.x}, ${keys.cursor.y}`);
    paint();
  });
  canvas.addEventListener('blur', () => {
    if (keys.pressed) { keys.pressed = false; show(projekt.cancel()); }
    announce('');
    paint();
  });

  document.addEventListener('keydown', (e) => {
    if (!(e.ctrlKey || e.metaKey) || e.target.matches('input, textarea')) return;
    if (e.key === 'z') { projekt.undo(); refresh(); e.preventDefault(); }
    if (e.key === 'y') { projekt.redo(); refresh(); e.preventDefault(); }
  });
}
