#pragma once

#include <QString>
#include <cstdint>

class QWidget;

namespace zentrova::platform {

// The two message boxes of the program; MessageBoxStyle.cpp gives each its buttons and icon.
enum class MessageBoxKind : std::uint8_t {
    YesNoQuestion,  // Yes and No, the question icon, Yes the default
    OkExclamation,  // OK, the exclamation icon
};

// The button that answered.
enum class MessageBoxResult : std::uint8_t { Ok, Yes, No };

// Every modal message box of the program goes through here, so that tests can answer them.
class MessageBoxService {
  public:
    virtual ~MessageBoxService() = default;
    virtual MessageBoxResult Show(QWidget* parent, const QString& text, const QString& title,
                                  MessageBoxKind kind) = 0;
    // Keys typed from now on until DropKeysTypedAhead() go to the boxes shown meanwhile, in the
    // order typed, and never to the windows under them; those left over are dropped.
    virtual void HoldKeysForTheBoxes() {}
    virtual void DropKeysTypedAhead() {}
};

}  // namespace zentrova::platform
