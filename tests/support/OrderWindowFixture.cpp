/*
 * Gives a window test a fresh order window with its own scripted message boxes, and takes both
 * down again in a fixed order.
 */
#include "tests/support/OrderWindowFixture.h"

#include <QLineEdit>
#include <QTest>

#include "tests/support/WindowDriving.h"
#include "ui/controls/WindowFonts.h"

namespace zentrova::testing {

bool OrderWindowFixture::OpenWindow(const Edition& edition) {
    CloseWindow();
    boxes_ = std::make_unique<ScriptedMessageBox>();
    window_ = std::make_unique<ui::OrderWindow>(edition, *boxes_, ui::WindowFonts::Standard());
    window_->show();
    window_->activateWindow();
    return QTest::qWaitForWindowActive(window_.get());
}

void OrderWindowFixture::CloseWindow() {
    // The window goes first because it was built on *boxes_, which must outlive it.
    window_.reset();
    boxes_.reset();
}

QLineEdit* OrderWindowFixture::Box(const QString& name) const {
    return Find<QLineEdit>(*window_, name);
}

}  // namespace zentrova::testing
