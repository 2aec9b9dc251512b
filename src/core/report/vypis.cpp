/*
 * Turns the command line of the cost report into checked options and writes the costs of route
 * files over one map's criteria as text or CSV. The steps build on each other: parseVypisArgs
 * fills a TVypisVolby, checkVypisFiles compares its paths with the disk, and runVypis loads the
 * criteria through loadVypisCriteria and then each route in turn. One TState carries the criteria
 * from route to route, and one TStreamNotifier holds the file and line being read, so that
 * messages raised during loading can name their place. Reports go to out and complaints to err. A
 * bad route file does not stop the others; it only changes the exit code.
 */
#include "vypis.h"

#include "core/files/kriteria.h"
#include "core/files/textsoubor.h"
#include "core/files/trasasoubor.h"
#include "core/model/cislo.h"
#include "core/model/kalibrace.h"
#include "core/model/state.h"
#include "core/report/souhrn.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace korvalin {

namespace {

// The order is a contract: entry k is the heading of panels[k] in printText and of the k-th amount
// in the CSV rows (a to h, then delka). Adding or moving a heading means changing the loop bound
// of 9 in printText and both CSV row writers too.
const char* const kNadpisy[] = {"Základní", "Terénní",   "Vodní díla", "Industr.", "Populace",
                                "Fin.měst", "Pol.přek.", "Enviro",     "Délka"};

// Quotes a name for a message in the form shownName gives it, the same form nazevTrasy uses in the
// reports.
std::string inQuotes(const std::string& s) { return "„" + shownName(s) + "“"; }

// The error_code overload reports a failed lookup as false instead of throwing, so a path that
// cannot be examined is treated here as missing.
bool exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// Where a name leads, absolute and normalised: "a.pdf", "./a.pdf" and "x/../a.pdf" lead to
// one place also before the file exists.
std::filesystem::path misto(const std::string& name, std::error_code& ec) {
    // Made absolute first because weakly_canonical resolves only the part of a path that exists: a
    // relative name with no existing part could otherwise stay relative and never equal its
    // absolute spelling.
    const std::filesystem::path absolute = std::filesystem::absolute(name, ec);
    if (ec) return {};
    // Resolves links in the existing leading part and tidies the rest by text alone, which is why
    // it also works for an output not written yet.
    return std::filesystem::weakly_canonical(absolute, ec);
}

// One file under two names: the same file when both exist, else the same place
// ("../x/mapa.png" and "mapa.png" are one file, and so are a file and its hard link).
bool jedenSoubor(const std::string& a, const std::string& b) {
    std::error_code ec;
    // Catches hard links and links to one file, which no comparison of paths would show. When a
    // file is missing it gives false and sets ec; that error is dropped on purpose, since the
    // comparison of places below then decides.
    if (std::filesystem::equivalent(a, b, ec)) return true;
    const std::filesystem::path pa = misto(a, ec);
    // A place that cannot be worked out counts as a different file, so the answer is true only on
    // a positive match.
    if (ec) return false;
    const std::filesystem::path pb = misto(b, ec);
    return !ec && pa == pb;
}

// One CSV field: quoted when it holds a comma, a quote or a line end.
std::string csvField(const std::string& s) {
    // The common case returns the text untouched. Otherwise the whole field is wrapped and each
    // inner quote doubled: a"b,c becomes "a""b,c".
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string out = "\"";
    for (char ch : s) {
        if (ch == '"') out += '"';
        out += ch;
    }
    return out + "\"";
}

// Scale or DPI text of the criteria file taken as the map-open command takes it.
bool calibrate(const std::string& text, int32_t& target) {
    // An empty text leaves target as it was and counts as success: loadVypisCriteria has already
    // reported the missing scale or DPI by then, and must not stop for it.
    if (text.empty()) return true;
    const std::string digits = KONTROLACISLA(text);
    // A text from which KONTROLACISLA keeps nothing sets target to 0 and still succeeds. False can
    // therefore come only from calibrationNumber, and the callers word it as a number that is too
    // large.
    if (digits.empty()) {
        target = 0;
        return true;
    }
    return calibrationNumber(digits, target);
}

// Writes the summary lines, a blank line, then one line per segment. Segments count from 1 both in
// the output and in GETUSEKCENA, hence the loop up to and including GETSIZE; a route without
// segments gets the summary alone.
void printText(const TState& state, const std::string& trasa, const std::string& sep,
               std::ostream& out) {
    const TTrasa& route = *state.DBCESTA;
    out << "Trasa: " << nazevTrasy(trasa, route.STUDENT) << '\n';
    for (const auto& line : SOUHRNSCENIKEM(route, *state.MPROF, sep)) out << line << '\n';
    out << '\n';
    for (int i = 1; i <= route.GETSIZE(); ++i) {
        const auto panels = USEKPANELY(route.GETUSEKCENA(i), *state.MPROF, sep);
        out << "Úsek cesty č." << i << ':';
        // The first item follows the colon after a space, the later ones follow a semicolon. The
        // tenth panel has no heading, so it is added below on its own and only when it holds text.
        for (size_t k = 0; k < 9; ++k) out << (k ? "; " : " ") << kNadpisy[k] << ' ' << panels[k];
        if (!panels[9].empty()) out << "; " << panels[9];
        out << '\n';
    }
}

// Writes a total line, both for a route and for a reference route at the end of the table. The
// pointer separates two cases: null means the table has no difference column, while an empty
// string means the column is there and this cell stays blank.
void printCsvCelkem(const std::string& file, const TPolozky& p, const std::string* rozdil, std::ostream& out) {
    // The point is fixed whatever the regional separator, because a decimal comma would split one
    // amount into two CSV fields.
    auto n = [](double v) { return CASTKATEXT(v, "."); };
    out << file << ",celkem," << n(p.a) << ',' << n(p.b) << ',' << n(p.c) << ',' << n(p.d) << ','
        << n(p.e) << ',' << n(p.f) << ',' << n(p.g) << ',' << n(p.h) << ',' << n(p.delka) << ','
        << (p.zakazanaZona ? "ano" : "") << ',' << n(p.celkem);
    if (rozdil) out << ',' << *rozdil;
    out << '\n';
}

// rozdil: the difference column's value on the total line; nothing without the column.
void printCsv(const TState& state, const std::string& trasa, std::ostream& out, const std::string* rozdil = nullptr) {
    // The total line comes from the whole route's own cost (GETCELATRASACENA), not from adding up
    // the segment rows written here.
    const TTrasa& route = *state.DBCESTA;
    const std::string file = csvField(nazevTrasy(trasa, route.STUDENT));
    for (int i = 1; i <= route.GETSIZE(); ++i) {
        const TPolozky p = POLOZKY(route.GETUSEKCENA(i), *state.MPROF);
        out << file << ',' << i;
        for (double v : {p.a, p.b, p.c, p.d, p.e, p.f, p.g, p.h, p.delka}) out << ',' << CASTKATEXT(v, ".");
        // A segment row leaves its total cell empty but must still have as many fields as the
        // header: file, segment, nine amounts, zone and total make 13, and the extra comma makes
        // 14 when there is a difference column.
        out << ',' << (p.zakazanaZona ? "ano" : "") << ',' << (rozdil ? ",\n" : "\n");
    }
    printCsvCelkem(file, POLOZKY(route.GETCELATRASACENA(), *state.MPROF), rozdil, out);
}

// The flag must agree with whether the rows get a rozdil pointer, or the header and the rows
// differ by one column.
void printCsvHeader(bool rozdil, std::ostream& out) {
    out << "Soubor,Úsek";
    for (const char* h : kNadpisy) out << ',' << h;
    out << ",Zakázaná zóna,Celková cena" << (rozdil ? ",Rozdíl k nejlevnější nalezené\n" : "\n");
}

}  // namespace

// The name for people, not yet quoted for CSV: a student's name may hold a comma, so printCsv
// passes the result through csvField.
std::string nazevTrasy(const std::string& soubor, const std::string& student) {
    const std::string jmeno = shownName(soubor);
    return student.empty() ? jmeno : student + " (" + jmeno + ")";
}

// One pass sorts the arguments, then the checks below refuse combinations that do not fit
// together. On false volby is left partly filled and only chyba is meant to be used; on true chyba
// is not touched.
bool parseVypisArgs(const std::vector<std::string>& args, TVypisVolby& volby, std::string& chyba) {
    // Starts from the defaults, so nothing survives from an earlier use of the same object.
    volby = TVypisVolby{};
    // Set by "--": from then on every test for an option fails and the argument falls through to
    // the file names, so a file whose name begins with a dash can be given.
    bool onlyFiles = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!onlyFiles && (a == "--pdf" || a == "--prehled")) {
            // The test for the end comes first, as args[i + 1] may be read only when it exists.
            // The value is taken as it stands, even when it looks like an option, and ++i steps
            // over it. An option given twice keeps its last value.
            if (i + 1 == args.size() || args[i + 1].empty()) {
                chyba = "Volba " + inQuotes(a) + " potřebuje jméno souboru PDF.";
                return false;
            }
            (a == "--pdf" ? volby.pdf : volby.prehled) = args[++i];
        } else if (!onlyFiles && (a == "--nejlevnejsi" || a == "--start" || a == "--cil" || a == "--citlivost")) {
            // The values are only stored here as text; whether a --start or a --citlivost makes
            // sense is not judged in this function.
            if (i + 1 == args.size() || args[i + 1].empty()) {
                chyba = "Volbě " + inQuotes(a) + " chybí hodnota. Nápovědu vypíše --help.";
                return false;
            }
            (a == "--nejlevnejsi" ? volby.nejlevnejsi
             : a == "--start"     ? volby.start
             : a == "--cil"       ? volby.cil
                                  : volby.citlivost) = args[++i];
        } else if (!onlyFiles && a == "--vlakna") {
            // At most two digits are let through to std::stoi, so it can neither throw nor
            // overflow. Anything else becomes 0 and fails the range test: "8" gives 8, while "0",
            // "65", "008", "-1" and a missing value are refused.
            const std::string n = i + 1 < args.size() ? args[++i] : "";
            const bool cislo = !n.empty() && n.size() <= 2 && std::all_of(n.begin(), n.end(), [](char c) {
                return c >= '0' && c <= '9';
            });
            volby.vlakna = cislo ? std::stoi(n) : 0;
            if (volby.vlakna < 1 || volby.vlakna > 64) {
                chyba = "Volba „--vlakna“ potřebuje počet vláken od 1 do 64.";
                return false;
            }
        } else if (!onlyFiles && (a == "--help" || a == "-h")) {
            volby.napoveda = true;
        } else if (!onlyFiles && a == "--csv") {
            volby.csv = true;
        } else if (!onlyFiles && a == "--bez-nejlevnejsi") {
            volby.bezNejlevnejsi = true;
        } else if (!onlyFiles && a == "--s-nejlevnejsi") {
            volby.sNejlevnejsi = true;
        } else if (!onlyFiles && a == "--") {
            // This must come before the test for unknown options, which would otherwise refuse
            // "--" itself.
            onlyFiles = true;
        } else if (!onlyFiles && a.size() > 1 && a[0] == '-') {
            chyba = "Neznámá volba " + inQuotes(a) + ". Nápovědu vypíše --help.";
            return false;
        } else if (volby.mapa.empty()) {
            volby.mapa = a;
        } else {
            volby.trasy.push_back(a);
        }
    }
    // Only this check and the count of routes for --pdf are waived for --help. The other
    // combinations are still refused beside it, so --help with --start alone ends in an error.
    if (!volby.napoveda && volby.mapa.empty()) {
        chyba = "Chybí obrázek mapy. Nápovědu vypíše --help.";
        return false;
    }
    if (volby.nejlevnejsi.empty() && (!volby.start.empty() || !volby.cil.empty())) {
        chyba = "Volby --start a --cil patří k --nejlevnejsi. Nápovědu vypíše --help.";
        return false;
    }
    // Since 0 is refused above, a vlakna other than 0 means that the option was really given.
    if (volby.vlakna && volby.nejlevnejsi.empty() && volby.prehled.empty() && volby.citlivost.empty() &&
        !volby.sNejlevnejsi) {
        chyba = "Volba --vlakna patří k hledání nejlevnější trasy (--nejlevnejsi, --prehled, --s-nejlevnejsi, "
                "--citlivost). Nápovědu vypíše --help.";
        return false;
    }
    if (volby.bezNejlevnejsi && volby.prehled.empty()) {
        chyba = "Volba --bez-nejlevnejsi patří k --prehled. Nápovědu vypíše --help.";
        return false;
    }
    if (volby.sNejlevnejsi && volby.pdf.empty()) {
        chyba = "Volba --s-nejlevnejsi patří k --pdf. Nápovědu vypíše --help.";
        return false;
    }
    if (!volby.nejlevnejsi.empty() && (!volby.pdf.empty() || !volby.prehled.empty())) {
        chyba = "Volbu --nejlevnejsi nelze spojit s --pdf ani s --prehled. Zprávu s nejlevnější "
                "nalezenou trasou vytvoří --pdf ZPRÁVA.pdf --s-nejlevnejsi.";
        return false;
    }
    // The size test refuses no route as well as two or more, because the start and the target come
    // from the one route file.
    if (!volby.citlivost.empty() && (!volby.nejlevnejsi.empty() || !volby.pdf.empty() || !volby.prehled.empty() ||
                                     volby.csv || volby.trasy.size() != 1)) {
        chyba = "Volba --citlivost potřebuje právě jednu trasu a nelze ji spojit s jinými výstupy.";
        return false;
    }
    if (!volby.nejlevnejsi.empty() && volby.trasy.size() > 1) {
        chyba = "S --nejlevnejsi se zadává nejvýše jedna trasa ke srovnání.";
        return false;
    }
    // One main route and up to three beside it, so one to four names pass and a fifth is refused.
    if (!volby.napoveda && !volby.pdf.empty() && (volby.trasy.empty() || volby.trasy.size() > 4)) {
        chyba = "Zpráva --pdf potřebuje jednu trasu a k ní nejvýše tři další k porovnání.";
        return false;
    }
    return true;
}

// The text repeats by hand what the code decides: the thread range and the route limit of
// parseVypisArgs, the CSV layout, and the exit codes of the header. A change to any of them needs
// the same change here.
std::string vypisNapoveda() {
    return "Použití: korvalin-souhrn [--csv] [--pdf ZPRÁVA.pdf [--s-nejlevnejsi]]\n"
           "                        [--prehled PŘEHLED.pdf [--bez-nejlevnejsi]]\n"
           "                        OBRÁZEK_MAPY [TRASA.mpt ...]\n"
           "        korvalin-souhrn [--csv] --nejlevnejsi VÝSTUP.mpt OBRÁZEK_MAPY [TRASA.mpt]\n"
           "                        [--start x,y --cil x,y]\n"
           "        korvalin-souhrn --citlivost CENA[:OD:DO] OBRÁZEK_MAPY TRASA.mpt\n"
           "\n"
           "Vypíše souhrnnou kalkulaci každé trasy nad kritérii jedné mapy, stejně jako ji\n"
           "ukazuje panel souhrnu, a za ní po jednom řádku na každý úsek jeho údaje ze\n"
           "stavového řádku (Základní, Terénní, Vodní díla, Industr., Populace, Fin.měst,\n"
           "Pol.přek., Enviro, Délka). Částky jsou v mil. Kč, délky v km.\n"
           "\n"
           "OBRÁZEK_MAPY  obrázek mapy (BMP, PNG, GIF, JPEG), nejvýše 4000 × 4000 pixelů.\n"
           "              Bez --pdf a --prehled se načte jen jeho velikost. Vedle něj\n"
           "              musí ležet soubor kritérií se stejným jménem a příponou .mpo\n"
           "              (k mapa.png patří mapa.mpo); z něj se vezme měřítko a DPI.\n"
           "TRASA.mpt     soubory tras; každý se načte do nové trasy nad stejnými kritérii.\n"
           "\n"
           "Volby:\n"
           "  --csv       místo textu tabulka CSV: řádek záhlaví, jeden řádek na úsek\n"
           "              a řádek \"celkem\" za každou trasu; desetinná tečka.\n"
           "  --pdf ZPRÁVA.pdf\n"
           "              zapíše i zprávu v PDF: mapu s kritérii a trasou, souhrn, úseky.\n"
           "              První trasa je trasa studenta, další (nejvýše tři) se porovnají\n"
           "              s ní jako verze B, C, D.\n"
           "  --s-nejlevnejsi\n"
           "              zpráva porovná první trasu i s nejlevnější nalezenou trasou N\n"
           "              mezi jejím startem a cílem (na velké mapě hledání trvá několik\n"
           "              sekund).\n"
           "  --prehled PŘEHLED.pdf\n"
           "              zapíše i přehled třídy v PDF: řádek na každou trasu seřazený\n"
           "              podle celkové ceny, s náhledem trasy na mapě, a rozdíl její ceny\n"
           "              proti nejlevnější nalezené trase mezi jejím startem a cílem\n"
           "              (trasy se stejným startem a cílem sdílejí jedno hledání; každá\n"
           "              nalezená trasa má v přehledu vlastní řádek). S --csv přibude\n"
           "              tentýž rozdíl jako sloupec a na konci řádek každé nalezené trasy.\n"
           "  --bez-nejlevnejsi\n"
           "              přehled bez nejlevnější nalezené trasy (na velké mapě trvá\n"
           "              hledání několik sekund na každý start a cíl).\n"
           "  --nejlevnejsi VÝSTUP.mpt\n"
           "              najde nejlevnější trasu mezi startem a cílem (z TRASA.mpt nebo\n"
           "              z --start a --cil), zapíše ji do VÝSTUP.mpt a vypíše její souhrn;\n"
           "              se zadanou TRASA.mpt i srovnání obou tras položku po položce.\n"
           "              Jde o nejlevnější nalezenou trasu, ne o dokázané optimum.\n"
           "  --start x,y, --cil x,y\n"
           "              start a cíl v pixelech mapy; mají přednost před TRASA.mpt.\n"
           "  --citlivost CENA[:OD:DO]\n"
           "              citlivost nejlevnější trasy mezi startem a cílem TRASA.mpt na jednu\n"
           "              jednotkovou cenu (CENADELKA, CENATEREN, CENAREKY, CENAEKONOM,\n"
           "              CENACITYEKONOM, CENACITYPOLITIKA, CENAPOLITIKA, CENAENVIRO) v rozsahu\n"
           "              OD až DO (bez něj 0 až čtyřnásobek ceny projektu): CSV úseků, v nichž\n"
           "              je nejlevnější jedna trasa (od, do, celková cena na obou koncích,\n"
           "              délka), a řádek trasy ze souboru; slovní shrnutí jde na chybový výstup.\n"
           "  --vlakna N  hledání nejlevnější trasy použije N vláken (1 až 64); bez volby\n"
           "              tolik, kolik má program jader, nejvýše 12. Nalezená trasa je\n"
           "              s každým počtem vláken stejná.\n"
           "  --help, -h  vypíše tuto nápovědu.\n"
           "  --          vše další jsou jména souborů.\n"
           "\n"
           "Čísla v textovém výpisu mají desetinný oddělovač podle místního nastavení systému.\n"
           "Hlášení, která by program ukázal v okně (např. bod mimo mapu), jdou na chybový\n"
           "výstup, každé na jeden řádek se jménem čteného souboru. Otázka na chybějící\n"
           "měřítko nebo DPI se vypíše jednou a dál se neopakuje.\n"
           "\n"
           "Výstupní soubor (VÝSTUP.mpt, ZPRÁVA.pdf, PŘEHLED.pdf) nesmí být žádným ze vstupů\n"
           "(obrázek mapy, jeho soubor kritérií, trasy) ani složkou nebo zařízením; zapíše se\n"
           "celý, nebo vůbec, a dosavadní soubor toho jména zůstane.\n"
           "\n"
           "Návratový kód: 0 vše v pořádku; 1 některý soubor chybí, nelze jej přečíst nebo\n"
           "obsahuje chybný údaj (hlášení uvede soubor a řádek; ostatní trasy se vypíší),\n"
           "nebo výstup nelze zapsat; 2 chybné argumenty, také výstup, který je vstupem,\n"
           "složkou nebo zařízením; 3 načteno s problémy: některý záznam kritérií nebo bod\n"
           "trasy byl odmítnut, v souboru kritérií chybí měřítko nebo DPI, nebo trasa nemá\n"
           "počáteční bod (taková trasa se nevypíše ani nezařadí do zprávy a přehledu).\n"
           "Čísla pak neodpovídají souborům, jak byly zapsány. 4 nejlevnější trasu nelze\n"
           "najít (chybí start nebo cíl, leží mimo mapu, nebo žádná trasa nevede).\n";
}

// Goes from mistakes in the arguments to trouble with the files: every output passes the first
// loop before any is tested for write access, so a wrong choice of names is reported ahead of a
// missing permission. The first problem found ends the check.
int checkVypisFiles(const TVypisVolby& volby, std::ostream& err) {
    // The criteria file is never named on the command line, so its path is derived here just as
    // loadVypisCriteria derives it. If the two differed, an output could overwrite the criteria
    // unnoticed.
    std::vector<std::string> vstupy{volby.mapa, GETFILENAME(volby.mapa) + ".mpo"};
    vstupy.insert(vstupy.end(), volby.trasy.begin(), volby.trasy.end());
    std::vector<std::string> vystupy;
    for (const std::string* v : {&volby.nejlevnejsi, &volby.pdf, &volby.prehled})
        if (!v->empty()) vystupy.push_back(*v);
    for (size_t i = 0; i < vystupy.size(); ++i) {
        const std::string& v = vystupy[i];
        std::error_code ec;
        // Follows links, so a link is judged by what it leads to. An output that does not exist
        // yet passes both tests of its kind and goes on to the comparison of names.
        const auto status = std::filesystem::status(v, ec);
        if (std::filesystem::is_directory(status)) {
            err << "Výstup " << inQuotes(v) << " je složka; zadejte jméno souboru.\n";
            return VYPIS_CHYBA_VOLEB;
        }
        if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
            err << "Výstup " << inQuotes(v) << " není obyčejný soubor (je to zařízení nebo roura); "
                << "zadejte jméno souboru.\n";
            return VYPIS_CHYBA_VOLEB;
        }
        for (const std::string& vstup : vstupy)
            if (jedenSoubor(v, vstup)) {
                err << "Výstup " << inQuotes(v) << " je týž soubor jako vstup " << inQuotes(vstup)
                    << " a přepsal by jej; zadejte jiné jméno.\n";
                return VYPIS_CHYBA_VOLEB;
            }
        // Compares only with the outputs before this one, which covers each pair once: with two
        // outputs just the second looks back at the first.
        for (size_t k = 0; k < i; ++k)
            if (jedenSoubor(v, vystupy[k])) {
                err << "Výstupy " << inQuotes(vystupy[k]) << " a " << inQuotes(v)
                    << " jsou týž soubor; zadejte dvě různá jména.\n";
                return VYPIS_CHYBA_VOLEB;
            }
    }
    // Renaming over it would replace a file the user may not write (the PDFs refuse it).
    for (const std::string& v : vystupy) {
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::status(v, ec)) && ::access(v.c_str(), W_OK) != 0) {
            // Kept at once, because writing to err may itself change errno before the reason is
            // chosen.
            const int chyba = errno;
            err << "Výstup " << inQuotes(v) << " nelze přepsat: "
                << (chyba == EACCES || chyba == EPERM ? "soubor je jen pro čtení nebo k němu nemáte právo zápisu."
                    : chyba == EROFS                  ? "leží na disku jen pro čtení."
                                                      : std::string(std::strerror(chyba)) + ".")
                << '\n';
            return VYPIS_CHYBA_SOUBORU;
        }
    }
    // Before the picture is opened: reading a FIFO or a device would block or never end.
    std::error_code ec;
    const auto mapa = std::filesystem::status(volby.mapa, ec);
    if (!std::filesystem::exists(mapa)) {
        err << "Obrázek mapy " << inQuotes(volby.mapa) << " neexistuje.\n";
        return VYPIS_CHYBA_SOUBORU;
    }
    if (!std::filesystem::is_regular_file(mapa)) {
        err << "Obrázek mapy " << inQuotes(volby.mapa) << " nelze přečíst: není to obyčejný soubor.\n";
        return VYPIS_CHYBA_SOUBORU;
    }
    return VYPIS_OK;
}

// Builds lines such as "trasa.mpt, řádek 12: ...". With radek at 0 the line number is left out,
// and with soubor empty the whole prefix is.
void TStreamNotifier::message(const std::string& text) {
    // A message that names its file itself (a refused price line) needs no second name.
    const bool named = text.starts_with("Soubor „");
    if (!soubor.empty() && !named) out_ << soubor << (radek > 0 ? ", řádek " + std::to_string(radek) : "") << ": ";
    out_ << text << '\n';
}

TButton TStreamNotifier::question(const std::string& caption, const std::string& text,
                                  const std::vector<TButton>&) {
    // Goes through message, so a question gets the same file and line prefix. The answer is fixed
    // and the offered buttons are not looked at, as nobody is there to choose.
    message(caption + ": " + text);
    return TButton::Yes;
}

// Meant for a single route: in CSV every call writes the header again, and there is no difference
// column.
void vypisTrasu(const TState& state, const std::string& trasa, bool csv, const std::string& sep,
                std::ostream& out) {
    if (csv) {
        printCsvHeader(false, out);
        printCsv(state, trasa, out);
    } else {
        printText(state, trasa, sep, out);
    }
}

int loadVypisCriteria(TState& state, TStreamNotifier& notifier, const std::string& mapa, int width, int height,
                      std::ostream& err, bool* problemsOut) {
    // A new map replaces the one the state held, and this happens before the criteria file is
    // looked for: a state for which this function failed has an empty project, not its former one.
    state.CENOVAMAPA = std::make_unique<TCenovaMapa>(width, height, state.MESTA);
    const std::string kriteria = GETFILENAME(mapa) + ".mpo";
    if (!exists(kriteria)) {
        err << "Soubor kritérií " << inQuotes(kriteria) << " k mapě " << inQuotes(mapa) << " neexistuje.\n";
        return VYPIS_CHYBA_SOUBORU;
    }
    // Keeps notifier.radek at the line being applied, which is how a message raised deep in the
    // loading gets its line number. It holds a reference, so the notifier must outlive the load.
    const TAtLine atLine = [&notifier](int n) { notifier.radek = n; };
    bool problems = false;
    try {
        notifier.soubor = kriteria;
        int refused = 0;
        LOADCENMAP(state, mapa, &refused, atLine);
        // Refused records do not stop the load. They are remembered here and turn into
        // VYPIS_PROBLEMY at the end of runVypis.
        problems = refused > 0;
        // Told once more as a count: records over the capacity are refused without a word.
        if (refused > 0)
            err << "Soubor " << inQuotes(kriteria) << ": odmítnuto záznamů: " << refused
                << "; souhrn platí bez nich.\n";
    } catch (const TChybaSouboru& e) {
        err << e.what() << '\n';
        return VYPIS_CHYBA_SOUBORU;
    }
    // The load is over, so later messages must not carry the number of its last line.
    notifier.radek = 0;
    // Without them every length would silently come out at 1 : 1 and 1 DPI.
    if (state.EMerText.empty() || state.EDpiText.empty()) {
        // Picks one of three wordings: both missing, only the scale, or only the DPI. It is a
        // problem and not a failure, so the figures are still produced, with a warning.
        err << "Soubor " << inQuotes(kriteria) << ": chybí "
            << (state.EMerText.empty() ? state.EDpiText.empty() ? "měřítko mapy (řádek „m, …“) a DPI (řádek „d, …“)"
                                                                : "měřítko mapy (řádek „m, …“)"
                                       : "DPI (řádek „d, …“)")
            << "; délky a ceny z nich neplatí.\n";
        problems = true;
    }
    // From here on the scale and the DPI are in MPROF, which the prices and lengths are worked out
    // with. A number that does not fit ends the load, unlike a missing one.
    if (!calibrate(state.EMerText, state.MPROF->MERITKO)) {
        err << "Soubor " << inQuotes(kriteria) << ": měřítko " << inQuotes(state.EMerText)
            << " je příliš velké číslo.\n";
        return VYPIS_CHYBA_SOUBORU;
    }
    if (!calibrate(state.EDpiText, state.MPROF->DPI)) {
        err << "Soubor " << inQuotes(kriteria) << ": DPI " << inQuotes(state.EDpiText)
            << " je příliš velké číslo.\n";
        return VYPIS_CHYBA_SOUBORU;
    }
    // Written only on success; after a failure the caller's variable keeps its former value.
    if (problemsOut) *problemsOut = problems;
    return VYPIS_OK;
}

// Loads the criteria once and then takes the routes one by one through the same state, printing
// each before the next is read. Two results are tracked apart: result remembers a failed file,
// problems anything read with losses, and they are joined only at the end.
int runVypis(const TVypisVolby& volby, int width, int height, const std::string& sep,
             std::ostream& out, std::ostream& err, const TReferenceTrasy& reference) {
    TStreamNotifier notifier(err);
    TState state(notifier);
    bool problems = false;
    int result = loadVypisCriteria(state, notifier, volby.mapa, width, height, err, &problems);
    // Leaves before anything is written to out, so a failed map gives no lone CSV header.
    if (result != VYPIS_OK) return result;
    const TAtLine atLine = [&notifier](int n) { notifier.radek = n; };

    // An empty reference function tests as false. The text report has no such column, so without
    // CSV the reference is never called.
    const bool sRozdilem = volby.csv && reference;
    if (volby.csv) printCsvHeader(sRozdilem, out);
    std::vector<TSloupec> reference_;  // in the order the routes first asked for them
    bool first = true;
    for (const auto& trasa : volby.trasy) {
        notifier.soubor = trasa;
        if (!exists(trasa)) {
            err << "Soubor trasy " << inQuotes(trasa) << " neexistuje.\n";
            // Stays set while the loop goes on: later good routes are still printed, but the exit
            // code tells that one failed.
            result = VYPIS_CHYBA_SOUBORU;
            continue;
        }
        int refused = 0;
        try {
            loadRouteFile(state, trasa, &refused, atLine);
        } catch (const TChybaSouboru& e) {
            err << e.what() << '\n';
            result = VYPIS_CHYBA_SOUBORU;
            continue;
        }
        notifier.radek = 0;
        // Gathers over all routes and the criteria; one refused point in the first file still
        // shows in the result after ten clean ones.
        problems = problems || refused > 0;
        // Its first segment would be priced from (-1, -1): no figures at all.
        if (state.DBCESTA->GETSTARTPOINT() == UNSET_POINT) {
            err << "Soubor " << inQuotes(trasa) << ": trasa nemá platný počáteční bod; "
                << (volby.pdf.empty() && volby.prehled.empty() ? "souhrn se nevypíše.\n"
                                                               : "nevypíše se ani nezařadí do zprávy a přehledu.\n");
            problems = true;
            continue;
        }
        if (sRozdilem) {
            // Stays empty when no reference is found; the cell is then blank but the column is
            // kept.
            std::string rozdil;
            if (const std::optional<TSloupec> r = reference(state, trasa)) {
                // As the comparison table has it: the unrounded totals' difference, rounded.
                const double celkem = POLOZKY(state.DBCESTA->GETCELATRASACENA(), *state.MPROF).celkem;
                // Positive when the route is dearer: a total of 120 against a reference of 100
                // gives 20.
                rozdil = CASTKATEXT(celkem - r->polozky.celkem, ".");
                // References are told apart by name alone, so routes sharing one search add a
                // single closing line. Two different references must therefore never have the same
                // nazev.
                if (std::none_of(reference_.begin(), reference_.end(),
                                 [&](const TSloupec& s) { return s.nazev == r->nazev; }))
                    reference_.push_back(*r);
            }
            printCsv(state, trasa, out, &rozdil);
        } else if (volby.csv) {
            printCsv(state, trasa, out);
        } else {
            // Separates reports with an empty line, written before each one but the first, so the
            // output does not end with one.
            if (!first) out << '\n';
            printText(state, trasa, sep, out);
        }
        first = false;
    }
    // The difference of a reference to itself. It is a named string because printCsvCelkem takes a
    // pointer to it.
    const std::string nula = "0";
    // References get a total line only, without rows for their segments. Without a reference
    // function the list is empty and nothing is added.
    for (const TSloupec& r : reference_) printCsvCelkem(csvField(r.nazev), r.polozky, &nula, out);
    // A failed file outranks problems: with both, the result stays VYPIS_CHYBA_SOUBORU.
    if (result == VYPIS_OK && problems) result = VYPIS_PROBLEMY;
    return result;
}

}  // namespace korvalin
