/*
 * Lets a press reach the button by access key or mouse, and paints its flat look. A shortcut event
 * becomes a focus move and a direct click; a press that the window's deactivation would drop is
 * put back after the base class has handled the loss of focus. Painting reads pressed, default and
 * focus state from one style option, and a button that is not flat is left to QPushButton.
 */
#include "ui/controls/CommandButton.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QShortcutEvent>
#include <QStyleOptionButton>

#include "ui/controls/ClassicPalette.h"

namespace zentrova::ui {

CommandButton::CommandButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {}

bool CommandButton::event(QEvent* event) {
    if (event->type() == QEvent::Shortcut && isEnabled()) {
        const auto* shortcut = static_cast<QShortcutEvent*>(event);
        // An ambiguous key, shared by several controls, goes on to Qt, which moves the focus
        // without clicking.
        if (!shortcut->isAmbiguous()) {
            // Focus moves first, so that the control being left handles its focus-out before the
            // clicked handlers run.
            setFocus(Qt::ShortcutFocusReason);
            click();
            return true;
        }
    }
    return QPushButton::event(event);
}

void CommandButton::focusOutEvent(QFocusEvent* event) {
    // Read before the base call, which clears the down state. A press held by the space key fails
    // the mouse test and stays released.
    const bool heldDown = isDown() && event->reason() == Qt::ActiveWindowFocusReason &&
                          (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0;
    QPushButton::focusOutEvent(event);
    if (heldDown) {
        setDown(true);  // as QPushButton keeps a button down whose menu is open
    }
}

void CommandButton::paintEvent(QPaintEvent* event) {
    if (!isFlat()) {
        QPushButton::paintEvent(event);
        return;
    }
    QStyleOptionButton option;
    initStyleOption(&option);
    const bool pressed = option.state & (QStyle::State_Sunken | QStyle::State_On);
    // A focused button that presses on Enter counts as the default one too.
    const int edge = option.features & QStyleOptionButton::DefaultButton ? 2 : 1;
    // At 80 by 24 with an edge of 2, the white area is 76 by 20 at (2, 2), and the black fill
    // beneath shows as the border.
    const QRect inside = rect().adjusted(edge, edge, -edge, -edge);
    QPainter painter(this);
    painter.fillRect(rect(), classic::kBlack);
    painter.fillRect(inside, pressed ? classic::kLightGrey : classic::kWhite);

    QRect label = inside;
    if (pressed) {
        label.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                        style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    }
    QPalette palette = option.palette;
    // Set without a colour group, so the caption is black in an inactive window too.
    palette.setColor(QPalette::ButtonText, classic::kBlack);
    style()->drawItemText(&painter, label, Qt::AlignCenter | Qt::TextShowMnemonic, palette,
                          isEnabled(), text(), QPalette::ButtonText);

    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = inside;
        // The style draws the dots in the opposite of this colour: black.
        focus.backgroundColor = classic::kWhite;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

}  // namespace zentrova::ui
