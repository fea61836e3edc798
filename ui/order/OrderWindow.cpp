#include "ui/order/OrderWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegion>
#include <stdexcept>
#include <string>

#include "core/TotalsComputation.h"
#include "platform/WindowSystemSync.h"
#include "platform/WipedBuffer.h"
#include "ui/controls/FocusControlTracker.h"
#include "ui/controls/OptionButton.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/ResourcePicture.h"
#include "ui/controls/ScreenReaderNotice.h"
#include "ui/controls/SelectAllText.h"
#include "ui/controls/TextBox.h"
#include "ui/order/AfterMouseRelease.h"
#include "ui/order/OrderWindowLayout.h"
#include "ui/order/OrderWindowTexts.h"
#include "ui/order/WindowTotalsDialogue.h"

namespace zentrova::ui {
namespace {

// The order's texts carry the card: the conversion leaves no copy of its own behind.
std::string Utf8(const QLineEdit* box) {
    return platform::Utf8LeavingNoCopy(box->text());
}

}  // namespace

OrderWindow::OrderWindow(const Edition& edition, platform::MessageBoxService& messageBoxes,
                         const WindowFonts& fonts, QWidget* parent)
    : QWidget(parent),
      prices_(edition.Prices),
      messageBoxes_(messageBoxes),
      fonts_(fonts),
      backgroundTile_(ResourcePicture(QStringLiteral(":/zentrova/dollar-tile.bmp"))),
      clicks_([this] { focus_->CatchUp(); }) {
    LayOutOrderWindow(*this, fonts_, edition, controls_);
    FindTypedBoxes();
    ConnectHandlers();

    // The first control of the tab order; it takes the focus as soon as the window is active.
    controls_.Company->setFocus(Qt::OtherFocusReason);
}

// Each field the buyer types into by the name of its text box, which the layout gave it.
void OrderWindow::FindTypedBoxes() {
    for (std::size_t row = 0; row < kTypedFields.size(); ++row) {
        const char* name = kTypedFields[row].control;
        typedBoxes_[row] = findChild<TextBox*>(QLatin1String(name));
        if (typedBoxes_[row] == nullptr) {
            throw std::logic_error(std::string("the order window has no text box ") + name);
        }
    }
}

void OrderWindow::ConnectHandlers() {
    focus_ = new FocusControlTracker(*this);
    afterRelease_ = new AfterMouseRelease(this);
    notice_ = new ScreenReaderNotice(this);
    connect(focus_, &FocusControlTracker::moved, this, &OrderWindow::FocusMoved);

    for (std::size_t index = 0; index < controls_.Option4.size(); ++index) {
        connect(controls_.Option4[index], &QAbstractButton::toggled, this,
                [this, index](bool selected) {
                    if (selected) {
                        Option4_Click(static_cast<int>(index));
                    }
                });
    }

    connect(controls_.PrintReorder, &QPushButton::clicked, this,
            [this] { clicks_.Click([this] { emit printRequested(); }); });
    connect(controls_.Cancel, &QPushButton::clicked, this,
            [this] { clicks_.Click([this] { Cancel_Click(); }); });
    connect(controls_.Command1, &QPushButton::clicked, this,
            [this] { clicks_.Click([this] { emit serviceInfoRequested(); }); });
    connect(controls_.Command2, &QPushButton::clicked, this,
            [this] { clicks_.Click([this] { Command2_Click(); }); });
}

// The focus has passed from one control of the window to another: the one rule for GotFocus
// and LostFocus. Switching windows, a message box and a menu do not come here.
void OrderWindow::FocusMoved(QWidget* from, QWidget* to) {
    ShowDefaultBorder(to);
    if (auto* box = qobject_cast<TextBox*>(to)) {
        TextBox_GotFocus(*box);
    }
    if (from == controls_.Text1) {
        // The handler runs once the focus has arrived, so that its message boxes do not open
        // inside the focus change, and once a click that moved it is complete.
        clicks_.LostFocusQueued();
        // The questions are pending from here: keys typed meanwhile are the buyer's answers.
        messageBoxes_.HoldKeysForTheBoxes();
        afterRelease_->Run([this] { Text1_LostFocus(); });
    }
}

// One button draws the default border at a time: the command button that has the focus, and
// otherwise PrintReorder, which Enter presses from every other control.
void OrderWindow::ShowDefaultBorder(QWidget* focused) {
    const bool otherButton =
        qobject_cast<QPushButton*>(focused) != nullptr && focused != controls_.PrintReorder;
    controls_.PrintReorder->setDefault(!otherButton);
}

void OrderWindow::TextBox_GotFocus(TextBox& box) {
    SelectAllText(box);
}

void OrderWindow::Text1_LostFocus() {
    if (isVisible()) {
        WindowTotalsDialogue dialogue(
            *this, messageBoxes_,
            {controls_.Label1, controls_.Label2, controls_.Label7, controls_.Label3});
        const TotalsResult result = ComputeTotals(Utf8(controls_.Text1), dialogue, prices_);
        if (result.outcome == TotalsOutcome::CopiesOutOfRange) {
            for (QLabel* amount :
                 {controls_.Label1, controls_.Label2, controls_.Label7, controls_.Label3}) {
                amount->clear();
            }
            messageBoxes_.Show(this, texts::kCopiesOutOfRangeText, texts::kCopiesOutOfRangeTitle,
                               platform::MessageBoxKind::OkExclamation);
        } else {
            // They appear away from the focus, which the questions gave back to the window.
            SayWhenActive(AmountsAsShown());
        }
    }
    messageBoxes_.DropKeysTypedAhead();
    clicks_.LostFocusDone();
}

void OrderWindow::Option4_Click(int /*index*/) {
    const bool card = PaysByCard(Option4Values());
    for (TextBox* field : {controls_.CardName, controls_.CardNum, controls_.CardExp}) {
        field->setEnabled(card);
    }
}

PaymentChoices OrderWindow::Option4Values() const {
    PaymentChoices selected{};
    for (std::size_t index = 0; index < controls_.Option4.size(); ++index) {
        selected[index] = controls_.Option4[index]->isChecked();
    }
    return selected;
}

QString OrderWindow::AmountsAsShown() const {
    const OrderControls& c = controls_;
    const std::array<QStringList, 4> lines{
        QStringList{c.Label5->text(), c.Text1->text(), c.Label1->text()},
        QStringList{c.Label6->text(), c.Label2->text()},
        QStringList{c.Label8->text(), c.Label7->text()},
        QStringList{c.Label4->text(), c.Label3->text()},
    };
    QStringList said;
    for (const QStringList& line : lines) {
        if (!line.last().trimmed().isEmpty()) {  // an empty tax has nothing to say
            said << line.join(QLatin1Char(' ')).simplified();
        }
    }
    return said.join(QStringLiteral(". "));
}

void OrderWindow::SayWhenActive(const QString& words) {
    unsaid_ = words;
    SayUnsaidSoon();
}

void OrderWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        SayUnsaidSoon();
    }
}

// From the event loop, once the window's activation and the focus change that comes with it
// have reached the screen reader.
void OrderWindow::SayUnsaidSoon() {
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (isActiveWindow() && !unsaid_.isEmpty()) {
                notice_->Say(unsaid_);
                unsaid_.clear();
            }
        },
        Qt::QueuedConnection);
}

void OrderWindow::Cancel_Click() {
    close();
}

void OrderWindow::Command2_Click() {
    emit exitRequested();
}

void OrderWindow::keyPressEvent(QKeyEvent* event) {
    // Keys that no control took: Enter presses the default button, Esc the cancel button.
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
                controls_.PrintReorder->click();
                return;
            }
            break;
        case Qt::Key_Escape:
            if (event->modifiers() == Qt::NoModifier) {
                controls_.Cancel->click();
                return;
            }
            break;
        default:
            break;
    }
    QWidget::keyPressEvent(event);
}

void OrderWindow::paintEvent(QPaintEvent* /*event*/) {
    // The background picture at the client area's top-left corner; the panel covers most of it.
    if (!backgroundTile_.isNull()) {
        QPainter painter(this);
        painter.drawPixmap(0, 0, backgroundTile_);
    }
}

void OrderWindow::closeEvent(QCloseEvent* event) {
    // A close request of the window manager (a key such as Alt+F4, its window menu, a close
    // box it draws regardless) does what Cancel does, after a pending LostFocus like a click;
    // from the event loop, since the window cannot close itself while it handles this one.
    if (event->spontaneous()) {
        event->ignore();
        QMetaObject::invokeMethod(controls_.Cancel, &QPushButton::click, Qt::QueuedConnection);
        return;
    }
    event->accept();
    emit unloaded();
}

void OrderWindow::HideCardMarks() {
    controls_.Picture2->hide();
}

void OrderWindow::ShowCardMarks() {
    controls_.Picture2->show();
}

void OrderWindow::DrawBanner(const QString& text, int pointSize, unsigned rgb) {
    QFont font = fonts_.window;
    font.setPixelSize(WindowFonts::PixelsForPoints(pointSize));
    controls_.Picture1->DrawText(text, font, QColor::fromRgb(rgb));
}

void OrderWindow::RemoveLastBanner() {
    controls_.Picture1->RemoveLastText();
}

void OrderWindow::PaintNow() {
    // What the Print command changes before it prints: the banner's box and the place of the
    // card marks. repaint() paints them, with whatever else waits to be painted, at once and
    // hands the pixels to the window system, without waiting for the event loop; the round trip
    // makes sure the window system has drawn them before anything else happens.
    QRegion changed;
    for (const PictureBox* box : {controls_.Picture1, controls_.Picture2}) {
        changed += QRect(box->mapTo(this, QPoint(0, 0)), box->size());
    }
    repaint(changed);
    platform::WaitUntilDrawingIsTaken();
}

OrderDetails OrderWindow::TakeOrderDetails() const {
    OrderDetails details;
    for (std::size_t row = 0; row < kTypedFields.size(); ++row) {
        details.*kTypedFields[row].text = Utf8(typedBoxes_[row]);
    }
    details.Option1 = controls_.Option1->isChecked();
    details.Option2 = controls_.Option2->isChecked();
    details.Option3 = controls_.Option3->isChecked();
    details.Option4 = Option4Values();
    return details;
}

OrderTotals OrderWindow::TakeOrderTotals() const {
    return OrderTotals{
        controls_.Label1->text().toStdString(), controls_.Label2->text().toStdString(),
        controls_.Label7->text().toStdString(), controls_.Label3->text().toStdString()};
}

void OrderWindow::FocusCancel() {
    controls_.Cancel->setFocus(Qt::OtherFocusReason);
}

void OrderWindow::SetCancelCaption(const QString& caption) {
    controls_.Cancel->setText(caption);
}

void OrderWindow::ConfirmPrinted() {
    const QStringList banner = controls_.Picture1->DrawnTexts();
    if (!banner.isEmpty()) {
        SayWhenActive(banner.last());
    }
}

}  // namespace zentrova::ui
