// The project's price list ("Ceník…"): a dialog of the eight prices the core names; accepted,
// they are one step of the project's history. The route found under the old prices goes.
import { $, SEP } from './dom.js';

// endSearch and forgetFound drop a running search and the route found; applyTips gives the
// buttons their tooltips; refresh shows the change.
export function bindPriceList({ projekt, endSearch, forgetFound, applyTips, refresh }) {
  const dialog = $('cenik');
  const fields = $('cenikPole');
  const shown = (v) => String(v).replace('.', SEP);
  const read = (text) => (text.trim() === '' ? NaN : Number(text.trim().replace(SEP, '.')));
  let prices = [];

  function open() {
    if (!projekt.hasMap()) return;
    prices = projekt.prices();
    fields.replaceChildren();
    prices.forEach((p, i) => {
      const row = document.createElement('p');
      const label = document.createElement('label');
      label.htmlFor = `cena${i}`;
      label.textContent = `${p.nazev} (${p.jednotka})`;
      const input = document.createElement('input');
      input.type = 'text';
      input.inputMode = 'decimal';
      input.id = `cena${i}`;
      input.name = p.jmeno;
      input.value = shown(p.hodnota);
      input.title = `${p.jmeno}, výchozí ${shown(p.vychozi)}`;
      row.append(label, ' ', input);
      fields.append(row);
    });
    // A locked assignment's prices are the teacher's: shown, as they price the route, but
    // not offered for editing only to be refused.
    const note = projekt.lockNote();
    $('cenikZamceno').textContent = note;
    $('cenikZamceno').hidden = !note;
    for (const input of fields.querySelectorAll('input')) input.readOnly = Boolean(note);
    for (const id of ['cenikOk', 'cenikVychozi']) {
      $(id).disabled = Boolean(note);
      if (note) $(id).dataset.duvod = note; else delete $(id).dataset.duvod;
    }
    applyTips();
    dialog.showModal();
  }

  $('cenikOtevrit').addEventListener('click', open);
  $('cenikVychozi').addEventListener('click', () => {
    prices.forEach((p, i) => { $(`cena${i}`).value = shown(p.vychozi); });
  });
  $('cenikZrusit').addEventListener('click', () => dialog.close());
  $('cenikForm').addEventListener('submit', (e) => {
    e.preventDefault();
    // A field left as shown keeps its price; a text that is no number is refused by the core.
    const values = prices.map((p, i) => {
      const text = $(`cena${i}`).value;
      return text === shown(p.hodnota) ? p.hodnota : read(text);
    });
    if (projekt.setPrices(values)) {
      endSearch();
      forgetFound();
    }
    dialog.close();
    refresh();
  });
}
