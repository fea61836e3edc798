#include "app/OrderProgram.h"

#include <QApplication>
#include <QEvent>
#include <algorithm>

#include "app/AccessibleWindows.h"
#include "ui/controls/ClassicStyle.h"
#include "ui/controls/ResourcePicture.h"

namespace zentrova::app {
namespace {

bool AnyWindowShown() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
                       [](const QWidget* window) { return window->isVisible(); });
}

// The program's pictures and fonts, loaded before its first window is built.
const ui::WindowFonts& LoadPicturesAndFonts() {
    ui::LoadPictureResources();
    return ui::WindowFonts::Standard();
}

}  // namespace

OrderProgram::OrderProgram(const Edition& edition, platform::MessageBoxService& messageBoxes,
                           const platform::Clock& clock, print::PrintService& printer)
    : fonts_(LoadPicturesAndFonts()), serviceWindow_(edition.Texts, fonts_) {
    // The program's own rule below decides when it ends.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallAccessibleWindowRoles();
    // The classic look the windows were drawn for: bevelled 3-D edges on light grey.
    if (QStyle* classic = ui::ClassicStyle::Create()) {
        QApplication::setStyle(classic);
    }
    fonts_.MakeDefaultTypeface();
    window_ = std::make_unique<ui::OrderWindow>(edition, messageBoxes, fonts_);
    printCommand_ =
        std::make_unique<print::PrintCommand>(edition, *window_, printer, messageBoxes, clock);
    connect(window_.get(), &ui::OrderWindow::printRequested, this,
            [this] { printCommand_->Click(); });
    connect(window_.get(), &ui::OrderWindow::serviceInfoRequested, &serviceWindow_,
            &ui::ServiceWindowHost::Show);
    connect(window_.get(), &ui::OrderWindow::unloaded, this, &OrderProgram::OrderWindowUnloaded);
    connect(window_.get(), &ui::OrderWindow::exitRequested, this, &OrderProgram::End);
}

OrderProgram::~OrderProgram() {
    qApp->removeEventFilter(this);
}

void OrderProgram::Start() {
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void OrderProgram::OrderWindowUnloaded() {
    orderWindowUnloaded_ = true;
    // A shown service window stays, and its "&OK" then closes it instead of hiding it.
    serviceWindow_.OrderWindowClosed();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != window_.get() && !window->isVisible()) {
            window->close();
        }
    }
    // From now on every window that goes away may be the last one.
    qApp->installEventFilter(this);
    EndIfNoWindowLeft();
}

bool OrderProgram::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::Hide || event->type() == QEvent::Close) &&
        watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
        // Decided once the window has finished going away.
        QMetaObject::invokeMethod(this, &OrderProgram::EndIfNoWindowLeft, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void OrderProgram::EndIfNoWindowLeft() {
    if (orderWindowUnloaded_ && !AnyWindowShown()) {
        End();
    }
}

void OrderProgram::End() {
    if (ending_) {
        return;
    }
    ending_ = true;
    qApp->removeEventFilter(this);
    emit ended();
    QCoreApplication::exit(0);
}

}  // namespace zentrova::app
