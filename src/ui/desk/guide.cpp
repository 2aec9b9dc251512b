/*
 * Shows the guide's HTML pages in a window of their own, with a list of chapters that a search
 * narrows down. The constructor reads the pages once into pages_, as file name, title and plain
 * text, and the list rows carry indexes into that vector, because a row number changes with the
 * search. Choosing a row, searching and showStart all lead to open, which loads the page and marks
 * the first searched word. When the browser changes page, the list follows with its signals
 * blocked, so the two do not set each other off in turn.
 */
#include "ui/desk/guide.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace korvalin {

namespace {

constexpr int PageRole = Qt::UserRole;

// The dot does not match a line break, so a title split over several lines is not found and the
// fallback, the file name, is shown instead.
QString titleOf(const QString& html, const QString& fallback) {
    static const QRegularExpression title(QStringLiteral("<title>(.*)</title>"),
                                          QRegularExpression::CaseInsensitiveOption);
    const auto m = title.match(html);
    return m.hasMatch() ? m.captured(1).trimmed() : fallback;
}

}  // namespace

// A folder counts only when it holds 01-obsah.html. The installed one is tried first, and
// canonicalPath removes the ".." from its path.
QString TGuide::folder() {
    const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/korvalin/napoveda");
    for (const QString& dir : {installed, QStringLiteral(KORVALIN_NAPOVEDA)})
        if (QFile::exists(dir + QStringLiteral("/01-obsah.html"))) return QDir(dir).canonicalPath();
    return {};
}

TGuide::TGuide(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("Napoveda"));
    setWindowTitle(QStringLiteral("Korvalin – nápověda"));
    resize(900, 620);

    hledat_ = new QLineEdit(this);
    hledat_->setObjectName(QStringLiteral("NapovedaHledat"));
    hledat_->setPlaceholderText(QStringLiteral("Hledat v příručce"));
    hledat_->setClearButtonEnabled(true);
    hledat_->setToolTip(QStringLiteral("V obsahu zůstanou jen kapitoly, které obsahují všechna napsaná slova"));
    obsah_ = new QListWidget(this);
    obsah_->setObjectName(QStringLiteral("NapovedaObsah"));
    obsah_->setToolTip(QStringLiteral("Kapitoly příručky; klepnutím kapitolu otevřete"));
    obsah_->setWordWrap(true);  // whole chapter titles, never a sideways scroll
    obsah_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text_ = new QTextBrowser(this);
    text_->setObjectName(QStringLiteral("NapovedaText"));
    text_->setOpenExternalLinks(true);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Obsah"), this));
    left->addWidget(hledat_);
    left->addWidget(obsah_, 1);
    auto* row = new QHBoxLayout(this);
    row->addLayout(left, 2);
    row->addWidget(text_, 5);

    const QString dir = folder();
    if (!dir.isEmpty()) {
        text_->setSearchPaths({dir});
        // Sorting by name decides the order of the chapters and which page is number 0, the one
        // showStart opens; a file sorting before 01-obsah.html would take its place.
        for (const QString& file : QDir(dir).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name)) {
            QFile f(dir + QLatin1Char('/') + file);
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QString html = QString::fromUtf8(f.readAll());
            // The document is used just to strip the markup, so that a search does not hit tags or
            // attributes.
            QTextDocument doc;
            doc.setHtml(html);
            pages_.push_back({file, titleOf(html, file), doc.toPlainText()});
        }
    }
    // Fills the list before the signals are connected; no page is opened yet.
    search({});
    connect(hledat_, &QLineEdit::textChanged, this, &TGuide::search);
    connect(obsah_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (QListWidgetItem* item = obsah_->item(row)) open(item->data(PageRole).toInt());
    });
    // A link followed inside the guide selects its page in the contents too.
    connect(text_, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        for (int i = 0; i < obsah_->count(); ++i)
            if (pages_[size_t(obsah_->item(i)->data(PageRole).toInt())].file == url.fileName()) {
                // Without the blocker the new row would call open again, which would move the
                // cursor back to the first searched word. A page hidden by the search has no row,
                // so the selection then stays as it was.
                const QSignalBlocker quiet(obsah_);
                obsah_->setCurrentRow(i);
            }
    });
    if (pages_.empty())
        text_->setHtml(QStringLiteral("<p>Příručka nebyla nalezena. Patří do složky share/korvalin/napoveda "
                                      "vedle složky programu.</p>"));
    else
        showStart();
}

void TGuide::showStart() {
    // Cleared before opening, so that the full list is back and open finds no words to mark.
    hledat_->clear();
    if (!pages_.empty()) open(0);
}

void TGuide::open(int page) {
    if (page < 0 || size_t(page) >= pages_.size()) return;
    // The source is set only for a different page; the one already shown is not loaded again, just
    // searched again.
    if (currentPage() != pages_[size_t(page)].file) text_->setSource(QUrl::fromLocalFile(
        text_->searchPaths().value(0) + QLatin1Char('/') + pages_[size_t(page)].file));
    const QString words = hledat_->text().trimmed();
    if (!words.isEmpty()) {
        // find goes on from the cursor, so it is first put at the start. Only the first word is
        // marked: for "trasa cena" that is "trasa".
        text_->moveCursor(QTextCursor::Start);
        text_->find(words.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(0));
    }
}

void TGuide::search(const QString& text) {
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Clearing and refilling would otherwise report row changes and open pages halfway through.
    const QSignalBlocker quiet(obsah_);
    obsah_->clear();
    for (size_t i = 0; i < pages_.size(); ++i) {
        // Words match as parts of longer words and in either case. With no words the test holds
        // for every page, so an empty text brings the whole list back.
        const bool all = std::all_of(words.begin(), words.end(), [&](const QString& w) {
            return pages_[i].plain.contains(w, Qt::CaseInsensitive);
        });
        if (!all) continue;
        auto* item = new QListWidgetItem(pages_[i].title, obsah_);
        item->setData(PageRole, int(i));
        if (pages_[i].file == currentPage()) obsah_->setCurrentItem(item);
    }
    if (words.isEmpty()) text_->moveCursor(QTextCursor::Start);  // no word marked any more
    if (!words.isEmpty() && obsah_->count() > 0) {
        // The shown page stays selected if it is among the hits, otherwise the first hit is taken.
        // The list's signals are still blocked, so the page has to be opened by hand below.
        obsah_->setCurrentRow(obsah_->currentRow() >= 0 ? obsah_->currentRow() : 0);
        open(obsah_->currentItem()->data(PageRole).toInt());
    }
}

QStringList TGuide::pageTitles() const {
    QStringList titles;
    for (int i = 0; i < obsah_->count(); ++i) titles << obsah_->item(i)->text();
    return titles;
}

QString TGuide::currentPage() const { return text_->source().fileName(); }

}  // namespace korvalin
