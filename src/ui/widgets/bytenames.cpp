/*
 * Carries file names that are not valid UTF-8 through QString and back without losing a byte.
 * nameFromBytes() turns each stray byte into a lone low surrogate, carriesBytes() recognises such
 * names, and bytesOfName() restores the bytes. The display and file checks all go through
 * bytesOfName().
 */
#include "ui/widgets/bytenames.h"

#include "core/files/textsoubor.h"

#include <QDir>
#include <QFile>

#include <filesystem>
#include <system_error>

namespace korvalin {

namespace {

constexpr char16_t EscapeBase = 0xDC00;

// The length of the valid UTF-8 sequence at i, 0 when the byte there starts none.
size_t utf8Length(const std::string& s, size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length: 0xC5 means 2, while a continuation byte such as 0x80 gives
    // 0. isUtf8() then judges the whole sequence, so 0xC5 followed by 0x41 is still refused.
    const size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    return isUtf8(s.substr(i, n)) ? n : 0;
}

}  // namespace

QString nameFromBytes(const std::string& bytes) {
    if (isUtf8(bytes)) return QFile::decodeName(QByteArray::fromStdString(bytes));
    QString name;
    for (size_t i = 0; i < bytes.size();) {
        const size_t n = utf8Length(bytes, i);
        if (n == 0) {
            // Byte 0xE9 becomes U+DCE9. ASCII bytes are valid alone, so only 0x80 and above come
            // here.
            name += QChar(char16_t(EscapeBase + static_cast<unsigned char>(bytes[i])));
            ++i;
        } else {
            name += QString::fromUtf8(bytes.data() + i, qsizetype(n));
            i += n;
        }
    }
    return name;
}

std::string bytesOfName(const QString& name) {
    if (!carriesBytes(name)) return QFile::encodeName(name).toStdString();
    std::string bytes;
    QString run;
    // Text is encoded in whole runs, so surrogate pairs stay together; flushing before each raw
    // byte keeps the order.
    auto flush = [&] {
        bytes += run.toUtf8().toStdString();
        run.clear();
    };
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        // A low surrogate after a high one belongs to a real character: U+1F480 is D83D DC80, and
        // its second half must not become byte 0x80.
        const bool paired = i > 0 && name[i - 1].isHighSurrogate();
        if (c >= EscapeBase + 0x80 && c <= EscapeBase + 0xFF && !paired) {
            flush();
            bytes += char(c - EscapeBase);
        } else {
            run += name[i];
        }
    }
    flush();
    return bytes;
}

bool carriesBytes(const QString& name) {
    for (qsizetype i = 0; i < name.size(); ++i)
        if (name[i].isLowSurrogate() && (i == 0 || !name[i - 1].isHighSurrogate())) return true;
    return false;
}

QString shownPath(const QString& name) {
    return QString::fromStdString(shownName(bytesOfName(QDir::toNativeSeparators(name))));
}

bool isFileByBytes(const QString& name) {
    // With an error code the query does not throw for file system errors; it answers false.
    std::error_code e;
    return std::filesystem::is_regular_file(std::filesystem::path(bytesOfName(name)), e);
}

bool existsByBytes(const QString& name) {
    std::error_code e;
    return std::filesystem::exists(std::filesystem::path(bytesOfName(name)), e);
}

}  // namespace korvalin
