// The lifecycle's questions in a modal dialog: the core says what is asked, the page asks
// it and hands the answers back before the core acts (a dialog cannot wait inside a call).
import { $ } from './dom.js';

// The index of the button pressed; Escape is the last button ("Zrušit").
export function ask(text, buttons) {
  const dialog = $('otazka');
  $('otazkaText').textContent = text;
  const row = $('otazkaVolby');
  row.replaceChildren();
  return new Promise((done) => {
    const end = (i) => {
      dialog.close();
      done(i);
    };
    buttons.forEach((label, i) => {
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = label;
      b.addEventListener('click', () => end(i));
      row.append(b);
    });
    dialog.oncancel = (e) => {
      e.preventDefault();
      end(buttons.length - 1);
    };
    dialog.showModal();
    row.firstChild.focus();
  });
}

const SAVE = [['Uložit vše', 'vse'], ['Vybrat části…', 'casti'], ['Neukládat', 'neukladat'], ['Zrušit', 'zrusit']];
const PART = [['Ano', 'ano'], ['Ne', 'ne'], ['Zrušit', 'zrusit']];

// The answers to what projekt.saveQuestions() says is asked before unsaved work goes, or
// null when the user went back.
export async function askSave(questions) {
  const first = SAVE[await ask(questions.text, SAVE.map(([label]) => label))][1];
  if (first === 'zrusit') return null;
  const answers = [first];
  if (first !== 'casti') return answers;
  for (const part of questions.parts) {
    const a = PART[await ask(part.text, PART.map(([label]) => label))][1];
    answers.push(a);
    if (a === 'zrusit') break;
  }
  return answers;
}

// The answer to one part's question, as askSave gives it.
export async function askPart(text) {
  return PART[await ask(text, PART.map(([label]) => label))][1];
}
