#pragma once

#include <QObject>
#include <memory>

#include "platform/QtMessageBoxService.h"
#include "platform/SystemClock.h"
#include "ui/OrderWindow.h"

namespace zentrova::ui {

// The running program: its services and its order window, and its lifetime. The program ends
// at once on "&Exit"; when the order window closes, every hidden window of the program closes
// with it, and the program ends as soon as none of its windows is left on the screen. (Qt
// itself would not end it: tool windows do not count as last windows.)
class OrderProgram final : public QObject {
    Q_OBJECT
  public:
    OrderProgram();
    ~OrderProgram() override;

    // Shows the order window, active, with the focus in Company.
    void Start();

    OrderWindow& Window() { return *window_; }
    platform::MessageBoxService& MessageBoxes() { return messageBoxes_; }
    platform::Clock& Clock() { return clock_; }

  signals:
    // The program is ending: its event loop stops next.
    void ended();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void OrderWindowUnloaded();
    void EndIfNoWindowLeft();
    void End();

    platform::QtMessageBoxService messageBoxes_;
    platform::SystemClock clock_;
    std::unique_ptr<OrderWindow> window_;
    bool orderWindowUnloaded_ = false;
    bool ending_ = false;
};

}  // namespace zentrova::ui
