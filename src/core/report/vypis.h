// The command-line cost report: the summary of each route file over one map's criteria,
// for checking many students' routes at once. Plain C++; the program only reads the
// picture's size and the regional decimal separator.
#pragma once

#include "core/model/notifier.h"
#include "core/report/porovnani.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace korvalin {

struct TState;

struct TVypisVolby {
    std::string mapa;                // the map picture; its criteria file lies beside it
    std::vector<std::string> trasy;  // route files, reported in this order
    bool csv = false;
    bool napoveda = false;
    std::string pdf;      // --pdf: the report of the first route with the others beside it
    std::string prehled;  // --prehled: the overview of every route
    std::string nejlevnejsi;  // --nejlevnejsi: where the cheapest route found is written
    std::string start;        // --start x,y
    std::string cil;          // --cil x,y
    bool bezNejlevnejsi = false;  // --bez-nejlevnejsi: the overview without the routes found
    bool sNejlevnejsi = false;    // --s-nejlevnejsi: the report with the route found as column N
    std::string citlivost;        // --citlivost NAME[:FROM:TO]: the sensitivity to one price
    int vlakna = 0;               // --vlakna N: threads of the searches, 0 for the search's own choice
};

// Reads the arguments (without the program name); false with a Czech reason on a mistake.
bool parseVypisArgs(const std::vector<std::string>& args, TVypisVolby& volby, std::string& chyba);

// The --help text.
std::string vypisNapoveda();

// Writes every message of the model as one line, prefixed with the file being read. The
// question about a missing scale or DPI is printed once and answered "do not ask again".
class TStreamNotifier : public TNotifier {
public:
    explicit TStreamNotifier(std::ostream& out) : out_(out) {}
    void message(const std::string& text) override;
    TButton question(const std::string& caption, const std::string& text,
                     const std::vector<TButton>& buttons) override;
    std::string soubor;  // the file being read, "" for none
    int radek = 0;       // its line being applied, 0 for none

private:
    std::ostream& out_;
};

// Exit codes of the report.
constexpr int VYPIS_OK = 0;
constexpr int VYPIS_CHYBA_SOUBORU = 1;  // a file missing, unreadable or not convertible
constexpr int VYPIS_CHYBA_VOLEB = 2;    // wrong arguments
// Read with problems: records or route points refused, the scale or DPI missing, a
// route without its start. The figures are not those of the file as written.
constexpr int VYPIS_PROBLEMY = 3;
constexpr int VYPIS_BEZ_TRASY = 4;  // no cheapest route found (no start or target, none possible)

// Checked before anything is read or computed. An output may not be a folder, a FIFO or a
// device, nor the same file as an input (the map picture, its criteria file, a route) or as
// another output, however it is spelled, also before it exists: VYPIS_CHYBA_VOLEB. An
// output that exists and the user may not write, and a map picture that does not exist or
// is no regular file (reading a FIFO would block): VYPIS_CHYBA_SOUBORU. The reason on err.
int checkVypisFiles(const TVypisVolby& volby, std::ostream& err);

// Starts the state's project on a map of width x height pixels and reads the criteria file
// beside volby.mapa with its scale and DPI. VYPIS_OK, or VYPIS_CHYBA_SOUBORU with the
// reason written on err.
int loadVypisCriteria(TState& state, TStreamNotifier& notifier, const std::string& mapa, int width, int height,
                      std::ostream& err, bool* problemsOut = nullptr);

// How a route file is named in every report: "Jana Nováková (trasa.mpt)", or the file
// alone when the route names no student; a name that is not UTF-8 as shownName shows it.
std::string nazevTrasy(const std::string& soubor, const std::string& student);

// The summary of state's route as runVypis writes it (with the CSV header when csv).
void vypisTrasu(const TState& state, const std::string& trasa, bool csv, const std::string& sep,
                std::ostream& out);

// The cheapest route found for the route just read into state (its line's name and its
// figures), or nothing when there is none.
using TReferenceTrasy = std::function<std::optional<TSloupec>(const TState& state, const std::string& soubor)>;

// Reports the routes over a map picture of width x height pixels (already checked
// against the size limit). Numbers use sep, or "." in CSV. A route file that fails is
// reported on err and skipped; the result is then VYPIS_CHYBA_SOUBORU, or else
// VYPIS_PROBLEMY when anything was read with problems. With a reference the CSV has one
// more column, each total's difference to the route's reference, and ends with a line per
// reference.
int runVypis(const TVypisVolby& volby, int width, int height, const std::string& sep,
             std::ostream& out, std::ostream& err, const TReferenceTrasy& reference = {});

}  // namespace korvalin
