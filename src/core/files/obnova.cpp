/*
 * Turns an unsaved project into one LF text and back. zapisKopii writes a heading, the time, the
 * percent-encoded map path, two blocks of lines led by their counts, and a closing word;
 * prectiKopii takes them in the same order. Once that frame holds, it runs both blocks through the
 * ordinary project readers on a scratch state, since those tell whether the values convert. The
 * caller's copy is replaced after the last check, so a refused text leaves it as it was.
 */
#include "core/files/obnova.h"

#include "core/files/kriteria.h"
#include "core/files/textsoubor.h"
#include "core/files/trasasoubor.h"
#include "core/model/state.h"

#include <cctype>
#include <filesystem>
#include <memory>
#include <string_view>

namespace korvalin {

namespace {

constexpr std::string_view Hlavicka = "Korvalin: neuložený projekt";
constexpr std::string_view Konec = "konec";
// No more lines than a full criteria file holds, with room to spare.
constexpr size_t MaxRadku = 100000;

// Letters, digits, "-._~", "/" and the blank stay; every other byte is %XX.
std::string zakoduj(const std::string& text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char ch : text) {
        // The path has to stay on one line of the copy, so a newline goes out as %0A, and a
        // percent sign as %25 to keep decoding unambiguous. The byte is unsigned because isalnum
        // takes no negative character values.
        if (std::isalnum(ch) || std::string_view("-._~/ ").find(char(ch)) != std::string_view::npos) {
            out += char(ch);
        } else {
            out += '%';
            out += Hex[ch >> 4];
            out += Hex[ch & 15];
        }
    }
    return out;
}

int hexCislice(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    return -1;
}

bool dekoduj(std::string_view text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must be there: "%4" at the end is refused, while "%41" gives 4 * 16 + 1 =
        // 65, the letter A. On failure out keeps what was decoded so far.
        if (i + 2 >= text.size()) return false;
        const int hi = hexCislice(text[i + 1]);
        const int lo = hexCislice(text[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out += char(hi * 16 + lo);
        i += 2;
    }
    return true;
}

bool cislice(std::string_view text, size_t from, size_t n) {
    if (from + n > text.size()) return false;
    for (size_t i = from; i < from + n; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

// "YYYY-MM-DDTHH:MM:SS", as the copy is written; a zone after it is allowed.
bool datumCas(std::string_view t) {
    if (t.size() < 19 || !cislice(t, 0, 4) || t[4] != '-' || !cislice(t, 5, 2) || t[7] != '-' ||
        !cislice(t, 8, 2) || t[10] != 'T' || !cislice(t, 11, 2) || t[13] != ':' || !cislice(t, 14, 2) ||
        t[16] != ':' || !cislice(t, 17, 2))
        return false;
    const auto dvojice = [&](size_t at) { return (t[at] - '0') * 10 + (t[at + 1] - '0'); };
    const int mesic = dvojice(5), den = dvojice(8);
    if (mesic < 1 || mesic > 12 || den < 1 || den > 31 || dvojice(11) > 23 || dvojice(14) > 59 ||
        dvojice(17) > 60)
        return false;
    // The tail is checked by its characters alone, so "Z", "+01:00" and ".250" pass.
    for (const char ch : t.substr(19))
        if (!std::isdigit(static_cast<unsigned char>(ch)) && std::string_view("+-:Z.").find(ch) == std::string_view::npos)
            return false;
    return true;
}

bool pocet(std::string_view text, size_t& n) {
    // Six digits at most, so stoul can neither overflow nor throw; a sign or a blank is refused
    // too.
    if (text.empty() || text.size() > 6 || !cislice(text, 0, text.size())) return false;
    n = std::stoul(std::string(text));
    return true;
}

// A project of one pixel is enough to check the lines: off the map, a record is refused,
// but a value that does not convert stops the reader as it would in the window.
class TTichyNotifier : public TNotifier {
public:
    void message(const std::string&) override {}
    TButton question(const std::string&, const std::string&, const std::vector<TButton>&) override {
        return TButton::No;
    }
};

// Records that the stacks or the route refuse do not matter here; only a TChybaSouboru fails the
// trial. cast follows the reader at work, so that the reason names the right block.
bool radkySeCtou(const TKopieObnovy& kopie, TState& s, std::string& duvod) {
    const char* cast = "kritériích";
    try {
        readCriteriaLines(s, kopie.kriteria, "");
        cast = "trase";
        readRouteLines(s, kopie.trasa, "");
    } catch (const TChybaSouboru& e) {
        duvod = "v " + std::string(cast) + " nelze převést řádek " + std::to_string(e.radek) + ".";
        return false;
    }
    return true;
}

}  // namespace

std::string zapisKopii(const TKopieObnovy& kopie) {
    std::string out = std::string(Hlavicka) + '\n' + kopie.zapsano + '\n' + zakoduj(kopie.mapa) + '\n';
    for (const auto* cast : {&kopie.kriteria, &kopie.trasa}) {
        out += std::to_string(cast->size()) + '\n';
        // oneLine keeps the count true: a line break inside a text would add a line that the count
        // does not cover.
        for (const std::string& radek : *cast) out += oneLine(radek) + '\n';
    }
    return out + std::string(Konec) + '\n';
}

bool prectiKopii(const std::string& bytes, TKopieObnovy& kopie, std::string& duvod, TState* scratch) {
    // Set first so that the plain returns below carry it. It therefore holds text after a success
    // too and means something only together with false.
    duvod = "kopie je neúplná nebo poškozená.";
    // Written by this program with LF ends and one-line texts: a NUL or a CR is damage.
    if (bytes.find_first_of(std::string_view("\0\r", 2)) != std::string::npos) return false;
    std::vector<std::string_view> radky;
    for (size_t from = 0; from < bytes.size();) {
        const size_t end = bytes.find('\n', from);
        if (end == std::string::npos) return false;  // cut in the middle of a line
        radky.emplace_back(bytes.data() + from, end - from);
        if (radky.size() > MaxRadku) return false;
        from = end + 1;
    }
    // Six lines make a copy with two empty blocks: heading, time, path, two zero counts and the
    // closing word.
    if (radky.size() < 6 || radky[0] != Hlavicka) return false;
    TKopieObnovy k;
    if (!datumCas(radky[1])) return false;
    k.zapsano = std::string(radky[1]);
    // NUL is looked for again after decoding, because "%00" passes the scan of the raw bytes.
    if (!dekoduj(radky[2], k.mapa) || k.mapa.find('\0') != std::string::npos ||
        !std::filesystem::path(k.mapa).is_absolute()) {
        duvod = "cesta k mapě v ní není úplná.";
        return false;
    }
    size_t at = 3;
    for (auto* cast : {&k.kriteria, &k.trasa}) {
        size_t n = 0;
        // With 6 lines and the count at index 3, at is already 4 when n is compared, so an n above
        // 2 is refused and the loop cannot run past the end.
        if (at >= radky.size() || !pocet(radky[at++], n) || n > radky.size() - at) return false;
        for (size_t i = 0; i < n; ++i) cast->emplace_back(radky[at++]);
    }
    if (at + 1 != radky.size() || radky[at] != Konec) return false;  // the end and nothing after it
    if (scratch) {
        if (!radkySeCtou(k, *scratch, duvod)) return false;
    } else {
        TTichyNotifier tichy;
        TState s(tichy);
        s.CENOVAMAPA = std::make_unique<TCenovaMapa>(1, 1, s.MESTA);
        s.createStacks();
        s.DBCESTA = std::make_unique<TTrasa>(s);
        if (!radkySeCtou(k, s, duvod)) return false;
    }
    kopie = std::move(k);
    return true;
}

}  // namespace korvalin
