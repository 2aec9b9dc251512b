/*
 * Packs a route into one string and turns such a string back into route file lines. Both
 * directions must keep the same order: version, start, target, number of points, point
 * differences, then the name and the descriptions, each as a byte length and its text. A text that
 * does not fit is written as length zero, so the reader keeps its place. routeCodeLines returns
 * nothing until the code has been consumed to its last character.
 */
#include "trasakod.h"

#include "core/files/textsoubor.h"
#include "core/model/state.h"

#include <cstdint>

namespace korvalin {

namespace {

// A number is its zigzag form (0, -1, 1, -2 … as 0, 1, 2, 3 …) in groups of five bits, low
// first: a group with more to follow from one alphabet, the last from the other. Both are
// safe in any text field; a small difference takes one character.
constexpr char LAST[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef";
constexpr char MORE[] = "ghijklmnopqrstuvwxyz0123456789-_";
constexpr char VERSION = '1';

// Adding 1 before negating keeps the smallest int64_t from overflowing. 100 becomes 200: its low
// five bits, 8, give 'o' from MORE, the remaining 6 gives 'G' from LAST, so the code is "oG".
void putNumber(std::string& out, int64_t n) {
    uint64_t z = n < 0 ? (uint64_t(-(n + 1)) << 1) | 1 : uint64_t(n) << 1;
    while (z >= 32) {
        out += MORE[z & 31];
        z >>= 5;
    }
    out += LAST[z];
}

int digit(const char* alphabet, char c) {
    for (int i = 0; i < 32; ++i)
        if (alphabet[i] == c) return i;
    return -1;
}

struct TReader {
    const std::string& code;
    // Starts behind the version character, which routeCodeLines has checked already.
    size_t at = 1;

    int64_t number() {
        uint64_t z = 0;
        // Eight groups, 40 bits, are the most a number may take; a longer one, an unknown
        // character or the end of the code all reach the throw below.
        for (int shift = 0; shift < 40; shift += 5) {
            if (at >= code.size()) break;
            const char c = code[at++];
            if (const int d = digit(LAST, c); d >= 0) {
                z |= uint64_t(d) << shift;
                return (z & 1) ? -int64_t(z >> 1) - 1 : int64_t(z >> 1);
            }
            const int d = digit(MORE, c);
            if (d < 0) break;
            z |= uint64_t(d) << shift;
        }
        throw TChybaPrevodu("kód trasy je poškozený");
    }
    int32_t coordinate() {
        const int64_t n = number();
        // -1 is let through because a point that is not set is written as -1, -1.
        if (n < -1 || n > 1000000) throw TChybaPrevodu("kód trasy je poškozený");
        return int32_t(n);
    }
    std::string text() {
        const int64_t n = number();
        // number() never moves at past the end, so the subtraction cannot wrap. Comparing with
        // what remains also refuses a huge length before anything is copied.
        if (n < 0 || size_t(n) > code.size() - at) throw TChybaPrevodu("kód trasy je poškozený");
        std::string t = code.substr(at, size_t(n));
        at += size_t(n);
        return t;
    }
};

std::string pair(int64_t x, int64_t y) { return std::to_string(x) + ", " + std::to_string(y); }

}  // namespace

size_t utf16Length(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) ++n;  // a code point starts
        if (c >= 0xF0) ++n;           // beyond the first plane: a surrogate pair
    }
    return n;
}

TKodTrasy routeCode(const TState& state, size_t limit) {
    TKodTrasy result;
    std::string& out = result.code;
    out += VERSION;
    if (!state.DBCESTA) return result;
    const TTrasa& r = *state.DBCESTA;
    const TPoint s = r.GETSTARTPOINT(), f = r.GETFINISHPOINT();
    putNumber(out, s.X);
    putNumber(out, s.Y);
    putNumber(out, f.X);
    putNumber(out, f.Y);
    putNumber(out, r.GETSIZE());
    TPoint last = s;
    for (int i = 1; i <= r.GETSIZE(); ++i) {
        const TPoint p = r.GETUSEK(i).RCESTA;
        // Widened first, as the difference of two int32_t values may not fit into one.
        putNumber(out, int64_t(p.X) - last.X);
        putNumber(out, int64_t(p.Y) - last.Y);
        last = p;
    }
    std::vector<std::string> texts{oneLine(r.STUDENT)};
    for (int i = 1; i <= r.GETSIZE(); ++i) texts.push_back(oneLine(r.GETUSEK(i).MPOPIS));
    // Each text left out still takes its empty length, one character.
    size_t used = utf16Length(out) + texts.size();
    for (const std::string& t : texts) {
        std::string piece;
        // The length is in bytes, because the reader cuts bytes; the limit is counted in UTF-16
        // units, hence the separate cost.
        putNumber(piece, int64_t(t.size()));
        // One character per text is already in used, so it is taken off here. Twenty ASCII letters
        // need a two-character length and cost 1 + 20 = 21.
        const size_t cost = utf16Length(piece) - 1 + utf16Length(t);
        // The loop goes on after a text that does not fit, so a shorter one later may still be
        // kept. An empty text never makes the code incomplete.
        if (!t.empty() && used + cost > limit) {
            result.complete = false;
            out += LAST[0];
            continue;
        }
        used += cost;
        out += piece + t;
    }
    return result;
}

std::vector<std::string> routeCodeLines(const std::string& code) {
    if (code.empty() || code[0] != VERSION) throw TChybaPrevodu("kód trasy je neznámý");
    TReader in{code};
    // Declarators are initialised from left to right, so x is read before y. As arguments of one
    // call, the reads would have no fixed order.
    const int32_t sx = in.coordinate(), sy = in.coordinate();
    const int32_t fx = in.coordinate(), fy = in.coordinate();
    const int64_t count = in.number();
    if (count < 0 || count > MAXT) throw TChybaPrevodu("kód trasy je poškozený");
    // The points are collected first because their descriptions follow only after the last point
    // and the name.
    std::vector<std::pair<int64_t, int64_t>> points;
    int64_t x = sx, y = sy;
    for (int64_t i = 0; i < count; ++i) {
        x += in.number();
        y += in.number();
        points.emplace_back(x, y);
    }
    const std::string student = in.text();
    std::vector<std::string> lines{"S, " + pair(sx, sy) + (student.empty() ? "" : ", " + student),
                                   "F, " + pair(fx, fy)};
    for (const auto& [px, py] : points) lines.push_back("U, " + pair(px, py) + ", " + in.text());
    // Characters left over mean that the lengths and the content do not agree.
    if (in.at != code.size()) throw TChybaPrevodu("kód trasy je poškozený");
    return lines;
}

}  // namespace korvalin
