// The edits of a lesson, each to be done, undone and redone: once through the session
// alone (core_tests) and once through the window's widgets (gui_tests). A front-end W
// drives them with the same few actions:
//   city(p, centre, economy, political)   rect(kind, grade, a, e)   river(width, a, e)
//   browse(kind, position) / browseRoute()  choose what the delete button deletes
//   deleteBrowsed()   setStart(text)   setTarget(text)   pickTarget(p)   segment(p)
//   loadRoute(fileBytes)   setStudent(name)   takeOverCheapest()   setScale(text)   setDpi(text)
// Width 0 keeps the river width set; grade 0 is for a zone.
#pragma once

#include "core/model/kriterium.h"
#include "core/model/records.h"

#include <functional>
#include <vector>

namespace korvalin {

// Three cities, graded obstacles, zones and a river.
template <class W>
void criteria(W& w) {
    using K = TKriterium;
    w.city({60, 60}, 2, 3);
    w.city({150, 60}, 3, 4, true);
    w.city({240, 150}, 1, 2);
    w.rect(K::Teren, 3, {20, 100}, {120, 180});
    w.rect(K::Teren, 5, {150, 120}, {200, 190});
    w.rect(K::Ekonom, 0, {200, 10}, {290, 60});
    w.rect(K::Ekonom, 0, {10, 10}, {40, 40});
    w.rect(K::Politika, 0, {250, 80}, {290, 110});
    w.river(6, {0, 90}, {299, 95});
}

template <class W>
void ends(W& w) {
    w.setStart("5, 60");
    w.setTarget("295, 150");
}

template <class W>
void twoSegments(W& w) {
    ends(w);
    w.segment({150, 62});
    w.segment({240, 150});
}

// What is chosen before an edit (the kind, the record browsed) is not part of it: prepare
// does that before the project is taken, edit the edit itself.
template <class W>
struct TEditCase {
    const char* name;
    std::function<void(W&)> setUp;
    std::function<void(W&)> prepare;
    std::function<void(W&)> edit;
    const char* undoName;
    // The cheapest route needs the search, which the window runs on a thread of its own.
    bool inWindow = true;
};

template <class W>
std::vector<TEditCase<W>> editCases() {
    using K = TKriterium;
    const auto browse = [](K kind, int position = 0) { return [kind, position](W& w) { w.browse(kind, position); }; };
    const auto route = [](W& w) { w.browseRoute(); };
    const auto full = [](W& w) { criteria(w), twoSegments(w); };
    return {
        {"city that founds an object", criteria<W>, browse(K::City), [](W& w) { w.city({100, 150}, 2, 2); },
         "přidání města"},
        {"city that joins an object", criteria<W>, browse(K::City), [](W& w) { w.city({170, 70}, 1, 5, true); },
         "přidání města"},
        {"terrain over terrain", criteria<W>, browse(K::Teren),
         [](W& w) { w.rect(K::Teren, 1, {15, 98}, {130, 190}); }, "přidání terénní překážky"},
        {"economic zone", criteria<W>, browse(K::Ekonom), [](W& w) { w.rect(K::Ekonom, 0, {100, 10}, {140, 40}); },
         "přidání zóny ekonomického potenciálu"},
        {"river", criteria<W>, browse(K::Reky), [](W& w) { w.river(0, {150, 0}, {150, 199}); }, "přidání území řek"},
        {"first city of the project", nullptr, browse(K::City), [](W& w) { w.city({100, 100}, 2, 2); },
         "přidání města"},
        {"delete a city in the middle", criteria<W>, browse(K::City, 2), [](W& w) { w.deleteBrowsed(); },
         "smazání města"},
        {"delete the lower terrain", criteria<W>, browse(K::Teren, 1), [](W& w) { w.deleteBrowsed(); },
         "smazání terénní překážky"},
        {"delete the only river", criteria<W>, browse(K::Reky, 1), [](W& w) { w.deleteBrowsed(); },
         "smazání území řek"},
        {"start point", criteria<W>, route, [](W& w) { w.setStart("5, 60"); }, "nastavení počátečního bodu trasy"},
        {"target point picked on the map", criteria<W>, route, [](W& w) { w.pickTarget({295, 150}); },
         "nastavení cílového bodu trasy"},
        {"segment through a city", [](W& w) { criteria(w), ends(w); }, route, [](W& w) { w.segment({150, 62}); },
         "přidání úseku trasy"},
        {"segment after a segment", [](W& w) { criteria(w), ends(w), w.segment({150, 62}); }, route,
         [](W& w) { w.segment({295, 150}); }, "přidání úseku trasy"},
        {"delete the last segment", full, route, [](W& w) { w.deleteBrowsed(); }, "smazání úseku trasy"},
        {"load a route", full, route,
         [](W& w) { w.loadRoute("S, 10, 190,\nF, 290, 10,\nU, 150, 100, tam\nU, 290, 10, zpet\n"); },
         "nahrání trasy"},
        {"student's name", full, route, [](W& w) { w.setStudent("Jana Nováková"); }, "jméno studenta"},
        {"take over the cheapest route", full, route, [](W& w) { w.takeOverCheapest(); },
         "převzetí nejlevnější trasy", false},
        {"scale", criteria<W>, nullptr, [](W& w) { w.setScale("1:25 000"); }, "úprava měřítka mapy"},
        {"resolution", criteria<W>, nullptr, [](W& w) { w.setDpi("300"); }, "úprava rozlišení mapy"},
    };
}

}  // namespace korvalin
