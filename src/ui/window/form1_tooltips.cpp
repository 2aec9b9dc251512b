// The tooltips of the window's controls, in one table: what a control does and in which
// units, for a teacher or student who meets it for the first time.
#include "ui/window/form1.h"

#include <utility>

namespace korvalin {

// Gives the window's controls their tooltips from one fixed table of object names and texts, each
// widget being looked up by name among this window's descendants. The widgets must therefore exist
// and carry their object names before the call. A name that finds no widget is passed over in
// silence, and a widget that already has a tooltip keeps it. The two pages of PageControl1 are
// handled apart from the table, by index, and their texts are set unconditionally.
void TForm1::giveToolTips() {
    // The first string of each pair must equal the widget's objectName exactly, letter case
    // included; a renamed control loses its tooltip without an error or a message. The table holds
    // only pointers to literals, and the QStrings are made while it is walked.
    static constexpr std::pair<const char*, const char*> tips[] = {
        {"RBCity", "Klepnutím do mapy umístíte střed města; velikost a potenciál nastavíte vpravo"},
        {"RBReky", "Tažením myší nakreslíte úsek řeky zvolené šířky"},
        {"RBTeren", "Tažením myší vyznačíte obdélník fyzické nebo terénní překážky"},
        {"RBEnviro", "Tažením myší vyznačíte obdélník enviromentální překážky"},
        {"RBEkonom", "Tažením myší vyznačíte zónu ekonomického potenciálu (zlevňuje stavbu)"},
        {"RBPolitika", "Tažením myší vyznačíte zónu politické překážky"},
        {"tbsc", "Velikost středu města (zakázané zóny), 1 až 10"},
        {"tbEpc1", "Ekonomický potenciál města, 0 až 14: čím větší, tím větší úspora za jeho obsluhu"},
        {"chPpc", "Město je politickým centrem: trasa, která k němu vede, ušetří na spolufinancování"},
        {"Val1", "Překážka stupně 1: kilometr přes ni stojí jednou tolik"},
        {"Val3", "Překážka stupně 3: kilometr přes ni stojí třikrát tolik"},
        {"Val5", "Překážka stupně 5: kilometr přes ni stojí pětkrát tolik"},
        {"TBGrid", "Zapne přichytávání obdélníků k mřížce"},
        {"CBGrid", "Ukáže mřížku na mapě"},
        {"UDGrid", "Velikost oka mřížky v pixelech mapy"},
        {"UDReky", "Šířka kreslené řeky v pixelech mapy"},
        {"EMer", "Jmenovatel měřítka mapy N (1 : N); bez něj vycházejí délky nulové"},
        {"EDpi", "Rozlišení obrázku mapy v bodech na palec (DPI); bez něj vycházejí délky nulové"},
        {"chCity", "Zobrazí města na mapě"},
        {"chFtp", "Zobrazí fyzické a terénní překážky"},
        {"chEnp", "Zobrazí enviromentální překážky"},
        {"chEkp", "Zobrazí zóny ekonomického potenciálu"},
        {"chPlp", "Zobrazí politické překážky"},
        {"EStartTrans", "Počáteční bod trasy v pixelech mapy jako „x, y“; poklepáním jej vyberete v mapě"},
        {"ECilTrans", "Cílový bod trasy v pixelech mapy jako „x, y“; poklepáním jej vyberete v mapě"},
        {"EStudent", "Jméno studenta, který trasu navrhl; uloží se se souborem trasy"},
        {"CBLupa", "Zobrazí zvětšené okolí ukazatele myši vpravo nahoře"},
        {"ScrollBar1", "Procházení zaznamenaných kritérií nebo úseků trasy"},
        {"TIProgressBar1", "Kolik ze 400 míst pro záznamy tohoto druhu je obsazeno"},
        {"BtnDelete", "Smaže zobrazenou událost (kritérium nebo úsek trasy)"},
        {"eUdalost", "Popis zobrazené události; změnu potvrďte klávesou Enter"},
        {"BUdalostShow", "Ukáže na mapě všechny události, nebo jen tu zobrazenou"},
        {"CGFull1", "Terénní překážky plně vybarvené, jinak šrafované"},
        {"CGFull2", "Enviromentální překážky plně vybarvené, jinak šrafované"},
        {"CGFull3", "Zóny ekonomického potenciálu plně vybarvené, jinak šrafované"},
        {"CGFull4", "Politické překážky plně vybarvené, jinak šrafované"},
        {"Memo1", "Souhrnná kalkulace celé trasy: délka a položky a až h v mil. Kč"},
        {"StBProgress", "Průběh otevírání nebo ukládání"},
        {"BtnNejlevnejsi", "Vyhledá nejlevnější trasu mezi startem a cílem nad stejnými kritérii"},
        {"BtnNejlevnejsiZrusit", "Přeruší hledání nejlevnější trasy"},
        {"PBNejlevnejsi", "Průběh hledání nejlevnější trasy"},
        {"chNejlevnejsi", "Ukáže nalezenou trasu na mapě čárkovaně a v souhrnu jako sloupec N"},
        {"UDKoridor", "O kolik procent dražší trasy koridor ještě ukazuje"},
        {"BtnPrevzit", "Nahradí trasu studenta nalezenou trasou (lze vrátit přes Úpravy → Zpět)"},
    };
    // The names are plain ASCII, so fromLatin1 is enough for them, while the texts hold Czech
    // letters and need fromUtf8. The isEmpty() test lets a more specific tooltip set earlier win
    // over the table, and it makes a second call harmless: texts already given are left as they
    // are.
    for (const auto& [name, tip] : tips)
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(name)); w && w->toolTip().isEmpty())
            w->setToolTip(QString::fromUtf8(tip));
    // The tab widget keeps the tooltip of a tab itself, by index, so findChild cannot reach it by
    // a name. The indexes follow the order of the pages and must change with it.
    c_.PageControl1->setTabToolTip(0, QStringLiteral("Vyznačení kritérií na mapě, měřítko a DPI"));
    // Index 1 is also what TEventBrowser::routeTab() takes for the route page, so moving that page
    // means changing both places.
    c_.PageControl1->setTabToolTip(1, QStringLiteral("Start, cíl a návrh trasy; souhrn její ceny"));
}

}  // namespace korvalin
