/*
 * Selects a line edit's text from the first character, leaving the caret at the end.
 */
#include "ui/controls/SelectAllText.h"

#include <QLineEdit>

namespace zentrova::ui {

void SelectAllText(QLineEdit& box) {
    box.setSelection(0, static_cast<int>(box.text().size()));
}

}  // namespace zentrova::ui
