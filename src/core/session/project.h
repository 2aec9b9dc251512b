// The project's lifecycle over the editing session, for every front-end: a map opened with
// the criteria file beside it or none, a route loaded, the parts saved, and the question
// before unsaved work is replaced. Files come in as bytes under the name the user knows
// them by and go out through the front-end (TProjectFront), which alone knows where they go.
#pragma once

#include "core/model/notifier.h"

#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace korvalin {

class TSession;
class TTrasa;

// The files a save writes; the picture is an export of the map as shown.
enum class TPart { Criteria, Picture, Route };

// What would read differently from the project's files, part by part.
struct TUnsavedParts {
    bool criteria = false;     // the records
    bool calibration = false;  // scale or DPI
    bool route = false;        // start, target or a segment
    bool name = false;         // the student's name
    bool any() const { return criteria || calibration || route || name; }
    friend bool operator==(const TUnsavedParts&, const TUnsavedParts&) = default;
};

// The answers to the question before unsaved work goes: "Uložit vše", "Vybrat části…",
// "Neukládat", "Zrušit" (Esc and a closed box too: nothing changes).
enum class TSaveChoice { SaveAll, ChooseParts, DontSave, Cancel };

enum class TWritten { Written, Skipped, Failed };

// What the lifecycle asks of a front-end.
class TProjectFront {
public:
    virtual ~TProjectFront() = default;
    virtual TSaveChoice askSave(const std::string& text) = 0;
    // One part of "Vybrat části…": Yes saves it, No skips it, anything else goes back.
    virtual TButton askPart(const std::string& text) = 0;
    // Writes a part where it belongs; the picture's bytes (empty here) the front-end makes.
    // Skipped: a cancelled dialog or a refused overwrite, not a failure.
    virtual TWritten write(TPart part, const std::string& bytes) = 0;
};

class TProject {
public:
    static const char* const SaveAllQuestion;
    static const char* const SaveCriteriaQuestion;
    static const char* const SavePictureQuestion;
    static const char* const SaveRouteQuestion;

    TProject(TSession& session, TProjectFront& front);
    ~TProject();
    TProject(const TProject&) = delete;
    TProject& operator=(const TProject&) = delete;

    TSession& session() { return session_; }

    // ---- opening ----

    // Before anything replaces the project: asks when it is unsaved; false when the user
    // went back or a save failed, and then nothing may change.
    bool mayReplace();
    // A new project on the map picture (width x height) named mapName, with the criteria
    // file's bytes under criteriaName, or none. A map alone takes the scale and DPI the
    // fields show into its profile: shown, priced and saved alike. A criteria file that
    // breaks off throws TChybaSouboru naming criteriaName and the line; what was read
    // before stays, and the file is never written over. True when criteria were read.
    // route, when not empty, is a route file's bytes the project opens with (an
    // assignment's start and target): part of what is opened, no step to take back.
    bool openMap(int width, int height, const std::string& mapName,
                 const std::optional<std::string>& criteria, const std::string& criteriaName,
                 const std::string& route = {});
    // As openMap, with the criteria file beside the picture at mapPath when it exists.
    bool openMapFile(int width, int height, const std::string& mapPath);
    // A project recovered from a copy (not in any file: unsaved).
    void restore(int width, int height, const std::string& mapName, const std::vector<std::string>& criteria,
                 const std::vector<std::string>& route);
    const std::string& mapName() const { return mapName_; }

    // The route file the user chose: a name ending in ".mpt" in any letter case is that
    // file; any other extension is replaced by ".mpt".
    static std::string routeFileFor(const std::string& chosen);
    // Before another route replaces the route: offers an unsaved one for saving; false
    // when the user went back or the save failed.
    bool mayReplaceRoute();
    // Replaces the route by a route file's, after mayReplaceRoute unless the front-end
    // asked already (before its dialog). A file that does not read, or a route whose
    // points do not fit this map, is told and changes nothing. True when replaced.
    bool loadRoute(const std::string& bytes, const std::string& name, bool asked = false);
    bool loadRouteFile(const std::string& chosen, bool asked = false);

    // Empty when the version read can be compared, else why not (a sentence naming the
    // file, when a name is given).
    static std::string versionRefusal(const TTrasa& version, const std::string& name);

    // ---- saving ----

    // What a save would ask, for a front-end that must ask before it calls (a page's
    // dialog cannot wait inside a call): the first question, empty when none, and the
    // parts' questions of "Vybrat části…", in order.
    std::string saveQuestion() const;
    std::vector<std::pair<TPart, std::string>> partQuestions() const;
    // The question mayReplaceRoute asks, empty when it asks none.
    std::string routeQuestion() const;

    // "Uložit projekt": the question, then the parts; false when the user went back or a
    // file could not be written.
    bool save();
    TUnsavedParts unsaved() const;
    // The project holds something a save would write.
    bool holdsAnything() const;

    // The criteria file of the open map, and the one that broke off while being read
    // (never written over: its unread part would be lost); empty when none.
    const std::string& criteriaName() const { return criteriaName_; }
    const std::string& brokenCriteria() const { return brokenCriteria_; }
    // Record lines the stacks refused as the criteria file was read.
    int refusedCriteria() const { return refusedCriteria_; }
    // The criteria file read has been written over whole: nothing of it is missing now.
    void criteriaRewritten() { refusedCriteria_ = 0; }

private:
    bool saveParts();
    bool savePart(TPart part);
    bool holdsRecord() const;
    bool holdsRoute() const;

    TSession& session_;
    TProjectFront& front_;
    std::string mapName_, criteriaName_, brokenCriteria_;
    int refusedCriteria_ = 0;
};

}  // namespace korvalin
