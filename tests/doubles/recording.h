// Recording doubles of the canvas and the notifier, for tests.
#pragma once

#include "core/model/canvas.h"
#include "core/model/notifier.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace korvalin {

// Each drawing call appends one Figure in call order, holding the pen and brush as they stood at
// that moment, so changing them later leaves the figures already recorded as they were.
class RecordingCanvas : public TCanvas {
public:
    enum class Kind { Line, Rectangle, Ellipse, Pixel, Text };
    struct Figure {
        Kind kind;
        TPoint a;
        TPoint b;
        TPen pen;
        TBrush brush;
        TColor color;  // Pixel only
        std::string text;
    };

    void line(TPoint a, TPoint b) override { add(Kind::Line, a, b); }
    void rectangle(TPoint a, TPoint b) override { add(Kind::Rectangle, a, b); }
    void ellipse(TPoint a, TPoint b) override { add(Kind::Ellipse, a, b); }
    // add() must run first, since it appends the entry that back() then completes with the colour.
    // text() works the same way. A single point fills both a and b.
    void pixel(TPoint p, TColor c) override {
        add(Kind::Pixel, p, p);
        figures.back().color = c;
    }
    // Gives a default colour whatever was drawn, so code that reads pixels back does not see its
    // own recorded ones.
    TColor pixelAt(TPoint) const override { return {}; }
    void text(TPoint p, const std::string& s) override {
        add(Kind::Text, p, p);
        figures.back().text = s;
    }

    std::vector<Figure> figures;

private:
    void add(Kind k, TPoint a, TPoint b) { figures.push_back(Figure{k, a, b, pen, brush, {}, {}}); }
};

class RecordingNotifier : public TNotifier {
public:
    struct Question {
        std::string caption;
        std::string text;
        std::vector<TButton> buttons;
    };

    void message(const std::string& text) override { messages.push_back(text); }
    TButton question(const std::string& caption, const std::string& text,
                     const std::vector<TButton>& buttons) override {
        questions.push_back({caption, text, buttons});
        // Runs after the question is recorded and before an answer is picked, so the callback can
        // inspect questions.back() and still change answers or defaultAnswer. With answers {Yes},
        // the first question gets Yes and the second the default.
        if (whileAsked) whileAsked();
        if (answers.empty()) return defaultAnswer;
        TButton b = answers.front();
        answers.pop_front();
        return b;
    }

    std::vector<std::string> messages;
    std::vector<Question> questions;
    std::deque<TButton> answers;  // scripted answers, in order
    TButton defaultAnswer = TButton::No;
    std::function<void()> whileAsked;  // runs while a question is up, as a modal box would
};

}  // namespace korvalin
