#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include "print/OrderFormView.h"
#include "tests/print/StepLog.h"

namespace zentrova::testing {

// The order window as the Print command sees it: holds an order, records every call in the
// log, and can fail at one named step.
class FakeOrderFormView final : public print::OrderFormView {
  public:
    FakeOrderFormView(StepLog& log, OrderDetails details, OrderTotals totals)
        : log_(log), details_(std::move(details)), totals_(std::move(totals)) {}

    // The step (as logged, e.g. "FocusCancel") at which the window throws, with this text.
    void FailAt(const QString& step, const QString& what) {
        failingStep_ = step;
        failure_ = what;
    }

    QWidget* Window() override { return &window_; }
    void HideCardMarks() override;
    void ShowCardMarks() override;
    void DrawBanner(const QString& text, int pointSize, unsigned rgb) override;
    void RemoveLastBanner() override;
    void PaintNow() override;
    OrderDetails TakeOrderDetails() const override;
    OrderTotals TakeOrderTotals() const override;
    void FocusCancel() override;
    void SetCancelCaption(const QString& caption) override;
    void ConfirmPrinted() override;

    bool CardMarksVisible() const { return cardMarksVisible_; }
    const QStringList& Banners() const { return banners_; }
    bool CancelHasFocus() const { return cancelHasFocus_; }
    const QString& CancelCaption() const { return cancelCaption_; }

  private:
    void Step(const QString& what) const;

    StepLog& log_;
    OrderDetails details_;
    OrderTotals totals_;
    QWidget window_;
    QString failingStep_;
    QString failure_;
    bool cardMarksVisible_ = true;
    QStringList banners_;
    bool cancelHasFocus_ = false;
    QString cancelCaption_ = QStringLiteral("&Cancel");
};

}  // namespace zentrova::testing
