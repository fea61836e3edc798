#pragma once

#include <QPixmap>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "platform/MessageBoxService.h"
#include "print/OrderFormView.h"
#include "ui/controls/OrderFonts.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace zentrova::ui {

class OptionButton;
class PictureBox;
class TextBox;

// The order window `Order`: the buyer's contact details, number of copies, delivery and
// payment, the four amounts, and the buttons. Every control carries its name as objectName;
// the members of the option-button array Option4 are named "Option4(0)" to "Option4(3)".
class OrderWindow final : public QWidget, public print::OrderFormView {
    Q_OBJECT
  public:
    explicit OrderWindow(platform::MessageBoxService& messageBoxes,
                         const OrderFonts& fonts = OrderFonts::Standard(),
                         QWidget* parent = nullptr);

    // What the Print command asks of the window.
    QWidget* Window() override { return this; }
    void HideCardMarks() override;
    void DrawBanner(const QString& text, int pointSize, unsigned rgb) override;
    OrderDetails TakeOrderDetails() const override;
    OrderTotals TakeOrderTotals() const override;
    void FocusCancel() override;
    void SetCancelCaption(const QString& caption) override;

    const OrderFonts& Fonts() const { return fonts_; }

  signals:
    void printRequested();        // PrintReorder ("&Print", Enter)
    void serviceInfoRequested();  // Command1 ("Credit Card Info!")
    void exitRequested();         // Command2 ("&Exit"): end the program at once
    void unloaded();              // the window has closed (Cancel, Esc)

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildWindowControls();
    void BuildPanelControls();
    void BuildFrameControls();
    void ApplyStackingOrder();
    void ApplyTabOrder();
    void ApplyAccessibleNames();
    void ConnectHandlers();

    TextBox* MakeTextBox(const char* name, const QString& text, QWidget* container,
                         const QRect& twips);
    QLabel* MakeLabel(const char* name, const QString& text, const QFont& font, QWidget* container,
                      const QRect& twips);
    QPushButton* MakeButton(const char* name, const QString& caption, const QFont& font,
                            QWidget* container, const QRect& twips);
    OptionButton* MakeOption(const QString& name, const QString& caption, QWidget* container,
                             const QRect& twips);
    void Place(QWidget* control, QWidget* container, const QRect& twips);

    // Handlers, named after control and event.
    void TextBox_GotFocus(TextBox& box);
    void Text1_LostFocus();
    void Option4_Click(int index);
    void Cancel_Click();
    void Command2_Click();

    // A click that arrives while Text1's LostFocus is still to run or is asking its questions
    // (an access key's click comes on a timer) runs after it, in the order of events.
    void AfterPendingLostFocus(std::function<void()> action);

    platform::MessageBoxService& messageBoxes_;
    const OrderFonts fonts_;
    QPixmap backgroundTile_;
    int pendingLostFocus_ = 0;
    std::vector<std::function<void()>> deferredClicks_;

    // Directly on the window.
    PictureBox* Label3D1 = nullptr;
    TextBox* CardName = nullptr;
    TextBox* CardNum = nullptr;
    TextBox* CardExp = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label13 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    // In the panel Label3D1.
    TextBox* Company = nullptr;
    TextBox* FirstName = nullptr;
    TextBox* LastName = nullptr;
    TextBox* CompuserveMem = nullptr;
    TextBox* Address = nullptr;
    TextBox* City = nullptr;
    TextBox* State = nullptr;
    TextBox* Zip = nullptr;
    TextBox* DayPhone = nullptr;
    TextBox* FaxPhone = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label5 = nullptr;
    TextBox* Text1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label7 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label3 = nullptr;
    PictureBox* Picture3 = nullptr;
    TextBox* Original = nullptr;
    TextBox* Comments1 = nullptr;
    PictureBox* Picture2 = nullptr;
    PictureBox* Picture1 = nullptr;
    QPushButton* PrintReorder = nullptr;
    QPushButton* Cancel = nullptr;
    QLabel* Label10 = nullptr;
    // In the frames.
    OptionButton* Option1 = nullptr;
    OptionButton* Option2 = nullptr;
    OptionButton* Option3 = nullptr;
    std::array<OptionButton*, 4> Option4{};
};

}  // namespace zentrova::ui
