/*
 * Brings project files in as lines and turns the fields of a line into values. readProjectLines
 * loads the bytes under a size limit, rejects a NUL and splits the rest, so a reader starts only
 * once the whole file is in memory. The field functions throw TChybaPrevodu without knowing the
 * line number; a loop that knows it rethrows the error as TChybaSouboru. TReadMessages brackets
 * such a loop and caps the model's messages through the relay.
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
std::string pathInQuotes(const std::string& s) { return "„" + s + "“"; }

std::string fileMessage(const std::string& soubor, int radek, const std::string& text,
                        const std::string& duvod) {
    if (radek <= 0) return "Soubor " + pathInQuotes(soubor) + " nelze přečíst: " + duvod;
    return "Soubor " + pathInQuotes(soubor) + ", řádek " + std::to_string(radek) + ": " + duvod +
           " (řádek: " + inQuotes(text) + ")";
}

std::string tooLarge() {
    return "je větší než " + std::to_string(MAX_PROJECT_FILE >> 20) + " MB, to není soubor projektu.";
}

std::string reasonOf(int err) {
    switch (err) {
        case ENOENT: return "soubor neexistuje.";
        case EACCES:
        case EPERM: return "přístup odepřen.";
        case EISDIR: return "je to složka, ne soubor.";
        default: return std::string(std::strerror(err)) + ".";
    }
}

}  // namespace

// The base is built before the members, so the message is made from the parameters.
TChybaSouboru::TChybaSouboru(const std::string& soubor_, int radek_, const std::string& text_,
                             const std::string& duvod_)
    : std::runtime_error(fileMessage(soubor_, radek_, text_, duvod_)),
      soubor(soubor_), radek(radek_), text(text_), duvod(duvod_) {}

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
        // A short read means the end or an error; ferror after the loop tells them apart. The size
        // is tested after each block, so the data exceeds the limit by one 64 KB block at most.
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
    // bytes is touched only here, so a failed read leaves the caller's string as it was.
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
    bool open = false;
    for (; i < bytes.size(); ++i) {
        const char ch = bytes[i];
        if (ch == '\r' || ch == '\n') {
            // CR LF is one end: without skipping the LF, "a", CR LF, "b" would gain an empty line
            // in the middle.
            if (ch == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            lines.push_back(std::move(line));
            line.clear();
            open = false;
        } else {
            line += ch;
            open = true;
        }
    }
    // Text after the last line end is a line of its own, but a file that ends with a line end gets
    // no extra empty line.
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

std::string shortPrefix(const std::string& text, int n) {
    // A text of exactly n characters leaves no rest and gets no ellipsis. With "abcdef" and n = 4
    // the rest is "ef", so 6 - 2 = 4 bytes are kept.
    const std::string rest = dropChars(text, n);
    if (rest.empty()) return text;
    return text.substr(0, text.size() - rest.size()) + "…";
}

std::string dropChars(const std::string& text, int n) {
    size_t i = 0;
    for (int k = 0; k < n && i < text.size(); ++k) {
        ++i;  // past the lead byte, then past its continuation bytes
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return text.substr(i);
}

std::string oneLine(const std::string& text) {
    std::string out = text;
    for (char& ch : out)
        if (ch == '\r' || ch == '\n') ch = ' ';
    return out;
}

// Later commas belong to the text: "U, 3, 5, a, b" with n = 3 gives "a, b". Only one blank is
// removed, so further leading blanks of a description survive.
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
    if (field.empty())
        throw TChybaPrevodu("chybí číselný údaj v poli " + std::to_string(n) + ".");
    if (!parseInteger(field, value))
        throw TChybaPrevodu(inQuotes(field) + " v poli " + std::to_string(n) + " není celé číslo.");
    return value;
}

bool booleanField(const std::string& line, int n) {
    const std::string field = SEPAREPART(line, n);
    std::string lower;
    for (char ch : field) lower += (ch >= 'A' && ch <= 'Z') ? char(ch - 'A' + 'a') : ch;
    if (lower == "true") return true;
    if (lower == "false") return false;
    // Any number, a fraction or an exponent too: non-zero means true.
    const char* first = field.data();
    const char* last = first + field.size();
    // A leading plus is stepped over, but not in "+-1", which would otherwise be read as -1.
    if (last - first > 1 && first[0] == '+' && first[1] != '-') ++first;
    double value = 0;
    const auto [end, ec] = parseDouble(first, last, value);
    // A value out of range gets through when the whole field was consumed; its digits decide
    // below.
    if (ec == std::errc::invalid_argument || end != last || (ec == std::errc() && std::isnan(value)))
        throw TChybaPrevodu(inQuotes(field) + " v poli " + std::to_string(n) +
                            " není číslo ani true či false.");
    // An infinity spelled as a word has no digit from 1 to 9, so the scan below would call it
    // false.
    if (ec == std::errc() && std::isinf(value)) return true;
    // Decided by the digits, so that 1e-400 (too small for a double) is still non-zero.
    const char* mantissaEnd = std::find_if(first, last, [](char ch) { return ch == 'e' || ch == 'E'; });
    // The exponent is left out of the scan: "0e7" is false in spite of the 7, "0.5e0" is true
    // because of the 5.
    return std::any_of(first, mantissaEnd, [](char ch) { return ch >= '1' && ch <= '9'; });
}

TReadMessages::TReadMessages(TRelayNotifier& relay, std::string fileName)
    : relay_(relay), fileName_(std::move(fileName)) {
    relay_.limit(MESSAGES_PER_READ);
}

TReadMessages::~TReadMessages() {
    // The limit is lifted before the summary is sent, so that the summary is not held back itself.
    // The catch below is needed because an exception leaving this destructor would end the
    // program.
    const int held = relay_.unlimit();
    if (held == 0) return;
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
    // For "maps/region.png" the name starts at 5 and the dot is at 11, so 11 characters are kept.
    // A dot in a folder name lies before nameStart and the leading dot of a hidden file lies on
    // it; neither starts an extension.
    if (dot == std::string::npos || dot <= nameStart) return path;
    return path.substr(0, dot);
}

}  // namespace korvalin
