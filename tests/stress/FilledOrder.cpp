/*
 * Fills the order window by setting its widgets directly, with no key presses. FillOrder() finds
 * each widget by object name, sets two option buttons, then copies the sample order's strings into
 * the line edits.
 */
#include "tests/stress/FilledOrder.h"

#include <QLineEdit>
#include <QRadioButton>
#include <string>
#include <utility>

#include "tests/support/Editions.h"
#include "tests/support/OrderSamples.h"
#include "ui/order/OrderWindow.h"

namespace zentrova::testing {

void FillOrder(ui::OrderWindow& window) {
    const OrderDetails order = VisaOrder(FreeEdition());
    // Holds pointers into order, which therefore has to live until the loop is done.
    const std::pair<const char*, const std::string*> fields[] = {
        {"Company", &order.Company},     {"FirstName", &order.FirstName},
        {"LastName", &order.LastName},   {"CompuserveMem", &order.CompuserveMem},
        {"Address", &order.Address},     {"City", &order.City},
        {"State", &order.State},         {"Zip", &order.Zip},
        {"DayPhone", &order.DayPhone},   {"FaxPhone", &order.FaxPhone},
        {"Text1", &order.Text1},         {"CardName", &order.CardName},
        {"CardNum", &order.CardNum},     {"CardExp", &order.CardExp},
        {"Comments1", &order.Comments1},
    };
    window.findChild<QRadioButton*>(QStringLiteral("Option1"))->setChecked(true);
    window.findChild<QRadioButton*>(QStringLiteral("Option4(2)"))->setChecked(true);
    // Each name has to be the object name of a QLineEdit, as the result of findChild is used
    // unchecked.
    for (const auto& [name, text] : fields) {
        window.findChild<QLineEdit*>(QLatin1String(name))->setText(QString::fromStdString(*text));
    }
}

}  // namespace zentrova::testing
