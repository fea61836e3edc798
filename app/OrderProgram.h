#pragma once

#include <QObject>
#include <memory>

#include "platform/CupsPrintService.h"
#include "platform/QtMessageBoxService.h"
#include "platform/SystemClock.h"
#include "print/PrintCommand.h"
#include "ui/order/OrderWindow.h"
#include "ui/service/ServiceWindowHost.h"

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
    ServiceWindowHost& ServiceWindow() { return serviceWindow_; }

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
    platform::CupsPrintService printService_;
    ServiceWindowHost serviceWindow_;
    std::unique_ptr<OrderWindow> window_;
    std::unique_ptr<print::PrintCommand> printCommand_;
    bool orderWindowUnloaded_ = false;
    bool ending_ = false;
};

}  // namespace zentrova::ui
