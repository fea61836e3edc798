/*
 * Drives the order program as a test session and reads back what it shows and prints. OrderSession
 * starts the program with a fixed clock and a LineHook in front of the CUPS service.
 * TypeVisaOrder() works through the window by keyboard, with Key() restoring a lost activation
 * first, while EnteredOrder() and DocumentLines() turn the window's state and a received document
 * into lists that can be compared.
 */
#include "tests/stress/OrderSession.h"
#include "tests/support/Editions.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <utility>

#include "tests/support/OrderSamples.h"

namespace zentrova::testing {

void LineHook::EndLine() {
    // The real service gets the line first, so the hook for the third line runs with 3 after that
    // line was passed on.
    real_.EndLine();
    ++lines_;
    if (afterLine) afterLine(lines_);
}

void LineHook::EndDocument() {
    // Reset before the call, so the next document counts from 1 even if the call throws.
    lines_ = 0;
    real_.EndDocument();
}

OrderSession::OrderSession(platform::MessageBoxService& boxes)
    : program_(FreeEdition(), boxes, clock_, lines_) {
    program_.Start();
}

QPushButton* OrderSession::Button(const char* name) {
    return Window().findChild<QPushButton*>(QLatin1String(name));
}

void Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // While some window is active, a message box included, the activation is left alone.
    if (!QApplication::activeWindow()) {
        // The offscreen platform activates no window again when a real message box closes,
        // as a window manager would: the order window gets its focus back here.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<ui::OrderWindow*>(window) && window->isVisible()) {
                window->activateWindow();
                // Activation arrives through events, so it is waited for; on a timeout a warning
                // is logged and the key is still pressed.
                if (!QTest::qWaitForWindowActive(window)) qWarning("order window not active");
            }
        }
    }
    Press(key, modifiers);
}

bool TypeVisaOrder(const Edition& edition) {
    const OrderDetails order = VisaOrder(edition);
    const std::pair<const char*, const std::string*> fields[] = {
        {"Company", &order.Company},   {"FirstName", &order.FirstName},
        {"LastName", &order.LastName}, {"CompuserveMem", &order.CompuserveMem},
        {"Address", &order.Address},   {"City", &order.City},
        {"State", &order.State},       {"Zip", &order.Zip},
        {"DayPhone", &order.DayPhone}, {"FaxPhone", &order.FaxPhone},
    };
    for (const auto& [name, text] : fields) {
        // Stops at the first control not reached, leaving what was typed so far in the window.
        if (!TabTo(QLatin1String(name))) return false;
        Type(QString::fromStdString(*text));
    }
    if (!TabTo(QStringLiteral("Option1"))) return false;
    Key(Qt::Key_Space);
    if (!TabTo(QStringLiteral("Text1"))) return false;
    Type(QString::fromStdString(order.Text1));
    // Leaving the copies asks the questions.
    if (!TabTo(QStringLiteral("Option4(0)"))) return false;
    Key(Qt::Key_Right);  // VISA stands to the right of Check
    Key(Qt::Key_Space);
    // Kept apart from the first table because these boxes are filled after the payment option is
    // chosen.
    const std::pair<const char*, const std::string*> card[] = {
        {"CardName", &order.CardName},
        {"CardNum", &order.CardNum},
        {"CardExp", &order.CardExp},
        {"Comments1", &order.Comments1},
    };
    for (const auto& [name, text] : card) {
        if (!TabTo(QLatin1String(name))) return false;
        Type(QString::fromStdString(*text));
    }
    return true;
}

QStringList EnteredOrder(const ui::OrderWindow& window) {
    QStringList entered;
    for (const QLineEdit* box : window.findChildren<QLineEdit*>()) {
        entered << QStringLiteral("%1 %2: %3")
                       .arg(box->objectName(),
                            box->isEnabled() ? QStringLiteral("enabled")
                                             : QStringLiteral("disabled"),
                            box->text());
    }
    for (const QRadioButton* option : window.findChildren<QRadioButton*>()) {
        entered << QStringLiteral("%1: %2").arg(
            option->objectName(),
            option->isChecked() ? QStringLiteral("set") : QStringLiteral("clear"));
    }
    for (const char* amount : {"Label1", "Label2", "Label7", "Label3"}) {
        entered << QStringLiteral("%1: %2").arg(
            QLatin1String(amount), window.findChild<QLabel*>(QLatin1String(amount))->text());
    }
    entered << QStringLiteral("Cancel: %1")
                   .arg(window.findChild<QPushButton*>(QStringLiteral("Cancel"))->text());
    // Sorting makes the result independent of the order in which the widgets are found, so two
    // snapshots can be compared directly.
    entered.sort();
    return entered;
}

std::vector<std::string> DocumentLines(const QByteArray& document) {
    std::vector<std::string> lines;
    qsizetype start = 0;
    while (start < document.size()) {
        qsizetype end = document.indexOf('\n', start);
        // A last line without a line feed still counts. "A\n\nB\n" gives "A", "" and "B", with no
        // extra empty line at the end, and an empty document gives no lines.
        if (end < 0) end = document.size();
        lines.push_back(document.mid(start, end - start).toStdString());
        start = end + 1;
    }
    return lines;
}

}  // namespace zentrova::testing
