#include "platform/FixedToolWindow.h"

#include <QWidget>

namespace zentrova::platform {

void MakeFixedToolWindow(QWidget& window, const QRect& clientArea) {
    // CustomizeWindowHint with only the title hint drops every button of the title bar.
    window.setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window.setGeometry(clientArea);
    window.setFixedSize(clientArea.size());
}

}  // namespace zentrova::platform
