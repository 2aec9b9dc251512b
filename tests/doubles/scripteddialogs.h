// A file-dialog double for tests and benchmarks.
#pragma once

#include "ui/widgets/dialogs.h"

#include <QString>
#include <QStringList>

#include <deque>

namespace korvalin {

// For tests: answers every dialog with the next scripted path (empty: cancelled, also
// when the script has run out) and records the filters it was asked with.
class TScriptedFileDialogs : public TFileDialogs {
public:
    QString openPicture(const QString& filter) override { return next(filter); }
    QString saveFile(const QString& filter) override { return next(filter); }
    QString openFile(const QString& filter) override { return next(filter); }

    std::deque<QString> paths;
    QStringList filters;

private:
    QString next(const QString& filter) {
        filters << filter;
        if (paths.empty()) return {};
        QString p = paths.front();
        paths.pop_front();
        return p;
    }
};

}  // namespace korvalin
