// The browser edition's bindings: the page sees one project, the editing session with its
// gestures, the summary texts and the two project files. Every rule stays in the core; the
// page only forwards pointer events and shows what comes back.
#include "core/files/kriteria.h"
#include "core/files/textsoubor.h"
#include "core/files/trasakod.h"
#include "core/files/trasasoubor.h"
#include "core/model/canvas.h"
#include "core/model/kalibrace.h"
#include "core/model/cislo.h"
#include "core/model/state.h"
#include "core/report/hodnoceni.h"
#include "core/report/porovnani.h"
#include "core/report/prezentace.h"
#include "core/report/souhrn.h"
#include "core/report/vypis.h"
#include "core/search/hledani.h"
#include "core/search/pary.h"
#include "core/report/duvody.h"
#include "core/search/citlivost.h"
#include "core/search/scenare.h"
#include "core/session/gestures.h"
#include "core/session/project.h"
#include "core/session/recoverycopy.h"
#include "core/session/session.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace korvalin {

using emscripten::val;

namespace {

// A version compared is read from the module's memory file system under a fixed name: a
// name coming from the user's disk never becomes a path here.
const std::string FOLDER = "/projekt";
const std::string VERSION_PATH = FOLDER + "/verze.mpt";

// Threads the cheapest-route search uses: two in the module built with threads, which only a
// cross-origin isolated page can run.
#ifdef __EMSCRIPTEN_PTHREADS__
constexpr int kVlakna = 2;
#else
constexpr int kVlakna = 1;
#endif

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

val bytesToJs(const std::string& bytes) {
    // A copy: the view into the module's memory would go stale when the memory grows.
    return val::global("Uint8Array").new_(emscripten::typed_memory_view(bytes.size(),
                                                                        reinterpret_cast<const unsigned char*>(bytes.data())));
}

// Lines as the page shows them: each ended by a newline.
std::string joinText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Rows of text cells as an array of arrays.
val tableToJs(const std::vector<std::vector<std::string>>& rows) {
    val table = val::array();
    for (const auto& row : rows) {
        val cells = val::array();
        for (const std::string& cell : row) cells.call<void>("push", cell);
        table.call<void>("push", cells);
    }
    return table;
}

val pointToJs(TPoint p) {
    val o = val::object();
    o.set("x", p.X);
    o.set("y", p.Y);
    return o;
}

// Messages wait for the page to show them; a question goes to the page's korvalinOtazka
// (a modal confirmation), or is answered No where the page offers none.
// A message names the user's files, not the module's: the page tells the name of each file
// it hands over (nameFile).
class TWebNotifier : public TNotifier {
public:
    void message(const std::string& text) override {
        std::string shown = withoutInternalCode(text);
        for (const auto& [path, name] : names) {
            for (size_t at = shown.find(path); at != std::string::npos; at = shown.find(path, at + name.size()))
                shown.replace(at, path.size(), name);
        }
        messages.push_back(shown);
    }
    TButton question(const std::string& caption, const std::string& text,
                     const std::vector<TButton>& buttons) override {
        const val ask = val::global("korvalinOtazka");
        if (ask.isUndefined() || buttons.empty()) return TButton::None;
        return ask(caption, text).as<bool>() ? buttons.front() : buttons.back();
    }
    std::vector<std::string> messages;
    std::vector<std::pair<std::string, std::string>> names;  // the module's path, the user's name
};

// Records what the model draws, for the page to paint over the map picture.
class TRecordingCanvas : public TCanvas {
public:
    explicit TRecordingCanvas(val& ops) : ops_(ops) {}
    void line(TPoint a, TPoint b) override { add("line", a, b); }
    void rectangle(TPoint a, TPoint b) override { add("rect", a, b); }
    void ellipse(TPoint a, TPoint b) override { add("ellipse", a, b); }
    void pixel(TPoint p, TColor c) override {
        val o = add("pixel", p, p);
        o.set("color", colour(c));
    }
    TColor pixelAt(TPoint) const override { return {}; }
    void text(TPoint p, const std::string& s) override {
        val o = add("text", p, p);
        o.set("text", s);
    }

private:
    static std::string colour(TColor c) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.R, c.G, c.B);
        return buf;
    }
    val add(const char* op, TPoint a, TPoint b) {
        static const char* const modes[] = {"copy", "mask", "notxor"};
        static const char* const hatches[] = {"solid", "clear", "horizontal", "vertical",
                                              "fdiagonal", "bdiagonal", "cross", "diagcross"};
        val o = val::object();
        o.set("op", std::string(op));
        o.set("ax", a.X);
        o.set("ay", a.Y);
        o.set("bx", b.X);
        o.set("by", b.Y);
        o.set("pen", colour(pen.color));
        o.set("width", pen.width);
        o.set("dash", pen.style == TPenStyle::Dash);
        o.set("mode", std::string(modes[int(pen.mode)]));
        o.set("brush", std::string(hatches[int(brush.style)]));
        o.set("fill", colour(brush.color));
        ops_.call<void>("push", o);
        return o;
    }
    val& ops_;
};

// The page answers the lifecycle's questions before it calls (its dialogs cannot wait
// inside a call): the answers wait here in order, and what the core writes waits for
// the page to save it.
class TWebFront : public TProjectFront {
public:
    TSaveChoice askSave(const std::string&) override {
        const std::string a = next();
        if (a == "vse") return TSaveChoice::SaveAll;
        if (a == "casti") return TSaveChoice::ChooseParts;
        if (a == "neukladat") return TSaveChoice::DontSave;
        return TSaveChoice::Cancel;
    }
    TButton askPart(const std::string&) override {
        const std::string a = next();
        return a == "ano" ? TButton::Yes : a == "ne" ? TButton::No : TButton::Cancel;
    }
    TWritten write(TPart part, const std::string& bytes) override {
        static const char* const names[] = {"criteria", "picture", "route"};
        written.push_back({names[int(part)], bytes});
        return TWritten::Written;
    }
    std::vector<std::string> answers;
    std::vector<std::pair<std::string, std::string>> written;

private:
    std::string next() {
        if (answers.empty()) return {};
        std::string a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
};

// The recovery copies in the browser's own storage: the page keeps each tab's copy in
// IndexedDB under the tab's id through korvalinKopie (zapis and smaz this tab's, zahod and
// odloz one offered). As it starts it hands over the copies kept and the tabs still open;
// which are offered is the core's rule (copiesToOffer).
class TWebStore : public TRecoveryStore {
public:
    // IndexedDB answers later: the copy is handed over, the call cannot wait for the answer.
    bool write(const std::string& bytes, std::string& reason) override {
        if (refused) {
            reason = TRecoveryKeeper::storageRefused();
            return false;
        }
        call("zapis", bytes);
        return true;
    }
    void remove() override {
        if (!refused) call("smaz", {});
    }
    std::vector<std::string> left() override { return copiesToOffer(kept, own, alive); }
    bool read(const std::string& id, std::string& bytes, std::string& reason) override {
        const auto text = texts.find(id);
        if (text == texts.end()) return false;
        offering = id;
        bytes = text->second;
        reason.clear();
        return true;
    }
    void drop(const std::string& id) override {
        texts.erase(id);
        call("zahod", id);
    }
    std::string setAside(const std::string& id) override {
        texts.erase(id);
        call("odloz", id);
        return {};
    }
    // Absolute, as a copy keeps a map: the user's file name under the root.
    std::string lasting(const std::string& mapName) override { return "/" + mapName; }
    // The root is the module's own: the student knows the map by its file name.
    std::string shown(const std::string& lastingName) override {
        return lastingName.substr(lastingName.find_last_of('/') + 1);
    }
    std::string now() override { return val::global("korvalinTed")().as<std::string>(); }

    bool refused = false;  // the browser keeps nothing for this page
    // While copies are offered: this tab, the copies kept with their texts (of this tab and
    // of tabs gone), the tabs still open, and the tab whose copy is offered now.
    std::string own;
    std::vector<TSharedCopy> kept;
    std::map<std::string, std::string> texts;
    std::set<std::string> alive;
    std::string offering;

private:
    static void call(const char* what, const std::string& bytes) {
        const val kopie = val::global("korvalinKopie");
        if (!kopie.isUndefined()) kopie.call<void>(what, bytes);
    }
};

}  // namespace

class TWebProjekt {
public:
    TWebProjekt() : session_(notifier_), gestures_(session_), project_(session_, front_), keeper_(project_) {
        std::error_code ec;
        std::filesystem::create_directories(FOLDER, ec);
    }

    // ---- files ----

    // A new project on a picture of width x height named mapName; criteria, when not empty,
    // are the bytes of the criteria file criteriaName that goes with it. Its errors name
    // that file and the line. route, when not empty, is what the project opens with (an
    // assignment's start and target), no step to take back.
    val openMap(int width, int height, const std::string& criteria, const std::string& mapName,
                const std::string& criteriaName, const std::string& route) {
        // The versions and the route found belong to the project being replaced.
        for (auto& v : versions_) v.reset();
        clearFound();
        val result = val::object();
        bool read = false;
        try {
            read = project_.openMap(width, height, mapName,
                                    criteria.empty() ? std::nullopt : std::optional<std::string>(criteria),
                                    criteriaName, route);
        } catch (const std::exception& e) {
            notifier_.message(e.what());
        }
        result.set("read", read);
        result.set("refused", project_.refusedCriteria());
        gestures_.cancel();
        return result;
    }

    // ---- an assignment handed out to a class ----

    // Criteria locked: the class designs only the route, on the teacher's criteria,
    // calibration and prices (they price the route and its score). The note says why the criteria tab does not edit; empty when unlocked.
    void setCriteriaLocked(bool locked) { criteriaLocked_ = locked; }
    std::string lockNote() const {
        return criteriaLocked_ ? "Kritéria, měřítko a ceník tohoto zadání připravil učitel a jsou zamčené: "
                                 "navrhujete jen trasu na záložce „návrh trasy komunikace“."
                               : "";
    }

    // The student's work as a learning system keeps it (at most 4,096 characters); complete
    // is false, and note says so, when descriptions of points were left out to fit.
    val routeCode() const {
        val o = val::object();
        if (!session_.hasMap()) return o;
        const TKodTrasy k = korvalin::routeCode(session_.state());
        o.set("code", k.code);
        o.set("complete", k.complete);
        o.set("note", k.complete ? "" : "Popisy některých bodů se do výukového systému nevešly (ten uchová nejvýš "
                                        "4 096 znaků); celou trasu uložte i do souboru tlačítkem „Uložit trasu (.mpt)“.");
        return o;
    }
    // The route back from such a code, as from a route file; false, told, when it does not read.
    bool loadRouteCode(const std::string& code) {
        std::vector<std::string> lines;
        try {
            lines = routeCodeLines(code);
        } catch (const std::exception& e) {
            notifier_.message(std::string("Práci uloženou ve výukovém systému se nepodařilo obnovit (") + e.what() + ").");
            return false;
        }
        // The learning system keeps the work of this page alone: nothing else to ask about.
        return project_.loadRoute(joinLines(lines), "trasa.mpt", true);
    }

    // Whether the route has a start and its last point is the target.
    bool reachesTarget() const {
        if (!session_.hasMap()) return false;
        const TTrasa& t = *session_.state().DBCESTA;
        return t.ZADANEES() && t.GETSIZE() > 0 && t.GETENDTRASPOINT() == t.GETFINISHPOINT();
    }
    // The route's total and the route found's, priced as the comparison prices them, in mil.
    // Kč; NaN without a route (found).
    double total() const {
        const TState& s = session_.state();
        if (!s.DBCESTA || !s.MPROF) return NAN;
        return OCENTRASU(*s.DBCESTA, *s.MPROF).celkem.celkem;
    }
    double foundTotal() {
        if (!found_ || !session_.hasMap()) return NAN;
        return session_.priceRoutes({found_.get()}).front().celkem.celkem;
    }

    static int score(double total, double cheapest, double within, double zeroFrom) {
        return HODNOCENI(total, cheapest, within, zeroFrom);
    }
    static std::string scoreRuleProblem(double within, double zeroFrom) { return CHYBAHODNOCENI(within, zeroFrom); }

    // The user's name of the version handed over next (the map, the criteria and the route
    // are named as they are opened).
    void nameFile(const std::string& which, const std::string& name) {
        if (which != "version") return;
        versionName_ = name;
        auto& names = notifier_.names;
        names.erase(std::remove_if(names.begin(), names.end(), [&](const auto& n) { return n.first == VERSION_PATH; }),
                    names.end());
        if (!name.empty()) names.emplace_back(VERSION_PATH, name);
    }

    // ---- before unsaved work goes ----

    // What the page asks before it replaces the project: the question (empty: none) and
    // the parts' questions of "Vybrat části…".
    val saveQuestions() const {
        static const char* const names[] = {"criteria", "picture", "route"};
        val o = val::object();
        o.set("text", project_.saveQuestion());
        val parts = val::array();
        for (const auto& [part, text] : project_.partQuestions()) {
            val p = val::object();
            p.set("part", std::string(names[int(part)]));
            p.set("text", text);
            parts.call<void>("push", p);
        }
        o.set("parts", parts);
        o.set("route", project_.routeQuestion());
        return o;
    }
    // The answers given ("vse", "casti", "neukladat", "zrusit"; "ano", "ne" for a part),
    // then the core decides; what it writes waits in takeWritten. False: nothing may change.
    bool mayReplace(val answers) {
        front_.answers = emscripten::vecFromJSArray<std::string>(answers);
        return project_.mayReplace();
    }
    bool mayReplaceRoute(val answers) {
        front_.answers = emscripten::vecFromJSArray<std::string>(answers);
        return project_.mayReplaceRoute();
    }
    // "Uložit projekt" with the answers given.
    bool save(val answers) {
        front_.answers = emscripten::vecFromJSArray<std::string>(answers);
        return project_.save();
    }
    val takeWritten() {
        val list = val::array();
        for (const auto& [part, bytes] : front_.written) {
            val o = val::object();
            o.set("part", part);
            o.set("bytes", bytesToJs(bytes));
            list.call<void>("push", o);
        }
        front_.written.clear();
        return list;
    }
    // The page saved the part's bytes: that part is saved when they are what it now holds
    // (an edit may have come while the user chose where).
    void markWritten(const std::string& part, const std::string& bytes) {
        const bool criteria = part == "criteria";
        if (joinLines(criteria ? session_.criteriaLines() : session_.routeLines()) != bytes) return;
        if (criteria) session_.markCriteriaSaved(); else session_.markRouteSaved();
    }
    // The page could not save the part after all.
    void forgetSaved(const std::string& part) {
        if (part == "criteria" || part == "route") session_.forgetSaved(part == "criteria");
    }

    // ---- the recovery copy ----

    // Copies go to korvalinKopie from now on; where the browser keeps nothing (stored
    // false), the first change says so.
    void startRecovery(bool stored) {
        store_.refused = !stored;
        // The browser's storage is quick: every edit is copied at once.
        keeper_.schedule = [this] { keeper_.flush(); };
        keeper_.problemChanged = [this](const std::string& text) {
            if (!text.empty()) notifier_.message(text);
        };
        keeper_.start(store_);
    }
    void flushRecovery() { keeper_.flush(); }
    // Offers the copies kept ([{run, written, text}], text only of this tab's and of tabs
    // gone) to this tab, own, with the tabs still open (alive, [run]). open(run, name) puts
    // that copy's map picture in place and answers its size ({width, height}), or null when
    // the page has no such picture. True when one was restored.
    bool offerCopies(val copies, const std::string& own, val alive, val open) {
        store_.own = own;
        for (int i = 0, n = copies["length"].as<int>(); i < n; ++i) {
            const val c = copies[i];
            const std::string run = c["run"].as<std::string>();
            store_.kept.push_back({run, static_cast<long long>(c["written"].as<double>())});
            if (c["text"].isString()) store_.texts[run] = c["text"].as<std::string>();
        }
        for (int i = 0, n = alive["length"].as<int>(); i < n; ++i) store_.alive.insert(alive[i].as<std::string>());
        bool restored = false;
        keeper_.offer([&](const TKopieObnovy& copy) {
            const std::string name = copy.mapa.substr(copy.mapa.find_last_of('/') + 1);
            const val size = open(store_.offering, name);
            if (size.isNull() || size.isUndefined()) return false;
            for (auto& v : versions_) v.reset();
            clearFound();
            project_.restore(size["width"].as<int>(), size["height"].as<int>(), name, copy.kriteria, copy.trasa);
            restored = true;
            return true;
        });
        store_.kept.clear();
        store_.texts.clear();
        store_.alive.clear();
        return restored;
    }

    // ---- versions compared with the route ----

    // A route file read as version B, C or D (the first free letter) over the criteria;
    // the letter, or empty when it was refused and told.
    std::string addVersion(const std::string& bytes) {
        int slot = 0;
        while (slot < MAX_VERZI && versions_[slot]) ++slot;
        if (const std::string refused = VERZINELZEPRIDAT(session_.hasMap(), slot); !refused.empty()) {
            notifier_.message(refused);
            return {};
        }
        const std::string& path = VERSION_PATH;
        writeFile(path, bytes);
        try {
            versions_[slot] = session_.readVersion(path);
            versionShown_[slot] = true;
        } catch (const std::exception& e) {
            notifier_.message(e.what());
            return {};
        }
        if (const std::string refusal = TProject::versionRefusal(*versions_[slot], versionName_); !refusal.empty()) {
            versions_[slot].reset();
            notifier_.message(refusal);
            return {};
        }
        const std::string letter = PISMENOVERZE(slot);
        // As the window: routes between other points compare only roughly.
        if (const TTrasa* own = session_.state().DBCESTA.get()) {
            if (const std::string warning = JINEKONCE(*versions_[slot], *own, letter); !warning.empty())
                notifier_.message(warning);
        }
        return letter;
    }
    void removeVersion(const std::string& letter) {
        const int slot = letter.size() == 1 ? letter[0] - PISMENOVERZE(0)[0] : -1;
        if (slot >= 0 && slot < MAX_VERZI) versions_[slot].reset();
    }
    // A hidden version leaves the map and the comparison, as in the window, but stays loaded.
    void setVersionShown(const std::string& letter, bool shown) {
        const int slot = letter.size() == 1 ? letter[0] - PISMENOVERZE(0)[0] : -1;
        if (slot >= 0 && slot < MAX_VERZI) versionShown_[slot] = shown;
    }
    // The versions' letters and points, for the map.
    val versions() const {
        val list = val::array();
        for (int slot = 0; slot < MAX_VERZI; ++slot) {
            if (!versions_[slot]) continue;
            const TTrasa& t = *versions_[slot];
            val o = val::object();
            o.set("letter", PISMENOVERZE(slot));
            o.set("shown", versionShown_[slot]);
            o.set("student", t.STUDENT);
            val points = val::array();
            points.call<void>("push", pointToJs(t.GETSTARTPOINT()));
            for (int i = 1; i <= t.GETSIZE(); ++i) points.call<void>("push", pointToJs(t.GETUSEK(i).RCESTA));
            o.set("points", points);
            list.call<void>("push", o);
        }
        return list;
    }
    // The route (A) beside the versions shown and the route found (N), walked again over
    // the current criteria; then, as the window's summary, where the route loses against N.
    // Two texts, the tables and the losses: the losses are words that may wrap.
    std::pair<std::string, std::string> comparisonParts(const std::string& sep) {
        std::vector<TVerzeKPorovnani> shown;
        for (int slot = 0; slot < MAX_VERZI; ++slot)
            if (versions_[slot] && versionShown_[slot]) shown.push_back({PISMENOVERZE(slot), versions_[slot].get()});
        const TPorovnaniTras p = session_.compareRoutes(shown, found_.get(), &foundPopis_, sep);
        if (p.sloupce.empty()) return {};
        std::vector<std::string> lines = POROVNANI(p.sloupce, sep);
        if (!p.nalezena.empty()) lines.emplace_back();
        lines.insert(lines.end(), p.nalezena.begin(), p.nalezena.end());
        return {joinText(lines), joinText(p.ztraty)};
    }
    val comparison(const std::string& sep) {
        const auto [table, losses] = comparisonParts(sep);
        val o = val::object();
        o.set("table", table);
        o.set("losses", losses);
        return o;
    }

    // The route found in the worker (its points: the start, then the route points) as the
    // comparison's column N, with the words the search gave for it.
    void setFound(val points, const std::string& name, const std::string& deviation, bool proven) {
        if (!session_.hasMap()) return;
        found_ = session_.routeOf(resultOf(points));
        foundPopis_ = {proven, name, deviation};
    }
    void clearFound() { found_.reset(); }

    // ---- the cheapest route ----

    // Searches between the route's start and target on this thread (the page runs it in a
    // worker of its own), with its halves at once where the module has threads;
    // korvalinPrubeh(share), where defined, is told the progress (only from this thread).
    // The corridor costs a search of its own per leg: only when asked for. The search runs
    // to its end before anything else touches the project: it borrows the price map
    // instead of copying it (a picture-sized array less, and its copying).
    val findCheapest(bool withCorridor) {
        val o = val::object();
        if (!session_.hasMap()) return o;
        const TTrasa& t = *session_.state().DBCESTA;
        const std::unique_ptr<THledani> search = session_.borrowingSearch();
        THledani& hledani = *search;
        hledani.vlakna(kVlakna);
        o.set("vlaken", kVlakna);
        hledani.sKoridorem(withCorridor);
        TRizeni rizeni;
        const val prubeh = val::global("korvalinPrubeh");
        if (!prubeh.isUndefined()) rizeni.prubeh = [prubeh](double share) { prubeh(share); };
        const TVysledekHledani v = hledani.najdi(t.GETSTARTPOINT(), t.GETFINISHPOINT(), rizeni);
        o.set("nalezeno", v.stav == TStavHledani::Nalezeno);
        o.set("chyba", v.chyba);
        const TPopisNalezene popis = POPISVYSLEDKU(v, ",");
        o.set("nazev", popis.nazev);
        o.set("odchylka", popis.odchylka);
        val poznamky = val::array();
        for (const std::string& p : v.poznamky) poznamky.call<void>("push", p);
        o.set("poznamky", poznamky);
        o.set("celkem", CISLOTEXT(v.celkem, ","));
        if (v.stav == TStavHledani::Nalezeno) o.set("veta", foundSentence(v));
        val points = val::array();
        points.call<void>("push", pointToJs(v.start));
        for (TPoint p : v.body) points.call<void>("push", pointToJs(p));
        o.set("points", points);
        o.set("overeno", v.overeno);
        if (v.stav == TStavHledani::Nalezeno && withCorridor) o.set("koridor", corridorOf(v));
        return o;
    }

    // A search over a small map with criteria of every kind, run in a worker made ready
    // before the student asks (search.js). The engine puts a function's optimised code in
    // place only once the function has run a while: without this, the first search on a
    // large map ran its first fifth of a second in the engine's plain code.
    static void warmUp() {
        constexpr int kStrana = 800, kBlok = 200;
        std::string criteria = "m, 50000\r\nd, 100\r\n";
        auto bod = [](int x, int y) { return std::to_string(x) + ", " + std::to_string(y); };
        for (int i = 0; i < kStrana / kBlok; ++i)
            for (int j = 0; j < kStrana / kBlok; ++j) {
                const int x = i * kBlok + 25, y = j * kBlok + 25;
                const std::string a = bod(x, y), b = bod(x + 150, y + 150);
                const std::string stupen = std::to_string(1 + 2 * ((i + j) % 3));
                criteria += "R, " + a + ", " + b + ", 8, \r\n";
                criteria += "C, " + bod(x + 75, y + 75) + ", 5, 7, " + ((i + j) % 4 ? "0" : "-1") + ", \r\n";
                criteria += "T, " + a + ", " + b + ", " + stupen + ", 0, \r\n";
                criteria += "E, " + b + ", " + a + ", " + stupen + ", 0, \r\n";
                criteria += "e, " + a + ", " + b + ", 0, \r\n";
                criteria += "P, " + a + ", " + b + ", 0, \r\n";
            }
        const std::string trasa = "S, " + bod(5, 5) + "\r\nF, " + bod(kStrana - 5, kStrana - 5) + "\r\n";
        TWebProjekt p;
        p.openMap(kStrana, kStrana, criteria, "mapa.png", "mapa.mpo", trasa);
        p.findCheapest(false);
    }

    // The route's points after its start.
    static std::vector<TPoint> routePoints(const TTrasa& t) {
        std::vector<TPoint> points;
        for (int i = 1; i <= t.GETSIZE(); ++i) points.push_back(t.PTRASA[size_t(i)].RCESTA);
        return points;
    }
    // Long work in the worker reports its progress to the page through korvalinPrubeh.
    static TRizeni workerControl() {
        TRizeni rizeni;
        const val prubeh = val::global("korvalinPrubeh");
        if (!prubeh.isUndefined()) rizeni.prubeh = [prubeh](double share) { prubeh(share); };
        return rizeni;
    }

    // The sensitivity of the cheapest route to price cena over [od, doCeny] (in the worker):
    // the core's words and table, and what the chart draws.
    val sensitivity(int cena, double od, double doCeny, const std::string& sep) {
        val o = val::object();
        if (!session_.hasMap() || cena < 0 || size_t(cena) >= CENY().size()) return o;
        const TState& s = session_.state();
        const TTrasa& t = *s.DBCESTA;
        const std::vector<TPoint> student = routePoints(t);
        THledani hledani(s);
        hledani.vlakna(kVlakna);
        const TRizeni rizeni = workerControl();
        const TCitlivost c = CITLIVOST(hledani, cenikProfilu(*s.MPROF), size_t(cena), od, doCeny, t.GETSTARTPOINT(),
                                       t.GETFINISHPOINT(), student, rizeni);
        o.set("nalezeno", c.stav == TStavHledani::Nalezeno);
        val popis = val::array();
        for (const std::string& l : CITLIVOSTPOPIS(c, sep)) popis.call<void>("push", l);
        o.set("popis", popis);
        o.set("tabulka", tableToJs(CITLIVOSTTABULKA(c, sep)));
        o.set("od", c.od);
        o.set("do", c.doCeny);
        o.set("hodnota", c.hodnota);
        o.set("nadpis", TEXTYCITLIVOSTI().nadpis);
        o.set("osaX", OSACENY(c));
        o.set("osaY", TEXTYCITLIVOSTI().osaY);
        o.set("textStudent", TEXTYCITLIVOSTI().student);
        o.set("textHodnota", TEXTYCITLIVOSTI().hodnota);
        val useky = val::array();
        for (const TUsekObalky& u : c.useky) {
            val k = val::object();
            k.set("od", u.od);
            k.set("do", u.doCeny);
            k.set("celkemOd", c.celkem(c.trasy[u.trasa], u.od));
            k.set("celkemDo", c.celkem(c.trasy[u.trasa], u.doCeny));
            k.set("trasa", int(u.trasa));
            k.set("nazev", NAZEVTRASYCITLIVOSTI(u.trasa));
            useky.call<void>("push", k);
        }
        o.set("useky", useky);
        val trasy = val::array();
        for (const TPrimkaTrasy& r : c.trasy) {
            val points = val::array();
            points.call<void>("push", pointToJs(c.start));
            for (TPoint p : r.body) points.call<void>("push", pointToJs(p));
            trasy.call<void>("push", points);
        }
        o.set("trasy", trasy);
        if (c.student) {
            val st = val::object();
            st.set("celkemOd", c.student->celkemOd);
            st.set("celkemDo", c.student->celkemDo);
            o.set("student", st);
        }
        if (c.studentNejlevnejsi) {
            val n = val::array();
            n.call<void>("push", c.studentNejlevnejsi->first);
            n.call<void>("push", c.studentNejlevnejsi->second);
            o.set("studentNejlevnejsi", n);
        }
        return o;
    }
    // The project's scenarios: [{nazev, ceny: [eight]}].
    val scenarios() const {
        val list = val::array();
        if (!session_.state().MPROF) return list;
        for (const TScenar& sc : session_.state().MPROF->SCENARE) {
            val o = val::object();
            o.set("nazev", sc.nazev);
            val ceny = val::array();
            for (double v : sc.cenik) ceny.call<void>("push", v);
            o.set("ceny", ceny);
            list.call<void>("push", o);
        }
        return list;
    }
    // One step; refused (told) as the window refuses.
    bool setScenarios(val list) {
        std::vector<TScenar> v;
        const unsigned n = list["length"].as<unsigned>();
        for (unsigned k = 0; k < n; ++k) {
            TScenar sc;
            sc.nazev = list[k]["nazev"].as<std::string>();
            for (size_t i = 0; i < sc.cenik.size(); ++i) sc.cenik[i] = list[k]["ceny"][i].as<double>();
            v.push_back(std::move(sc));
        }
        return session_.setScenarios(v);
    }
    // Each scenario's cheapest route (in the worker): the core's table and the routes' points.
    val findScenarios(const std::string& sep) {
        val o = val::object();
        if (!session_.hasMap()) return o;
        const TState& s = session_.state();
        const TTrasa& t = *s.DBCESTA;
        const std::vector<TPoint> student = routePoints(t);
        THledani hledani(s);
        hledani.vlakna(kVlakna);
        const TRizeni rizeni = workerControl();
        const TScenareVysledek v = SCENARE(hledani, s.MPROF->SCENARE, t.GETSTARTPOINT(), t.GETFINISHPOINT(), student, rizeni);
        o.set("tabulka", tableToJs(SCENARETABULKA(v, sep)));
        val trasy = val::array();
        for (const TVysledekScenare& r : v.scenare) {
            val points = val::array();
            if (r.stav == TStavHledani::Nalezeno) {
                points.call<void>("push", pointToJs(v.start));
                for (TPoint p : r.body) points.call<void>("push", pointToJs(p));
            }
            trasy.call<void>("push", points);
        }
        o.set("trasy", trasy);
        return o;
    }
    // The default range of price cena: [from, to].
    val sensitivityRange(int cena) const {
        val r = val::array();
        if (cena < 0 || size_t(cena) >= CENY().size() || !session_.state().MPROF) return r;
        const auto [od, doCeny] =
            ROZSAHCITLIVOSTI(CENY()[size_t(cena)], cenikProfilu(*session_.state().MPROF)[size_t(cena)]);
        r.call<void>("push", od);
        r.call<void>("push", doCeny);
        return r;
    }

    // Replaces the route by a route found (its points: the start, then the route points).
    bool takeOverFound(val points) {
        const TVysledekHledani v = resultOf(points);
        if (v.stav != TStavHledani::Nalezeno) return false;
        const bool taken = session_.takeOverRoute(v);
        if (taken) clearFound();
        return taken;
    }

    // Replaces the route by the bytes of the route file name (asked about already, as
    // mayReplaceRoute); false when it did not convert or does not fit this map (told).
    bool loadRoute(const std::string& bytes, const std::string& name) { return project_.loadRoute(bytes, name, true); }

    // The files as the desktop program writes them, byte for byte.
    val criteriaFile() const { return bytesToJs(joinLines(criteriaFileLines(session_.state()))); }
    val routeFile() const { return bytesToJs(joinLines(routeFileLines(session_.state()))); }
    bool unsaved() const { return session_.unsaved(); }
    bool hasMap() const { return session_.hasMap(); }

    // ---- what the page shows ----

    // The criteria of the shown kinds, the start, the target and the route, as figures.
    val figures(val shownKinds) const {
        val ops = val::array();
        if (!session_.hasMap()) return ops;
        TRecordingCanvas canvas(ops);
        const TState& s = session_.state();
        for (const TDruhKriteria& d : DRUHY()) {
            const TZasobnik* stack = s.stack(d.kind);
            if (stack && shownKinds[int(d.kind)].as<bool>()) stack->KRESLIALL(canvas);
        }
        s.DBCESTA->KRESLIALL(canvas);
        return ops;
    }

    val route() const {
        val o = val::object();
        if (!session_.hasMap()) return o;
        const TTrasa& t = *session_.state().DBCESTA;
        o.set("student", t.STUDENT);
        o.set("start", pointToJs(t.GETSTARTPOINT()));
        o.set("target", pointToJs(t.GETFINISHPOINT()));
        val points = val::array();
        for (int i = 1; i <= t.GETSIZE(); ++i) {
            const TRecCesta r = t.GETUSEK(i);
            val p = pointToJs(r.RCESTA);
            p.set("popis", r.MPOPIS);
            points.call<void>("push", p);
        }
        o.set("points", points);
        o.set("startText", session_.state().EStartText);
        o.set("targetText", session_.state().ECilText);
        return o;
    }

    std::string summary(const std::string& sep) const {
        const TState& s = session_.state();
        if (!s.DBCESTA || !s.MPROF) return {};
        return joinText(SOUHRNSCENIKEM(*s.DBCESTA, *s.MPROF, sep));
    }

    // ---- the printed report ----

    // The table of the route's segments: a heading row, then a row per segment.
    val segments(const std::string& sep) const {
        const TState& s = session_.state();
        if (!s.DBCESTA || !s.MPROF) return val::array();
        return tableToJs(USEKY(*s.DBCESTA, *s.MPROF, sep));
    }
    // The scale bar of a map drawn at unitsPerPixel, between least and most units long, as
    // the desktop's report draws it; null without a calibration.
    val scaleBar(double unitsPerPixel, double least, double most) const {
        const TState& s = session_.state();
        const auto bar = s.MPROF ? MERITKOBAR(s.MPROF->MERITKO, s.MPROF->DPI, unitsPerPixel, least, most) : std::nullopt;
        if (!bar) return val::null();
        val o = val::object();
        o.set("popis", bar->popis);
        o.set("delka", bar->delka);
        o.set("meritko", s.MPROF->MERITKO);
        o.set("dpi", s.MPROF->DPI);
        return o;
    }

    // The report's texts for the browser's print, as the desktop's report has them: the
    // headings, the map's file, the criteria counted, the calibration; and the corridor's
    // explanation.
    val texts(const std::string& mapFile) const {
        const TTextyZpravy& t = TEXTYZPRAVY();
        const TState& s = session_.state();
        val o = val::object();
        o.set("nadpis", t.nadpis);
        o.set("souhrn", t.souhrn);
        o.set("useky", t.useky);
        o.set("startCil", t.startCil);
        o.set("chybi", t.chybi);
        o.set("bezMeritka", t.bezMeritka);
        o.set("mapa", MAPAZPRAVY(mapFile));
        o.set("kriteria", session_.hasMap() ? KRITERIAZPRAVY(s) : std::string());
        o.set("meritko", s.MPROF ? MERITKOZPRAVY(*s.MPROF) : std::string());
        o.set("koridor", KORIDORPOPIS());
        return o;
    }
    // A route in the report's legend: kind 0 the student's, 1 a version, 2 the route found
    // (named by name); from may be empty.
    std::string legendLine(const std::string& letter, int kind, const std::string& from,
                           const std::string& name) const {
        const TDruhTrasy druh = kind == 0 ? TDruhTrasy::Studenta : kind == 1 ? TDruhTrasy::Verze : TDruhTrasy::Nalezena;
        return LEGENDATRASY(letter, druh, from, name);
    }

    // The kinds in the order of the criteria file, with their Czech names and shapes.
    static val kinds() {
        static const char* const shapes[] = {"kruh", "cara", "obdelnik", "hodnoceny"};
        val list = val::array();
        for (const TDruhKriteria& d : DRUHY()) {
            val o = val::object();
            o.set("kind", int(d.kind));
            o.set("label", std::string(d.label));
            o.set("shape", std::string(shapes[int(d.shape)]));
            list.call<void>("push", o);
        }
        return list;
    }

    // The records of a kind's stack, for the event browser.
    val records(int kind) const {
        val list = val::array();
        const TZasobnik* stack = session_.hasMap() ? session_.state().stack(TKriterium(kind)) : nullptr;
        if (!stack) return list;
        for (int i = 1; i <= stack->GETSIZE(); ++i) {
            const TRecord r = stack->GETRECORT(i);
            val o = val::object();
            o.set("a", pointToJs(r.PBOD));
            o.set("b", pointToJs(r.EBOD));
            o.set("hodnota", r.HODNOTA);
            o.set("grid", r.GRIDSIZE);
            o.set("stred", r.MSTSTRED);
            o.set("ekonom", r.MSTEKONOM);
            o.set("politicke", r.MSTPOL);
            o.set("ident", r.IDENT);
            o.set("popis", r.MPOPIS);
            list.call<void>("push", o);
        }
        return list;
    }

    val takeMessages() {
        val list = val::array();
        for (const std::string& m : notifier_.messages) list.call<void>("push", m);
        notifier_.messages.clear();
        return list;
    }

    // ---- edits ----

    bool deleteCriterion(int kind, int index) {
        return !refusedLocked() && session_.deleteCriterion(TKriterium(kind), index);
    }
    bool deleteSegment() { return session_.deleteSegment(); }
    bool setStart(const std::string& text) { return session_.setStart(text); }
    bool setTarget(const std::string& text) { return session_.setTarget(text); }
    bool setScale(const std::string& text) { return !refusedLocked() && session_.setScale(text); }
    bool setDpi(const std::string& text) { return !refusedLocked() && session_.setDpi(text); }
    bool setStudent(const std::string& name) { return session_.setStudent(name); }
    // The eight prices: name, label, unit, default and the project's value.
    val prices() const {
        val list = val::array();
        const TState& s = session_.state();
        for (const TCena& c : CENY()) {
            val o = val::object();
            o.set("jmeno", std::string(c.jmeno));
            o.set("nazev", std::string(c.nazev));
            o.set("jednotka", std::string(c.jednotka));
            o.set("vychozi", c.vychozi);
            o.set("hodnota", s.MPROF ? s.MPROF.get()->*c.clen : c.vychozi);
            list.call<void>("push", o);
        }
        return list;
    }
    // The eight values in the order of prices(); one step, refused (told) when one is not a price.
    bool setPrices(val values) {
        if (!session_.hasMap() || values["length"].as<unsigned>() != CENY().size() || refusedLocked()) return false;
        TCenik c{};
        for (size_t i = 0; i < c.size(); ++i) c[i] = values[i].as<double>();
        return session_.setPrices(c);
    }
    std::string scaleText() const { return session_.state().EMerText; }
    std::string dpiText() const { return session_.state().EDpiText; }

    bool canUndo() const { return session_.canUndo(); }
    bool canRedo() const { return session_.canRedo(); }
    std::string undoName() const { return session_.undoName(); }
    std::string redoName() const { return session_.redoName(); }
    void undo() { session_.undo(); }
    void redo() { session_.redo(); }

    // ---- gestures ----

    // The controls' parameters: grade, grid, gridSize, cityCentre, cityEconomy,
    // cityPolitical, riverWidth, popis.
    void setSettings(val s) {
        TGestureSettings& g = gestures_.settings;
        g.grade = s["grade"].as<int>();
        g.grid = s["grid"].as<bool>();
        g.gridSize = s["gridSize"].as<int>();
        g.cityCentre = s["cityCentre"].as<int>();
        g.cityEconomy = s["cityEconomy"].as<int>();
        g.cityPolitical = s["cityPolitical"].as<bool>();
        g.riverWidth = s["riverWidth"].as<int>();
        g.popis = s["popis"].as<std::string>();
    }
    val setTab(bool route) {
        return preview(gestures_.setTab(route ? TGestures::Tab::Route : TGestures::Tab::Criteria));
    }
    val setKind(int kind) { return preview(gestures_.setKind(TKriterium(kind))); }
    val press(int x, int y) {
        if (refusedLocked(true)) return preview({});
        return preview(gestures_.press({x, y}));
    }
    val move(int x, int y) { return preview(lockedHere() ? TPreview{} : gestures_.move({x, y})); }
    // Said again at the release: the page shows what the release says.
    val release(int x, int y) { return preview(refusedLocked(true) ? TPreview{} : gestures_.release({x, y})); }
    val cancel() { return preview(gestures_.cancel()); }
    void pickStart() { gestures_.route().pickStart(); }
    void pickTarget() { gestures_.route().pickTarget(); }

    // ---- why something is refused, and the names offered ----

    bool criteriaLocked() const { return session_.hasMap() && routeLocksCriteria(session_.state()); }
    std::string missingCalibrationText() const {
        return session_.hasMap() ? missingCalibration(session_.state()) : std::string();
    }
    static std::string lockedText() { return routeLocksCriteriaText(); }
    static std::string pressRefusedText() { return criteriaPressRefusal(); }
    static std::string pictureRefusalText(const std::string& name, int width, int height) {
        return pictureRefusal(name, width, height);
    }
    static std::string routeName(const std::string& readFrom, const std::string& student) {
        return offeredRouteName(readFrom, student);
    }
    static std::string pictureName(const std::string& mapStem) { return offeredPictureName(mapStem); }
    static std::string fileStem(const std::string& text) { return safeFileStem(text); }
    static val about() {
        val lines = val::array();
        for (const std::string& line : aboutLines(KORVALIN_VERSION)) lines.call<void>("push", line);
        return lines;
    }

    // ---- the class overview ----

    // The route files ({name, bytes}) over a map of width x height with these criteria, as
    // `korvalin-souhrn --prehled --csv` reports them: the CSV with each total's difference
    // to the cheapest route found for its start and target, and what it said of the files.
    // Each file lies under its own name in a folder of the overview's; a second file of the
    // same name goes into a numbered folder, and a name is only its last part.
    static val overview(int width, int height, const std::string& criteria, val files) {
        const std::string dir = "/prehled";
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        std::filesystem::create_directories(dir, ec);
        writeFile(dir + "/mapa.mpo", criteria);
        TVypisVolby volby;
        volby.mapa = "mapa.png";
        volby.csv = true;
        volby.prehled = "prehled.pdf";  // reported as the overview reports, nothing written
        std::set<std::string> taken;
        val names = val::array();
        const int n = files["length"].as<int>();
        for (int i = 0; i < n; ++i) {
            std::string name = files[i]["name"].as<std::string>();
            if (const size_t slash = name.find_last_of("/\\"); slash != std::string::npos) name.erase(0, slash + 1);
            if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string::npos) name = "trasa.mpt";
            std::string path = name;
            if (!taken.insert(path).second || path == "mapa.mpo") {
                path = std::to_string(i + 1) + "/" + name;
                std::filesystem::create_directories(dir + "/" + std::to_string(i + 1), ec);
                taken.insert(path);
            }
            writeFile(dir + "/" + path, files[i]["bytes"].as<std::string>());
            volby.trasy.push_back(path);
            names.call<void>("push", path);
        }
        std::ostringstream out, err;
        const std::string before = std::filesystem::current_path(ec).string();
        if (chdir(dir.c_str()) != 0) return val::null();
        int code = VYPIS_CHYBA_SOUBORU;
        try {
            TNejlevnejsiPary pary(err);
            pary.vlakna(kVlakna);
            code = runVypis(volby, width, height, ",", out, err, pary.reference());
        } catch (const std::exception& e) {
            err << e.what() << '\n';
        }
        if (!before.empty() && chdir(before.c_str()) != 0) std::filesystem::current_path("/", ec);
        val o = val::object();
        o.set("csv", out.str());
        o.set("zpravy", err.str());
        o.set("soubory", names);
        o.set("kod", code);
        return o;
    }

private:
    // The found route as one sentence: its name, its total and how far off it may be.
    static std::string foundSentence(const TVysledekHledani& v) {
        return VETANALEZENE(POPISVYSLEDKU(v, ","), v.celkem, ",");
    }

    // A route found from its points: the start, then the route points.
    static TVysledekHledani resultOf(val points) {
        TVysledekHledani v;
        const int n = points["length"].as<int>();
        if (n < 2) return v;
        v.stav = TStavHledani::Nalezeno;
        auto at = [&](int i) { return TPoint{points[i]["x"].as<int>(), points[i]["y"].as<int>()}; };
        v.start = at(0);
        for (int i = 1; i < n; ++i) v.body.push_back(at(i));
        v.cil = v.body.back();
        return v;
    }

    // The corridor as one byte a cell: the least whole percent (1 to the window's 50) by
    // which a way through the cell may be dearer for the cell to be in the corridor, 0 when
    // not even 50. The page can then tint any width without asking the search again.
    static val corridorOf(const TVysledekHledani& v) {
        constexpr int MOST = 50;
        std::vector<unsigned char> cells(size_t(v.sirka) * size_t(v.vyska));
        for (int y = 0; y < v.vyska; ++y) {
            for (int x = 0; x < v.sirka; ++x) {
                if (!v.vKoridoru(x, y, MOST)) continue;
                int lo = 1, hi = MOST;  // in at hi; the corridor only widens with the percent
                while (lo < hi) {
                    const int mid = (lo + hi) / 2;
                    if (v.vKoridoru(x, y, mid)) hi = mid; else lo = mid + 1;
                }
                cells[size_t(y) * size_t(v.sirka) + size_t(x)] = static_cast<unsigned char>(lo);
            }
        }
        val o = val::object();
        o.set("sirka", v.sirka);
        o.set("vyska", v.vyska);
        o.set("procenta", val::global("Uint8Array").new_(emscripten::typed_memory_view(cells.size(), cells.data())));
        return o;
    }

    val preview(const TPreview& p) const {
        static const char* const figures[] = {"none", "city", "rectangle", "line", "segment"};
        val o = val::object();
        o.set("figure", std::string(figures[int(p.figure)]));
        o.set("a", pointToJs(p.a));
        o.set("b", pointToJs(p.b));
        o.set("size", p.size);
        o.set("ring", p.ring);
        const TState& s = session_.state();
        if (p.price && s.MPROF) {
            val panels = val::array();
            for (const std::string& t : USEKPANELY(*p.price, *s.MPROF, ","))
                panels.call<void>("push", t);
            o.set("panels", panels);
        }
        return o;
    }

    // A gesture is refused on the criteria tab only: on the route tab it draws the route.
    bool lockedHere() const { return criteriaLocked_ && gestures_.tab() == TGestures::Tab::Criteria; }
    bool refusedLocked(bool gesture = false) {
        if (!(gesture ? lockedHere() : criteriaLocked_)) return false;
        notifier_.message(lockNote());
        return true;
    }

    TWebNotifier notifier_;
    TSession session_;
    TGestures gestures_;
    TWebFront front_;
    TWebStore store_;
    TProject project_;
    TRecoveryKeeper keeper_;
    std::unique_ptr<const TTrasa> versions_[MAX_VERZI];
    bool versionShown_[MAX_VERZI] = {true, true, true};
    std::unique_ptr<const TTrasa> found_;
    TPopisNalezene foundPopis_;  // as the search named it
    bool criteriaLocked_ = false;
    std::string versionName_;  // as nameFile told it
};

EMSCRIPTEN_BINDINGS(korvalin) {
    using namespace emscripten;
    class_<TWebProjekt>("Projekt")
        .constructor<>()
        .function("openMap", &TWebProjekt::openMap)
        .function("loadRoute", &TWebProjekt::loadRoute)
        .function("saveQuestions", &TWebProjekt::saveQuestions)
        .function("mayReplace", &TWebProjekt::mayReplace)
        .function("mayReplaceRoute", &TWebProjekt::mayReplaceRoute)
        .function("save", &TWebProjekt::save)
        .function("takeWritten", &TWebProjekt::takeWritten)
        .function("forgetSaved", &TWebProjekt::forgetSaved)
        .function("markWritten", &TWebProjekt::markWritten)
        .function("startRecovery", &TWebProjekt::startRecovery)
        .function("flushRecovery", &TWebProjekt::flushRecovery)
        .function("offerCopies", &TWebProjekt::offerCopies)
        .function("addVersion", &TWebProjekt::addVersion)
        .function("removeVersion", &TWebProjekt::removeVersion)
        .function("versions", &TWebProjekt::versions)
        .function("comparison", &TWebProjekt::comparison)
        .function("segments", &TWebProjekt::segments)
        .function("scaleBar", &TWebProjekt::scaleBar)
        .function("texts", &TWebProjekt::texts)
        .function("legendLine", &TWebProjekt::legendLine)
        .function("setVersionShown", &TWebProjekt::setVersionShown)
        .function("findCheapest", &TWebProjekt::findCheapest)
        .function("sensitivity", &TWebProjekt::sensitivity)
        .function("sensitivityRange", &TWebProjekt::sensitivityRange)
        .function("scenarios", &TWebProjekt::scenarios)
        .function("setScenarios", &TWebProjekt::setScenarios)
        .function("findScenarios", &TWebProjekt::findScenarios)
        .function("takeOverFound", &TWebProjekt::takeOverFound)
        .function("setFound", &TWebProjekt::setFound)
        .function("clearFound", &TWebProjekt::clearFound)
        .function("criteriaFile", &TWebProjekt::criteriaFile)
        .function("routeFile", &TWebProjekt::routeFile)
        .function("unsaved", &TWebProjekt::unsaved)
        .function("hasMap", &TWebProjekt::hasMap)
        .function("figures", &TWebProjekt::figures)
        .function("route", &TWebProjekt::route)
        .function("summary", &TWebProjekt::summary)
        .class_function("kinds", &TWebProjekt::kinds)
        .function("records", &TWebProjekt::records)
        .function("takeMessages", &TWebProjekt::takeMessages)
        .function("deleteCriterion", &TWebProjekt::deleteCriterion)
        .function("deleteSegment", &TWebProjekt::deleteSegment)
        .function("setStart", &TWebProjekt::setStart)
        .function("setTarget", &TWebProjekt::setTarget)
        .function("setScale", &TWebProjekt::setScale)
        .function("setDpi", &TWebProjekt::setDpi)
        .function("setStudent", &TWebProjekt::setStudent)
        .function("prices", &TWebProjekt::prices)
        .function("setPrices", &TWebProjekt::setPrices)
        .function("scaleText", &TWebProjekt::scaleText)
        .function("dpiText", &TWebProjekt::dpiText)
        .function("canUndo", &TWebProjekt::canUndo)
        .function("canRedo", &TWebProjekt::canRedo)
        .function("undoName", &TWebProjekt::undoName)
        .function("redoName", &TWebProjekt::redoName)
        .function("undo", &TWebProjekt::undo)
        .function("redo", &TWebProjekt::redo)
        .function("setSettings", &TWebProjekt::setSettings)
        .function("setTab", &TWebProjekt::setTab)
        .function("setKind", &TWebProjekt::setKind)
        .function("press", &TWebProjekt::press)
        .function("move", &TWebProjekt::move)
        .function("release", &TWebProjekt::release)
        .function("cancel", &TWebProjekt::cancel)
        .function("pickStart", &TWebProjekt::pickStart)
        .function("pickTarget", &TWebProjekt::pickTarget)
        .function("setCriteriaLocked", &TWebProjekt::setCriteriaLocked)
        .function("lockNote", &TWebProjekt::lockNote)
        .function("routeCode", &TWebProjekt::routeCode)
        .function("loadRouteCode", &TWebProjekt::loadRouteCode)
        .function("reachesTarget", &TWebProjekt::reachesTarget)
        .function("total", &TWebProjekt::total)
        .function("foundTotal", &TWebProjekt::foundTotal)
        .class_function("score", &TWebProjekt::score)
        .class_function("scoreRuleProblem", &TWebProjekt::scoreRuleProblem)
        .function("criteriaLocked", &TWebProjekt::criteriaLocked)
        .function("nameFile", &TWebProjekt::nameFile)
        .function("missingCalibration", &TWebProjekt::missingCalibrationText)
        .class_function("lockedText", &TWebProjekt::lockedText)
        .class_function("pressRefusedText", &TWebProjekt::pressRefusedText)
        .class_function("pictureRefusal", &TWebProjekt::pictureRefusalText)
        .class_function("routeName", &TWebProjekt::routeName)
        .class_function("pictureName", &TWebProjekt::pictureName)
        .class_function("fileStem", &TWebProjekt::fileStem)
        .class_function("about", &TWebProjekt::about)
        .class_function("overview", &TWebProjekt::overview)
        .class_function("warmUp", &TWebProjekt::warmUp);
}

}  // namespace korvalin
