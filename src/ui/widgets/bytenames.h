// File names as the system has them: bytes, which need not be UTF-8 (a map copied from an
// old USB stick or a Windows share may be named in Latin-2). Qt names files in UTF-8
// alone, so the window carries such a name in a QString with each byte that is not UTF-8
// as a lone surrogate (U+DC80 … U+DCFF), which no name read as UTF-8 can hold, and opens
// and writes it by its bytes.
#pragma once

#include <QString>

#include <string>

namespace korvalin {

// The name's bytes in a QString; UTF-8 names are as QFile::decodeName gives them.
QString nameFromBytes(const std::string& bytes);
// The bytes of a name made by nameFromBytes (or any other name Qt gives).
std::string bytesOfName(const QString& name);
// True when Qt cannot open the name itself: the window opens it by its bytes.
bool carriesBytes(const QString& name);
// The name as shown: the bytes that are not UTF-8 as \xHH.
QString shownPath(const QString& name);
// The file exists, as a regular file, by the name's bytes.
bool isFileByBytes(const QString& name);
bool existsByBytes(const QString& name);

}  // namespace korvalin
