// The tooltip of every control, from this one table, and why a greyed control is greyed: a
// reason a part of the page sets (data-duvod) or the table's for a disabled control.
import { $ } from './dom.js';

const NO_MAP = 'Nejdříve otevřete mapu (tlačítko „Otevřít mapu a soubory…“ nebo „Ukázkový projekt“).';
const NO_SEGMENT = 'Trasa zatím nemá žádný úsek.';
const NO_FOUND = 'Nejdříve najděte nejlevnější trasu.';

// [selector, tooltip (text, or a function of the project), why when disabled]
const TABLE = [
  ['label[for=otevrit]', 'Otevře obrázek mapy s jejím souborem kritérií (.mpo) a trasou (.mpt) (Ctrl+O)'],
  ['#ukazka', 'Otevře ukázkovou mapu s kritérii a trasou'],
  ['#ulozitMpo', 'Uloží kritéria, měřítko a DPI do souboru .mpo k mapě', NO_MAP],
  ['#ulozitMpt', 'Uloží trasu do souboru .mpt (pod jménem souboru, ze kterého byla načtena, nebo studenta)', NO_MAP],
  ['#ulozitObrazek', 'Uloží mapu s vyznačenými kritérii a trasami jako obrázek PNG', NO_MAP],
  ['#zpet', (p) => (p.canUndo() ? `Zpět: ${p.undoName()}` : 'Zpět'), 'Není co vrátit.'],
  ['#znovu', (p) => (p.canRedo() ? `Znovu: ${p.redoName()}` : 'Znovu'), 'Není co zopakovat.'],
  ['#priblizit', 'Přiblížit mapu (klávesa +)', NO_MAP],
  ['#oddalit', 'Oddálit mapu (klávesa −)', NO_MAP],
  ['#celaMapa', 'Zobrazí celou mapu', NO_MAP],
  ['#tisk', 'Vytiskne zprávu o trase, jako tisk v programu pro počítač', NO_MAP],
  ['#cenikOtevrit', 'Upraví jednotkové ceny projektu (ceník); uloží se se souborem kritérií', NO_MAP],
  ['#cenikOk', 'Použije ceny pro celý projekt; lze je vrátit tlačítkem Zpět'],
  ['#cenikZrusit', 'Zavře ceník beze změny'],
  ['#cenikVychozi', 'Vyplní všechna pole výchozími cenami'],
  ['#citlivostCena', 'Cena, jejíž změnu citlivost sleduje'],
  ['#citlivostOd, #citlivostDo', 'Rozsah sledované ceny v mil. Kč'],
  ['#citlivostSpocitat', 'Spočítá, jak se při změně ceny mění nejlevnější trasa a cena trasy projektu', NO_MAP],
  ['#citlivostZrusit', 'Ukončí výpočet citlivosti', 'Výpočet neprobíhá.'],
  ['#scenareEditor input', (p, e) => e.getAttribute('aria-label')],
  ['#scenarePridat', 'Přidá scénář s cenami projektu', 'Projekt už má nejvíce scénářů.'],
  ['#scenareOdebrat', 'Odebere poslední scénář'],
  ['#scenareUlozit', 'Uloží scénáře do projektu; lze je vrátit tlačítkem Zpět'],
  ['#scenareNajit', 'Najde nejlevnější trasu pro každý scénář', NO_MAP],
  ['#scenareZrusit', 'Ukončí hledání tras scénářů', 'Hledání neprobíhá.'],
  ['#scenareVysledky input[type=checkbox]', 'Trasa scénáře na mapě'],
  ['#ucitel', () => ($('zadani').hidden ? 'Příkazy pro učitele: přehled tras studentů'
    : 'Příkazy pro učitele: zadání pro třídu a přehled tras studentů')],
  ['#zadani', 'Připraví zadání s touto mapou pro třídu: jeden soubor HTML nebo balíček pro Moodle', NO_MAP],
  ['#prehledTridy', 'Seřadí trasy studentů k otevřené mapě podle ceny (přehled třídy)'],
  ['#napovedaTlacitko', 'Otevře příručku programu (F1)'],
  ['#oProgramu', 'Verze a účel programu'],
  ['#tabKriteria', 'Kritéria mapy, měřítko a DPI'],
  ['#tabTrasa', 'Návrh trasy, její souhrn, nejlevnější trasa a porovnání'],
  ['#druhy input[type=radio]', 'Druh kritéria, které se kreslí na mapu'],
  ['#druhy input[type=checkbox]', (p, e) => e.getAttribute('aria-label')],
  ['#stupen', 'Ohodnocení obdélníku: 1, 3 nebo 5'],
  ['#mrizka', 'Obdélník se přichytí k mřížce'],
  ['#krokMrizky', 'Krok mřížky v pixelech mapy'],
  ['#stred', 'Velikost středu města'],
  ['#ekonom', 'Ekonomický potenciál města'],
  ['#politicke', 'Město má politický potenciál'],
  ['#sirka', 'Šířka řeky v pixelech mapy'],
  ['#popis', 'Popis, který se uloží s kritériem'],
  ['#meritko', 'Měřítko mapy, například 50000 pro 1 : 50 000'],
  ['#dpi', 'Rozlišení naskenované mapy v bodech na palec'],
  ['#udalosti button', 'Smaže tuto událost z mapy'],
  ['#student', 'Jméno studenta, který trasu navrhl; uloží se se souborem trasy'],
  ['#start', 'Počáteční bod jako „x, y“ v pixelech mapy; Enter jej potvrdí'],
  ['#cil', 'Cílový bod jako „x, y“ v pixelech mapy; Enter jej potvrdí'],
  ['#vybratStart', 'Další klepnutí do mapy zvolí počáteční bod', NO_MAP],
  ['#vybratCil', 'Další klepnutí do mapy zvolí cílový bod', NO_MAP],
  ['#bod', 'Další bod trasy jako „x, y“ v pixelech mapy'],
  ['#pridatBod', 'Přidá úsek trasy do zadaného bodu', NO_MAP],
  ['#popisBodu', 'Popis, který se uloží s dalším bodem trasy'],
  ['label[for=otevritTrasu]', 'Načte trasu ze souboru .mpt k otevřené mapě'],
  ['#smazatUsek', 'Smaže poslední úsek trasy', NO_SEGMENT],
  ['#najit', 'Najde nejlevnější trasu mezi počátečním a cílovým bodem', NO_MAP],
  ['#zrusitHledani', 'Ukončí hledání nejlevnější trasy', 'Hledání neprobíhá.'],
  ['#ukazatNalezenou', 'Nalezená trasa na mapě a v porovnání'],
  ['#koridor', 'Vyznačí pás, kudy vede trasa nejvýš o zvolená procenta dražší'],
  ['#koridorProcenta', (p) => p.texts('').koridor],
  ['#prevzit', 'Nahradí trasu nalezenou nejlevnější trasou', NO_FOUND],
  ['label[for=pridatVerzi]', 'Přidá trasu ze souboru jako verzi B až D k porovnání'],
  ['#verze input[type=checkbox]', 'Verze na mapě a v porovnání'],
  ['#verze button', 'Odebere verzi z porovnání'],
  ['label[for=prehledSoubory]', 'Vybere soubory tras studentů (.mpt)'],
  ['label[for=prehledSlozka]', 'Vybere složku se soubory tras studentů'],
  ['#prehledZrusit', 'Ukončí výpočet přehledu', 'Výpočet neprobíhá.'],
  ['#prehledCsv', 'Uloží přehled jako tabulku CSV, jako korvalin-souhrn --prehled --csv', 'Přehled zatím nemá žádnou trasu.'],
  ['#prehledTisk', 'Vytiskne přehled třídy', 'Přehled zatím nemá žádnou trasu.'],
  ['#prehledTabulka th button', 'Seřadí přehled podle tohoto sloupce'],
  ['#prehledTabulka .otevrit', 'Otevře trasu studenta místo trasy projektu'],
  ['#prehledTabulka .verze', 'Přidá trasu studenta k porovnání jako verzi B až D'],
  ['#zadaniZamknout', 'Studenti nemohou měnit kritéria, měřítko ani DPI; navrhují jen trasu'],
  ['#zadaniUlozit', 'Uloží zadání jako jeden soubor HTML, který se otevře i bez internetu'],
  ['#zadaniHodnotit', 'Moodle dá trase 0 až 100 bodů podle toho, o kolik je dražší než nejlevnější nalezená',
    NO_FOUND],
  ['#zadaniPlne, #zadaniNula', 'Rozdíl od ceny nejlevnější nalezené trasy v mil. Kč',
    'Nejdříve zaškrtněte „Hodnotit 0 až 100 body podle ceny trasy“.'],
  ['#zadaniBalicek', 'Uloží balíček SCORM 1.2 (.zip) se zadáním, který se nahraje do kurzu v Moodle'],
  ['#prehledZavrit, #priruckaZavrit, #oProgramuZavrit, #zadaniZavrit', 'Zavře okno (Escape)'],
  ['#priruckaHledat', 'V obsahu zůstanou jen kapitoly s hledaným slovem'],
  ['#priruckaObsah a', 'Otevře kapitolu příručky'],
];

export function createTips(projekt) {
  // Every control of the table, with its tooltip and, when greyed, why.
  function applyTips() {
    for (const [selector, tip, whyDisabled] of TABLE) {
      for (const e of document.querySelectorAll(selector)) {
        const text = typeof tip === 'function' ? tip(projekt, e) : tip;
        const why = e.dataset.duvod || (e.disabled && whyDisabled) || '';
        e.title = why ? `${text}. ${why}` : text;
      }
    }
    for (const id of ['zpet', 'znovu']) $(id).setAttribute('aria-label', $(id).title);
  }
  return { applyTips };
}
