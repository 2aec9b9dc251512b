// What the fuzz targets share: a notifier that swallows the model's messages, a canvas
// that draws nowhere, and a fresh project on a map of a given size.
#pragma once

#include "core/model/canvas.h"
#include "core/model/notifier.h"
#include "core/model/state.h"

#include <memory>
#include <string>

namespace korvalin {

class TQuietNotifier : public TNotifier {
public:
    void message(const std::string&) override {}
    TButton question(const std::string&, const std::string&, const std::vector<TButton>&) override {
        return TButton::Yes;
    }
};

// Keeps the figures' coordinates, so that a value the drawing got wrong is still read
// (and caught by the sanitizers) without a painter behind it.
class TNullCanvas : public TCanvas {
public:
    void line(TPoint a, TPoint b) override { sum += a.X ^ b.Y; }
    void rectangle(TPoint a, TPoint b) override { sum += a.Y ^ b.X; }
    void ellipse(TPoint a, TPoint b) override { sum += a.X ^ b.X ^ a.Y ^ b.Y; }
    void pixel(TPoint p, TColor) override { sum += p.X; }
    TColor pixelAt(TPoint) const override { return {}; }
    void text(TPoint p, const std::string& s) override { sum += p.X + int(s.size()); }
    unsigned sum = 0;
};

struct TFuzzProject {
    TQuietNotifier notifier;
    TState state{notifier};
    TFuzzProject(int width, int height) {
        state.CENOVAMAPA = std::make_unique<TCenovaMapa>(width, height, state.MESTA);
        state.createStacks();
        state.DBCESTA = std::make_unique<TTrasa>(state);
    }
    void drawAll() {
        TNullCanvas canvas;
        for (TZasobnik* z : {state.DBREKY.get(), state.DBCITY.get(), state.DBTEREN.get(),
                             state.DBENVIRO.get(), state.DBEKONOM.get(), state.DBPOLITIKA.get()})
            z->KRESLIALL(canvas);
        state.DBCESTA->KRESLIALL(canvas);
    }
};

}  // namespace korvalin
