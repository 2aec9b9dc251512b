// Puts the browser edition together from the page's sources and the built modules:
//   node assemble.mjs <build folder> <examples folder> <build folder with threads>
// <build>/site/ for any static web server, and <build>/korvalin.html, one file with the
// WebAssembly, the styles and the sample project inside, that works from file://. The site
// also gets the worker's module with threads, which it loads when served cross-origin isolated.
import { copyFileSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';

// ---- the single file in ASCII ----
// Every character past ASCII is escaped as its context reads it back, so that an assignment
// may declare windows-1252 and carry its picture's bytes as they are (zadani.js): the same
// text then reads the same under either charset.
const nonAscii = /[^\x00-\x7f]/;
const hex = (n, width) => n.toString(16).toUpperCase().padStart(width, '0');
const esc = (c) => (c.codePointAt(0) > 0xffff ? `\\u{${hex(c.codePointAt(0), 4)}}` : `\\u${hex(c.codePointAt(0), 4)}`);

// JSON text: only strings can hold such characters, and \uXXXX reads back in any of them.
const asciiJson = (text) => text.replace(/[^\x00-\x7f]/g, (c) => `\\u${hex(c.charCodeAt(0), 4)}`);

// CSS: six hex digits end an escape without a space, in strings, names and comments alike.
function asciiCss(text, what) {
  if (/\\[^\x00-\x7f]/u.test(text)) throw new Error(`${what}: an escaped character past ASCII`);
  return text.replace(/[^\x00-\x7f]/gu, (c) => `\\${hex(c.codePointAt(0), 6)}`);
}

// HTML: character references in text and quoted attribute values; none may stand in a
// script or style element (raw text) or in a tag outside its quotes.
function asciiHtml(text, what) {
  let out = '';
  let state = 'text', quote = '';
  for (let i = 0; i < text.length; ++i) {
    const c = text[i];
    if (state === 'text' && c === '<') {
      const raw = /^<(script|style)\b[^>]*>/i.exec(text.slice(i, i + 200));
      if (raw) {
        const end = text.toLowerCase().indexOf(`</${raw[1].toLowerCase()}`, i + raw[0].length);
        if (nonAscii.test(text.slice(i + raw[0].length, end))) throw new Error(`${what}: a ${raw[1]} element past ASCII`);
      }
      state = text.startsWith('<!--', i) ? 'comment' : 'tag';
    } else if (state === 'comment' && text.startsWith('-->', i)) {
      state = 'text';
    } else if (state === 'tag') {
      if (quote) { if (c === quote) quote = ''; } else if (c === '"' || c === "'") quote = c; else if (c === '>') state = 'text';
    }
    const code = text.codePointAt(i);
    if (code < 0x80) { out += c; continue; }
    if (state === 'tag' && !quote) throw new Error(`${what}: a character past ASCII in a tag`);
    out += `&#x${hex(code, 4)};`;
    if (code > 0xffff) ++i;
  }
  return out;
}

// JavaScript: \u escapes in strings, templates, regular expressions, names and comments,
// each as it reads there (a regular expression without the u flag takes no \u{…}). A tagged
// template sees its raw text, and an escape before such a character would change it: both
// are refused. Debian's emscripten brings acorn (NODE_PATH, as scripts/build-web sets it).
function asciiJs(text, what, sourceType) {
  if (!nonAscii.test(text)) return text;
  let acorn;
  try {
    acorn = createRequire(import.meta.url)('acorn');
  } catch {
    throw new Error('acorn is missing (package node-acorn, NODE_PATH=/usr/share/nodejs)');
  }
  const options = { ecmaVersion: 'latest', sourceType };
  const tokens = [], comments = [];
  const ast = acorn.parse(text, { ...options, onToken: tokens, onComment: comments });
  const tagged = [];
  const walk = (node) => {
    if (Array.isArray(node)) { node.forEach(walk); return; }
    if (!node || typeof node.type !== 'string') return;
    if (node.type === 'TaggedTemplateExpression') tagged.push(node.quasi);
    for (const v of Object.values(node)) if (v && typeof v === 'object') walk(v);
  };
  walk(ast);
  const spans = [...tokens.filter((t) => ['string', 'template', 'regexp', 'name'].includes(t.type.label))
    .map((t) => ({ start: t.start, end: t.end, kind: t.type.label })),
  ...comments.map((c) => ({ start: c.start, end: c.end, kind: 'comment' }))].sort((a, b) => a.start - b.start);
  let out = '', at = 0, s = 0;
  for (const m of text.matchAll(/[^\x00-\x7f]/gu)) {
    while (s < spans.length && spans[s].end <= m.index) ++s;
    const span = spans[s];
    const where = `${what}: ${text.slice(0, m.index).split('\n').length}`;
    if (!span || span.start > m.index) throw new Error(`${where}: a character past ASCII outside a string, name or comment`);
    if (tagged.some((q) => q.start <= m.index && m.index < q.end)) throw new Error(`${where}: a tagged template past ASCII`);
    if (span.kind !== 'comment' && text[m.index - 1] === '\\') throw new Error(`${where}: an escaped character past ASCII`);
    const c = m[0];
    out += text.slice(at, m.index) + (span.kind === 'regexp' ? c.split('').map((u) => `\\u${hex(u.charCodeAt(0), 4)}`).join('') : esc(c));
    at = m.index + c.length;
  }
  out += text.slice(at);
  // The same program: the same tokens with the same values.
  const again = [];
  acorn.parse(out, { ...options, onToken: again });
  const same = (t) => `${t.type.label}:${t.type.label === 'regexp' ? '' : String(t.value)}`;
  if (again.length !== tokens.length || again.some((t, i) => same(t) !== same(tokens[i]))) throw new Error(`${what}: escaped, it reads otherwise`);
  return out;
}

const [build, examples, threaded] = process.argv.slice(2);
const page = new URL('page/', import.meta.url).pathname;
const site = join(build, 'site');
const sample = ['mapa.png', 'mapa.mpo', 'trasa.mpt'];

// The page's modules from app.js on, each after those it imports. They import one another
// only as `import { a, b } from './name.js';` and export only declarations, so that the single
// file can hold them in one script (bundle below).
const IMPORT = /^import \{([^}]*)\} from '\.\/([\w-]+)\.js';$/gm;
const modules = [];
const visit = (name, trail) => {
  if (trail.includes(name)) throw new Error(`${[...trail, name].join(' → ')}: modules importing each other`);
  if (modules.some((m) => m.name === name)) return;
  const text = readFileSync(join(page, `${name}.js`), 'utf8');
  for (const [, , from] of text.matchAll(IMPORT)) visit(from, [...trail, name]);
  modules.push({ name, text });
};
visit('app', []);

mkdirSync(join(site, 'ukazka'), { recursive: true });
for (const f of ['index.html', 'korvalin.css', 'worker.js', ...modules.map((m) => `${m.name}.js`)])
  copyFileSync(join(page, f), join(site, f));
for (const f of ['korvalin.js', 'korvalin.wasm']) copyFileSync(join(build, f), join(site, f));
for (const f of ['korvalin-mt.js', 'korvalin-mt.wasm', 'korvalin-mt.worker.js']) copyFileSync(join(threaded, f), join(site, f));
for (const f of sample) copyFileSync(join(examples, f), join(site, 'ukazka', f));
// The desktop's guide, its pages in the order of their names, beside the page and inside the single file.
const guideDir = new URL('../../data/napoveda/', import.meta.url).pathname;
const guide = readdirSync(guideDir).filter((f) => f.endsWith('.html')).sort()
  .map((name) => ({ name, html: readFileSync(join(guideDir, name), 'utf8') }));
writeFileSync(join(site, 'napoveda.json'), JSON.stringify(guide));

// Inline scripts end at the first "</script"; none of ours may hold one.
const script = (text, what) => {
  if (/<\/script/i.test(text)) throw new Error(`${what} contains </script`);
  return text;
};
const module = asciiJs(readFileSync(join(build, 'korvalin-single.js'), 'utf8'), 'korvalin-single.js', 'module')
  .replace(/export default createKorvalin;\s*$/, '');
// Each module but app.js becomes a function's scope that hands back its exports; an import
// takes them from there. app.js stays at the top, where it may await the core.
const scope = (name) => `pageModule_${name.replace(/-/g, '_')}`;
const bundle = modules.map(({ name, text }) => {
  const exported = [];
  let body = asciiJs(text, `${name}.js`, 'module')
    .replace(IMPORT, (_, names, from) => `const {${names.replace(/\bas\b/g, ':')}} = ${scope(from)};`)
    .replace(/^export (?:async )?(?:function\*? |const |let |class )([\w$]+)/gm, (line, id) => {
      exported.push(id);
      return line.slice('export '.length);
    });
  if (name === 'app') body = body.replace(/^import createKorvalin from '\.\/korvalin\.js';$/m, '');
  if (/^(import|export)\b/m.test(body)) throw new Error(`${name}.js: an import or export the single file cannot hold`);
  body = script(body, `${name}.js`);
  return name === 'app' ? body : `const ${scope(name)} = (() => {\n${body}\nreturn { ${exported.join(', ')} };\n})();`;
}).join('\n');
// From file:// the page is never isolated: the worker runs the module inside, without threads.
const worker = asciiJs(readFileSync(join(page, 'worker.js'), 'utf8'), 'worker.js', 'script')
  .replace(/^const core = \(self\.crossOriginIsolated[^;]*;$/m, 'const core = createKorvalin();');
if (!worker.includes('const core = createKorvalin();')) throw new Error('worker.js: its module is loaded elsewhere');
const types = { png: 'image/png', mpo: 'application/octet-stream', mpt: 'application/octet-stream' };
const inside = Object.fromEntries(sample.map((f) => [
  f, `data:${types[f.split('.').pop()]};base64,${readFileSync(join(examples, f)).toString('base64')}`]));

let html = asciiHtml(readFileSync(join(page, 'index.html'), 'utf8'), 'index.html');
const css = asciiCss(readFileSync(join(page, 'korvalin.css'), 'utf8'), 'korvalin.css');
const replaceOnce = (text, from, to) => {
  if (!text.includes(from)) throw new Error(`index.html lacks ${from}`);
  return text.replace(from, () => to);
};
html = replaceOnce(html, '<link rel="stylesheet" href="korvalin.css">', `<style>\n${css}</style>`);
// The big parts stand in elements of their own, and the file holds itself without them as
// a template: the page writes an assignment as the template with the parts put back from
// its own elements (zadani.js fills it as fill below), so the WebAssembly is never held twice.
html = replaceOnce(html, '<script type="module" src="app.js"></script>',
  '<script id="korvalinUkazka"></script>\n' +
  '<script id="korvalinNapoveda"></script>\n' +
  // The worker's code, started from a blob as a classic script: a page opened from file://
  // may start no other worker (the module has its WebAssembly inside, it locates nothing).
  '<script type="text/plain" id="korvalinPracovnik"></script>\n' +
  '<script type="application/json" id="korvalinZadani"></script>\n' +
  // An assignment's map picture, its bytes as zadani.js writes them.
  '<script type="text/plain" id="korvalinObrazek"></script>\n' +
  '<script type="application/json" id="korvalinSablona"></script>\n' +
  '<script type="module" id="korvalinModul"></script>');
const fill = (text, id, content) => replaceOnce(text, `id="${id}"></script>`, `id="${id}">${content}</script>`);
// As JSON inside a script: no "<" at all, so nothing in it can end the element.
const asJson = (value) => JSON.stringify(value).replace(/</g, '\\u003c');
const shell = html;
html = fill(html, 'korvalinUkazka', `globalThis.KORVALIN_UKAZKA = ${JSON.stringify(inside)};`);
// The guide apart from the sample: an assignment leaves the sample out and keeps the guide.
html = fill(html, 'korvalinNapoveda',
  `globalThis.KORVALIN_NAPOVEDA = ${script(asciiJson(JSON.stringify(guide)).replace(/</g, '\\u003c'), 'the guide')};`);
// The worker's own code; the page puts the core from the module script before it (search.js).
html = fill(html, 'korvalinPracovnik', `\n${script(worker, 'worker.js')}`);
html = fill(html, 'korvalinSablona', asJson(shell));
if (!module.includes('import.meta.url')) throw new Error('korvalin-single.js: the worker cannot locate itself');
html = fill(html, 'korvalinModul', `\n${script(module, 'korvalin-single.js')}\n/* korvalin: the core ends */\n${bundle}`);
if (nonAscii.test(html)) throw new Error('korvalin.html: a character past ASCII is left');
// An assignment declares another charset in its place (zadani.js), read in the first 1024 bytes.
const charset = shell.indexOf('<meta charset="utf-8">');
if (charset < 0 || charset > 512) throw new Error('index.html: its charset is declared otherwise or late');
writeFileSync(join(build, 'korvalin.html'), html);
// The site writes an assignment from the single file beside it.
copyFileSync(join(build, 'korvalin.html'), join(site, 'korvalin.html'));
