// What every part of the page reaches the document with.
export const $ = (id) => document.getElementById(id);
export const SEP = ',';  // Czech decimal separator, as the desktop program shows figures

export function number(id) {
  const v = parseInt($(id).value, 10);
  return Number.isFinite(v) ? v : 0;
}

// The core's messages since the last change, or one of the page's own.
export function showMessages(list) {
  const box = $('zpravy');
  box.replaceChildren();
  for (const text of list) {
    const p = document.createElement('p');
    p.textContent = text;
    box.append(p);
  }
}

export function message(text) {
  const p = document.createElement('p');
  p.textContent = text;
  $('zpravy').replaceChildren(p);
}
