/*
 * Lays a child widget over a group box's title, at the rectangle the frame's style reports, and
 * names it with the title's words.
 */
#include "ui/controls/FrameCaption.h"

#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include "ui/controls/AccessibleAs.h"

namespace zentrova::ui {
namespace {

// Where the frame's style draws its title.
QRect TitlePlace(const QGroupBox& frame) {
    QStyleOptionGroupBox option;
    option.initFrom(&frame);
    option.text = frame.title();
    option.textAlignment = frame.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.lineWidth = 1;
    return frame.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel,
                                         &frame);
}

}  // namespace

FrameCaption::FrameCaption(QGroupBox& frame) : QWidget(&frame) {
    QAccessible::installFactory(AccessibleAs<FrameCaption, QAccessible::StaticText>);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // Measured once: a later change of the frame's title, font or size does not reach the caption.
    setGeometry(TitlePlace(frame));
    // title() returns a copy, so the frame keeps its access key while "&Card" is read as "Card".
    setAccessibleName(frame.title().remove(QLatin1Char('&')));
    show();
}

}  // namespace zentrova::ui
