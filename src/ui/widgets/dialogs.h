// File dialogs as the commands need them: each returns the chosen path, or an empty
// text when the user cancelled. Filters use Qt's form ("Name (*.ext);;Other (*.x *.y)").
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace korvalin {

class TFileDialogs {
public:
    virtual ~TFileDialogs() = default;
    virtual QString openPicture(const QString& filter) = 0;
    virtual QString saveFile(const QString& filter) = 0;
    virtual QString openFile(const QString& filter) = 0;
    // The folder of the open map: the route and save dialogs start there.
    virtual void setProjectFolder(const QString& folder) { projectFolder_ = folder; }
    const QString& projectFolder() const { return projectFolder_; }

    // Several files at once; by default the one openFile gives.
    virtual QStringList openFiles(const QString& filter) {
        const QString one = openFile(filter);
        return one.isEmpty() ? QStringList{} : QStringList{one};
    }
    // A folder; by default none.
    virtual QString openFolder() { return {}; }

private:
    QString projectFolder_;
};

class TNotifier;

// A name for a report to write: the save dialog's choice with `extension` (".pdf") added
// when missing, and the user asked before an existing file is replaced. Empty when the
// user cancels either.
QString chooseReportPath(TFileDialogs& dialogs, TNotifier& notifier, const QString& filter,
                         const QString& extension);

// The platform's dialogs. A save dialog does not ask before replacing a file: the
// commands force the extension, so the name they write may differ from the one chosen.
// The picture dialog starts in the folder of the file last chosen, in this run or an earlier
// one; the others in the map's folder once a map is open.
class TQtFileDialogs : public TFileDialogs {
public:
    // The folder the next dialog starts in (the settings); empty before the first choice.
    static QString lastFolder();
    // Keeps the folder of a chosen file; an empty path (cancelled) changes nothing.
    static void remember(const QString& chosen);

    void setParentWidget(QWidget* parent) { parent_ = parent; }
    QString openPicture(const QString& filter) override;
    QString saveFile(const QString& filter) override;
    QString openFile(const QString& filter) override;
    QStringList openFiles(const QString& filter) override;
    QString openFolder() override;

private:
    QString projectOrLastFolder() const;

    QPointer<QWidget> parent_;
};

}  // namespace korvalin
