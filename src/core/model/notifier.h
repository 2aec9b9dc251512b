// How the model speaks to the user: modal messages and questions with chosen buttons.
// The GUI implements it with QMessageBox; tests and the command line with their own.
#pragma once

#include <string>
#include <vector>

namespace korvalin {

enum class TButton { None, Ok, Yes, No, All, NoToAll };

class TNotifier {
public:
    virtual ~TNotifier() = default;
    virtual void message(const std::string& text) = 0;
    // Returns the button pressed, or TButton::None when the box was closed without a choice.
    virtual TButton question(const std::string& caption, const std::string& text,
                             const std::vector<TButton>& buttons) = 0;
};

}  // namespace korvalin
