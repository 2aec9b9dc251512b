// A main window with a scratch folder, a 300 x 200 map in it and helpers to fill the
// project and to drive the save and load commands with scripted answers.
#pragma once

#include "../shell.h"

#include "ui/commands/filecommands.h"
#include "ui/workspace/mapview.h"
#include "ui/workspace/mapworkspace.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace korvalin {

struct FileWindow : TShell {
    QTemporaryDir dir;

    QString path(const QString& name) const { return dir.filePath(name); }
    TMapView& view() { return *c().ScrollBox1; }
    TTrasa& route() { return *state.DBCESTA; }

    // A picture whose neighbouring pixels differ, saved as PNG.
    QString picture(const QString& name, int w = 300, int h = 200) {
        QImage img(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(150 + x % 90, 200 - y % 50, (x ^ y) & 255));
        const QString p = path(name);
        EXPECT_TRUE(img.save(p, "PNG"));
        return p;
    }
    QString file(const QString& name, const QByteArray& bytes) {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    QByteArray read(const QString& name) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The files of the scratch folder other than the map picture, sorted.
    QStringList written() const {
        QStringList names = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
        names.removeAll(QStringLiteral("mapa.png"));
        return names;
    }

    void open(const QString& p) {
        dialogs.paths.push_back(p);
        c().miLoMap->trigger();
    }
    // Opens mapa.png with scale 1:50000 at 100 DPI.
    void openMap() {
        open(picture(QStringLiteral("mapa.png")));
        c().EMer->setText(QStringLiteral("50000"));
        c().EDpi->setText(QStringLiteral("100"));
    }
    // One record of every kind; descriptions without blanks survive the file unchanged.
    void addRecords() {
        state.DBREKY->SETRECORD({0, 100}, {299, 110}, 6, "reka");
        state.DBCITY->SETRECORD({150, 100}, 4, 7, true, "mesto");
        state.DBTEREN->SETRECORD({10, 10}, {60, 50}, 3, 0, "svah");
        state.DBENVIRO->SETRECORD({200, 20}, {250, 60}, 5, 0, "mokrad");
        state.DBEKONOM->SETRECORD({160, 130}, {220, 180}, 0, "zona");
        state.DBPOLITIKA->SETRECORD({80, 120}, {140, 180}, 0, "hranice");
    }
    // Start and target, and `segments` (0 to 2) route points.
    void addRoute(int segments = 2) {
        route().SETSTARTPOINT("5, 5");
        route().SETFINISHPOINT("290, 190");
        if (segments > 0) route().SETCESTA({100, 60}, "les");
        if (segments > 1) route().SETCESTA({290, 190}, "cil");
    }

    // "Uložit projekt" with scripted answers and save-dialog paths (empty: cancelled).
    void save(std::initializer_list<TButton> answers, std::initializer_list<QString> paths = {}) {
        notifier.answers.assign(answers.begin(), answers.end());
        for (const QString& p : paths) dialogs.paths.push_back(p);
        c().miSave->trigger();
    }
    void loadRoute(const QString& p) {
        dialogs.paths.push_back(p);
        c().miLoTras->trigger();
    }

    std::vector<std::string> questionTexts() const {
        std::vector<std::string> out;
        for (const auto& q : notifier.questions) out.push_back(q.text);
        return out;
    }
};

inline const std::string SaveAllText =
    "Přejete si provést uložení všech částí projektu? Projekt obsahuje definice kritérií, "
    "Obraz mapy se zvolenými objekty a navrženou trasu komunikace.";
inline const std::string CriteriaText = "Přejete si provést uložení definice kritérií?";
inline const std::string PictureText = "Přejete si provést uložení obrázku mapy se zvolenými objekty?";
inline const std::string RouteText = "Přejete si provést uložení trasy komunikace?";

}  // namespace korvalin
