/*
 * Writes a route as text lines and reads such lines back into the state, with a rollback when
 * reading fails. loadRouteFile reads the file, replaceRouteLines saves the old state and installs
 * an empty route, and readRouteLines applies the lines one by one. A point the route does not take
 * is only counted; a line that does not convert throws and brings the previous route back. The
 * start and target texts and the USETRASA marks lie outside the route object, so they are saved
 * and restored separately.
 */
#include "trasasoubor.h"

#include "core/files/kriteria.h"
#include "core/files/textsoubor.h"
#include "core/model/state.h"

#include <filesystem>

namespace korvalin {

std::vector<std::string>& TTrasa::SAVERECORDS(std::vector<std::string>& SL) const {
    auto pair = [](TPoint p) { return std::to_string(p.X) + ", " + std::to_string(p.Y); };
    // The name and its comma are left out together when there is no name, so a plain "S, x, y"
    // line remains.
    SL.push_back("S, " + pair(SPOINT) + (STUDENT.empty() ? "" : ", " + oneLine(STUDENT)));
    SL.push_back("F, " + pair(FPOINT));
    // Points are numbered from 1 to IDTRS; their order in the file is the order of the route.
    for (int i = 1; i <= IDTRS; ++i)
        SL.push_back("U, " + pair(PTRASA[i].RCESTA) + ", " + oneLine(PTRASA[i].MPOPIS));
    return SL;
}

// Field 1 is the letter, so the coordinates are fields 2 and 3. Both are converted before SETCESTA
// is called, so a bad number leaves the route as it was.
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

namespace {

// "S, -1, -1": a point the route was saved without, not one it refused.
bool writtenUnset(const std::string& text) {
    std::string t;
    for (char ch : text)
        if (ch != ' ') t += ch;
    return t == "-1,-1";
}

// The text of a start or target line after its letter, without the student's name that
// may follow the point; the name goes to student.
std::string pointText(const std::string& line, std::string* student) {
    std::string text = dropChars(line, 2);
    const size_t first = text.find(',');
    const size_t second = first == std::string::npos ? first : text.find(',', first + 1);
    if (student) *student = second == std::string::npos ? "" : restAfterComma(text, 2);
    return second == std::string::npos ? text : text.substr(0, second);
}

}  // namespace

// state.DBCESTA must exist. On a throw the lines applied so far stay in it; replaceRouteLines is
// what undoes them.
int readRouteLines(TState& state, const std::vector<std::string>& lines,
                   const std::string& fileName, const TAtLine& atLine) {
    const TReadMessages quieter(state.relay, fileName);
    TTrasa& route = *state.DBCESTA;
    int refused = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // An empty line has no first letter to switch on; it still counts in the line numbers,
        // which follow i.
        if (line.empty()) continue;
        if (atLine) atLine(int(i + 1));
        switch (line[0]) {
            case 'S':
                state.EStartText = pointText(line, &route.STUDENT);
                route.SETSTARTPOINT(state.EStartText);
                if (route.GETSTARTPOINT() == UNSET_POINT && !writtenUnset(state.EStartText)) ++refused;
                break;
            case 'F':
                state.ECilText = pointText(line, nullptr);
                route.SETFINISHPOINT(state.ECilText);
                if (route.GETFINISHPOINT() == UNSET_POINT && !writtenUnset(state.ECilText)) ++refused;
                break;
            case 'U': {
                const int before = route.GETSIZE();
                try {
                    route.LOADRECORD(line);
                } catch (const TChybaPrevodu& e) {
                    throw TChybaSouboru(fileName, int(i + 1), line, e.what());
                }
                // SETCESTA is judged by its effect: when the number of points has not changed, the
                // point was not taken.
                if (route.GETSIZE() == before) ++refused;
                break;
            }
            // Lines with another first letter are passed over and do not count as refused.
            default: break;
        }
    }
    return refused;
}

namespace {

// The usage marks of the three registries, to put back when a read fails.
struct TMarks {
    explicit TMarks(const TState& s) : mesta(of(s.MESTA)), pol(of(s.POLZONY)), ekn(of(s.EKNZONY)) {}
    void restore(TState& s) const {
        back(s.MESTA, mesta);
        back(s.POLZONY, pol);
        back(s.EKNZONY, ekn);
    }
    static std::vector<int> of(const TObjects& r) {
        std::vector<int> v;
        for (int i = 1; i <= r.count(); ++i) v.push_back(r.OBJ(i).USETRASA);
        return v;
    }
    static void back(TObjects& r, const std::vector<int>& v) {
        // Marks are matched by position; the second bound guards against a registry that has grown
        // since they were taken.
        for (int i = 1; i <= r.count() && size_t(i) <= v.size(); ++i) r.OBJ(i).USETRASA = v[size_t(i - 1)];
    }
    std::vector<int> mesta, pol, ekn;
};

}  // namespace

// refused is written only after a successful read; it stays untouched when the file is missing or
// reading throws.
bool loadRouteFile(TState& state, const std::string& routeFile, int* refused,
                   const TAtLine& atLine) {
    std::error_code ec;
    if (!std::filesystem::exists(routeFile, ec)) {
        if (state.DBCESTA) state.DBCESTA->DESTROY();
        state.DBCESTA = std::make_unique<TTrasa>(state);
        return false;
    }
    // Read whole before the route is touched: a file that cannot be read changes nothing.
    const std::vector<std::string> lines = readProjectLines(routeFile);
    const int n = replaceRouteLines(state, lines, routeFile, atLine);
    if (refused) *refused = n;
    return true;
}

int replaceRouteLines(TState& state, const std::vector<std::string>& lines, const std::string& fileName,
                      const TAtLine& atLine) {
    // Must be taken before DESTROY below, which clears the marks.
    const TMarks marks(state);
    std::unique_ptr<TTrasa> previous = std::move(state.DBCESTA);
    const std::string startText = state.EStartText, cilText = state.ECilText;
    if (previous) previous->DESTROY();
    state.DBCESTA = std::make_unique<TTrasa>(state);
    try {
        return readRouteLines(state, lines, fileName, atLine);
    } catch (...) {
        // The assignment destroys the half-read route. The marks are restored after it, so nothing
        // done to them by that route or its destruction remains.
        state.DBCESTA = std::move(previous);
        state.EStartText = startText;
        state.ECilText = cilText;
        marks.restore(state);
        throw;
    }
}

}  // namespace korvalin
