// What every part of the page reaches the document with.
export const $ = (id) => document.getElementById(id);
export const SEP = ',';  // Czech decimal separator, as the desktop program shows figures

export function number(id) {
  const v = parseInt($(id).value, 10);
  return Number.isFinite(v) ? v : 0;
}

// The core's messages since the last change, or one of the page's own. A message stays
// until the user's next press or edit, not only while a button is held.
export function showMessages(list) {
  if (list.length === 0) return;
  const box = $('zpravy');
  box.replaceChildren();
  for (const text of list) {
    const p = document.createElement('p');
    p.textContent = text;
    box.append(p);
  }
}

export function message(text) {
  showMessages([text]);
}

export function clearMessages() {
  $('zpravy').replaceChildren();
}

// The status line, as the window's status bar.
export function status(text) {
  $('stav').value = text;
}

// A modal box: hidden while closed, so that nothing inside counts as on the page.
export function openDialog(dialog) {
  if (dialog.open) return;
  dialog.hidden = false;
  dialog.showModal();
  dialog.addEventListener('close', () => { dialog.hidden = true; }, { once: true });
}
