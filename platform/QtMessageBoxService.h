#pragma once

#include "platform/MessageBoxService.h"

namespace zentrova::platform {

// The program's message boxes as real modal QMessageBox dialogs.
class QtMessageBoxService final : public MessageBoxService {
  public:
    MessageBoxResult Show(QWidget* parent, const QString& text, const QString& title,
                          MessageBoxKind kind) override;
};

}  // namespace zentrova::platform
