// How the map and what lies on it are drawn: on the screen, on the printed report's map and
// in the saved picture. Each figure is drawn into the context it is given, at the scale
// given (screen pixels per map pixel), so widths meant in screen pixels stay so.
import { $, number } from './dom.js';

// The window's colours: versions beneath, the route found violet and dashed (no criterion
// is violet), the student's route crimson with a white casing on top of them all.
export const VERSION_COLOURS = { B: '#005ac8', C: '#00963c', D: '#00828c', N: '#7800dc' };
export const OWN_COLOUR = '#e60078';

const MODES = { copy: 'source-over', mask: 'multiply', notxor: 'difference' };

// store: the page's state; canvas: the map's canvas on the screen, whose context makes the
// hatch patterns.
export function createDrawing(store, canvas) {
  const { view, corridor, keys } = store;
  const screenCtx = canvas.getContext('2d');
  const patterns = new Map();

  function hatch(style, colour) {
    const key = style + colour;
    if (patterns.has(key)) return patterns.get(key);
    const tile = document.createElement('canvas');
    tile.width = tile.height = 8;
    const t = tile.getContext('2d');
    t.strokeStyle = colour;
    t.lineWidth = 1;
    t.beginPath();
    if (style === 'horizontal' || style === 'cross') { t.moveTo(0, 4.5); t.lineTo(8, 4.5); }
    if (style === 'vertical' || style === 'cross') { t.moveTo(4.5, 0); t.lineTo(4.5, 8); }
    if (style === 'fdiagonal' || style === 'diagcross') { t.moveTo(0, 0); t.lineTo(8, 8); }
    if (style === 'bdiagonal' || style === 'diagcross') { t.moveTo(0, 8); t.lineTo(8, 0); }
    t.stroke();
    const p = screenCtx.createPattern(tile, 'repeat');
    patterns.set(key, p);
    return p;
  }

  function drawFigure(ctx, scale, f) {
    ctx.globalCompositeOperation = MODES[f.mode] || 'source-over';
    ctx.strokeStyle = f.mode === 'notxor' ? '#ffffff' : f.pen;
    // At least a screen pixel wide: a one-pixel route must not vanish when zoomed out.
    ctx.lineWidth = Math.max(f.width, 1.5 / scale);
    ctx.setLineDash(f.dash ? [4, 3] : []);
    const fill = f.brush === 'clear' ? null : f.brush === 'solid' ? f.fill : hatch(f.brush, f.fill);
    switch (f.op) {
      case 'line':
        ctx.beginPath();
        ctx.moveTo(f.ax + 0.5, f.ay + 0.5);
        ctx.lineTo(f.bx + 0.5, f.by + 0.5);
        ctx.stroke();
        break;
      case 'rect': {
        const x = Math.min(f.ax, f.bx), y = Math.min(f.ay, f.by);
        const w = Math.abs(f.bx - f.ax), h = Math.abs(f.by - f.ay);
        if (fill) { ctx.fillStyle = fill; ctx.fillRect(x, y, w, h); }
        ctx.strokeRect(x + 0.5, y + 0.5, Math.max(w - 1, 0), Math.max(h - 1, 0));
        break;
      }
      case 'ellipse': {
        ctx.beginPath();
        ctx.ellipse((f.ax + f.bx) / 2, (f.ay + f.by) / 2, Math.abs(f.bx - f.ax) / 2, Math.abs(f.by - f.ay) / 2, 0, 0, 2 * Math.PI);
        if (fill) { ctx.fillStyle = fill; ctx.fill(); }
        ctx.stroke();
        break;
      }
      case 'pixel':
        ctx.fillStyle = f.color;
        ctx.fillRect(f.ax, f.ay, 1, 1);
        break;
      case 'text':
        ctx.fillStyle = f.pen;
        ctx.font = '12px sans-serif';
        ctx.fillText(f.text, f.ax, f.ay + 12);
        break;
    }
  }

  function drawPreview(ctx, scale, p) {
    if (!p || p.figure === 'none') return;
    ctx.globalCompositeOperation = 'source-over';
    ctx.strokeStyle = '#d00000';
    ctx.setLineDash([4 / scale, 3 / scale]);
    ctx.lineWidth = 1 / scale;
    ctx.beginPath();
    if (p.figure === 'city') {
      ctx.arc(p.a.x, p.a.y, p.size, 0, 2 * Math.PI);
      ctx.moveTo(p.a.x + p.size + p.ring, p.a.y);
      ctx.arc(p.a.x, p.a.y, p.size + p.ring, 0, 2 * Math.PI);
    } else if (p.figure === 'rectangle') {
      ctx.rect(Math.min(p.a.x, p.b.x), Math.min(p.a.y, p.b.y), Math.abs(p.b.x - p.a.x), Math.abs(p.b.y - p.a.y));
    } else {
      if (p.figure === 'line') ctx.lineWidth = Math.max(p.size, 1 / scale);
      ctx.moveTo(p.a.x + 0.5, p.a.y + 0.5);
      ctx.lineTo(p.b.x + 0.5, p.b.y + 0.5);
    }
    ctx.stroke();
    ctx.setLineDash([]);
  }

  // The route's start and target: a red diamond with a blue centre, as in the window.
  function drawEnd(ctx, scale, p) {
    if (p.x < 0 && p.y < 0) return;
    ctx.globalCompositeOperation = 'source-over';
    ctx.setLineDash([]);
    ctx.lineWidth = Math.max(1, 1.5 / scale);
    const r = Math.max(3, 5 / scale);
    ctx.strokeStyle = '#ff0000';
    ctx.beginPath();
    ctx.moveTo(p.x + 0.5 - r, p.y + 0.5);
    ctx.lineTo(p.x + 0.5, p.y + 0.5 - r);
    ctx.lineTo(p.x + 0.5 + r, p.y + 0.5);
    ctx.lineTo(p.x + 0.5, p.y + 0.5 + r);
    ctx.closePath();
    ctx.stroke();
    ctx.fillStyle = '#0000ff';
    ctx.fillRect(p.x + 0.5 - ctx.lineWidth, p.y + 0.5 - ctx.lineWidth, 2 * ctx.lineWidth, 2 * ctx.lineWidth);
  }

  function drawVersion(ctx, scale, v) {
    if (v.points.length === 0 || (v.points[0].x < 0 && v.points[0].y < 0)) return;
    ctx.globalCompositeOperation = 'source-over';
    const line = () => {
      ctx.beginPath();
      v.points.forEach((p, i) => (i ? ctx.lineTo(p.x + 0.5, p.y + 0.5) : ctx.moveTo(p.x + 0.5, p.y + 0.5)));
      ctx.stroke();
    };
    // Widths in screen pixels at every zoom; the route found on a white casing.
    if (v.letter === 'N') {
      ctx.setLineDash([]);
      ctx.strokeStyle = '#ffffff';
      ctx.lineWidth = 5 / scale;
      line();
    }
    ctx.setLineDash(v.letter === 'N' ? [8 / scale, 5 / scale] : []);
    ctx.strokeStyle = ctx.fillStyle = VERSION_COLOURS[v.letter];
    ctx.lineWidth = (v.letter === 'N' ? 3 : 2) / scale;
    line();
    ctx.setLineDash([]);
    const end = v.points[v.points.length - 1];
    ctx.font = `${Math.max(12, 14 / scale)}px sans-serif`;
    ctx.fillText(v.letter, end.x + 4, end.y - 4);
  }

  function drawOwnRoute(ctx, scale, points) {
    if (points.length < 2) return;
    ctx.globalCompositeOperation = 'source-over';
    ctx.setLineDash([]);
    ctx.lineJoin = ctx.lineCap = 'round';
    for (const [colour, px] of [['#ffffff', 8], [OWN_COLOUR, 4]]) {
      ctx.strokeStyle = colour;
      ctx.lineWidth = px / scale;  // screen pixels at every zoom
      ctx.beginPath();
      points.forEach((p, i) => (i ? ctx.lineTo(p.x + 0.5, p.y + 0.5) : ctx.moveTo(p.x + 0.5, p.y + 0.5)));
      ctx.stroke();
    }
    ctx.lineCap = 'butt';
    ctx.lineJoin = 'miter';
  }

  // The cells on a way at most the chosen percent dearer, tinted as in the window.
  function drawCorridor(ctx) {
    const c = corridor.cells;
    if (!c || !$('koridor').checked) return;
    const percent = Math.min(Math.max(number('koridorProcenta'), 1), 50);
    if (!corridor.image || corridor.percent !== percent) {
      const image = new ImageData(c.sirka, c.vyska);
      const rgba = new Uint32Array(image.data.buffer);
      const tint = new Uint32Array(new Uint8ClampedArray([230, 0, 200, 80]).buffer)[0];
      let count = 0;
      for (let i = 0; i < c.procenta.length; ++i) {
        const p = c.procenta[i];
        if (p !== 0 && p <= percent) { rgba[i] = tint; ++count; }
      }
      corridor.image = document.createElement('canvas');
      corridor.image.width = c.sirka;
      corridor.image.height = c.vyska;
      corridor.image.getContext('2d').putImageData(image, 0, 0);
      corridor.percent = percent;
      canvas.dataset.koridor = count;  // for the tests
    }
    ctx.globalCompositeOperation = 'source-over';
    ctx.drawImage(corridor.image, 0, 0);
  }

  // The start or target as the window marks it in the picture: a red diamond, a blue centre.
  function drawMarker(ctx, p) {
    if (p.x < 0 && p.y < 0) return;
    ctx.globalCompositeOperation = 'source-over';
    ctx.fillStyle = '#ff0000';
    for (let i = -3; i <= 3; ++i) {
      const d = 3 - Math.abs(i);
      ctx.fillRect(p.x + i, p.y - d, 1, 1);
      ctx.fillRect(p.x + i, p.y + d, 1, 1);
    }
    for (const [dx, dy] of [[2, 2], [-2, 2], [2, -2], [-2, -2]]) ctx.fillRect(p.x + dx, p.y + dy, 1, 1);
    ctx.fillStyle = '#0000ff';
    ctx.fillRect(p.x, p.y, 1, 1);
  }

  // A cross at the cursor while the map has the keyboard's focus.
  function drawKeyCursor(ctx, scale) {
    if (!keys.cursor || !keys.shown || document.activeElement !== canvas) return;
    const { x, y } = keys.cursor;
    const r = 8 / scale;
    ctx.globalCompositeOperation = 'source-over';
    ctx.setLineDash([]);
    for (const [colour, px] of [['#ffffff', 4], ['#000000', 2]]) {
      ctx.strokeStyle = colour;
      ctx.lineWidth = px / scale;
      ctx.beginPath();
      ctx.moveTo(x + 0.5 - r, y + 0.5);
      ctx.lineTo(x + 0.5 + r, y + 0.5);
      ctx.moveTo(x + 0.5, y + 0.5 - r);
      ctx.lineTo(x + 0.5, y + 0.5 + r);
      ctx.stroke();
    }
  }

  // The map with the criteria, the corridor and the routes shown.
  function drawScene(ctx, scale) {
    ctx.imageSmoothingEnabled = scale < 1;
    ctx.drawImage(view.picture, 0, 0);
    for (const f of view.figures) drawFigure(ctx, scale, f);
    drawCorridor(ctx);
    for (const v of view.versions) if (v.shown) drawVersion(ctx, scale, v);
    if (view.found && $('ukazatNalezenou').checked) drawVersion(ctx, scale, view.found);
    drawOwnRoute(ctx, scale, view.own);
    for (const p of view.ends) drawEnd(ctx, scale, p);
    ctx.globalCompositeOperation = 'source-over';
  }

  // The whole map at its own size with what the window's saved picture holds: the criteria
  // shown, the route with its start and target, and the corridor.
  function annotatedPicture() {
    const paper = document.createElement('canvas');
    paper.width = view.width;
    paper.height = view.height;
    const ctx = paper.getContext('2d');
    ctx.drawImage(view.picture, 0, 0);
    for (const f of view.figures) drawFigure(ctx, 1, f);
    drawCorridor(ctx);
    for (const p of view.ends) drawMarker(ctx, p);
    return paper;
  }

  return { screenCtx, drawScene, drawPreview, drawKeyCursor, annotatedPicture };
}
