/*
 * Finds the controls of an order window by object name and sets their state directly, so no key
 * events take part.
 */
#include "tests/stress/FilledOrder.h"

#include <QLineEdit>
#include <QRadioButton>
#include <string>

#include "tests/support/Editions.h"
#include "tests/support/OrderSamples.h"
#include "ui/order/OrderWindow.h"

namespace zentrova::testing {

void FillOrder(ui::OrderWindow& window) {
    const OrderDetails order = VisaOrder(FreeEdition());
    window.findChild<QRadioButton*>(QStringLiteral("Option1"))->setChecked(true);
    window.findChild<QRadioButton*>(QStringLiteral("Option4(2)"))->setChecked(true);
    // Each entry pairs a control's object name with the order member whose text goes there.
    for (const TypedField& field : kTypedFields) {
        window.findChild<QLineEdit*>(QLatin1String(field.control))
            ->setText(QString::fromStdString(order.*field.text));
    }
}

}  // namespace zentrova::testing
