// The map view: the canvas with the map at its zoom and offset, the preview of the gesture
// with the segment's figures in the status line, and the mouse and fingers on the map.
import { $ } from './dom.js';

const PANELS = ['a Základní', 'b Terénní', 'c Vodní díla', 'd Industr.', 'e Populace', 'f Fin.měst',
                'g Pol.přek.', 'h Enviro', 'Délka (km)'];

// canvas: the map's canvas; store: the page's state; drawing: what draws on it (draw.js).
export function createMapView({ canvas, store, drawing }) {
  const { view } = store;
  const ctx = drawing.screenCtx;
  let painting = false;
  // The map with its figures is drawn once per view and change into a canvas of its own; a
  // pointer move then copies it and draws only the preview over it.
  const scene = { canvas: document.createElement('canvas'), key: '', version: 0 };

  function paint() {
    if (painting) return;
    painting = true;
    requestAnimationFrame(() => {
      painting = false;
      const started = performance.now();
      const dpr = window.devicePixelRatio || 1;
      const w = Math.round(canvas.clientWidth * dpr), h = Math.round(canvas.clientHeight * dpr);
      if (w === 0 || h === 0) return;  // laid out as nothing, as while printing
      if (canvas.width !== w || canvas.height !== h) { canvas.width = w; canvas.height = h; }
      const key = `${w}x${h} ${view.scale} ${view.ox} ${view.oy} ${scene.version}`;
      if (scene.key !== key) {
        scene.key = key;
        scene.canvas.width = w;
        scene.canvas.height = h;
        const back = scene.canvas.getContext('2d');
        back.fillStyle = '#d9d9d6';
        back.fillRect(0, 0, w, h);
        if (view.picture) {
          back.setTransform(view.scale * dpr, 0, 0, view.scale * dpr, view.ox * dpr, view.oy * dpr);
          drawing.drawScene(back, view.scale);
        }
      }
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalCompositeOperation = 'source-over';
      ctx.drawImage(scene.canvas, 0, 0);
      if (view.picture) {
        ctx.setTransform(view.scale * dpr, 0, 0, view.scale * dpr, view.ox * dpr, view.oy * dpr);
        drawing.drawPreview(ctx, view.scale, view.preview);
        drawing.drawKeyCursor(ctx, view.scale);
        ctx.globalCompositeOperation = 'source-over';
      }
      canvas.dataset.kresleni = (performance.now() - started).toFixed(2);  // for the benchmark
    });
  }
  new ResizeObserver(paint).observe(canvas);

  // What lies on the map changed: drawn anew, not copied.
  function repaint() {
    scene.version++;
    paint();
  }

  function fit() {
    if (!view.width) return;
    const s = Math.min(canvas.clientWidth / view.width, canvas.clientHeight / view.height);
    view.scale = s > 0 ? s : 1;
    view.ox = (canvas.clientWidth - view.width * view.scale) / 2;
    view.oy = (canvas.clientHeight - view.height * view.scale) / 2;
    paint();
  }

  function zoom(factor, cx = canvas.clientWidth / 2, cy = canvas.clientHeight / 2) {
    const s = Math.min(Math.max(view.scale * factor, 0.05), 32);
    view.ox = cx - (cx - view.ox) * (s / view.scale);
    view.oy = cy - (cy - view.oy) * (s / view.scale);
    view.scale = s;
    paint();
  }

  function mapPoint(e) {
    const r = canvas.getBoundingClientRect();
    return { x: Math.floor((e.clientX - r.left - view.ox) / view.scale),
             y: Math.floor((e.clientY - r.top - view.oy) / view.scale) };
  }

  // The figures of the segment being drawn, as the window's status bar shows them (mil. Kč).
  function status(preview) {
    if (!preview || !preview.panels) return;
    const parts = PANELS.map((name, i) => `${name} ${preview.panels[i]}`);
    if (preview.panels[9]) parts.push(preview.panels[9]);
    $('stav').value = `Úsek cesty: ${parts.join('  |  ')}`;
  }

  function show(preview) {
    view.preview = preview;
    status(preview);
    paint();
  }

  // The pointer's gestures go to the project; sendSettings hands it the fields' parameters
  // first, refresh shows what a finished gesture changed.
  function bindGestures({ projekt, sendSettings, showMessages, refresh }) {
    let pan = null;
    let drawing = false;
    // Two fingers pan and pinch the map; the figure the first finger began is dropped.
    const touches = new Map();
    let pinch = null;

    function pinchState() {
      const [a, b] = [...touches.values()];
      const r = canvas.getBoundingClientRect();
      return { cx: (a.x + b.x) / 2 - r.left, cy: (a.y + b.y) / 2 - r.top, d: Math.hypot(a.x - b.x, a.y - b.y) || 1 };
    }

    canvas.addEventListener('pointerdown', (e) => {
      canvas.focus();
      if (!projekt.hasMap()) return;
      canvas.setPointerCapture(e.pointerId);
      if (e.pointerType === 'touch') {
        touches.set(e.pointerId, { x: e.clientX, y: e.clientY });
        if (touches.size === 2) {
          if (drawing) { drawing = false; show(projekt.cancel()); }
          pinch = pinchState();
          return;
        }
        if (touches.size > 2) return;
      }
      if (e.button === 2 || e.button === 1 || e.shiftKey) {
        pan = { x: e.clientX - view.ox, y: e.clientY - view.oy };
        return;
      }
      if (e.button !== 0) return;
      sendSettings();
      drawing = true;
      const p = mapPoint(e);
      show(projekt.press(p.x, p.y));
      showMessages();
    });

    canvas.addEventListener('pointermove', (e) => {
      if (touches.has(e.pointerId)) touches.set(e.pointerId, { x: e.clientX, y: e.clientY });
      if (pinch) {
        if (touches.size < 2) return;
        const now = pinchState();
        view.ox += now.cx - pinch.cx;
        view.oy += now.cy - pinch.cy;
        const factor = now.d / pinch.d;
        pinch = now;
        zoom(factor, now.cx, now.cy);
        return;
      }
      if (pan) {
        view.ox = e.clientX - pan.x;
        view.oy = e.clientY - pan.y;
        paint();
        return;
      }
      if (!projekt.hasMap()) return;
      const p = mapPoint(e);
      show(projekt.move(p.x, p.y));
    });

    canvas.addEventListener('pointerup', (e) => {
      if (e.pointerType === 'touch') {
        touches.delete(e.pointerId);
        if (pinch) {
          if (touches.size === 0) pinch = null;
          return;
        }
      }
      if (pan) { pan = null; return; }
      if (!drawing) return;
      drawing = false;
      const p = mapPoint(e);
      show(projekt.release(p.x, p.y));
      refresh();
    });

    canvas.addEventListener('pointercancel', (e) => {
      touches.delete(e.pointerId);
      if (touches.size === 0) pinch = null;
      pan = null;
      drawing = false;
      show(projekt.cancel());
    });
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    canvas.addEventListener('wheel', (e) => {
      e.preventDefault();
      const r = canvas.getBoundingClientRect();
      zoom(e.deltaY < 0 ? 1.25 : 0.8, e.clientX - r.left, e.clientY - r.top);
    }, { passive: false });
  }

  return { paint, repaint, fit, zoom, show, bindGestures };
}
