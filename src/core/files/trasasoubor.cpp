#include "trasasoubor.h"

#include "core/files/kriteria.h"
#include "core/files/textsoubor.h"
#include "core/model/state.h"

#include <filesystem>

namespace korvalin {

std::vector<std::string>& TTrasa::SAVERECORDS(std::vector<std::string>& SL) const {
    auto pair = [](TPoint p) { return std::to_string(p.X) + ", " + std::to_string(p.Y); };
    SL.push_back("S, " + pair(SPOINT));
    SL.push_back("F, " + pair(FPOINT));
    for (int i = 1; i <= IDTRS; ++i)
        SL.push_back("U, " + pair(PTRASA[i].RCESTA) + ", " + oneLine(PTRASA[i].MPOPIS));
    return SL;
}

void TTrasa::LOADRECORD(const std::string& S) {
    const int32_t x = integerField(S, 2);
    const int32_t y = integerField(S, 3);
    SETCESTA({x, y}, restAfterComma(S, 3));
}

std::vector<std::string> routeFileLines(const TState& state) {
    std::vector<std::string> lines;
    HEADERLIST(lines);
    if (state.DBCESTA) state.DBCESTA->SAVERECORDS(lines);
    return lines;
}

void readRouteLines(TState& state, const std::vector<std::string>& lines,
                    const std::string& fileName) {
    TTrasa& route = *state.DBCESTA;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty()) continue;
        switch (line[0]) {
            case 'S':
                state.EStartText = dropChars(line, 2);
                route.SETSTARTPOINT(state.EStartText);
                break;
            case 'F':
                state.ECilText = dropChars(line, 2);
                route.SETFINISHPOINT(state.ECilText);
                break;
            case 'U':
                try {
                    route.LOADRECORD(line);
                } catch (const TChybaPrevodu& e) {
                    throw TChybaSouboru(fileName, int(i + 1), line, e.what());
                }
                break;
            default: break;
        }
    }
}

bool loadRouteFile(TState& state, const std::string& routeFile) {
    if (state.DBCESTA) state.DBCESTA->DESTROY();
    state.DBCESTA = std::make_unique<TTrasa>(state);
    std::error_code ec;
    if (!std::filesystem::exists(routeFile, ec)) return false;
    readRouteLines(state, readProjectLines(routeFile), routeFile);
    return true;
}

}  // namespace korvalin
