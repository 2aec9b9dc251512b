// The project's lifecycle, one table of cases: through the core alone (core_tests) and
// through the window (gui_tests). A front-end W offers:
//   open(name, criteria or nullptr)  a map picture of 300 x 200 with that .mpo beside it
//   answers(buttons)  paths(names)   scripted answers and save-dialog names (empty: cancel)
//   city(p)  setStart/setTarget/setStudent/setScale(text)   edits as the user makes them
//   loadRoute(chosen, file, bytes)   addVersion(file, bytes)   quit() (true: it ended)
//   kill()  a run killed and the program started again, offer() its recovery offer,
//   plantCopy(bytes) a copy a dead run left
//   questions() messages() clear()   mapName() saved(name) scaleShown() priced() records()
//   segments() student() versions()
#pragma once

#include "core/model/notifier.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace korvalin {

namespace lifecycle {

inline const std::string SaveAll =
    "Přejete si provést uložení všech částí projektu? Projekt obsahuje definice kritérií, "
    "Obraz mapy se zvolenými objekty a navrženou trasu komunikace.";
inline const std::string CriteriaPart = "Přejete si provést uložení definice kritérií?";
inline const std::string PicturePart = "Přejete si provést uložení obrázku mapy se zvolenými objekty?";
inline const std::string RoutePart = "Přejete si provést uložení trasy komunikace?";
inline const char* const Calibrated = "m, 50000\r\nd, 100\r\nC, 60, 60, 2, 3, False, mesto\r\n";
inline const char* const Route = "S, 10, 100, Jana\r\nF, 290, 100\r\nU, 150, 100, rovne\r\n";

inline bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A calibrated project with a city, and unsaved work: a second city.
template <class W>
void unsavedWork(W& w) {
    w.open("mapa.png", Calibrated);
    w.city({150, 60});
    w.clear();
}

}  // namespace lifecycle

template <class W>
struct TLifecycleCase {
    const char* name;
    std::function<void(W&)> run;  // the steps and their checks
};

template <class W>
std::vector<TLifecycleCase<W>> lifecycleCases() {
    using namespace lifecycle;
    using B = TButton;
    return {
        {"another map over unsaved work: Uložit vše",
         [](W& w) {
             unsavedWork(w);
             w.answers({B::All});
             w.paths({"obraz", "trasa"});
             w.open("jina.png", nullptr);
             EXPECT_EQ(w.questions(), std::vector<std::string>{SaveAll});
             EXPECT_EQ(w.mapName(), "jina.png");
             EXPECT_TRUE(has(w.saved("mapa.mpo"), "C, 150, 60"));
             EXPECT_TRUE(has(w.saved("trasa.mpt"), "S, -1, -1"));
         }},
        {"another map over unsaved work: Vybrat části…",
         [](W& w) {
             unsavedWork(w);
             w.answers({B::NoToAll, B::Yes, B::No, B::No});
             w.open("jina.png", nullptr);
             EXPECT_EQ(w.questions(), (std::vector<std::string>{SaveAll, CriteriaPart, PicturePart}));
             EXPECT_EQ(w.mapName(), "jina.png");
             EXPECT_TRUE(has(w.saved("mapa.mpo"), "C, 150, 60"));
         }},
        {"another map over unsaved work: Neukládat",
         [](W& w) {
             unsavedWork(w);
             w.answers({B::Discard});
             w.open("jina.png", nullptr);
             EXPECT_EQ(w.questions(), std::vector<std::string>{SaveAll});
             EXPECT_EQ(w.mapName(), "jina.png");
             EXPECT_FALSE(has(w.saved("mapa.mpo"), "C, 150, 60"));
             EXPECT_EQ(w.records(), 0);
         }},
        {"another map over unsaved work: Zrušit",
         [](W& w) {
             unsavedWork(w);
             w.answers({B::Cancel});
             w.open("jina.png", nullptr);
             EXPECT_EQ(w.questions(), std::vector<std::string>{SaveAll});
             EXPECT_EQ(w.mapName(), "mapa.png");
             EXPECT_EQ(w.records(), 2);
             EXPECT_FALSE(has(w.saved("mapa.mpo"), "C, 150, 60"));
         }},
        {"another map over unsaved work: Esc",
         [](W& w) {
             unsavedWork(w);
             w.answers({B::None});
             w.open("jina.png", nullptr);
             EXPECT_EQ(w.mapName(), "mapa.png");
             EXPECT_EQ(w.records(), 2);
         }},
        {"a map alone after a calibrated project",
         [](W& w) {
             w.open("mapa.png", Calibrated);
             w.open("jina.png", nullptr);
             EXPECT_TRUE(w.questions().empty());
             EXPECT_EQ(w.scaleShown(), "50000");
             EXPECT_EQ(w.priced(), std::pair(50000, 100));
             w.answers({B::All});
             w.paths({"", ""});
             w.city({100, 100});
             EXPECT_TRUE(w.quit());
             const std::string mpo = w.saved("jina.mpo");
             EXPECT_TRUE(has(mpo, "m, 50000\r\nd, 100\r\n")) << mpo;
         }},
        {"a broken criteria file names the file and the line",
         [](W& w) {
             w.open("mapa.png", "m, 50000\r\nd, 100\r\nC, 60, x, 2, 3, False, mesto\r\n");
             ASSERT_EQ(w.messages().size(), 1u);
             EXPECT_TRUE(has(w.messages()[0], "mapa.mpo")) << w.messages()[0];
             EXPECT_TRUE(has(w.messages()[0], "3")) << w.messages()[0];
         }},
        {"a route of another map changes nothing",
         [](W& w) {
             w.open("mapa.png", Calibrated);
             w.setStart("10, 100");
             w.clear();
             w.answers({B::No});
             EXPECT_FALSE(w.loadRoute("velka.mpt", "velka.mpt", "S, 10, 100\r\nF, 2900, 1000\r\nU, 2900, 1000, x\r\n"));
             EXPECT_FALSE(w.messages().empty());
             EXPECT_TRUE(has(w.messages().back(), "velka.mpt")) << w.messages().back();
             EXPECT_EQ(w.segments(), 0);
             w.answers({B::Cancel});
             EXPECT_FALSE(w.quit());  // the typed start is still unsaved
         }},
        {"a version without a valid point is refused",
         [](W& w) {
             w.open("mapa.png", Calibrated);
             EXPECT_FALSE(w.addVersion("prazdna.mpt", "S, 9000, 9000\r\n"));
             EXPECT_EQ(w.versions(), 0);
             EXPECT_TRUE(has(w.messages().back(), "platný bod")) << w.messages().back();
         }},
        {"NOVAK.MPT is the file chosen",
         [](W& w) {
             w.open("mapa.png", Calibrated);
             EXPECT_TRUE(w.loadRoute("NOVAK.MPT", "NOVAK.MPT", Route));
             EXPECT_EQ(w.segments(), 1);
             EXPECT_EQ(w.student(), "Jana");
             EXPECT_TRUE(w.messages().empty());
         }},
        {"a route file that is not there is told",
         [](W& w) {
             w.open("mapa.png", Calibrated);
             EXPECT_FALSE(w.loadRoute("NOVAK.MPT", "novak.mpt.old", Route));
             ASSERT_EQ(w.messages().size(), 1u);
             EXPECT_TRUE(has(w.messages()[0], "NOVAK.MPT")) << w.messages()[0];
         }},
        {"quitting with only start, target and name typed asks",
         [](W& w) {
             w.open("mapa.png", nullptr);
             w.setStart("10, 100");
             w.setTarget("290, 100");
             w.setStudent("Jana");
             w.answers({B::Cancel});
             EXPECT_FALSE(w.quit());
             EXPECT_EQ(w.questions(), std::vector<std::string>{SaveAll});
             w.clear();
             w.answers({B::NoToAll, B::No, B::Yes});
             w.paths({"jana"});
             EXPECT_TRUE(w.quit());
             EXPECT_EQ(w.questions(), (std::vector<std::string>{SaveAll, PicturePart, RoutePart}));
             EXPECT_TRUE(has(w.saved("jana.mpt"), "S, 10, 100, Jana")) << w.saved("jana.mpt");
         }},
        {"a map alone quits without a question",
         [](W& w) {
             w.open("mapa.png", nullptr);
             EXPECT_TRUE(w.quit());
             EXPECT_TRUE(w.questions().empty());
         }},
        {"a name typed alone reaches the copy",
         [](W& w) {
             w.open("mapa.png", Calibrated);
             w.startRecovery();
             w.setStudent("Jana Nováková");
             w.kill();
             w.answers({B::Yes});
             w.offer();
             ASSERT_EQ(w.questions().size(), 1u);
             EXPECT_TRUE(has(w.questions()[0], "Obnovit neuložený projekt z ")) << w.questions()[0];
             EXPECT_EQ(w.mapName(), "mapa.png");
             EXPECT_EQ(w.student(), "Jana Nováková");
             EXPECT_EQ(w.records(), 1);
         }},
        {"a recovery copy that does not read is set aside",
         [](W& w) {
             w.startRecovery();
             w.plantCopy("Korvalin: neuložený projekt\nvčera\n");
             w.offer();
             EXPECT_TRUE(w.questions().empty());
             ASSERT_EQ(w.messages().size(), 1u);
             EXPECT_TRUE(has(w.messages()[0], "nelze obnovit")) << w.messages()[0];
             w.clear();
             w.offer();  // offered once
             EXPECT_TRUE(w.messages().empty());
             EXPECT_EQ(w.mapName(), "");
         }},
    };
}

}  // namespace korvalin
