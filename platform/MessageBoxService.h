#pragma once

#include <QString>

class QWidget;

namespace zentrova::platform {

// The two message boxes of the program. Each value is the box's button code (buttons + icon +
// default button), the one place where the codes are written.
enum class MessageBoxKind : int {
    YesNoQuestion = 36,  // Yes/No 4 + question icon 32 + first button (Yes) default 0
    OkExclamation = 48,  // OK 0 + exclamation icon 48
};

enum class MessageBoxResult : int { Ok = 1, Yes = 6, No = 7 };

// Every modal message box of the program goes through here, so that tests can answer them.
class MessageBoxService {
  public:
    virtual ~MessageBoxService() = default;
    virtual MessageBoxResult Show(QWidget* parent, const QString& text, const QString& title,
                                  MessageBoxKind kind) = 0;
};

}  // namespace zentrova::platform
