/*
 * Shows the project's unit prices in a form and hands the accepted ones to the session. The dialog
 * fills one field per entry of CENY(), and the price list, the fields and that table share one
 * index order. The fields round what they show, so cenik() compares each with the price it started
 * from before reading it back. Nothing reaches the session until the dialog is accepted.
 */
#include "ui/commands/pricelist.h"

#include "core/model/cislo.h"
#include "core/model/state.h"
#include "core/session/session.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace korvalin {

namespace {

constexpr int DECIMALS = 6;

// Must round to the same number of places as DECIMALS, or cenik() would take untouched fields for
// edited ones.
double shown(double v) { return std::round(v * 1e6) / 1e6; }

}  // namespace

TPriceListDialog::TPriceListDialog(const TCenik& cenik, QWidget* parent) : QDialog(parent), puvodni_(cenik) {
    setObjectName(QStringLiteral("DlgCenik"));
    setWindowTitle(QStringLiteral("Ceník projektu"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    const std::string sep = QLocale().decimalPoint().toStdString();
    for (size_t i = 0; i < CENY().size(); ++i) {
        const TCena& c = CENY()[i];
        auto* spin = new QDoubleSpinBox(this);
        spin->setObjectName(QString::fromLatin1(c.jmeno));
        spin->setRange(0, MAXCENA);
        spin->setDecimals(DECIMALS);
        // Range and decimals are set first: a spin box clamps and rounds a value on entry, by
        // default to 99.99 and two places.
        spin->setValue(cenik[i]);
        spin->setSuffix(QStringLiteral(" ") + QString::fromUtf8(c.jednotka));
        spin->setToolTip(QStringLiteral("%1, výchozí %2").arg(QString::fromLatin1(c.jmeno),
                                                               QString::fromStdString(CISLOTEXT(c.vychozi, sep))));
        pole_[i] = spin;
        auto* label = new QLabel(QString::fromUtf8(c.nazev), this);
        label->setBuddy(spin);
        form->addRow(label, spin);
    }
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* defaults = buttons->addButton(QStringLiteral("Výchozí ceny"), QDialogButtonBox::ResetRole);
    defaults->setObjectName(QStringLiteral("BtnVychoziCeny"));
    // Fills the fields only; the dialog stays open and Cancel still drops the defaults.
    connect(defaults, &QPushButton::clicked, this, [this] {
        for (size_t i = 0; i < pole_.size(); ++i) pole_[i]->setValue(CENY()[i].vychozi);
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

TCenik TPriceListDialog::cenik() const {
    TCenik c{};
    for (size_t i = 0; i < c.size(); ++i) {
        const double v = pole_[i]->value();
        // An original of 12.3456789 shows as 12.345679; left alone, it equals shown() and the full
        // 12.3456789 is returned. Typing 12.5 returns 12.5.
        c[i] = v == shown(puvodni_[i]) ? puvodni_[i] : v;
    }
    return c;
}

TPriceList::TPriceList(TSession& session, QWidget* window, QObject* parent)
    : QObject(parent), session_(session), window_(window) {
    action_ = new QAction(QStringLiteral("Ceník…"), this);
    action_->setObjectName(QStringLiteral("miCenik"));
    action_->setEnabled(false);
    connect(action_, &QAction::triggered, this, [this] { open(); });
}

TPriceListDialog* TPriceList::open() {
    if (!session_.hasMap()) return nullptr;
    auto* dialog = new TPriceListDialog(cenikProfilu(*session_.state().MPROF), window_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Deletion on close waits for the event loop, so the dialog's fields can still be read here.
    connect(dialog, &QDialog::accepted, this, [this, dialog] { session_.setPrices(dialog->cenik()); });
    dialog->open();
    return dialog;
}

}  // namespace korvalin
