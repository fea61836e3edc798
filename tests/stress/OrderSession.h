#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "app/OrderProgram.h"
#include "core/OrderDetails.h"
#include "core/OrderTotals.h"
#include "platform/MessageBoxService.h"
#include "print/cups/CupsPrintService.h"
#include "tests/support/FixedClock.h"
#include "tests/support/OrderSamples.h"
#include "tests/support/ScriptedMessageBox.h"
#include "tests/support/TotalsQuestions.h"
#include "tests/support/WindowDriving.h"

class QPushButton;

namespace zentrova::testing {

// Passes every call on to the real print service; a test may hook in after each line.
class LineHook final : public print::PrintService {
  public:
    explicit LineHook(print::PrintService& real) : real_(real) {}
    void PrintText(const std::string& text) override { real_.PrintText(text); }
    void EndLine() override;
    void EndDocument() override;

    // Called with the number of lines ended so far in this document.
    std::function<void(int)> afterLine;

  private:
    print::PrintService& real_;
    int lines_ = 0;
};

// The program on the real CUPS print service, its order window shown and active; the message
// boxes are the given service's, and every printed line passes the hook.
class OrderSession {
  public:
    explicit OrderSession(platform::MessageBoxService& boxes);

    ui::OrderWindow& Window() { return program_.Window(); }
    print::CupsPrintService& Printer() { return cups_; }
    LineHook& Lines() { return lines_; }
    QPushButton* Button(const char* name);
    static constexpr CalendarDate kToday = kPrintDay;  // VisaOrderForm()'s date

  private:
    print::CupsPrintService cups_;
    LineHook lines_{cups_};
    FixedClock clock_{kToday};
    app::OrderProgram program_;
};

// Press, after giving the order window back the activation that the offscreen platform does
// not return to it when a real message box closes.
void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Types VisaOrder() into the window as the buyer would, with Tab, Space and the arrow keys,
// ending in Comments1; false if a control was not reached. Leaving the copies asks the two
// questions: answer both Yes (ExpectTotalsQuestions) for the amounts of
// HandWorked(edition).visaOrderTotals.
bool TypeVisaOrder(const Edition& edition);

// Everything of the entered order that the window shows: every text box's text and whether it
// is enabled, every option button, the four amounts, and the caption of Cancel.
QStringList EnteredOrder(const ui::OrderWindow& window);

// The lines of a document as the server received it, without the line feed that ends each.
std::vector<std::string> DocumentLines(const QByteArray& document);

}  // namespace zentrova::testing
