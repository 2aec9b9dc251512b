// The user guide: the Czech HTML pages shipped with the program, with their contents on the
// left and a search that keeps in the contents only the pages holding the words.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QTextBrowser;

namespace korvalin {

class TGuide : public QWidget {
    Q_OBJECT
public:
    explicit TGuide(QWidget* parent = nullptr);

    // The folder of the pages: the installed one beside the program, else the one of the
    // source tree the program was built from; "" when neither holds the guide.
    static QString folder();

    // Shows the first page (the contents).
    void showStart();
    // Keeps in the contents the pages whose text holds every word of text, and marks the
    // first occurrence in the page shown; an empty text lists every page again.
    void search(const QString& text);

    QStringList pageTitles() const;  // as listed now
    QString currentPage() const;     // the file name of the page shown
    QTextBrowser* browser() const { return text_; }

private:
    struct Page {
        QString file, title, plain;
    };
    void open(int page);
    std::vector<Page> pages_;
    QLineEdit* hledat_ = nullptr;
    QListWidget* obsah_ = nullptr;
    QTextBrowser* text_ = nullptr;
};

}  // namespace korvalin
