#include "platform/QtMessageBoxService.h"

#include "platform/ClassicMessageBox.h"
#include "platform/MessageBoxStyle.h"
#include "platform/WindowManagerHints.h"
#include "platform/WindowStateGuard.h"

namespace zentrova::platform {

MessageBoxResult QtMessageBoxService::Show(QWidget* parent, const QString& text,
                                           const QString& title, MessageBoxKind kind) {
    const MessageBoxStyle style = StyleFor(kind);
    ClassicMessageBox box(style, title, text, parent);
    // No button of its own in the task bar: a click there would minimise the box and leave the
    // window under it taking no input.
    AskWindowManagerFor(box, TitleBar::Dialog, /*taskBarButton=*/false);
    KeepWindowState(box, WhenMinimised::ComeBack);
    box.exec();  // which gives the keyboard back to the parent (ClassicMessageBox::setVisible)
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
