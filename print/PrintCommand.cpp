#include "print/PrintCommand.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "core/OrderFormDocument.h"
#include "platform/BusyPointer.h"

namespace zentrova::print {

void PrintCommand::Click() {
    // Outside the failure path, so that the hourglass stays while the failure box is open
    // and turns back to normal only after it is closed.
    std::optional<platform::BusyPointer> hourglass;
    QString failure;
    try {
        hourglass.emplace();
        PrintOrderForm();
        hourglass.reset();
        return;
    } catch (const platform::PrintFailure& printerFailure) {
        failure = printerFailure.Description();
    } catch (const std::exception& otherFailure) {
        failure = QString::fromUtf8(otherFailure.what());
    } catch (...) {
        failure = QStringLiteral("An unexpected failure stopped printing.");
    }
    messageBoxes_.Show(view_.Window(), failure, QString::fromUtf8(kFailureTitle),
                       platform::kOkExclamation);
    hourglass.reset();
}

void PrintCommand::PrintOrderForm() {
    view_.HideCardMarks();
    // The banner is drawn before anything is sent to the printer.
    view_.DrawBanner(QString::fromUtf8(kBanner), kBannerPointSize, kBannerColour);

    const OrderDetails details = view_.TakeOrderDetails();
    const OrderTotals totals = view_.TakeOrderTotals();
    const std::vector<std::string> lines = BuildOrderFormLines(details, totals, clock_.Today());

    for (const std::string& line : lines) {
        if (!line.empty()) {
            printer_.PrintText(line);
        }
        printer_.EndLine();
    }
    printer_.EndDocument();

    view_.FocusCancel();
    view_.SetCancelCaption(QString::fromUtf8(kCloseCaption));
}

}  // namespace zentrova::print
