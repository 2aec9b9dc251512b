// The guide, the desktop's pages (data/napoveda) bundled with the page, with its contents
// and a search; and "O programu" with the version.
import { $, openDialog } from './dom.js';

// The pages in their order: [{ name, html }], beside the page or inside the single file.
async function loadPages() {
  if (globalThis.KORVALIN_NAPOVEDA) return globalThis.KORVALIN_NAPOVEDA;
  const r = await fetch(new URL('napoveda.json', import.meta.url));
  return r.ok ? r.json() : [];
}

// Searched without case and marks: "reka" finds "řeka".
const plain = (text) => text.normalize('NFD').replace(/\p{M}/gu, '').toLowerCase();

export function createGuide({ Projekt }) {
  let pages = null;  // [{ name, title, body }]
  let current = 0;

  async function ready() {
    if (pages) return;
    const parser = new DOMParser();
    pages = (await loadPages()).map(({ name, html }) => {
      const doc = parser.parseFromString(html, 'text/html');
      for (const s of doc.querySelectorAll('script, style, link, iframe, object')) s.remove();
      return { name, title: doc.querySelector('h1')?.textContent ?? name, body: doc.body };
    });
  }

  function contents() {
    const query = plain($('priruckaHledat').value.trim());
    const list = $('priruckaObsah');
    list.replaceChildren();
    pages.forEach((p, i) => {
      if (query && !plain(p.body.textContent).includes(query)) return;
      const li = document.createElement('li');
      const a = document.createElement('a');
      a.href = `#${p.name}`;
      a.textContent = p.title;
      if (i === current) a.setAttribute('aria-current', 'page');
      a.addEventListener('click', (e) => { e.preventDefault(); showPage(i); });
      li.append(a);
      list.append(li);
    });
    if (!list.children.length) {
      const li = document.createElement('li');
      li.textContent = 'Žádná kapitola hledané slovo neobsahuje.';
      list.append(li);
    }
  }

  // The first place the word is found is marked.
  function mark(root, query) {
    if (!query) return;
    const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
    for (let n = walker.nextNode(); n; n = walker.nextNode()) {
      // Where each plain letter stands in the text: a letter and its marks may be one or more.
      const starts = [];
      let folded = '';
      for (let i = 0; i < n.data.length;) {
        const ch = String.fromCodePoint(n.data.codePointAt(i));
        const p = plain(ch);
        for (let k = 0; k < p.length; ++k) starts.push(i);
        folded += p;
        i += ch.length;
      }
      starts.push(n.data.length);
      const at = folded.indexOf(query);
      if (at < 0) continue;
      const range = document.createRange();
      range.setStart(n, starts[at]);
      range.setEnd(n, starts[at + query.length]);
      const m = document.createElement('mark');
      range.surroundContents(m);
      m.scrollIntoView({ block: 'nearest' });
      return;
    }
  }

  function showPage(i) {
    current = i;
    const article = $('priruckaText');
    article.replaceChildren(...[...pages[i].body.childNodes].map((n) => document.importNode(n, true)));
    // Links between the pages stay in the guide.
    for (const a of article.querySelectorAll('a[href]')) {
      const to = pages.findIndex((p) => p.name === a.getAttribute('href'));
      if (to >= 0) a.addEventListener('click', (e) => { e.preventDefault(); showPage(to); });
    }
    for (const h of article.querySelectorAll('h1')) {
      const h3 = document.createElement('h3');
      h3.append(...h.childNodes);
      h.replaceWith(h3);
    }
    mark(article, plain($('priruckaHledat').value.trim()));
    contents();
  }

  async function openGuide() {
    await ready();
    openDialog($('prirucka'));
    showPage(current);
  }

  $('napovedaTlacitko').addEventListener('click', openGuide);
  $('priruckaZavrit').addEventListener('click', () => $('prirucka').close());
  $('priruckaHledat').addEventListener('input', () => {
    contents();
    const first = $('priruckaObsah').querySelector('a');
    const i = first ? pages.findIndex((p) => `#${p.name}` === first.getAttribute('href')) : -1;
    if (i >= 0) showPage(i);
  });

  $('oProgramuText').replaceChildren(...Projekt.about().map((line) => {
    const p = document.createElement('p');
    p.textContent = line;
    return p;
  }));
  $('oProgramu').addEventListener('click', () => openDialog($('oknoOProgramu')));
  $('oProgramuZavrit').addEventListener('click', () => $('oknoOProgramu').close());

  return { openGuide };
}
