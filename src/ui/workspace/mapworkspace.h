// Opening a map picture, the calibration fields, the scale bar, and the controls that
// switch what the map shows (grid, magnifier, layers of the route view).
#pragma once

#include "ui/widgets/backgroundtask.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QImage;
class QLineEdit;

class QAction;
class QCheckBox;
class QGroupBox;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace korvalin {

class TPaintBox;
class TScalePanel;
class TUpDown;
struct TState;
class TNotifier;
class TSession;
class TFileDialogs;
class TMapView;

// The map view and the controls around it: calibration, grid, magnifier, fill flags, and
// the commands a map enables.
struct TMapWorkspaceWidgets {
    QTabWidget* PageControl1 = nullptr;
    QPushButton* TBGrid = nullptr;
    QCheckBox* CBGrid = nullptr;
    TUpDown* UDGrid = nullptr;
    QLineEdit* EMer = nullptr;
    QLineEdit* EDpi = nullptr;
    QCheckBox* chCity = nullptr;
    QCheckBox* chFtp = nullptr;
    QCheckBox* chEnp = nullptr;
    QCheckBox* chEkp = nullptr;
    QCheckBox* chPlp = nullptr;
    QCheckBox* CBLupa = nullptr;
    QGroupBox* CGFull = nullptr;
    TMapView* ScrollBox1 = nullptr;
    TScalePanel* Panel2 = nullptr;
    TPaintBox* PBDetail = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QProgressBar* StBProgress = nullptr;
    QAction* miLoMap = nullptr;
    QAction* miLoTras = nullptr;
    QAction* miSave = nullptr;
};

class TMapWorkspace : public QObject {
    Q_OBJECT
public:
    TMapWorkspace(TSession& session, const TMapWorkspaceWidgets& widgets, TNotifier& notifier, TFileDialogs& dialogs,
                  QObject* parent = nullptr);
    ~TMapWorkspace() override;

    // The picture formats the map can be opened from.
    static QString pictureFilter();
    // The grid button's caption: on with its step in map pixels, or off.
    static QString gridOnText(int step);
    static QString gridOffText();
    static QString tooLargeMessage();

    // "Otevřít mapu": a cancelled, refused or unreadable picture leaves the open map as it was.
    void miLoMapClick();
    // Opens the picture at `path` as the menu does after its dialog, the offer to save the
    // current project included; true when the map is open.
    bool openMap(const QString& path);
    // Opens the picture without a dialog and without offering to save; false (with the
    // message told) when it is refused.
    bool openMapFile(const QString& path);
    // The picture file of the open map (the criteria file lies beside it); empty before.
    const QString& picturePath() const { return picturePath_; }

    // Set by the file commands. beforeOpen runs before the open dialog (it offers to save
    // the project that a new map replaces); loadCriteria starts the project of the opened
    // picture of width x height pixels and reads its criteria file: true when one was
    // read; an exception it throws is reported and ends the command.
    // beforeOpen answering false (a save failed) ends the command: the project stays.
    std::function<bool()> beforeOpen;
    std::function<bool(const QString& picturePath, int width, int height)> loadCriteria;

    // The scale and DPI fields: a change typed is a step of the session's history.
    void EMerChange();
    void EDpiChange();
    // The scale bar on the right-hand panel, from the profile's scale and DPI.
    void MPDRAWMERITKO();

    void TBGridChange();
    void CBGridChange();
    void UDGridClick();
    void CBLupaChange();
    void chCityChange() { KRESLINAVIEWER(); }
    void chFtpChange() { KRESLINAVIEWER(); }
    void chEnpChange() { KRESLINAVIEWER(); }
    void chEkpChange() { KRESLINAVIEWER(); }
    void chPlpChange() { KRESLINAVIEWER(); }
    // The route view with the layers switched on in the route tab.
    void KRESLINAVIEWER();
    void Bevel1Paint();

signals:
    // A map was opened: the tab area goes back to its initial state.
    void mapOpened();

private:
    bool openFrom(const QString& path);
    // `progress` is set up when the picture is big enough to show it.
    bool readPicture(const QString& path, QImage& picture, std::optional<TProgress>& progress);
    bool openPicture(const QString& path, const QImage& picture, TProgress* progress);
    // Shows the digits in the field, without a change signal.
    void showDigits(QLineEdit* field, const std::string& digits);
    void calibrate(QLineEdit* field, bool scale);
    // The calibration changed by an undo or a redo: the fields show it, the scale bar too.
    void showCalibration();

    TSession& session_;
    const TState& state_;
    TMapWorkspaceWidgets c_;
    TNotifier& notifier_;
    TFileDialogs& dialogs_;
    TMapView& view_;
    QString picturePath_;
    int observer_ = 0;
    bool syncing_ = false;  // the fields and the session are being brought to agree
};

}  // namespace korvalin
