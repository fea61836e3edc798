#include "platform/ManagersOwnMaximise.h"

#include <QWidget>

#include "platform/WindowActivation.h"
#include "platform/WindowManagerHints.h"

namespace zentrova::platform {

void UndoManagersOwnMaximise(QWidget& window) {
    if (!window.isVisible() || !ManagerKeepsItsOwnMaximise(window)) {
        return;
    }
    const bool programHadKeyboard = ProgramHasKeyboard();
    // Through QWidget, below QDialog, whose hiding would answer a modal box. The window's
    // place and hints are written again as it is shown.
    window.QWidget::setVisible(false);
    window.QWidget::setVisible(true);
    if (programHadKeyboard) {
        window.activateWindow();
    }
}

}  // namespace zentrova::platform
