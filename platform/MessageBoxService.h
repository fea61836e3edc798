#pragma once

#include <QString>

class QWidget;

namespace zentrova::platform {

// The two message boxes of the program; MessageBoxStyle.cpp gives each its buttons and icon.
enum class MessageBoxKind {
    YesNoQuestion,  // Yes and No, the question icon, Yes the default
    OkExclamation,  // OK, the exclamation icon
};

// The button that answered.
enum class MessageBoxResult { Ok, Yes, No };

// Every modal message box of the program goes through here, so that tests can answer them.
class MessageBoxService {
  public:
    virtual ~MessageBoxService() = default;
    virtual MessageBoxResult Show(QWidget* parent, const QString& text, const QString& title,
                                  MessageBoxKind kind) = 0;
};

}  // namespace zentrova::platform
