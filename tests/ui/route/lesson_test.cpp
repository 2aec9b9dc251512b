// A whole lesson through the window's own controls: criteria of every kind drawn with the
// mouse on the sample map, a route dragged to the target, the project saved, then read
// back into a fresh window with the same cost summary.
#include "routedrive.h"

#include <QFileInfo>

#include <memory>

namespace korvalin {
namespace {

using Button = QRadioButton* TControls::*;

struct Lesson : RouteDrive {
    // The sample map, alone in the scratch folder (no criteria file beside it).
    QString map() {
        const QString p = dir.filePath(QStringLiteral("mapa.png"));
        if (!QFileInfo::exists(p)) {
            EXPECT_TRUE(QFile::copy(QStringLiteral(KORVALIN_EXAMPLES "/mapa.png"), p));
        }
        return p;
    }
    // QTest types ASCII only: the description goes in whole.
    void describe(const char* text) { c().eUdalost->setText(QString::fromUtf8(text)); }
    void type(QLineEdit* field, const char* text) {
        field->selectAll();
        QTest::keyClicks(field, QString::fromUtf8(text));
        QTest::keyClick(field, Qt::Key_Return);
    }
    void rectangle(Button kind, Button grade, QPoint a, QPoint b, const char* text) {
        (c().*kind)->setChecked(true);
        if (grade) (c().*grade)->setChecked(true);
        describe(text);
        press(a);
        move(b);
        release(b);
    }
    std::vector<TRecCesta> points() {
        std::vector<TRecCesta> out;
        for (int i = 1; i <= route().GETSIZE(); ++i) out.push_back(route().GETUSEK(i));
        return out;
    }
};

TEST(Lesson, DrawnSavedAndReadBackGivesTheSameSummary) {
    auto first = std::make_unique<Lesson>();
    Lesson& l = *first;
    TControls& c = l.c();
    l.openMap(l.map());
    ASSERT_EQ(l.view().clean().size(), QSize(1600, 1200));
    l.type(c.EMer, "50000");
    l.type(c.EDpi, "100");
    c.PageControl1->setCurrentIndex(0);

    // A river of width 16.
    c.UDReky->setValue(16);
    l.rectangle(&TControls::RBReky, nullptr, {0, 420}, {520, 520}, "Bystřice");
    // A city: centre 4, economic ring 6, political centre.
    c.RBCity->setChecked(true);
    c.tbsc->setValue(4);
    c.tbEpc1->setValue(6);
    c.chPpc->setChecked(true);
    l.describe("Kamenice");
    l.move({220, 560});
    l.press({220, 560});
    l.release({220, 560});
    l.rectangle(&TControls::RBTeren, &TControls::Val5, {1060, 170}, {1240, 330}, "Vysoký vrch");
    l.rectangle(&TControls::RBTeren, &TControls::Val1, {840, 640}, {940, 760}, "pahorek");
    l.rectangle(&TControls::RBEnviro, &TControls::Val3, {320, 800}, {500, 980}, "rezervace");
    l.rectangle(&TControls::RBEkonom, nullptr, {940, 380}, {1040, 460}, "průmyslová zóna");
    l.rectangle(&TControls::RBPolitika, nullptr, {600, 560}, {760, 680}, "hranice okresu");
    ASSERT_EQ(l.notifier.messages, std::vector<std::string>{});
    for (auto stack : {&TState::DBREKY, &TState::DBCITY, &TState::DBENVIRO, &TState::DBEKONOM, &TState::DBPOLITIKA})
        EXPECT_EQ((l.state.*stack)->GETSIZE(), 1);
    EXPECT_EQ(l.state.DBTEREN->GETSIZE(), 2);

    // The route: the start typed, the target picked on the map, six segments dragged.
    c.PageControl1->setCurrentIndex(1);
    l.type(c.EStartTrans, "120, 600");
    QTest::mouseDClick(c.ECilTrans, Qt::LeftButton);
    l.press({1500, 380});
    l.release({1500, 380});
    // Past the city, over the river, through the reserve, the border zone, the industrial
    // zone and the hill, then released near the target.
    const std::pair<QPoint, const char*> legs[] = {
        {{230, 575}, "u Kamenice"}, {{400, 470}, "přes most"},  {{420, 900}, "rezervací"},
        {{990, 420}, "zónou"},      {{1150, 250}, "přes vrch"}, {{1502, 377}, "cíl"},
    };
    for (const auto& [p, text] : legs) {
        l.describe(text);
        l.press(p);
        l.move(p);
        l.release(p);
    }
    ASSERT_EQ(l.route().GETSIZE(), 6);
    EXPECT_EQ(l.route().GETENDTRASPOINT(), (TPoint{1500, 380}));  // snapped
    EXPECT_EQ(l.route().GETUSEK(2).MPOPIS, "přes most");
    const QString summary = c.Memo1->toPlainText();
    EXPECT_TRUE(summary.startsWith(QStringLiteral("Souhrnná kalkulace cesty:")));
    // Every kind of criterion is priced somewhere along the route.
    const TCESTAREC total = l.route().GETCELATRASACENA();
    for (double item : {total.DELKA, total.FTP5 + total.FTP1, total.REKA, total.EKPM, total.EKPC, total.PLPC,
                        total.PLPM, total.ENP3})
        EXPECT_NE(item, 0);
    EXPECT_EQ(l.notifier.messages, std::vector<std::string>{"Kliknutím v mapě zvolíte vybraný bod cílovým bodem trasy."});
    const std::vector<TRecCesta> placed = l.points();

    // Save every part: criteria beside the map, the picture and the route through dialogs.
    l.notifier.answers = {TButton::All};
    l.dialogs.paths = {l.dir.filePath(QStringLiteral("obraz")), l.dir.filePath(QStringLiteral("trasa"))};
    c.miSave->trigger();
    for (const char* name : {"mapa.mpo", "obraz.png", "trasa.mpt"})
        EXPECT_TRUE(QFileInfo::exists(l.dir.filePath(QString::fromUtf8(name)))) << name;

    // A fresh window and state read the project back.
    Lesson again;
    again.openMap(l.dir.filePath(QStringLiteral("mapa.png")));
    again.dialogs.paths = {l.dir.filePath(QStringLiteral("trasa.mpt"))};
    again.c().miLoTras->trigger();
    EXPECT_EQ(again.notifier.messages, std::vector<std::string>{});
    EXPECT_EQ(again.c().PageControl1->currentIndex(), 1);
    // The fields show the file's texts, the blank after the kind letter's comma included.
    EXPECT_EQ(again.c().EStartTrans->text(), QStringLiteral(" 120, 600"));
    EXPECT_EQ(again.c().ECilTrans->text(), QStringLiteral(" 1500, 380"));
    EXPECT_EQ(again.route().GETSTARTPOINT(), (TPoint{120, 600}));
    EXPECT_EQ(again.route().GETFINISHPOINT(), (TPoint{1500, 380}));
    const std::vector<TRecCesta> loaded = again.points();
    ASSERT_EQ(loaded.size(), placed.size());
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_EQ(loaded[i].RCESTA, placed[i].RCESTA) << i;
        EXPECT_EQ(loaded[i].MPOPIS, placed[i].MPOPIS) << i;
    }
    EXPECT_EQ(again.c().Memo1->toPlainText(), summary);
}

}  // namespace
}  // namespace korvalin
