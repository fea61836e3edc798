#include "platform/FixedToolWindow.h"

#include <QWidget>

namespace zentrova::platform {

void MakeFixedToolWindow(QWidget& window, const QRect& clientArea, TitleBar titleBar) {
    // CustomizeWindowHint with only the title hint drops every button of the title bar.
    Qt::WindowFlags flags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (titleBar == TitleBar::CaptionAndClose) {
        flags |= Qt::WindowCloseButtonHint;
    }
    window.setWindowFlags(flags);
    window.setGeometry(clientArea);
    window.setFixedSize(clientArea.size());
    AskWindowManagerFor(window, titleBar, /*taskBarButton=*/false);
}

}  // namespace zentrova::platform
