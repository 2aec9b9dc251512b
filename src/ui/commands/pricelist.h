// "Nástroje → Ceník…": the project's eight unit prices edited in a dialog; accepted, they
// are one step of the session's history.
#pragma once

#include "core/model/profil.h"

#include <QDialog>
#include <QObject>

#include <array>

class QAction;
class QDoubleSpinBox;
class QWidget;

namespace korvalin {

class TSession;

class TPriceListDialog : public QDialog {
    Q_OBJECT
public:
    TPriceListDialog(const TCenik& cenik, QWidget* parent = nullptr);
    // The prices as the fields now stand; a field left as shown keeps its exact price
    // (a field shows fewer digits than a file may hold).
    TCenik cenik() const;
    QDoubleSpinBox* pole(size_t i) const { return pole_[i]; }

private:
    TCenik puvodni_;
    std::array<QDoubleSpinBox*, 8> pole_{};
};

class TPriceList : public QObject {
    Q_OBJECT
public:
    TPriceList(TSession& session, QWidget* window, QObject* parent = nullptr);
    QAction* action() const { return action_; }
    // Opens the dialog (not modal for the caller: it returns at once); nullptr without a map.
    TPriceListDialog* open();

private:
    TSession& session_;
    QWidget* window_;
    QAction* action_ = nullptr;
};

}  // namespace korvalin
