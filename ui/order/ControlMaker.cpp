#include "ui/order/ControlMaker.h"

#include <QLabel>

#include "ui/controls/CommandButton.h"
#include "ui/controls/OptionButton.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/TextBox.h"
#include "ui/controls/WindowFonts.h"

namespace zentrova::ui {

void ControlMaker::Place(QWidget* control, QWidget* container, const QRect& place) const {
    const auto* picture = qobject_cast<PictureBox*>(container);
    const int offset = picture ? picture->ClientOffset() : 0;
    control->setGeometry(place.translated(offset, offset));
}

TextBox* ControlMaker::TextBox(const char* name, const QString& text, QWidget* container,
                               const QRect& place) const {
    auto* box = new ui::TextBox(text, fonts_.regular, container);
    box->setObjectName(QLatin1String(name));
    Place(box, container, place);
    return box;
}

QLabel* ControlMaker::Label(const char* name, const QString& text, const QFont& font,
                            QWidget* container, const QRect& place) const {
    auto* label = new QLabel(text, container);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAutoFillBackground(true);
    Place(label, container, place);
    return label;
}

QPushButton* ControlMaker::Button(const char* name, const QString& caption, const QFont& font,
                                  QWidget* container, const QRect& place) const {
    auto* button = new CommandButton(caption, container);
    button->setObjectName(QLatin1String(name));
    button->setFont(font);
    // Enter presses the command button that has the focus; elsewhere it presses PrintReorder.
    button->setAutoDefault(true);
    Place(button, container, place);
    return button;
}

OptionButton* ControlMaker::Option(const QString& name, const QString& caption, QWidget* container,
                                   const QRect& place) const {
    auto* option = new OptionButton(caption, container);
    option->setObjectName(name);
    option->setFont(fonts_.regular);
    Place(option, container, place);
    return option;
}

}  // namespace zentrova::ui
