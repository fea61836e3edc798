#pragma once

#include <QObject>
#include <memory>

#include "core/Edition.h"
#include "platform/Clock.h"
#include "platform/MessageBoxService.h"
#include "print/PrintCommand.h"
#include "print/service/PrintService.h"
#include "ui/controls/WindowFonts.h"
#include "ui/order/OrderWindow.h"
#include "ui/service/ServiceWindowHost.h"

namespace zentrova::app {

// The running program, built from the edition and the services it is given: its order window,
// the Print command, the service window, and its lifetime. The program ends at once on "&Exit";
// when the order window closes, every hidden window of the program closes with it, and the program
// ends as soon as none of its windows is left on the screen. (Qt itself would not end it: tool
// windows do not count as last windows.)
class OrderProgram final : public QObject {
    Q_OBJECT
  public:
    OrderProgram(const Edition& edition, platform::MessageBoxService& messageBoxes,
                 const platform::Clock& clock, print::PrintService& printer);
    ~OrderProgram() override;

    // Shows the order window, active, with the focus in Company.
    void Start();

    ui::OrderWindow& Window() { return *window_; }
    ui::ServiceWindowHost& ServiceWindow() { return serviceWindow_; }

  signals:
    // The program is ending: its event loop stops next.
    void ended();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void OrderWindowUnloaded();
    void EndIfNoWindowLeft();
    void End();

    const ui::WindowFonts& fonts_;
    ui::ServiceWindowHost serviceWindow_;
    std::unique_ptr<ui::OrderWindow> window_;
    std::unique_ptr<print::PrintCommand> printCommand_;
    bool orderWindowUnloaded_ = false;
    bool ending_ = false;
};

}  // namespace zentrova::app
