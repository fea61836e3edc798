/*
 * Connects the totals computation to the order window: amounts go straight into labels, and both
 * yes/no questions share one blocking message box helper.
 */
#include "ui/order/WindowTotalsDialogue.h"

#include "ui/order/OrderWindowTexts.h"

namespace zentrova::ui {

// The enumerator's value is the index, so it must stay within 0 to 3.
void WindowTotalsDialogue::WriteLabel(AmountLabel label, const std::string& text) {
    QLabel* amount = labels_[static_cast<std::size_t>(label)];
    amount->setText(QString::fromStdString(text));  // a screen reader reads it as its name
}

bool WindowTotalsDialogue::AskLivesInNewYork() {
    return Ask(texts::kNewYorkQuestion, texts::kNewYorkTitle);
}

bool WindowTotalsDialogue::AskBuysSourceCode() {
    return Ask(texts::kSourceCodeQuestion, texts::kSourceCodeTitle);
}

// Any result other than Yes counts as no.
bool WindowTotalsDialogue::Ask(const QString& question, const QString& title) {
    return messageBoxes_.Show(&window_, question, title, platform::MessageBoxKind::YesNoQuestion) ==
           platform::MessageBoxResult::Yes;
}

}  // namespace zentrova::ui
