// The model's messages and questions as modal message boxes over the main window.
#pragma once

#include "core/model/notifier.h"

#include <QPointer>
#include <QWidget>

namespace korvalin {

class TQtNotifier : public TNotifier {
public:
    // The window the boxes are centred on; may be set after construction.
    void setParentWidget(QWidget* parent) { parent_ = parent; }

    void message(const std::string& text) override;
    // An empty caption shows "Korvalin".
    TButton question(const std::string& caption, const std::string& text,
                     const std::vector<TButton>& buttons) override;

    static QString buttonText(TButton b);

private:
    QPointer<QWidget> parent_;
};

}  // namespace korvalin
