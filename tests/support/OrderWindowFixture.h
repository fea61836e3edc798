#pragma once

#include <QString>
#include <memory>

#include "core/Edition.h"
#include "tests/support/ScriptedMessageBox.h"
#include "ui/order/OrderWindow.h"

class QLineEdit;

namespace zentrova::testing {

// An order window of its own for the tests of the window: built for an edition with scripted
// message boxes, shown and active (the pictures loaded first, LoadPictureResources). A test
// class derives from it, opens the window in init() and closes it in cleanup(); closing fails
// the test if a scripted answer was left unused.
class OrderWindowFixture {
  protected:
    // Opens a new window for the edition (closing the one before); false if it did not become
    // the active window.
    bool OpenWindow(const Edition& edition);
    void CloseWindow();

    QLineEdit* Box(const QString& name) const;

    std::unique_ptr<ScriptedMessageBox> boxes_;
    std::unique_ptr<ui::OrderWindow> window_;
};

}  // namespace zentrova::testing
