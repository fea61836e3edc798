/*
 * Each override here reports itself to Step before it does anything else, so a call is logged
 * first, may then throw, and changes the flags, banners or caption only if it got through. A call
 * made to fail leaves its entry in the log but no other trace.
 */
#include "tests/print/FakeOrderFormView.h"

#include <stdexcept>

namespace zentrova::testing {

void FakeOrderFormView::Step(const QString& what) const {
    log_.Record(what);
    // Matching by prefix lets "DrawBanner" fail the step whatever text follows it. The empty check
    // is needed because every string starts with an empty one.
    if (!failingStep_.isEmpty() && what.startsWith(failingStep_)) {
        throw std::runtime_error(failure_.toStdString());
    }
}

void FakeOrderFormView::HideCardMarks() {
    Step(QStringLiteral("HideCardMarks"));
    cardMarksVisible_ = false;
}

void FakeOrderFormView::ShowCardMarks() {
    Step(QStringLiteral("ShowCardMarks"));
    cardMarksVisible_ = true;
}

void FakeOrderFormView::RemoveLastBanner() {
    Step(QStringLiteral("RemoveLastBanner"));
    if (!banners_.isEmpty()) {
        banners_.removeLast();
    }
}

void FakeOrderFormView::DrawBanner(const QString& text, int pointSize, unsigned rgb) {
    // The colour is padded to six hex digits: 255 is written as #0000ff.
    const QString banner =
        QStringLiteral("%1 %2pt #%3").arg(text).arg(pointSize).arg(rgb, 6, 16, QLatin1Char('0'));
    Step(QStringLiteral("DrawBanner ") + banner);
    banners_ << banner;
}

void FakeOrderFormView::PaintNow() {
    Step(QStringLiteral("PaintNow"));
}

OrderDetails FakeOrderFormView::TakeOrderDetails() const {
    Step(QStringLiteral("TakeOrderDetails"));
    return details_;
}

OrderTotals FakeOrderFormView::TakeOrderTotals() const {
    Step(QStringLiteral("TakeOrderTotals"));
    return totals_;
}

void FakeOrderFormView::FocusCancel() {
    Step(QStringLiteral("FocusCancel"));
    cancelHasFocus_ = true;
}

void FakeOrderFormView::SetCancelCaption(const QString& caption) {
    Step(QStringLiteral("SetCancelCaption ") + caption);
    cancelCaption_ = caption;
}

void FakeOrderFormView::ConfirmPrinted() {
    Step(QStringLiteral("ConfirmPrinted"));
}

}  // namespace zentrova::testing
