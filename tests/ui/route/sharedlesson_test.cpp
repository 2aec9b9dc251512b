// The lesson the window and the browser edition share (tests/lesson/lekce.json): here through
// the window's controls and mouse, in tests/browser through the page. Both end with the
// lesson's figures and write the files kept beside it, and each opens the files of the other.
#include "routedrive.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include <map>
#include <string>
#include <vector>

namespace korvalin {
namespace {

const QString LESSON = QStringLiteral(KORVALIN_LESSON);

QJsonObject readLesson() {
    QFile f(LESSON + QStringLiteral("/lekce.json"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QJsonDocument::fromJson(f.readAll()).object();
}

std::string bytes(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll().toStdString();
}

QPoint point(const QJsonValue& v) { return {v[0].toInt(), v[1].toInt()}; }

using Figures = std::vector<std::string>;

Figures strings(const QJsonValue& v) {
    Figures out;
    for (const QJsonValue& s : v.toArray()) out.push_back(s.toString().toStdString());
    return out;
}

// The numbers of a text in order, with a decimal point whatever the locale shows.
Figures numbers(const QString& text) {
    static const QRegularExpression number(QStringLiteral("-?\\d+(?:[.,]\\d+)?"));
    Figures out;
    for (const QRegularExpressionMatch& m : number.globalMatch(text))
        out.push_back(m.captured().replace(QLatin1Char(','), QLatin1Char('.')).toStdString());
    return out;
}

using Button = QRadioButton* TControls::*;

struct Window : RouteDrive {
    QJsonObject lesson = readLesson();

    // The sample picture alone, or with criteria beside it.
    QString map(const QString& criteria = {}) {
        const QString p = dir.filePath(QStringLiteral("mapa.png"));
        EXPECT_TRUE(QFile::copy(QStringLiteral(KORVALIN_EXAMPLES "/mapa.png"), p));
        if (!criteria.isEmpty()) {
            EXPECT_TRUE(QFile::copy(criteria, dir.filePath(QStringLiteral("mapa.mpo"))));
        }
        return p;
    }
    void type(QLineEdit* field, const QString& text) {
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    // QTest types ASCII only: the description goes in whole.
    void describe(const QJsonValue& text) { c().eUdalost->setText(text.toString()); }
    // What the segment status shows: panels 3 to 11, the figures.
    Figures segmentStatus() {
        QStringList out;
        for (int k = 3; k <= 11; ++k) out << c().StBUsek->text(k);
        return numbers(out.join(QLatin1Char(' ')));
    }

    void criterion(const QJsonObject& k) {
        static const std::map<QString, Button> kinds{
            {QStringLiteral("reka"), &TControls::RBReky},   {QStringLiteral("mesto"), &TControls::RBCity},
            {QStringLiteral("teren"), &TControls::RBTeren}, {QStringLiteral("enviro"), &TControls::RBEnviro},
            {QStringLiteral("ekonom"), &TControls::RBEkonom}, {QStringLiteral("politika"), &TControls::RBPolitika}};
        static const std::map<int, Button> grades{{1, &TControls::Val1}, {3, &TControls::Val3}, {5, &TControls::Val5}};
        (c().*kinds.at(k[QStringLiteral("druh")].toString()))->setChecked(true);
        if (k.contains(QStringLiteral("stupen"))) (c().*grades.at(k[QStringLiteral("stupen")].toInt()))->setChecked(true);
        if (k.contains(QStringLiteral("sirka"))) c().UDReky->setValue(k[QStringLiteral("sirka")].toInt());
        describe(k[QStringLiteral("popis")]);
        if (k.contains(QStringLiteral("v"))) {  // a city: a click
            c().tbsc->setValue(k[QStringLiteral("stred")].toInt());
            c().tbEpc1->setValue(k[QStringLiteral("ekonom")].toInt());
            c().chPpc->setChecked(k[QStringLiteral("politicke")].toBool());
            const QPoint p = point(k[QStringLiteral("v")]);
            move(p);
            press(p);
            release(p);
            return;
        }
        const QPoint a = point(k[QStringLiteral("od")]), b = point(k[QStringLiteral("do")]);
        press(a);
        move(b);
        release(b);
    }

    // The summary's figures, and each segment's browsed in the segment status.
    void expectFigures(const char* when) {
        EXPECT_EQ(numbers(c().Memo1->toPlainText()), strings(lesson[QStringLiteral("souhrn")])) << when;
        int i = 0;
        for (const QJsonValue& step : finalSegments()) {
            c().ScrollBar1->setValue(++i);
            EXPECT_EQ(segmentStatus(), strings(step[QStringLiteral("usek")])) << when << ", segment " << i;
        }
    }
    // The segments the route ends with: those undone left out.
    QJsonArray finalSegments() const {
        QJsonArray kept;
        for (const QJsonValue& step : lesson[QStringLiteral("trasa")].toArray()) {
            if (step[QStringLiteral("zpet")].toBool()) {
                kept.removeLast();
            } else {
                kept.append(step);
            }
        }
        return kept;
    }
};

TEST(SharedLesson, TheWindowEndsWithTheLessonsFiguresAndWritesTheFilesThePageWrites) {
    Window w;
    TControls& c = w.c();
    w.openMap(w.map());
    w.type(c.EMer, w.lesson[QStringLiteral("meritko")].toString());
    w.type(c.EDpi, w.lesson[QStringLiteral("dpi")].toString());
    c.PageControl1->setCurrentIndex(0);
    for (const QJsonValue& k : w.lesson[QStringLiteral("kriteria")].toArray()) w.criterion(k.toObject());
    ASSERT_EQ(w.notifier.messages, std::vector<std::string>{});

    c.PageControl1->setCurrentIndex(1);
    w.type(c.EStartTrans, w.lesson[QStringLiteral("start")].toString());
    w.type(c.ECilTrans, w.lesson[QStringLiteral("cil")].toString());
    for (const QJsonValue& step : w.lesson[QStringLiteral("trasa")].toArray()) {
        if (step[QStringLiteral("zpet")].toBool()) {
            c.miUndo->trigger();
            continue;
        }
        const QPoint p = point(step[QStringLiteral("do")]);
        w.describe(step[QStringLiteral("popis")]);
        w.press(p);
        w.move(p);
        // The status line prices the segment while it is drawn.
        EXPECT_EQ(w.segmentStatus(), strings(step[QStringLiteral("usek")])) << p.x() << ", " << p.y();
        w.release(p);
    }
    w.expectFigures("drawn");

    // Saved: the criteria beside the map, the picture and the route through the dialogs.
    w.notifier.answers = {TButton::All};
    w.dialogs.paths = {w.dir.filePath(QStringLiteral("obraz")), w.dir.filePath(QStringLiteral("trasa"))};
    c.miSave->trigger();
    for (const char* name : {"mapa.mpo", "trasa.mpt"}) {
        const QString file = QString::fromLatin1(name);
        EXPECT_EQ(bytes(w.dir.filePath(file)), bytes(LESSON + QLatin1Char('/') + file)) << name;
    }

    // korvalin-souhrn prices the files saved to the lesson's figures, segment by segment.
    QProcess souhrn;
    souhrn.start(QStringLiteral(KORVALIN_SOUHRN),
                 {QStringLiteral("--csv"), w.dir.filePath(QStringLiteral("mapa.png")), w.dir.filePath(QStringLiteral("trasa.mpt"))});
    ASSERT_TRUE(souhrn.waitForFinished(60000));
    const QStringList rows = QString::fromUtf8(souhrn.readAllStandardOutput()).trimmed().split(QLatin1Char('\n'));
    const QJsonArray segments = w.finalSegments();
    ASSERT_EQ(rows.size(), segments.size() + 2) << rows.join(QLatin1Char('\n')).toStdString();
    for (qsizetype i = 0; i < segments.size(); ++i)
        EXPECT_EQ(numbers(rows[i + 1].split(QLatin1Char(',')).mid(2, 9).join(QLatin1Char(' '))),
                  strings(segments[i][QStringLiteral("usek")])) << i + 1;
    EXPECT_EQ(rows.last().split(QLatin1Char(',')).last().toStdString(), strings(w.lesson[QStringLiteral("souhrn")]).back());
}

TEST(SharedLesson, TheWindowOpensThePagesFilesWithTheLessonsFigures) {
    Window w;
    w.openMap(w.map(LESSON + QStringLiteral("/mapa.mpo")));
    w.dialogs.paths = {LESSON + QStringLiteral("/trasa.mpt")};
    w.c().miLoTras->trigger();
    EXPECT_EQ(w.notifier.messages, std::vector<std::string>{});
    EXPECT_EQ(w.c().EStartTrans->text().trimmed(), w.lesson[QStringLiteral("start")].toString());
    w.expectFigures("opened");
}

}  // namespace
}  // namespace korvalin
