#pragma once

#include <QMessageBox>

namespace zentrova::platform {

// What a button code asks of a message box: its buttons, the button that Enter presses and
// the icon. Codes are buttons + icon + default button, as in MessageBoxService.h.
struct MessageBoxStyle {
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::Ok;
    QMessageBox::Icon icon = QMessageBox::NoIcon;

    bool operator==(const MessageBoxStyle&) const = default;
};

// Buttons 0 (OK) and 4 (Yes, No); icons 0, 16, 32, 48 and 64; default button 0 (the first)
// or 256 (the second). Other button sets are not used by the program and show OK.
MessageBoxStyle StyleForButtonCode(int buttonCode);

}  // namespace zentrova::platform
