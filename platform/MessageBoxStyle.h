#pragma once

#include <QMessageBox>

#include "platform/MessageBoxService.h"

namespace zentrova::platform {

// What a kind of message box looks like: its buttons, the button that Enter presses and the
// icon.
struct MessageBoxStyle {
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::Ok;
    QMessageBox::Icon icon = QMessageBox::NoIcon;

    bool operator==(const MessageBoxStyle&) const = default;
};

MessageBoxStyle StyleFor(MessageBoxKind kind);

}  // namespace zentrova::platform
