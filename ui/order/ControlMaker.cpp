/*
 * Apart from Place, each function here only returns a closure; the control comes into being when
 * that closure is called with its container, which becomes the Qt parent and so owns it. The
 * closure writes the new control through a reference to the caller's pointer, so that pointer must
 * outlive it, while texts and fonts are captured as copies.
 */
#include "ui/order/ControlMaker.h"

#include <QGroupBox>
#include <QLabel>

#include "ui/controls/CommandButton.h"
#include "ui/controls/OptionButton.h"
#include "ui/controls/TextBox.h"
#include "ui/controls/WindowFonts.h"

namespace zentrova::ui {

void ControlMaker::Place(QWidget* control, QWidget* container, const QRect& place) {
    const auto* picture = qobject_cast<PictureBox*>(container);
    // Only a picture box shifts its children: with a client offset of 2, a place at (8, 8) goes to
    // (10, 10) and keeps its size.
    const int offset = picture ? picture->ClientOffset() : 0;
    control->setGeometry(place.translated(offset, offset));
}

MakeControl ControlMaker::TextBox(ui::TextBox*& made, const QString& text) const {
    // The font is copied out of fonts_ here, so the closure does not refer back to this
    // ControlMaker.
    return [&made, text, font = fonts_.regular](QWidget* container) {
        made = new ui::TextBox(text, font, container);
        return made;
    };
}

MakeControl ControlMaker::Label(QLabel*& made, const QString& text, const QFont& font) {
    return [&made, text, font](QWidget* container) {
        auto* label = new QLabel(text, container);
        // Left to itself, QLabel guesses the format from the text and could take some of it for
        // markup.
        label->setTextFormat(Qt::PlainText);
        label->setFont(font);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setAutoFillBackground(true);
        made = label;
        return label;
    };
}

MakeControl ControlMaker::Button(QPushButton*& made, const QString& caption, const QFont& font) {
    return [&made, caption, font](QWidget* container) {
        auto* button = new CommandButton(caption, container);
        button->setFont(font);
        // Enter presses the command button that has the focus; elsewhere it presses
        // PrintReorder.
        button->setAutoDefault(true);
        made = button;
        return button;
    };
}

MakeControl ControlMaker::Option(OptionButton*& made, const QString& caption) const {
    return [&made, caption, font = fonts_.regular](QWidget* container) {
        made = new OptionButton(caption, container);
        made->setFont(font);
        return made;
    };
}

MakeControl ControlMaker::Frame(QGroupBox*& made, const QString& caption) const {
    return [&made, caption, font = fonts_.regular](QWidget* container) {
        made = new QGroupBox(caption, container);
        made->setFont(font);
        return made;
    };
}

MakeControl ControlMaker::Picture(PictureBox*& made, PictureBox::Border border,
                                  QAccessible::Role role) {
    return [&made, border, role](QWidget* container) {
        made = new PictureBox(border, role, container);
        return made;
    };
}

}  // namespace zentrova::ui
