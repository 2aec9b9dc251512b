/*
 * Opens maps with their criteria, loads routes and saves the parts, standing between one editing
 * session and a front-end that asks and writes. No flag of changed work is kept here: unsaved()
 * compares the session's current lines with its saved lines, and the questions follow from that
 * and from what the project holds. A save runs from save() through saveParts() to savePart(),
 * which hands the text to the front-end and marks the part saved in the session. Opening sets the
 * file names before the session reads anything, so they are right even when reading throws.
 */
#include "project.h"

#include "core/files/kriteria.h"
#include "core/files/textsoubor.h"
#include "core/files/trasasoubor.h"
#include "core/model/state.h"
#include "core/model/trasa.h"
#include "core/session/session.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace korvalin {

const char* const TProject::SaveAllQuestion =
    "Přejete si provést uložení všech částí projektu? Projekt obsahuje definice kritérií, "
    "Obraz mapy se zvolenými objekty a navrženou trasu komunikace.";
const char* const TProject::SaveCriteriaQuestion = "Přejete si provést uložení definice kritérií?";
const char* const TProject::SavePictureQuestion = "Přejete si provést uložení obrázku mapy se zvolenými objekty?";
const char* const TProject::SaveRouteQuestion = "Přejete si provést uložení trasy komunikace?";

namespace {

// Only these two prefixes count as calibration. Any other line falls among the records, so a
// change in it is reported as changed criteria.
bool calibrationLine(const std::string& line) { return line.starts_with("m, ") || line.starts_with("d, "); }

// The criteria file's lines split into the records and the calibration.
std::pair<std::vector<std::string>, std::vector<std::string>> criteriaParts(const std::vector<std::string>& lines) {
    std::pair<std::vector<std::string>, std::vector<std::string>> parts;
    // Each half keeps the file's order, so two records that swap places count as a change, while a
    // calibration line moving between records does not.
    for (const std::string& line : lines) (calibrationLine(line) ? parts.second : parts.first).push_back(line);
    return parts;
}

// The route file's lines without the student's name, and the name (after the start's point).
std::pair<std::vector<std::string>, std::string> routeParts(std::vector<std::string> lines) {
    std::string name;
    for (std::string& line : lines) {
        if (!line.starts_with("S, ")) continue;
        // The name is read before the line is cut, as the cut removes it. For "S, 10, 20, N" the
        // search from index 2 finds the comma at 5, the next one is at 9, and erasing from there
        // leaves "S, 10, 20". Only the first start line is treated.
        name = restAfterComma(line, 3);
        const size_t third = line.find(',', line.find(',', 2) + 1);
        if (third != std::string::npos) line.erase(third);
        break;
    }
    return {std::move(lines), name};
}

std::vector<std::string> linesOf(const std::string& bytes, const std::string& name) {
    // A zero byte marks the content as binary. Throwing before the split lets the callers treat it
    // like any other file that does not read.
    if (bytes.find('\0') != std::string::npos) throw TChybaSouboru(name, 0, "", "není to textový soubor.");
    return splitLines(bytes);
}

bool endsWithMpt(const std::string& name) {
    // Without this check size() - 4 would wrap round for a shorter name and substr would throw.
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    // The cast to unsigned char matters: tolower is undefined for negative values, which bytes of
    // accented letters can be where char is signed.
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return tail == ".mpt";
}

}  // namespace

TProject::TProject(TSession& session, TProjectFront& front) : session_(session), front_(front) {}

TProject::~TProject() = default;

// ---- opening ----

bool TProject::mayReplace() { return !unsaved().any() || save(); }

bool TProject::openMap(int width, int height, const std::string& mapName,
                       const std::optional<std::string>& criteria, const std::string& criteriaName,
                       const std::string& route) {
    // Set before anything can throw, so a failed opening still leaves the names of the new project
    // and no notes from the one before.
    mapName_ = mapName;
    criteriaName_ = criteriaName;
    brokenCriteria_.clear();
    refusedCriteria_ = 0;
    std::vector<std::string> lines;
    try {
        if (criteria) lines = linesOf(*criteria, criteriaName);
    } catch (const TChybaSouboru&) {
        brokenCriteria_ = criteriaName;
        // The session has to move to the new map before the error goes on, else it would still
        // hold the old project under the new names.
        session_.openMap(width, height, nullptr, criteriaName);  // the new map, empty
        throw;
    }
    const std::vector<std::string> routeLines = route.empty() ? std::vector<std::string>{} : splitLines(route);
    try {
        // An existing but empty criteria file passes a pointer to no lines, a missing one passes
        // null, so the two stay distinct. An empty route counts as no route.
        return session_.openMap(width, height, criteria ? &lines : nullptr, criteriaName, &refusedCriteria_,
                                route.empty() ? nullptr : &routeLines);
    } catch (const TChybaSouboru&) {
        // Saving over it would replace the broken file by the records read before its
        // bad line; what the user draws next is saved under another name.
        brokenCriteria_ = criteriaName;
        throw;
    }
}

bool TProject::openMapFile(int width, int height, const std::string& mapPath) {
    const std::string name = GETFILENAME(mapPath) + ".mpo";
    std::error_code ec;
    if (!std::filesystem::exists(name, ec)) return openMap(width, height, mapPath, std::nullopt, name);
    std::string bytes, error;
    if (!readFileBytes(name, bytes, error)) {
        mapName_ = mapPath;
        // The file exists but gave no bytes, so it is noted as broken and the map opens without
        // it. The caller still gets the exception, after the project has changed.
        criteriaName_ = brokenCriteria_ = name;
        refusedCriteria_ = 0;
        session_.openMap(width, height, nullptr, name);
        throw TChybaSouboru(name, 0, "", error);
    }
    return openMap(width, height, mapPath, bytes, name);
}

void TProject::restore(int width, int height, const std::string& mapName, const std::vector<std::string>& criteria,
                       const std::vector<std::string>& route) {
    mapName_ = mapName;
    // The criteria name is derived from the map's name again, and the notes on a broken or partly
    // refused file are cleared, as no criteria file is read here.
    criteriaName_ = GETFILENAME(mapName) + ".mpo";
    brokenCriteria_.clear();
    refusedCriteria_ = 0;
    session_.restoreMap(width, height, criteria, route);
}

std::string TProject::routeFileFor(const std::string& chosen) {
    return endsWithMpt(chosen) ? chosen : GETFILENAME(chosen) + ".mpt";
}

bool TProject::loadRoute(const std::string& bytes, const std::string& name, bool asked) {
    if (!session_.hasMap()) return false;
    if (!asked && !mayReplaceRoute()) return false;
    int refused = 0;
    try {
        // False with no refused point means the session already held this route. A refusal is
        // handled after the try block, whatever the call returned, so a route with refused points
        // is never marked as saved.
        if (!session_.loadRouteLines(linesOf(bytes, name), name, true, &refused) && refused == 0) {
            // The same route as now: it is what the file holds all the same.
            session_.markRouteSaved();
            return true;
        }
    } catch (const TChybaSouboru& e) {
        session_.notifier().message(e.what());
        return false;
    }
    if (refused > 0) {
        session_.notifier().message("Trasa „" + name + "“ nebyla nahrána: body, které k této mapě nepatří (" +
                                    std::to_string(refused) +
                                    "), by v ní chyběly. Je to nejspíš trasa jiné mapy. Trasa zůstává, jak byla.");
        return false;
    }
    session_.markRouteSaved();
    return true;
}

bool TProject::loadRouteFile(const std::string& chosen, bool asked) {
    const std::string path = routeFileFor(chosen);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        session_.notifier().message("Soubor trasy „" + path + "“ neexistuje.");
        return false;
    }
    std::string bytes, error;
    if (!readFileBytes(path, bytes, error)) {
        session_.notifier().message(TChybaSouboru(path, 0, "", error).what());
        return false;
    }
    // The resolved path goes on as the name, so messages name the file that was read and not the
    // one chosen.
    return loadRoute(bytes, path, asked);
}

std::string TProject::versionRefusal(const TTrasa& version, const std::string& name) {
    // A start or a single route point is enough for a comparison. A version with only a finish is
    // refused, as the finish is not looked at.
    if (version.GETSTARTPOINT() != UNSET_POINT || version.GETSIZE() > 0) return {};
    const std::string which = name.empty() ? "Trasa" : "Trasa „" + name + "“";
    return which + " nemá žádný platný bod na této mapě; k porovnání ji nelze přidat.";
}

// ---- saving ----

TUnsavedParts TProject::unsaved() const {
    TUnsavedParts u;
    if (!session_.hasMap()) return u;
    // Both sides pass through the same split, so a new scale alone sets calibration and leaves
    // criteria false. The student's name is parted from the route in the same way.
    const auto criteria = criteriaParts(session_.criteriaLines());
    const auto savedCriteria = criteriaParts(session_.savedCriteriaLines());
    u.criteria = criteria.first != savedCriteria.first;
    u.calibration = criteria.second != savedCriteria.second;
    const auto route = routeParts(session_.routeLines());
    const auto savedRoute = routeParts(session_.savedRouteLines());
    u.route = route.first != savedRoute.first;
    u.name = route.second != savedRoute.second;
    return u;
}

bool TProject::holdsRecord() const {
    const TState& s = session_.state();
    for (const TZasobnik* z : {s.DBREKY.get(), s.DBCITY.get(), s.DBTEREN.get(), s.DBENVIRO.get(),
                               s.DBEKONOM.get(), s.DBPOLITIKA.get()})
        if (z && z->GETSIZE() > 0) return true;
    return false;
}

bool TProject::holdsRoute() const {
    const TState& s = session_.state();
    if (!s.DBCESTA) return false;
    const TTrasa& t = *s.DBCESTA;
    // A finish or a student's name alone already makes a route that is worth saving.
    return t.GETSIZE() > 0 || t.GETSTARTPOINT() != UNSET_POINT || t.GETFINISHPOINT() != UNSET_POINT ||
           !t.STUDENT.empty();
}

bool TProject::holdsAnything() const {
    if (!session_.hasMap()) return false;
    // The comparison is needed besides the contents: after the last record is deleted the project
    // holds none, yet its saved lines still do, and that change must be offered too.
    return holdsRecord() || holdsRoute() || unsaved().any();
}

bool TProject::save() {
    const bool ok = saveParts();
    // Saved means the files read back give this project: the picture is only an export.
    const TUnsavedParts u = unsaved();
    // saveParts() also returns true for "Neukládat", for parts answered No and for skipped writes.
    // The fresh comparison keeps such a project unsaved while anything still differs.
    if (ok && session_.hasMap() && !u.any()) session_.markSaved();
    return ok;
}

// A file that could not be written ends the save: the parts after it are not saved.
bool TProject::saveParts() {
    if (!holdsAnything()) return true;
    switch (front_.askSave(SaveAllQuestion)) {
    case TSaveChoice::SaveAll:
        // A skipped write counts as success in savePart(), so a cancelled file dialog moves on to
        // the next part.
        return savePart(TPart::Criteria) && savePart(TPart::Picture) && savePart(TPart::Route);
    case TSaveChoice::ChooseParts: break;
    case TSaveChoice::DontSave: return true;  // not saved, and nothing stops
    case TSaveChoice::Cancel: return false;   // back to the project, whatever was about to happen
    }
    // Part by part; "Zrušit" stops before the parts after it, and what follows the command.
    for (const auto& [which, question] : partQuestions()) {
        // The list of questions was made once before the loop, so saving one part does not alter
        // which later parts are asked about.
        const TButton a = front_.askPart(question);
        if (a == TButton::Yes) {
            if (!savePart(which)) return false;
        } else if (a != TButton::No) {
            return false;
        }
    }
    return true;
}

std::string TProject::saveQuestion() const { return holdsAnything() ? SaveAllQuestion : ""; }

std::vector<std::pair<TPart, std::string>> TProject::partQuestions() const {
    const TUnsavedParts u = unsaved();
    std::vector<std::pair<TPart, std::string>> parts;
    // A changed calibration alone is not offered as the criteria: "Uložit vše" writes it,
    // and until then the project stays unsaved.
    if (holdsRecord() || u.criteria) parts.emplace_back(TPart::Criteria, SaveCriteriaQuestion);
    parts.emplace_back(TPart::Picture, SavePictureQuestion);
    // The changed flags bring in a route that was emptied or a name that was erased, where
    // holdsRoute() alone would say there is nothing to save.
    if (holdsRoute() || u.route || u.name) parts.emplace_back(TPart::Route, SaveRouteQuestion);
    return parts;
}

std::string TProject::routeQuestion() const {
    // An empty route loses nothing.
    const TUnsavedParts u = unsaved();
    return holdsRoute() && (u.route || u.name) ? SaveRouteQuestion : "";
}

bool TProject::savePart(TPart part) {
    // The picture has no saved state in the session, so nothing is marked after it.
    if (part == TPart::Picture) return front_.write(part, {}) != TWritten::Failed;
    const bool criteria = part == TPart::Criteria;
    const auto lines = [&] { return criteria ? session_.criteriaLines() : session_.routeLines(); };
    // Built before a dialog: the file holds the project as it was when the save started.
    const std::vector<std::string> written = lines();
    const TWritten w = front_.write(part, joinLines(written));
    if (w == TWritten::Failed) return false;
    // The project may change while the front-end's dialog is open. The part is marked saved only
    // if its lines still equal the ones written; otherwise it stays unsaved and the save still
    // goes on.
    if (w == TWritten::Written && lines() == written) criteria ? session_.markCriteriaSaved() : session_.markRouteSaved();
    return true;
}

// The route about to be replaced is offered for saving when it differs from its file.
bool TProject::mayReplaceRoute() {
    if (routeQuestion().empty()) return true;
    switch (front_.askPart(SaveRouteQuestion)) {
    case TButton::Yes: return savePart(TPart::Route);
    case TButton::No: return true;
    // Any answer other than Yes or No keeps the current route.
    default: return false;
    }
}

}  // namespace korvalin
