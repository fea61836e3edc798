/*
 * Maps a kind of message box to its buttons, default button and icon; a value outside the enum
 * falls through to the struct's defaults.
 */
#include "platform/MessageBoxStyle.h"

namespace zentrova::platform {

MessageBoxStyle StyleFor(MessageBoxKind kind) {
    switch (kind) {
        case MessageBoxKind::YesNoQuestion:
            return {QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::Question};
        case MessageBoxKind::OkExclamation:
            // Qt's warning icon is the exclamation mark.
            return {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Warning};
    }
    return {};
}

}  // namespace zentrova::platform
