#include "ui/service/ServiceWindowHost.h"

#include <QApplication>

#include "platform/WindowActivation.h"

namespace zentrova::ui {

ServiceWindowHost::ServiceWindowHost(const EditionTexts& editionTexts, const WindowFonts& fonts,
                                     QObject* parent)
    : QObject(parent), editionTexts_(editionTexts), fonts_(fonts) {}

ServiceWindowHost::~ServiceWindowHost() {
    // A window still loaded when the program ends goes with it, and so does one that has closed
    // but whose deletion the ended event loop never got round to.
    for (ServiceInfoWindow* window : {window_.data(), closingWindow_.data()}) {
        if (window != nullptr) {
            window->disconnect(this);
            delete window;
        }
    }
}

void ServiceWindowHost::Show() {
    QWidget* active = QApplication::activeWindow();
    if (active != nullptr && active != window_) {
        cameFrom_ = active;
    }
    if (window_ == nullptr) {
        window_ = new ServiceInfoWindow(editionTexts_, fonts_);
        window_->SetOkCloses(orderWindowClosed_);
        connect(window_, &ServiceInfoWindow::closed, this, &ServiceWindowHost::OnWindowClosed);
        connect(window_, &ServiceInfoWindow::hiding, this, &ServiceWindowHost::OnWindowHiding);
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void ServiceWindowHost::OrderWindowClosed() {
    orderWindowClosed_ = true;
    if (window_ == nullptr) {
        return;
    }
    if (window_->isHidden()) {
        window_->close();
    } else {
        window_->SetOkCloses(true);
    }
}

void ServiceWindowHost::OnWindowHiding(bool hadKeyboard) {
    // Handed on while the window is still shown: left alone, the window manager may give the
    // keyboard to another program once the window has gone.
    if (cameFrom_ != nullptr) {
        platform::ReturnFocusTo(*cameFrom_, hadKeyboard);
    }
}

void ServiceWindowHost::OnWindowClosed() {
    // The window deletes itself once control returns to the event loop; from now on it counts as
    // gone. It still leaves the screen, and the keyboard goes back then.
    disconnect(window_, &ServiceInfoWindow::closed, this, nullptr);
    closingWindow_ = window_;
    window_ = nullptr;
    emit windowClosed();
}

}  // namespace zentrova::ui
