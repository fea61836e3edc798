#include "platform/QtMessageBoxService.h"

#include <QMessageBox>

#include "platform/MessageBoxStyle.h"
#include "platform/WindowManagerHints.h"

namespace zentrova::platform {

MessageBoxResult QtMessageBoxService::Show(QWidget* parent, const QString& text,
                                           const QString& title, MessageBoxKind kind) {
    const MessageBoxStyle style = StyleFor(kind);
    QMessageBox box(style.icon, title, text, style.buttons, parent);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setDefaultButton(style.defaultButton);
    AskWindowManagerFor(box, TitleBar::Dialog, /*taskBarButton=*/true);
    box.exec();
    // Hand the keyboard back to the window the box stood over; without a window manager
    // nothing else would, and the focus would return nowhere.
    if (parent && parent->window()->isVisible()) {
        parent->window()->activateWindow();
    }
    switch (box.standardButton(box.clickedButton())) {
        case QMessageBox::Yes:
            return MessageBoxResult::Yes;
        case QMessageBox::No:
            return MessageBoxResult::No;
        default:
            return MessageBoxResult::Ok;
    }
}

}  // namespace zentrova::platform
