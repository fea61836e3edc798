#pragma once

#include <QString>

class QWidget;

namespace zentrova::platform {

// Button codes as the program asks for them: buttons + icon + default button.
enum MessageBoxCode : int {
    kOkOnly = 0,
    kYesNo = 4,
    kIconQuestion = 32,
    kIconExclamation = 48,
    kYesNoQuestion = kYesNo | kIconQuestion,      // 36: Yes and No, question icon, Yes default
    kOkExclamation = kOkOnly | kIconExclamation,  // 48: OK, exclamation icon
};

enum class MessageBoxResult : int { Ok = 1, Yes = 6, No = 7 };

// Every modal message box of the program goes through here, so that tests can answer them.
class MessageBoxService {
  public:
    virtual ~MessageBoxService() = default;
    virtual MessageBoxResult Show(QWidget* parent, const QString& text, const QString& title,
                                  int buttonCode) = 0;
};

}  // namespace zentrova::platform
