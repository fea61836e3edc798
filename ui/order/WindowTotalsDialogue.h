#pragma once

#include <QLabel>
#include <QWidget>
#include <array>
#include <string>

#include "core/TotalsDialogue.h"
#include "platform/MessageBoxService.h"

namespace zentrova::ui {

// The window's side of the totals computation: each amount goes into its label at once; the
// questions are modal message boxes over the window.
class WindowTotalsDialogue final : public TotalsDialogue {
  public:
    WindowTotalsDialogue(QWidget& window, platform::MessageBoxService& messageBoxes,
                         std::array<QLabel*, 4> labels)
        : window_(window), messageBoxes_(messageBoxes), labels_(labels) {}

    void WriteLabel(AmountLabel label, const std::string& text) override;
    bool AskLivesInNewYork() override;
    bool AskBuysSourceCode() override;

  private:
    bool Ask(const QString& question, const QString& title);

    QWidget& window_;
    platform::MessageBoxService& messageBoxes_;
    std::array<QLabel*, 4> labels_;  // in the order of AmountLabel
};

}  // namespace zentrova::ui
