#pragma once

#include <QString>

#include "core/OrderDetails.h"
#include "core/OrderTotals.h"

class QWidget;

namespace zentrova::print {

// What the Print command asks of the order window.
class OrderFormView {
  public:
    virtual ~OrderFormView() = default;
    virtual QWidget* Window() = 0;     // parent of the failure box
    virtual void HideCardMarks() = 0;  // Picture2
    virtual void ShowCardMarks() = 0;
    // Picture1: set the font size and fore colour, draw one line at the current text
    // position, which then moves to the start of the next line.
    virtual void DrawBanner(const QString& text, int pointSize, unsigned rgb) = 0;
    // Picture1: takes the last line drawn away; the text position goes back to its start.
    virtual void RemoveLastBanner() = 0;
    // Paints what has changed at once, so that it is on the screen before the print goes out.
    virtual void PaintNow() = 0;
    virtual OrderDetails TakeOrderDetails() const = 0;
    virtual OrderTotals TakeOrderTotals() const = 0;
    virtual void FocusCancel() = 0;
    virtual void SetCancelCaption(const QString& caption) = 0;
    // The order has gone to the printer: the banner's words are spoken to a screen reader's
    // user, who cannot see it.
    virtual void ConfirmPrinted() = 0;
};

}  // namespace zentrova::print
