// The page over the core's project: it forwards the user's actions and shows what the core
// answers. What a gesture does, the figures, the summary and the files all come from the core.
// This module puts the page's parts together and shows the project after every change.
import createKorvalin from './korvalin.js';
import { $, SEP, clearMessages, message, showMessages } from './dom.js';
import { createStore } from './store.js';
import { createDrawing } from './draw.js';
import { createMapView } from './mapview.js';
import { createCriteriaTab } from './criteria.js';
import { createRouteTab } from './route.js';
import { createVersions } from './versions.js';
import { createSearch, prepareWorker } from './search.js';
import { bindFiles } from './files.js';
import { bindReport } from './report.js';
import { bindKeyboard } from './keyboard.js';
import { createAssignment } from './zadani.js';
import { createTips } from './tips.js';
import { bindDesk } from './desk.js';
import { createGuide } from './guide.js';
import { bindPriceList } from './cenik.js';
import { bindSensitivity } from './citlivost.js';
import { bindScenarios } from './scenare.js';
import { bindRecovery } from './recovery.js';

// A question of the core (for instance whether to show a warning again) as a modal box.
globalThis.korvalinOtazka = (caption, text) => window.confirm(`${caption}\n\n${text}`);

const core = await createKorvalin();
const projekt = new core.Projekt();
const druhy = core.Projekt.kinds();

const store = createStore(druhy);
const { view } = store;
const canvas = $('platno');
const takeMessages = () => showMessages(projekt.takeMessages());

const drawing = createDrawing(store, canvas);
const mapView = createMapView({ canvas, store, drawing });
const { show, repaint, fit, zoom } = mapView;
const lockedText = core.Projekt.lockedText();
const criteria = createCriteriaTab({ projekt, store, kinds: druhy, show, refresh, lockedText });
const { sendSettings } = criteria;
const route = createRouteTab({ projekt, store, canvas, show, sendSettings, message, refresh });
const versions = createVersions({ projekt, store, repaint, refresh });
const { endSearch } = createSearch({ projekt, store, keepFound: versions.keepFound, forgetFound: versions.forgetFound, repaint });
bindReport({ projekt, store, drawScene: drawing.drawScene });
const { applyTips } = createTips(projekt);
const commands = {};
bindPriceList({ projekt, endSearch, forgetFound: versions.forgetFound, applyTips, refresh });
const sensitivity = bindSensitivity({ projekt, store, repaint });
const scenarios = bindScenarios({ projekt, store, repaint, refresh });
// A press on the criteria while the route has segments does nothing: it says why.
const refusedPress = () => {
  if ($('tabKriteria').getAttribute('aria-selected') === 'true' && projekt.criteriaLocked())
    message(core.Projekt.pressRefusedText());
};
mapView.bindGestures({ projekt, sendSettings, showMessages: takeMessages, refresh, refusedPress });
bindKeyboard({ canvas, store, projekt, mapView, sendSettings, showMessages: takeMessages, refresh, refusedPress, commands });
const files = bindFiles({ projekt, Projekt: core.Projekt, store, annotatedPicture: drawing.annotatedPicture, endSearch,
                          forgetFound: versions.forgetFound, sendSettings, fit, refresh });
const guide = createGuide({ Projekt: core.Projekt });
Object.assign(commands, { saveProject: files.saveProject, open: files.open, guide: guide.openGuide });
bindDesk({ projekt, store, openRoute: files.openRoute, applyTips, refresh });

// A message stays until the user's next press or edit somewhere on the page.
document.addEventListener('pointerdown', (e) => { if (!e.target.closest('#zpravy')) clearMessages(); }, true);
document.addEventListener('change', clearMessages, true);
// A button pressed by keyboard gives no pointerdown; a click on the map ends the press that spoke.
// A click the page itself makes (a tab shown with its message) is no press of the user's.
document.addEventListener('click', (e) => {
  if (e.isTrusted && e.detail === 0 && !e.target.closest('#zpravy, #platno')) clearMessages();
}, true);
const assignment = createAssignment({ core, projekt, store, files, applyTips, refresh });

// ---------- what the core says, shown ----------

function refresh() {
  takeMessages();
  const has = projekt.hasMap();
  view.figures = has ? projekt.figures(store.shown) : [];
  for (const id of ['ulozitMpo', 'ulozitMpt', 'ulozitObrazek', 'priblizit', 'oddalit', 'celaMapa', 'tisk', 'zadani', 'cenikOtevrit']) $(id).disabled = !has;
  // An assignment's copy is the students' sheet: nobody hands out an assignment (or a Moodle
  // package) made from it. The overview stays, since a teacher may rank the routes handed in
  // over the assignment's own map and criteria.
  $('zadani').hidden = Boolean(store.assignment);
  document.querySelector('.mapa').classList.toggle('sMapou', has);
  if (!store.search) $('najit').disabled = !has;
  if (has) prepareWorker(store);
  $('zpet').disabled = !projekt.canUndo();
  $('znovu').disabled = !projekt.canRedo();
  store.calibrationNote = has ? projekt.missingCalibration() : '';
  $('chybiKalibrace').textContent = store.calibrationNote;
  const r = projekt.route();
  view.ends = r.points ? [r.start, r.target] : [];
  view.own = r.points && r.start.x >= 0 ? [r.start, ...r.points] : [];
  route.showRoute(r);
  criteria.showScale();
  $('souhrn').textContent = has ? projekt.summary(SEP) : '';
  versions.listVersions();
  sensitivity.check();
  scenarios.check();
  criteria.listEvents();
  document.title = route.windowTitle(r);
  applyTips();
  repaint();
  assignment.changed();
}

// ---------- tabs ----------

function chooseTab(routeTab) {
  $('tabKriteria').setAttribute('aria-selected', String(!routeTab));
  $('tabTrasa').setAttribute('aria-selected', String(routeTab));
  $('tabKriteria').tabIndex = routeTab ? -1 : 0;
  $('tabTrasa').tabIndex = routeTab ? 0 : -1;
  $('panelKriteria').hidden = routeTab;
  $('panelTrasa').hidden = !routeTab;
  sendSettings();
  show(projekt.setTab(routeTab));
}

for (const [id, routeTab] of [['tabKriteria', false], ['tabTrasa', true]]) {
  $(id).addEventListener('click', () => chooseTab(routeTab));
  $(id).addEventListener('keydown', (e) => {
    if (e.key === 'ArrowLeft' || e.key === 'ArrowRight') {
      chooseTab(!routeTab);
      $(routeTab ? 'tabKriteria' : 'tabTrasa').focus();
    }
  });
}

// ---------- controls ----------

$('zpet').addEventListener('click', () => { projekt.undo(); refresh(); });
$('znovu').addEventListener('click', () => { projekt.redo(); refresh(); });
$('priblizit').addEventListener('click', () => zoom(1.25));
$('oddalit').addEventListener('click', () => zoom(0.8));
$('celaMapa').addEventListener('click', fit);
$('tisk').addEventListener('click', () => window.print());

// The teacher's button shows its commands below it; a command chosen, Escape, or a press
// or focus elsewhere closes them.
function showTeacher(open) {
  $('ucitel').setAttribute('aria-expanded', String(open));
  $('ucitelNabidka').hidden = !open;
}
$('ucitel').addEventListener('click', () => {
  const open = $('ucitelNabidka').hidden;
  showTeacher(open);
  if (open) $('ucitelNabidka').querySelector('button:not(:disabled):not([hidden])')?.focus();
});
$('ucitelNabidka').addEventListener('click', (e) => { if (e.target.closest('button')) showTeacher(false); });
document.querySelector('.nabidka').addEventListener('keydown', (e) => {
  if (e.key !== 'Escape' || $('ucitelNabidka').hidden) return;
  e.stopPropagation();
  showTeacher(false);
  $('ucitel').focus();
});
document.addEventListener('pointerdown', (e) => { if (!e.target.closest('.nabidka')) showTeacher(false); });
document.querySelector('.nabidka').addEventListener('focusout', (e) => {
  if (!e.relatedTarget || !e.currentTarget.contains(e.relatedTarget)) showTeacher(false);
});

criteria.buildKinds();
criteria.chooseKind(store.kind);
sendSettings();
refresh();
const recovery = await bindRecovery({ projekt, showMap: (picture, name, source) => { files.showMap(picture, name, source); fit(); }, refresh });
files.keepPictures(recovery.keepPicture);
// An assignment opens over a restored copy only after its question.
await assignment.open();
document.body.dataset.ready = 'true';
