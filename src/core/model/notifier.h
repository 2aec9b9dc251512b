// How the model speaks to the user: modal messages and questions with chosen buttons.
// The GUI implements it with QMessageBox; tests and the command line with their own.
#pragma once

#include <string>
#include <vector>

namespace korvalin {

// The save question's All ("Uložit vše"), NoToAll ("Vybrat části…") and Discard
// ("Neukládat"); Cancel goes back with nothing done, as closing the box does.
enum class TButton { None, Ok, Yes, No, All, NoToAll, Discard, Cancel };

class TNotifier {
public:
    virtual ~TNotifier() = default;
    virtual void message(const std::string& text) = 0;
    // Returns the button pressed, or TButton::None when the box was closed without a choice.
    virtual TButton question(const std::string& caption, const std::string& text,
                             const std::vector<TButton>& buttons) = 0;
};

// Passes the model's words on. While a file is read it passes only the first few messages
// and counts the rest: a damaged file of thousands of lines must not become thousands of
// message boxes. Questions always pass.
class TRelayNotifier : public TNotifier {
public:
    explicit TRelayNotifier(TNotifier& to) : to_(to) {}
    void message(const std::string& text) override {
        ++said_;
        if (limit_ >= 0 && passed_ >= limit_) {
            ++held_;
            return;
        }
        ++passed_;
        to_.message(text);
    }
    TButton question(const std::string& caption, const std::string& text,
                     const std::vector<TButton>& buttons) override {
        return to_.question(caption, text, buttons);
    }
    // From now on at most n messages pass.
    void limit(int n) {
        limit_ = n;
        passed_ = 0;
        held_ = 0;
    }
    // How many messages the model has said so far, held back or not: a step that said
    // something was refused.
    int said() const { return said_; }
    // Every message passes again; returns how many were held back.
    int unlimit() {
        limit_ = -1;
        return held_;
    }

private:
    TNotifier& to_;
    int limit_ = -1;
    int passed_ = 0;
    int held_ = 0;
    int said_ = 0;
};

}  // namespace korvalin
