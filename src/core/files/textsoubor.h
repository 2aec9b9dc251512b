// Text lines of the project files: reading bytes, splitting and joining lines, file names,
// and the error that a reader hands to its caller.
#pragma once

#include "core/model/notifier.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvalin {

// A project file that cannot be read, or a line of it that does not convert. what() is a
// complete Czech message naming the file (and the line); the records read before stay.
class TChybaSouboru : public std::runtime_error {
public:
    TChybaSouboru(const std::string& soubor, int radek, const std::string& text,
                  const std::string& duvod);
    std::string soubor;  // the file as the caller named it
    int radek = 0;       // 1-based line number, 0 when the whole file is concerned
    std::string text;    // the offending line
    std::string duvod;   // the reason alone
};

// A field of one line that does not convert; the line loops turn it into TChybaSouboru.
class TChybaPrevodu : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// No project file comes near this size (a full criteria file is about 80 KB).
constexpr size_t MAX_PROJECT_FILE = size_t(64) << 20;

// Why a file could not be opened (an errno), in Czech where the reason is common.
std::string reasonOf(int err);

// The file's bytes, or false with a Czech reason (missing, permission, a folder, not a
// regular file, larger than MAX_PROJECT_FILE ...).
bool readFileBytes(const std::string& path, std::string& bytes, std::string& error);

// The lines of a project file, read whole before any of them is applied. Throws
// TChybaSouboru naming path when the file cannot be read or holds a NUL byte (a picture
// or another binary file chosen by mistake is not a project file).
std::vector<std::string> readProjectLines(const std::string& path);

// Lines ended by CR LF, LF or CR; a final line without an end counts; a leading UTF-8
// byte-order mark is dropped.
std::vector<std::string> splitLines(const std::string& bytes);

// Every line, the last one too, ended by CR LF.
std::string joinLines(const std::vector<std::string>& lines);

// The text without its first n characters (UTF-8 code points, not bytes).
std::string dropChars(const std::string& text, int n);

// The first n characters of text, followed by "…" when anything was cut.
std::string shortPrefix(const std::string& text, int n);

// The description as written on one line: CR and LF become blanks.
std::string oneLine(const std::string& text);

// A text the user typed as it is stored: without control characters (C0, DEL, C1) and the
// line and paragraph separators, which no file line may carry (a NUL makes it unreadable).
std::string withoutControls(const std::string& text);

// True when the bytes are UTF-8 (file names from an old disk or share may be Latin-2).
bool isUtf8(const std::string& text);

// A file name as shown: UTF-8 as it is, every other byte as \xHH, so that the name
// shown is the name on the disk.
std::string shownName(const std::string& name);

// The rest of the line after its n-th comma with one leading blank removed; empty when the
// line has fewer commas.
std::string restAfterComma(const std::string& line, int n);

// The integer of field n (SEPAREPART rule); throws TChybaPrevodu when it does not convert.
int32_t integerField(const std::string& line, int n);
// A number (non-zero: true) or true/false in any letter case; throws TChybaPrevodu otherwise.
bool booleanField(const std::string& line, int n);

// While it lives, at most MESSAGES_PER_READ messages of the model pass; at its end one
// more tells how many of the file's messages were left out.
class TReadMessages {
public:
    static constexpr int MESSAGES_PER_READ = 10;
    TReadMessages(TRelayNotifier& relay, std::string fileName);
    ~TReadMessages();
    TReadMessages(const TReadMessages&) = delete;
    TReadMessages& operator=(const TReadMessages&) = delete;

private:
    TRelayNotifier& relay_;
    std::string fileName_;
};

// The path without the extension of its file name: "maps/region.png" -> "maps/region",
// "maps/atlas.old/route" stays whole, ".hidden" stays whole.
std::string GETFILENAME(const std::string& path);

}  // namespace korvalin
