#include "ui/workspace/mapworkspace.h"

#include "ui/widgets/panels.h"
#include "ui/widgets/widgets.h"
#include "ui/workspace/mapview.h"
#include "ui/widgets/backgroundtask.h"
#include "ui/widgets/bytenames.h"
#include "ui/canvas/bigimage.h"
#include "ui/widgets/dialogs.h"
#include "core/files/kriteria.h"
#include "core/files/textsoubor.h"
#include "core/model/kalibrace.h"
#include "core/model/notifier.h"
#include "core/model/state.h"
#include "core/session/session.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QDir>
#include <QLayout>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <cmath>
#include <optional>
#include <exception>
#include <limits>

namespace korvalin {

TMapWorkspace::TMapWorkspace(TSession& session, const TMapWorkspaceWidgets& widgets, TNotifier& notifier,
                             TFileDialogs& dialogs, QObject* parent)
    : QObject(parent), session_(session), state_(session.state()), c_(widgets), notifier_(notifier), dialogs_(dialogs),
      view_(*widgets.ScrollBox1) {
    connect(c_.miLoMap, &QAction::triggered, this, &TMapWorkspace::miLoMapClick);
    connect(c_.EMer, &QLineEdit::textChanged, this, &TMapWorkspace::EMerChange);
    connect(c_.EDpi, &QLineEdit::textChanged, this, &TMapWorkspace::EDpiChange);
    connect(c_.TBGrid, &QPushButton::toggled, this, &TMapWorkspace::TBGridChange);
    connect(c_.CBGrid, &QCheckBox::toggled, this, &TMapWorkspace::CBGridChange);
    connect(c_.UDGrid, &QSpinBox::valueChanged, this, &TMapWorkspace::UDGridClick);
    connect(c_.CBLupa, &QCheckBox::toggled, this, &TMapWorkspace::CBLupaChange);
    connect(c_.chCity, &QCheckBox::toggled, this, &TMapWorkspace::chCityChange);
    connect(c_.chFtp, &QCheckBox::toggled, this, &TMapWorkspace::chFtpChange);
    connect(c_.chEnp, &QCheckBox::toggled, this, &TMapWorkspace::chEnpChange);
    connect(c_.chEkp, &QCheckBox::toggled, this, &TMapWorkspace::chEkpChange);
    connect(c_.chPlp, &QCheckBox::toggled, this, &TMapWorkspace::chPlpChange);
    connect(&view_, &TMapView::overlayRepainted, this, &TMapWorkspace::Bevel1Paint);
    connect(&view_, &TMapView::zoomChanged, this, &TMapWorkspace::MPDRAWMERITKO);
    connect(c_.Panel2, &TScalePanel::resized, this, [this] {
        if (c_.Panel2->barLength() > 0) MPDRAWMERITKO();
    });
    TSessionObserver o;
    o.calibrationChanged = [this] {
        if (!syncing_) showCalibration();
        MPDRAWMERITKO();
    };
    observer_ = session_.subscribe(std::move(o));
}

TMapWorkspace::~TMapWorkspace() { session_.unsubscribe(observer_); }

QString TMapWorkspace::pictureFilter() {
    // All pictures first: a folder shown through one format's filter looks empty.
    return QStringLiteral(
        "Všechny obrázky (*.png *.jpg *.jpeg *.bmp *.gif);;Obrázky PNG (*.png);;"
        "Obrázky JPEG (*.jpg *.jpeg *.jpe);;Obrázky BMP (*.bmp);;Obrázky GIF (*.gif)");
}

QString TMapWorkspace::gridOnText(int step) { return QStringLiteral("Mřížka %1 px").arg(step); }
QString TMapWorkspace::gridOffText() { return QStringLiteral("Mřížka vyp."); }

QString TMapWorkspace::tooLargeMessage() {
    return QStringLiteral("Obrázek je větší než 4000 × 4000 pixelů a nelze jej otevřít.");
}

void TMapWorkspace::miLoMapClick() {
    try {
        if (beforeOpen && !beforeOpen()) return;
        c_.Memo1->clear();
        const QString path = dialogs_.openPicture(pictureFilter());
        if (path.isEmpty()) return;
        openFrom(path);
    } catch (const std::exception& e) {
        notifier_.message(e.what());  // an exception must not end the program
    }
}

bool TMapWorkspace::openMap(const QString& path) {
    if (beforeOpen && !beforeOpen()) return false;
    c_.Memo1->clear();
    return openFrom(path);
}

bool TMapWorkspace::openMapFile(const QString& path) { return openFrom(path); }

bool TMapWorkspace::openFrom(const QString& path) {
    std::optional<TProgress> progress;
    QImage picture;
    if (!readPicture(path, picture, progress)) return false;
    return openPicture(path, picture, progress ? &*progress : nullptr);
}

// The size is read from the file's header first, so an oversized picture is refused
// before anything is decoded.
bool TMapWorkspace::readPicture(const QString& path, QImage& picture, std::optional<TProgress>& progress) {
    // A name Qt cannot spell is read through a descriptor opened by its bytes.
    QFile byBytes;
    QImageReader reader;
    if (carriesBytes(path)) {
        const int fd = ::open(bytesOfName(path).c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || !byBytes.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            const int err = errno;
            if (fd >= 0) ::close(fd);
            notifier_.message(QStringLiteral("Soubor „%1“ nelze otevřít: %2")
                                  .arg(shownPath(path), QString::fromStdString(reasonOf(err)))
                                  .toStdString());
            return false;
        }
        reader.setDevice(&byBytes);
    } else {
        reader.setFileName(path);
    }
    const QSize size = reader.size();
    auto tooLarge = [](const QSize& s) { return s.width() > MAXI || s.height() > MAXI; };
    if (size.isValid() && tooLarge(size)) {
        notifier_.message(tooLargeMessage().toStdString());
        return false;
    }
    // The decoder writes into a picture given to it in its own size and format: a block
    // of its own, so its pages come cheap. Other formats it allocates itself.
    const QImage::Format format = reader.imageFormat();
    if (size.isValid() && (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32))
        picture = bigImage(size, format);
    auto decode = [&](TWorkControl&) {
        if (!reader.read(&picture)) picture = QImage();
    };
    // A big picture decodes on a thread of its own, the window painting meanwhile.
    TWorkEnd decoded;
    if (size.isValid() && qint64(size.width()) * size.height() >= LongWorkPixels) {
        progress.emplace(c_.StBProgress);
        decoded = progress->offThread(decode);
        progress->step(50);
    } else {
        decoded = TBackgroundTask::runHere(decode);
    }
    if (decoded.failure) {
        notifier_.message(decoded.failureText(QStringLiteral("otevření mapy")).toStdString());
        return false;
    }
    if (picture.isNull()) {
        notifier_.message(QStringLiteral("Soubor „%1“ nelze otevřít jako obrázek: %2")
                              .arg(shownPath(path), reader.errorString())
                              .toStdString());
        return false;
    }
    if (tooLarge(picture.size())) {
        notifier_.message(tooLargeMessage().toStdString());
        return false;
    }
    return true;
}

bool TMapWorkspace::openPicture(const QString& path, const QImage& picture, TProgress* progress) {
    // The grid is drawn into the picture by inverting: switched off quietly, so that the
    // new map starts without it and nothing inverts its clean picture.
    {
        const QSignalBlocker quietCheck(c_.CBGrid);
        const QSignalBlocker quietToggle(c_.TBGrid);
        c_.CBGrid->setChecked(false);
        c_.TBGrid->setChecked(false);
    }
    TBGridChange();
    view_.setMap(picture);
    picturePath_ = path;
    dialogs_.setProjectFolder(QFileInfo(path).absolutePath());
    if (progress) progress->step(60);

    c_.miSave->setEnabled(true);
    c_.miLoTras->setEnabled(true);
    try {
        // The criteria file's scale and resolution are taken over with it.
        if (loadCriteria) loadCriteria(path, picture.width(), picture.height());
    } catch (const std::exception& e) {
        // A broken criteria file ends the command here; the records read before stay.
        notifier_.message(e.what());
        return false;
    }
    if (progress) progress->step(85);

    view_.overlay()->show();
    view_.image()->show();
    c_.PageControl1->setEnabled(true);
    c_.CGFull->show();
    emit mapOpened();
    return true;
}

void TMapWorkspace::showDigits(QLineEdit* field, const std::string& digits) {
    const QString shown = QString::fromStdString(digits);
    if (field->text() != shown) {
        const QSignalBlocker quiet(field);
        field->setText(shown);
    }
}

void TMapWorkspace::calibrate(QLineEdit* field, bool scale) {
    if (syncing_) return;
    const std::string text = field->text().toStdString();
    {
        const QScopedValueRollback syncing(syncing_, true);
        if (scale)
            session_.setScale(text);
        else
            session_.setDpi(text);
    }
    // Only digits stay in the field, also when the session refused the change (before a
    // map the session keeps them for it).
    showDigits(field, scale ? state_.EMerText : state_.EDpiText);
}

void TMapWorkspace::EMerChange() { calibrate(c_.EMer, true); }
void TMapWorkspace::EDpiChange() { calibrate(c_.EDpi, false); }

void TMapWorkspace::showCalibration() {
    // Set with the change signal: the title and the recovery copy follow the fields.
    const QScopedValueRollback syncing(syncing_, true);
    for (auto [field, text] : {std::pair{c_.EMer, &state_.EMerText}, std::pair{c_.EDpi, &state_.EDpiText}})
        if (field->text() != QString::fromStdString(*text)) field->setText(QString::fromStdString(*text));
}

void TMapWorkspace::MPDRAWMERITKO() {
    const TProfil* profil = state_.MPROF.get();
    if (!profil || !state_.DBCESTA) {
        c_.Panel2->setScaleBar(0, {});
        return;
    }
    // A round length at least 80 screen pixels long at the view's zoom, within the panel's margins.
    const auto bar = MERITKOBAR(profil->MERITKO, profil->DPI, view_.zoom(), 80,
                                c_.Panel2->width() - 2 * TScalePanel::margin());
    if (!bar) {
        c_.Panel2->setScaleBar(0, {});
        return;
    }
    c_.Panel2->setScaleBar(int(std::lround(bar->delka)), QString::fromStdString(bar->popis));
}

void TMapWorkspace::TBGridChange() {
    const bool on = c_.TBGrid->isChecked();
    c_.CBGrid->setChecked(on);
    c_.CBGrid->setEnabled(on);
    c_.UDGrid->setEnabled(on);
    c_.TBGrid->setText(on ? gridOnText(c_.UDGrid->value()) : gridOffText());
}

// Checking draws the grid, unchecking removes it: the grid is drawn in an inverting mode.
void TMapWorkspace::CBGridChange() {
    view_.drawing().STEPGR = c_.UDGrid->value();
    if (!view_.hasMap()) return;
    view_.kresliGrid(view_.drawing().STEPGR);
    view_.mapChanged();
}

void TMapWorkspace::UDGridClick() {
    if (c_.CBGrid->isChecked() && view_.hasMap()) {
        view_.kresliGrid(view_.drawing().STEPGR);
        view_.drawing().STEPGR = c_.UDGrid->value();
        view_.kresliGrid(view_.drawing().STEPGR);
        view_.mapChanged();
    }
    c_.TBGrid->setText(gridOnText(c_.UDGrid->value()));
}

void TMapWorkspace::CBLupaChange() {
    view_.drawing().LUPA = c_.CBLupa->isChecked();
    c_.PBDetail->setVisible(view_.drawing().LUPA);
    const int top = TScalePanel::barRowHeight() + (view_.drawing().LUPA ? c_.PBDetail->height() + 4 : 0);
    c_.Panel2->layout()->setContentsMargins(2, top, 2, 2);
}

void TMapWorkspace::KRESLINAVIEWER() {
    if (!view_.hasMap() || !state_.DBCESTA) return;
    view_.KRESLINAVIEWER(c_.chCity->isChecked(), c_.chFtp->isChecked(), c_.chEnp->isChecked(),
                         c_.chEkp->isChecked(), c_.chPlp->isChecked());
}

void TMapWorkspace::Bevel1Paint() { view_.drawing().POINTSTART(); }

}  // namespace korvalin
