// Puts the browser edition together from the page's sources and the built modules:
//   node assemble.mjs <build folder> <examples folder> <build folder with threads>
// <build>/site/ for any static web server, and <build>/korvalin.html, one file with the
// WebAssembly, the styles and the sample project inside, that works from file://. The site
// also gets the worker's module with threads, which it loads when served cross-origin isolated.
import { copyFileSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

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
const module = readFileSync(join(build, 'korvalin-single.js'), 'utf8')
  .replace(/export default createKorvalin;\s*$/, '');
// Each module but app.js becomes a function's scope that hands back its exports; an import
// takes them from there. app.js stays at the top, where it may await the core.
const scope = (name) => `pageModule_${name.replace(/-/g, '_')}`;
const bundle = modules.map(({ name, text }) => {
  const exported = [];
  let body = text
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
const worker = readFileSync(join(page, 'worker.js'), 'utf8')
  .replace(/^const core = \(self\.crossOriginIsolated[^;]*;$/m, 'const core = createKorvalin();');
if (!worker.includes('const core = createKorvalin();')) throw new Error('worker.js: its module is loaded elsewhere');
const types = { png: 'image/png', mpo: 'application/octet-stream', mpt: 'application/octet-stream' };
const inside = Object.fromEntries(sample.map((f) => [
  f, `data:${types[f.split('.').pop()]};base64,${readFileSync(join(examples, f)).toString('base64')}`]));

let html = readFileSync(join(page, 'index.html'), 'utf8');
const css = readFileSync(join(page, 'korvalin.css'), 'utf8');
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
  '<script type="application/json" id="korvalinSablona"></script>\n' +
  '<script type="module" id="korvalinModul"></script>');
const fill = (text, id, content) => replaceOnce(text, `id="${id}"></script>`, `id="${id}">${content}</script>`);
// As JSON inside a script: no "<" at all, so nothing in it can end the element.
const asJson = (value) => JSON.stringify(value).replace(/</g, '\\u003c');
const shell = html;
html = fill(html, 'korvalinUkazka', `globalThis.KORVALIN_UKAZKA = ${JSON.stringify(inside)};`);
// The guide apart from the sample: an assignment leaves the sample out and keeps the guide.
html = fill(html, 'korvalinNapoveda',
  `globalThis.KORVALIN_NAPOVEDA = ${script(JSON.stringify(guide).replace(/</g, '\\u003c'), 'the guide')};`);
// The worker's own code; the page puts the core from the module script before it (search.js).
html = fill(html, 'korvalinPracovnik', `\n${script(worker, 'worker.js')}`);
html = fill(html, 'korvalinSablona', asJson(shell));
if (!module.includes('import.meta.url')) throw new Error('korvalin-single.js: the worker cannot locate itself');
html = fill(html, 'korvalinModul', `\n${script(module, 'korvalin-single.js')}\n/* korvalin: the core ends */\n${bundle}`);
writeFileSync(join(build, 'korvalin.html'), html);
// The site writes an assignment from the single file beside it.
copyFileSync(join(build, 'korvalin.html'), join(site, 'korvalin.html'));
