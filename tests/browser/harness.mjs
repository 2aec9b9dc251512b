// What the browser tests share: the system's chromium started as they need it, and the
// WCAG 2.1 AA rules of axe-core run over a page.
import { createRequire } from 'node:module';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

const axePath = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

// Headless, with a profile of its own in work and no traffic of its own. Chromium will not
// start as root with its sandbox on; anyone else keeps it.
export function launchChromium(work) {
  const args = ['--headless', '--disable-gpu', '--disable-background-networking',
                '--disable-component-update', '--no-first-run', `--user-data-dir=${join(work, 'profil')}`];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium', headless: true, args });
}

// Each rule broken, with the elements that break it; empty when the page is clean.
export async function axeViolations(page) {
  if (!await page.evaluate(() => typeof axe !== 'undefined')) await page.addScriptTag({ path: axePath });
  const result = await page.evaluate(() => axe.run(document, {
    runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] } }));
  return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`);
}
