#pragma once

#include <QPixmap>
#include <QWidget>
#include <array>

#include "core/Edition.h"
#include "core/OrderDetails.h"
#include "platform/MessageBoxService.h"
#include "print/OrderFormView.h"
#include "ui/controls/WindowFonts.h"
#include "ui/order/ClickScheduler.h"
#include "ui/order/OrderControls.h"

namespace zentrova::ui {

class AfterMouseRelease;
class FocusControlTracker;
class ScreenReaderNotice;
class TextBox;

// The order window `Order`: the buyer's contact details, number of copies, delivery and
// payment, the four amounts, and the buttons. Its controls and their places are the layout's
// (OrderWindowLayout.cpp); here are its handlers and what the Print command asks of it.
class OrderWindow final : public QWidget, public print::OrderFormView {
    Q_OBJECT
  public:
    OrderWindow(const Edition& edition, platform::MessageBoxService& messageBoxes,
                const WindowFonts& fonts, QWidget* parent = nullptr);

    // What the Print command asks of the window.
    QWidget* Window() override { return this; }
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

  signals:
    void printRequested();        // PrintReorder ("&Print", Enter)
    void serviceInfoRequested();  // Command1 ("Credit Card Info!")
    void exitRequested();         // Command2 ("&Exit"): end the program at once
    void unloaded();              // the window has closed (Cancel, Esc, the manager's close)

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void FindTypedBoxes();
    void ConnectHandlers();
    void FocusMoved(QWidget* from, QWidget* to);
    void ShowDefaultBorder(QWidget* focused);

    // Handlers, named after control and event.
    void TextBox_GotFocus(TextBox& box);
    void Text1_LostFocus();
    void Option4_Click(int index);
    void Cancel_Click();
    void Command2_Click();

    // Which of Option4(0) to Option4(3) is selected.
    PaymentChoices Option4Values() const;

    // The amounts as the window shows them, each after what stands before it on its line.
    QString AmountsAsShown() const;
    // Has a screen reader speak the words once this window is active again, after it has told
    // of the window and its focus (which would otherwise cut the words short).
    void SayWhenActive(const QString& words);
    void SayUnsaidSoon();

    // The 46 controls, made by the layout.
    OrderControls controls_;
    // The text box of each row of kTypedFields, in its order.
    std::array<const TextBox*, kTypedFields.size()> typedBoxes_{};
    const EditionPrices prices_;  // the totals are priced with them
    platform::MessageBoxService& messageBoxes_;
    const WindowFonts fonts_;
    QPixmap backgroundTile_;
    FocusControlTracker* focus_ = nullptr;
    AfterMouseRelease* afterRelease_ = nullptr;
    ScreenReaderNotice* notice_ = nullptr;
    QString unsaid_;  // for the screen reader once the window is active
    // Before a click decides, the tracker reports a leave of Text1 it has not seen yet (a
    // click onto an inactive window).
    ClickScheduler clicks_;
};

}  // namespace zentrova::ui
