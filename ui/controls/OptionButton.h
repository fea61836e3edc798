#pragma once

#include <QRadioButton>

namespace zentrova::ui {

// An option button of an exclusive group (the option buttons of one container). The Tab key
// stops at the selected button of the group, or at every button while none is selected.
class OptionButton final : public QRadioButton {
    Q_OBJECT
  public:
    OptionButton(const QString& caption, QWidget* parent);

  protected:
    void focusInEvent(QFocusEvent* event) override;

  private:
    void UpdateGroupTabStops();
};

}  // namespace zentrova::ui
