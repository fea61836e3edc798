#include "print/PrintCommand.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "core/OrderFormDocument.h"
#include "platform/BusyPointer.h"
#include "platform/WipedAtExit.h"
#include "platform/WipedBuffer.h"
#include "print/PrintFailureText.h"

namespace zentrova::print {
namespace {

// The copies of the order that printing makes carry the card number: zeroed when done, and
// when the program ends by exit() in the middle of the print (the display lost).
struct OrderCopies {
    OrderDetails details;
    OrderTotals totals;
    std::vector<std::string> lines;
    platform::WipedAtExit atExit{[this] { Wipe(); }};

    ~OrderCopies() { Wipe(); }

    void Wipe() {
        for (const TypedField& field : kTypedFields) {
            platform::Wipe(details.*field.text);
        }
        for (std::string* text : {&totals.Label1, &totals.Label2, &totals.Label7, &totals.Label3}) {
            platform::Wipe(*text);
        }
        for (std::string& line : lines) {
            platform::Wipe(line);
        }
    }
};

}  // namespace

void PrintCommand::Click() {
    // The print talks with the server while the window keeps painting; a second press that
    // reaches it meanwhile is not a second order.
    if (running_) {
        return;
    }
    running_ = true;
    struct Ended {
        bool& running;
        ~Ended() { running = false; }
    } ended{running_};
    // Outside the failure path, so that the hourglass stays while the failure box is open
    // and turns back to normal only after it is closed.
    std::optional<platform::BusyPointer> hourglass;
    QString failure;
    Progress progress;
    try {
        hourglass.emplace();
        PrintOrderForm(progress);
        hourglass.reset();
        return;
    } catch (const PrintCutShort&) {
        // The program is ending: the print's job is cancelled, and nothing more is said.
        hourglass.reset();
        return;
    } catch (const PrintFailure& printerFailure) {
        failure = PrintFailureText(printerFailure.Facts());
    } catch (const std::exception& otherFailure) {
        failure = QString::fromUtf8(otherFailure.what());
    } catch (...) {
        failure = QStringLiteral("An unexpected failure stopped printing.");
    }
    messageBoxes_.Show(view_.Window(), failure, QString::fromUtf8(kFailureTitle),
                       platform::MessageBoxKind::OkExclamation);
    TakeBackThanks(progress);
    hourglass.reset();
}

// The banner stays up while the box is open, as the buyer saw it when the print began; after
// the box the window no longer thanks for an order that was not printed.
void PrintCommand::TakeBackThanks(const Progress& progress) {
    if (progress.documentSent) {
        return;
    }
    if (progress.bannerDrawn) {
        view_.RemoveLastBanner();
    }
    if (!printedBefore_) {
        view_.ShowCardMarks();
    }
}

void PrintCommand::PrintOrderForm(Progress& progress) {
    view_.HideCardMarks();
    view_.DrawBanner(QString::fromUtf8(kBanner), kBannerPointSize, kBannerColour);
    progress.bannerDrawn = true;
    // On the screen before anything goes to the printer, however long the printer takes.
    view_.PaintNow();

    OrderCopies order{view_.TakeOrderDetails(), view_.TakeOrderTotals(), {}};
    order.lines = BuildOrderFormLines(order.details, order.totals, clock_.Today(), edition_);

    for (const std::string& line : order.lines) {
        if (!line.empty()) {
            printer_.PrintText(line);
        }
        printer_.EndLine();
    }
    printer_.EndDocument();
    progress.documentSent = true;
    printedBefore_ = true;

    view_.FocusCancel();
    view_.SetCancelCaption(QString::fromUtf8(kCloseCaption));
    view_.ConfirmPrinted();
}

}  // namespace zentrova::print
