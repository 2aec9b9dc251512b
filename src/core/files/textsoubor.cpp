/*
 * Reads project files whole into memory, cuts them into lines and fields, and builds the Czech
 * error texts about them. readProjectLines runs readFileBytes and then splitLines, and throws for
 * the file as a whole before it hands out a line. The field readers throw TChybaPrevodu, which
 * knows neither file nor line; the caller's line loop adds both. Text is cut by code points, and
 * utf8Length alone decides what counts as valid UTF-8 for isUtf8 and shownName.
 */
#include "textsoubor.h"

#include "core/model/cislo.h"
#include "core/model/records.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace korvalin {

namespace {

constexpr int QUOTED = 80;  // characters of a line or field quoted in a message

std::string inQuotes(const std::string& s) { return "„" + shortPrefix(s, QUOTED) + "“"; }
std::string pathInQuotes(const std::string& s) { return "„" + shownName(s) + "“"; }

// The length of the UTF-8 sequence at i, or 0 when the bytes there are not one.
size_t utf8Length(const std::string& t, size_t i) {
    // Past the end this yields 0, which is no continuation byte, so a sequence cut off by the end
    // of the text is refused without a separate length check.
    const auto at = [&](size_t k) { return k < t.size() ? static_cast<unsigned char>(t[k]) : 0u; };
    const unsigned b = at(i);
    if (b < 0x80) return 1;
    const auto cont = [&](size_t k) { return (at(k) & 0xC0) == 0x80; };
    // C0 and C1 are missing from the range because they could only start overlong forms of ASCII.
    if (b >= 0xC2 && b <= 0xDF) return cont(i + 1) ? 2 : 0;
    if (b >= 0xE0 && b <= 0xEF) {
        const unsigned b1 = at(i + 1);
        // Neither overlong nor a surrogate.
        if ((b == 0xE0 && b1 < 0xA0) || (b == 0xED && b1 > 0x9F)) return 0;
        return cont(i + 1) && cont(i + 2) ? 3 : 0;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        const unsigned b1 = at(i + 1);
        // F0 needs a second byte of at least 90 or the form is overlong; F4 with one above 8F
        // would pass U+10FFFF.
        if ((b == 0xF0 && b1 < 0x90) || (b == 0xF4 && b1 > 0x8F)) return 0;
        return cont(i + 1) && cont(i + 2) && cont(i + 3) ? 4 : 0;
    }
    return 0;
}

std::string fileMessage(const std::string& soubor, int radek, const std::string& text,
                        const std::string& duvod) {
    if (radek <= 0) return "Soubor " + pathInQuotes(soubor) + " nelze přečíst: " + duvod;
    return "Soubor " + pathInQuotes(soubor) + ", řádek " + std::to_string(radek) + ": " + duvod +
           " (řádek: " + inQuotes(text) + ")";
}

std::string tooLarge() {
    return "je větší než " + std::to_string(MAX_PROJECT_FILE >> 20) + " MB, to není soubor projektu.";
}

}  // namespace

std::string reasonOf(int err) {
    switch (err) {
        case ENOENT: return "soubor neexistuje.";
        case EACCES:
        case EPERM: return "přístup odepřen.";
        case EISDIR: return "je to složka, ne soubor.";
        default: return std::string(std::strerror(err)) + ".";
    }
}

TChybaSouboru::TChybaSouboru(const std::string& soubor_, int radek_, const std::string& text_,
                             const std::string& duvod_)
    : std::runtime_error(fileMessage(soubor_, radek_, text_, duvod_)),
      soubor(soubor_), radek(radek_), text(text_), duvod(duvod_) {}

// bytes is assigned only at the very end, so on failure the caller's string is untouched and only
// error is set.
bool readFileBytes(const std::string& path, std::string& bytes, std::string& error) {
    // Checked before opening: a device or a pipe would never end, or block the open.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec) {
        error = reasonOf(ec.value());
        return false;
    }
    if (std::filesystem::is_directory(status)) {
        error = reasonOf(EISDIR);
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = "není to obyčejný soubor.";
        return false;
    }
    errno = 0;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!f) {
        error = reasonOf(errno);
        return false;
    }
    std::string data;
    char buf[65536];
    for (;;) {
        // A short read means the end or an error; the ferror call after the loop tells them apart.
        // At most one buffer beyond the limit is ever held, and a file of exactly MAX_PROJECT_FILE
        // bytes still passes.
        const size_t got = std::fread(buf, 1, sizeof buf, f.get());
        data.append(buf, got);
        // Counted while reading: the file may have grown since it was looked at.
        if (data.size() > MAX_PROJECT_FILE) {
            error = tooLarge();
            return false;
        }
        if (got < sizeof buf) break;
    }
    if (std::ferror(f.get())) {
        error = reasonOf(errno);
        return false;
    }
    bytes = std::move(data);
    return true;
}

std::vector<std::string> readProjectLines(const std::string& path) {
    std::string bytes;
    std::string error;
    if (!readFileBytes(path, bytes, error)) throw TChybaSouboru(path, 0, "", error);
    if (bytes.find('\0') != std::string::npos)
        throw TChybaSouboru(path, 0, "", "není to textový soubor.");
    return splitLines(bytes);
}

std::vector<std::string> splitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t i = 0;
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;
    std::string line;
    // True while line holds characters not yet pushed. It keeps "a\n" at one line rather than two,
    // while "a\n\nb" still gives "a", "" and "b".
    bool open = false;
    for (; i < bytes.size(); ++i) {
        const char ch = bytes[i];
        if (ch == '\r' || ch == '\n') {
            if (ch == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            lines.push_back(std::move(line));
            // A moved-from string has no guaranteed content, so it is cleared before the next line
            // is collected.
            line.clear();
            open = false;
        } else {
            line += ch;
            open = true;
        }
    }
    if (open) lines.push_back(std::move(line));
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

// dropChars finds the cut, so a character is never split: "abc" with n = 2 gives "ab…", with n = 3
// it stays "abc" without the ellipsis.
std::string shortPrefix(const std::string& text, int n) {
    const std::string rest = dropChars(text, n);
    if (rest.empty()) return text;
    return text.substr(0, text.size() - rest.size()) + "…";
}

// Gives the whole text when n is 0 or less and an empty one when n exceeds its length. In
// malformed text, stray continuation bytes go with the character before them.
std::string dropChars(const std::string& text, int n) {
    size_t i = 0;
    for (int k = 0; k < n && i < text.size(); ++k) {
        ++i;  // past the lead byte, then past its continuation bytes
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return text.substr(i);
}

// A line break inside a name or description would split its record in two when the file is read
// back. CR LF becomes two blanks, so the byte length stays the same.
std::string oneLine(const std::string& text) {
    std::string out = text;
    for (char& ch : out)
        if (ch == '\r' || ch == '\n') ch = ' ';
    return out;
}

std::string withoutControls(const std::string& text) {
    // Bytes are compared directly, without decoding: C2 and E2 can only be lead bytes in UTF-8, so
    // a match never starts in the middle of a character. Bytes that form no valid sequence are
    // kept unless they are controls themselves.
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const auto b1 = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        const auto b2 = i + 2 < text.size() ? static_cast<unsigned char>(text[i + 2]) : 0;
        if (b < 0x20 || b == 0x7F) {
            i += 1;
        } else if (b == 0xC2 && b1 >= 0x80 && b1 <= 0x9F) {  // C1: U+0080 to U+009F
            i += 2;
        } else if (b == 0xE2 && b1 == 0x80 && (b2 == 0xA8 || b2 == 0xA9)) {  // U+2028, U+2029
            i += 3;
        } else {
            out += text[i++];
        }
    }
    return out;
}

bool isUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const size_t n = utf8Length(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string shownName(const std::string& name) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < name.size();) {
        if (const size_t n = utf8Length(name, i)) {
            out.append(name, i, n);
            i += n;
        } else {
            // Only one byte is consumed, so decoding resumes at the very next one. A lone byte E1
            // is shown as \xE1: 14 picks E and 1 picks 1.
            const auto b = static_cast<unsigned char>(name[i++]);
            out += "\\x";
            out += Hex[b >> 4];
            out += Hex[b & 15];
        }
    }
    return out;
}

// Commas after the n-th belong to the result, which lets a description contain them: "U, 10, 20,
// a, b" with n = 3 gives "a, b".
std::string restAfterComma(const std::string& line, int n) {
    size_t pos = 0;
    for (int k = 0; k < n; ++k) {
        pos = line.find(',', pos);
        if (pos == std::string::npos) return {};
        ++pos;
    }
    if (pos < line.size() && line[pos] == ' ') ++pos;
    return line.substr(pos);
}

int32_t integerField(const std::string& line, int n) {
    const std::string field = SEPAREPART(line, n);
    int32_t value = 0;
    // An empty field gets its own message, since quoting nothing would not help the user.
    if (field.empty())
        throw TChybaPrevodu("chybí číselný údaj v poli " + std::to_string(n) + ".");
    if (!parseInteger(field, value))
        throw TChybaPrevodu(inQuotes(field) + " v poli " + std::to_string(n) + " není celé číslo.");
    return value;
}

bool booleanField(const std::string& line, int n) {
    const std::string field = SEPAREPART(line, n);
    std::string lower;
    // Only ASCII letters are lowered, by hand, so the result does not depend on the locale.
    for (char ch : field) lower += (ch >= 'A' && ch <= 'Z') ? char(ch - 'A' + 'a') : ch;
    if (lower == "true") return true;
    if (lower == "false") return false;
    // Any number, a fraction or an exponent too: non-zero means true.
    const char* first = field.data();
    const char* last = first + field.size();
    // One leading plus is skipped, but not when it stands alone or a minus follows, so "+-5" goes
    // to parseDouble with its plus.
    if (last - first > 1 && first[0] == '+' && first[1] != '-') ++first;
    double value = 0;
    const auto [end, ec] = parseDouble(first, last, value);
    // An out-of-range result is deliberately not refused here: 1e400 and 1e-400 are both
    // well-formed numbers, and the digits below decide about them. NaN is neither true nor false.
    if (ec == std::errc::invalid_argument || end != last || (ec == std::errc() && std::isnan(value)))
        throw TChybaPrevodu(inQuotes(field) + " v poli " + std::to_string(n) +
                            " není číslo ani true či false.");
    // Infinity written as a word has no digits, so the scan below would call it false.
    if (ec == std::errc() && std::isinf(value)) return true;
    // Decided by the digits, so that 1e-400 (too small for a double) is still non-zero.
    const char* mantissaEnd = std::find_if(first, last, [](char ch) { return ch == 'e' || ch == 'E'; });
    // Digits of the exponent must not count: "0e5" is zero and gives false, although it contains a
    // 5.
    return std::any_of(first, mantissaEnd, [](char ch) { return ch >= '1' && ch <= '9'; });
}

TReadMessages::TReadMessages(TRelayNotifier& relay, std::string fileName)
    : relay_(relay), fileName_(std::move(fileName)) {
    relay_.limit(MESSAGES_PER_READ);
}

TReadMessages::~TReadMessages() {
    // The limit is lifted first, so that the closing message does not fall under it.
    const int held = relay_.unlimit();
    if (held == 0) return;
    // A destructor is noexcept by default, so an exception leaving it would end the program.
    try {
        relay_.message("Soubor " + pathInQuotes(fileName_) + ": dalších " + std::to_string(held) +
                       " hlášení z jeho čtení se už nezobrazí.");
    } catch (...) {
        // the count is a courtesy; a reader's own error must not be lost for it
    }
}

std::string GETFILENAME(const std::string& path) {
#ifdef _WIN32
    const size_t slash = path.find_last_of("/\\");
#else
    const size_t slash = path.rfind('/');
#endif
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.rfind('.');
    // One test covers two cases: a dot before nameStart belongs to a folder, and a dot at
    // nameStart begins a hidden file's name. Otherwise only the last extension goes: "a.tar.gz"
    // gives "a.tar".
    if (dot == std::string::npos || dot <= nameStart) return path;
    return path.substr(0, dot);
}

}  // namespace korvalin
