// The Debian PDF tools the report tests read their output with (poppler-utils, qpdf).
#pragma once

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace korvalin {

struct ToolRun {
    int code = -1;
    QString out, err;
};

// Every regular file under dir (through symlinks too) with its bytes; FIFOs are not opened.
inline std::map<std::string, std::string> filesUnder(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (!fs::is_regular_file(e.status())) continue;
        std::ifstream f(e.path(), std::ios::binary);
        out[fs::relative(e.path(), dir).string()] = std::string(std::istreambuf_iterator<char>(f), {});
    }
    return out;
}

inline ToolRun run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    ToolRun r;
    if (!p.waitForFinished(120000)) {
        ADD_FAILURE() << program.toStdString() << " did not finish: " << p.errorString().toStdString();
        return r;
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Runs of blanks as one space: the PDF places words, not blanks.
inline QString collapsed(const QString& s) {
    return s.simplified();
}

// The text of the PDF (all pages, or one), laid out as printed, blanks collapsed per line.
inline QStringList pdfLines(const QString& pdf, int page = 0) {
    QStringList args{QStringLiteral("-layout")};
    if (page > 0) args << "-f" << QString::number(page) << "-l" << QString::number(page);
    const ToolRun r = run(QStringLiteral("pdftotext"), args << pdf << QStringLiteral("-"));
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    QStringList lines;
    for (const QString& l : r.out.split(QLatin1Char('\n'))) lines << collapsed(l);
    return lines;
}

// True when some line of the PDF's text holds the text (blanks collapsed).
inline bool holds(const QStringList& lines, const std::string& text) {
    const QString want = collapsed(QString::fromStdString(text));
    for (const QString& l : lines)
        if (l.contains(want)) return true;
    return false;
}

inline void expectQpdfCheck(const QString& pdf) {
    const ToolRun r = run(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    EXPECT_EQ(r.code, 0) << r.out.toStdString() << r.err.toStdString();
}

// The page rendered by pdftoppm at dpi.
inline QImage renderPage(const QString& pdf, int page, int dpi, const QString& folder) {
    const QString stem = folder + QStringLiteral("/page");
    const ToolRun r = run(QStringLiteral("pdftoppm"), {"-r", QString::number(dpi), "-f", QString::number(page), "-l",
                                                   QString::number(page), "-singlefile", "-png", pdf, stem});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    return QImage(stem + QStringLiteral(".png"));
}

// Keeps the PDF and its pages as PNG in "zpravy/" of the working folder (the build folder
// under ctest), for a look at what the reports print.
inline void keep(const QString& pdf, const QString& name, int pages) {
    QDir().mkpath(QStringLiteral("zpravy"));
    const QString target = QDir(QStringLiteral("zpravy")).absoluteFilePath(name);
    QFile::remove(target + QStringLiteral(".pdf"));
    QFile::copy(pdf, target + QStringLiteral(".pdf"));
    for (int page = 1; page <= pages; ++page)
        run(QStringLiteral("pdftoppm"), {"-r", "60", "-f", QString::number(page), "-l", QString::number(page),
                                         "-singlefile", "-png", pdf, target + QStringLiteral("-%1").arg(page)});
}

}  // namespace korvalin
