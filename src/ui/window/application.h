// What the program is to the desktop: its name and version, Qt's own Czech texts, the
// command line and the window's place kept between runs.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

class QCoreApplication;
class QTranslator;
class QWidget;

namespace korvalin {

// The name, version and desktop entry the whole program goes by (settings, data folders,
// --version). Set once, before the application object exists.
void setApplicationIdentity();

// Loads Qt's translations of its dialogs, buttons and system error texts for `locale`
// from the system's translations folder; the translator (owned by `app`), or null when
// there are none for that language and Qt's English texts stay.
QTranslator* installQtTranslations(QCoreApplication& app, const QLocale& locale = QLocale::system());

// The command line `korvalin [MAPA [TRASA.mpt]]`. --help and --version are answered by
// the caller before any window exists; the files are checked when they are opened.
struct TStartArguments {
    QStringList files;
    QString error;  // a bad option, in the program's own words; empty when none
    bool help = false;
    bool version = false;
};
TStartArguments parseStartArguments(const QStringList& arguments);
QString helpText();
QString versionText();

// The window's size and position from the previous run; nothing changes on the first run.
void restoreWindowGeometry(QWidget& window);
void saveWindowGeometry(const QWidget& window);

}  // namespace korvalin
