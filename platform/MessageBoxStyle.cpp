#include "platform/MessageBoxStyle.h"

#include "platform/MessageBoxService.h"

namespace zentrova::platform {
namespace {

constexpr int kButtonsMask = 0x0F;
constexpr int kIconMask = 0x70;
constexpr int kDefaultMask = 0x300;
constexpr int kSecondButtonDefault = 256;

QMessageBox::Icon IconFor(int iconBits) {
    switch (iconBits) {
        case 16:
            return QMessageBox::Critical;
        case 32:
            return QMessageBox::Question;
        case 48:
            return QMessageBox::Warning;  // the exclamation mark
        case 64:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

}  // namespace

MessageBoxStyle StyleForButtonCode(int buttonCode) {
    MessageBoxStyle style;
    style.icon = IconFor(buttonCode & kIconMask);
    if ((buttonCode & kButtonsMask) == kYesNo) {
        style.buttons = QMessageBox::Yes | QMessageBox::No;
        style.defaultButton = (buttonCode & kDefaultMask) == kSecondButtonDefault
                                  ? QMessageBox::No
                                  : QMessageBox::Yes;
    }
    return style;
}

}  // namespace zentrova::platform
