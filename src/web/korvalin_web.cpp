// The browser edition's bindings: the page sees one project, the editing session with its
// gestures, the summary texts and the two project files. Every rule stays in the core; the
// page only forwards pointer events and shows what comes back.
#include "core/files/kriteria.h"
#include "core/files/textsoubor.h"
#include "core/files/trasasoubor.h"
#include "core/model/canvas.h"
#include "core/model/kalibrace.h"
#include "core/model/cislo.h"
#include "core/model/state.h"
#include "core/report/porovnani.h"
#include "core/report/srovnani.h"
#include "core/report/souhrn.h"
#include "core/search/hledani.h"
#include "core/session/gestures.h"
#include "core/session/project.h"
#include "core/session/recoverycopy.h"
#include "core/session/session.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvalin {

using emscripten::val;

namespace {

// A version compared is read from the module's memory file system under a fixed name: a
// name coming from the user's disk never becomes a path here.
const std::string FOLDER = "/projekt";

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

val pointToJs(TPoint p) {
    val o = val::object();
    o.set("x", p.X);
    o.set("y", p.Y);
    return o;
}

// Messages wait for the page to show them; a question goes to the page's korvalinOtazka
// (a modal confirmation), or is answered No where the page offers none.
class TWebNotifier : public TNotifier {
public:
    void message(const std::string& text) override { messages.push_back(text); }
    TButton question(const std::string& caption, const std::string& text,
                     const std::vector<TButton>& buttons) override {
        const val ask = val::global("korvalinOtazka");
        if (ask.isUndefined() || buttons.empty()) return TButton::None;
        return ask(caption, text).as<bool>() ? buttons.front() : buttons.back();
    }
    std::vector<std::string> messages;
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

// The recovery copy in the browser's own storage: the page keeps it in IndexedDB through
// korvalinKopie (zapis, smaz, odloz); a copy a former run left it hands over as it starts.
class TWebStore : public TRecoveryStore {
public:
    bool write(const std::string& bytes) override {
        call("zapis", bytes);
        return true;
    }
    void remove() override { call("smaz", {}); }
    std::vector<std::string> left() override {
        std::vector<std::string> ids;
        if (leftCopy) ids.push_back("kopie");
        return ids;
    }
    bool read(const std::string&, std::string& bytes, std::string& reason) override {
        if (!leftCopy) return false;
        bytes = *leftCopy;
        reason.clear();
        return true;
    }
    void drop(const std::string&) override {
        leftCopy.reset();
        call("smaz", {});
    }
    std::string setAside(const std::string&) override {
        leftCopy.reset();
        call("odloz", {});
        return {};
    }
    // Absolute, as a copy keeps a map: the user's file name under the root.
    std::string lasting(const std::string& mapName) override { return "/" + mapName; }
    std::string now() override { return val::global("korvalinTed")().as<std::string>(); }
    std::optional<std::string> leftCopy;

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
    // that file and the line.
    val openMap(int width, int height, const std::string& criteria, const std::string& mapName,
                const std::string& criteriaName) {
        // The versions and the route found belong to the project being replaced.
        for (auto& v : versions_) v.reset();
        clearFound();
        val result = val::object();
        bool read = false;
        try {
            read = project_.openMap(width, height, mapName,
                                    criteria.empty() ? std::nullopt : std::optional<std::string>(criteria),
                                    criteriaName);
        } catch (const std::exception& e) {
            notifier_.message(e.what());
        }
        result.set("read", read);
        result.set("refused", project_.refusedCriteria());
        gestures_.cancel();
        return result;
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

    // Copies go to korvalinKopie from now on.
    void startRecovery() {
        // The browser's storage is quick: every edit is copied at once.
        keeper_.schedule = [this] { keeper_.flush(); };
        keeper_.start(store_);
    }
    void flushRecovery() { keeper_.flush(); }
    // Offers the copy a former run left; open(name) puts its map picture in place and
    // answers its size ({width, height}), or null when the page has no such picture.
    bool offerCopy(const std::string& bytes, val open) {
        store_.leftCopy = bytes;
        bool restored = false;
        keeper_.offer([&](const TKopieObnovy& copy) {
            const std::string name = copy.mapa.substr(copy.mapa.find_last_of('/') + 1);
            const val size = open(name);
            if (size.isNull() || size.isUndefined()) return false;
            for (auto& v : versions_) v.reset();
            clearFound();
            project_.restore(size["width"].as<int>(), size["height"].as<int>(), name, copy.kriteria, copy.trasa);
            restored = true;
            return true;
        });
        store_.leftCopy.reset();
        return restored;
    }

    // ---- versions compared with the route ----

    // A route file read as version B, C or D (the first free letter) over the criteria;
    // the letter, or empty when it was refused and told.
    std::string addVersion(const std::string& bytes) {
        if (!session_.hasMap()) {
            notifier_.message("Trasu k porovnání lze přidat až k otevřené mapě.");
            return {};
        }
        int slot = 0;
        while (slot < MAX_VERSIONS && versions_[slot]) ++slot;
        if (slot == MAX_VERSIONS) {
            notifier_.message("Porovnat lze nejvýše tři další trasy. Některou nejprve odeberte.");
            return {};
        }
        const std::string path = FOLDER + "/verze.mpt";
        writeFile(path, bytes);
        try {
            versions_[slot] = NACTIVERZI(session_.state(), path);
            versionShown_[slot] = true;
        } catch (const std::exception& e) {
            notifier_.message(e.what());
            return {};
        }
        if (const std::string refusal = TProject::versionRefusal(*versions_[slot], {}); !refusal.empty()) {
            versions_[slot].reset();
            notifier_.message(refusal);
            return {};
        }
        const std::string letter(1, char('B' + slot));
        warnOfOtherEnds(*versions_[slot], letter);
        return letter;
    }
    // As the window: routes between other points compare only roughly.
    void warnOfOtherEnds(const TTrasa& version, const std::string& letter) {
        const TTrasa* own = session_.state().DBCESTA.get();
        if (!own) return;
        auto text = [](TPoint p) {
            return p == UNSET_POINT ? std::string("nezadán") : std::to_string(p.X) + ", " + std::to_string(p.Y);
        };
        std::vector<std::string> differ;
        if (version.GETSTARTPOINT() != own->GETSTARTPOINT())
            differ.push_back("počáteční bod " + text(version.GETSTARTPOINT()) + " (u trasy A " +
                             text(own->GETSTARTPOINT()) + ")");
        // A file without a target ends where its last point is: only two given targets can differ.
        if (version.GETFINISHPOINT() != UNSET_POINT && own->GETFINISHPOINT() != UNSET_POINT &&
            version.GETFINISHPOINT() != own->GETFINISHPOINT())
            differ.push_back("cílový bod " + text(version.GETFINISHPOINT()) + " (u trasy A " +
                             text(own->GETFINISHPOINT()) + ")");
        if (differ.empty()) return;
        std::string joined = differ.front();
        if (differ.size() > 1) joined += " a jiný " + differ.back();
        notifier_.message("Trasa " + letter + " má jiný " + joined + ". Porovnání tras s různými konci je jen orientační.");
    }
    void removeVersion(const std::string& letter) {
        const int slot = letter.size() == 1 ? letter[0] - 'B' : -1;
        if (slot >= 0 && slot < MAX_VERSIONS) versions_[slot].reset();
    }
    // A hidden version leaves the map and the comparison, as in the window, but stays loaded.
    void setVersionShown(const std::string& letter, bool shown) {
        const int slot = letter.size() == 1 ? letter[0] - 'B' : -1;
        if (slot >= 0 && slot < MAX_VERSIONS) versionShown_[slot] = shown;
    }
    // The versions' letters and points, for the map.
    val versions() const {
        val list = val::array();
        for (int slot = 0; slot < MAX_VERSIONS; ++slot) {
            if (!versions_[slot]) continue;
            const TTrasa& t = *versions_[slot];
            val o = val::object();
            o.set("letter", std::string(1, char('B' + slot)));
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
        TState& s = session_.state();
        std::vector<const TTrasa*> routes;
        std::vector<std::string> letters;
        for (int slot = 0; slot < MAX_VERSIONS; ++slot) {
            if (!versions_[slot] || !versionShown_[slot]) continue;
            routes.push_back(versions_[slot].get());
            letters.push_back(std::string(1, char('B' + slot)));
        }
        if (found_) {
            routes.push_back(found_.get());
            letters.emplace_back("N");
        }
        if (routes.empty() || !s.DBCESTA || !s.MPROF) return {};
        const auto priced = OCENTRASY(s, routes);
        const TOcenenaTrasa own = OCENTRASU(*s.DBCESTA, *s.MPROF);
        std::vector<TSloupec> columns{{"A", own.celkem}};
        for (size_t i = 0; i < routes.size(); ++i) columns.push_back({letters[i], priced[i].celkem});
        std::vector<std::string> lines = POROVNANI(columns, sep);
        std::vector<std::string> losing;
        if (found_) {
            const TSrovnani srovnani = SROVNANI(own.celkem, priced.back().celkem);
            lines.emplace_back();
            // What the route is, and how far off it may be.
            lines.push_back("N – " + foundName_ + (foundDeviation_.empty() ? "" : ","));
            if (!foundDeviation_.empty()) lines.push_back("    " + foundDeviation_);
            losing.emplace_back(foundProven_ ? "Srovnání s nejlevnější trasou:"
                                             : "Srovnání s nejlevnější nalezenou trasou:");
            const auto ztraty = ZTRATY(srovnani, sep);
            if (ztraty.empty()) losing.emplace_back("Vaše trasa v žádné položce neztrácí.");
            losing.insert(losing.end(), ztraty.begin(), ztraty.end());
            const auto useky = ZTRATYUSEKUTEXT(ZTRATYUSEKU(srovnani, own.useky, BODYTRASY(*s.DBCESTA)), sep);
            if (!useky.empty()) losing.emplace_back();
            losing.insert(losing.end(), useky.begin(), useky.end());
        }
        return {joinText(lines), joinText(losing)};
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
        found_ = TRASAVYSLEDKU(session_.state(), resultOf(points));
        foundName_ = name;
        foundDeviation_ = deviation;
        foundProven_ = proven;
    }
    void clearFound() { found_.reset(); }

    // ---- the cheapest route ----

    // Searches between the route's start and target on this thread (the page runs it in a
    // worker of its own), with its halves at once where the module has threads;
    // korvalinPrubeh(share), where defined, is told the progress (only from this thread).
    // The corridor costs a search of its own per leg: only when asked for.
    val findCheapest(bool withCorridor) {
        val o = val::object();
        if (!session_.hasMap()) return o;
        const TTrasa& t = *session_.state().DBCESTA;
        THledani hledani(session_.state());
        hledani.vlakna(kVlakna);
        o.set("vlaken", kVlakna);
        hledani.sKoridorem(withCorridor);
        TRizeni rizeni;
        const val prubeh = val::global("korvalinPrubeh");
        if (!prubeh.isUndefined()) rizeni.prubeh = [prubeh](double share) { prubeh(share); };
        const TVysledekHledani v = hledani.najdi(t.GETSTARTPOINT(), t.GETFINISHPOINT(), rizeni);
        o.set("nalezeno", v.stav == TStavHledani::Nalezeno);
        o.set("chyba", v.chyba);
        o.set("nazev", nazevVysledku(v));
        o.set("odchylka", odchylkaVysledku(v, ","));
        val poznamky = val::array();
        for (const std::string& p : v.poznamky) poznamky.call<void>("push", p);
        o.set("poznamky", poznamky);
        o.set("celkem", CISLOTEXT(v.celkem, ","));
        val points = val::array();
        points.call<void>("push", pointToJs(v.start));
        for (TPoint p : v.body) points.call<void>("push", pointToJs(p));
        o.set("points", points);
        o.set("overeno", v.overeno);
        if (v.stav == TStavHledani::Nalezeno && withCorridor) o.set("koridor", corridorOf(v));
        return o;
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
        return joinText(SOUHRN(*s.DBCESTA, *s.MPROF, sep));
    }

    // ---- the printed report ----

    // The table of the route's segments: a heading row, then a row per segment.
    val segments(const std::string& sep) const {
        val rows = val::array();
        const TState& s = session_.state();
        if (!s.DBCESTA || !s.MPROF) return rows;
        for (const auto& row : USEKY(*s.DBCESTA, *s.MPROF, sep)) {
            val cells = val::array();
            for (const std::string& cell : row) cells.call<void>("push", cell);
            rows.call<void>("push", cells);
        }
        return rows;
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

    bool deleteCriterion(int kind, int index) { return session_.deleteCriterion(TKriterium(kind), index); }
    bool deleteSegment() { return session_.deleteSegment(); }
    bool setStart(const std::string& text) { return session_.setStart(text); }
    bool setTarget(const std::string& text) { return session_.setTarget(text); }
    bool setScale(const std::string& text) { return session_.setScale(text); }
    bool setDpi(const std::string& text) { return session_.setDpi(text); }
    bool setStudent(const std::string& name) { return session_.setStudent(name); }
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
    val press(int x, int y) { return preview(gestures_.press({x, y})); }
    val move(int x, int y) { return preview(gestures_.move({x, y})); }
    val release(int x, int y) { return preview(gestures_.release({x, y})); }
    val cancel() { return preview(gestures_.cancel()); }
    void pickStart() { gestures_.route().pickStart(); }
    void pickTarget() { gestures_.route().pickTarget(); }

private:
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

    static constexpr int MAX_VERSIONS = 3;

    TWebNotifier notifier_;
    TSession session_;
    TGestures gestures_;
    TWebFront front_;
    TWebStore store_;
    TProject project_;
    TRecoveryKeeper keeper_;
    std::unique_ptr<TTrasa> versions_[MAX_VERSIONS];
    bool versionShown_[MAX_VERSIONS] = {true, true, true};
    std::unique_ptr<TTrasa> found_;
    std::string foundName_, foundDeviation_;
    bool foundProven_ = false;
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
        .function("offerCopy", &TWebProjekt::offerCopy)
        .function("addVersion", &TWebProjekt::addVersion)
        .function("removeVersion", &TWebProjekt::removeVersion)
        .function("versions", &TWebProjekt::versions)
        .function("comparison", &TWebProjekt::comparison)
        .function("segments", &TWebProjekt::segments)
        .function("scaleBar", &TWebProjekt::scaleBar)
        .function("setVersionShown", &TWebProjekt::setVersionShown)
        .function("findCheapest", &TWebProjekt::findCheapest)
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
        .function("pickTarget", &TWebProjekt::pickTarget);
}

}  // namespace korvalin
