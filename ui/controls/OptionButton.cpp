#include "ui/controls/OptionButton.h"

#include <QFocusEvent>
#include <algorithm>

namespace zentrova::ui {

OptionButton::OptionButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent) {
    // Its own background, the colour of the surface it stands on: the classic style keeps the
    // drawn mark for buttons on one colour (ClassicStyle.h).
    setAutoFillBackground(true);
    connect(this, &QAbstractButton::toggled, this, &OptionButton::UpdateGroupTabStops);
}

// Qt takes the tab stop from every other button of the group when one gets the focus, which
// would skip the unselected buttons of a group where nothing is selected yet.
void OptionButton::focusInEvent(QFocusEvent* event) {
    QRadioButton::focusInEvent(event);
    UpdateGroupTabStops();
}

void OptionButton::UpdateGroupTabStops() {
    const QList<OptionButton*> group =
        parentWidget()->findChildren<OptionButton*>(Qt::FindDirectChildrenOnly);
    const bool anySelected = std::any_of(group.begin(), group.end(),
                                         [](const OptionButton* b) { return b->isChecked(); });
    for (OptionButton* button : group) {
        const bool tabStop = !anySelected || button->isChecked();
        button->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

}  // namespace zentrova::ui
