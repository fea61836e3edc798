#pragma once

#include "core/Edition.h"
#include "platform/Clock.h"
#include "platform/MessageBoxService.h"
#include "print/OrderFormView.h"
#include "print/service/PrintService.h"

namespace zentrova::print {

// The Click handler of PrintReorder: prints the order form of the order in the window on the
// default printer, shows the thank-you banner and turns Cancel into Close. A failure on the way
// is reported in a message box and ends the command with the window still usable; once the box
// is closed, a press that sent nothing takes its banner back, and the card marks show again
// unless an earlier press printed.
class PrintCommand {
  public:
    static constexpr const char* kBanner = "THANKS for your Order!";
    static constexpr int kBannerPointSize = 18;
    static constexpr unsigned kBannerColour = 0xFFFFFF;  // entry 15 of the 16-colour palette
    static constexpr const char* kCloseCaption = "&Close";
    static constexpr const char* kFailureTitle = "Unable To Print, Please Check Your Printer";

    PrintCommand(const Edition& edition, OrderFormView& view, PrintService& printer,
                 platform::MessageBoxService& messageBoxes, const platform::Clock& clock)
        : edition_(edition),
          view_(view),
          printer_(printer),
          messageBoxes_(messageBoxes),
          clock_(clock) {}

    void Click();

  private:
    // What one press has done so far, for taking its thanks back when it fails.
    struct Progress {
        bool bannerDrawn = false;
        bool documentSent = false;
    };

    void PrintOrderForm(Progress& progress);
    void TakeBackThanks(const Progress& progress);

    const Edition edition_;  // the form prints its texts and prices
    OrderFormView& view_;
    PrintService& printer_;
    platform::MessageBoxService& messageBoxes_;
    const platform::Clock& clock_;
    bool running_ = false;
    bool printedBefore_ = false;  // a document has gone to the printer from this window
};

}  // namespace zentrova::print
