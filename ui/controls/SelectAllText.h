#pragma once

class QLineEdit;

namespace zentrova::ui {

// Selects the whole text of a text box, so that the next keystroke replaces it.
void SelectAllText(QLineEdit& box);

}  // namespace zentrova::ui
