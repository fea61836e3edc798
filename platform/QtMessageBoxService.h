#pragma once

#include <QPointer>
#include <QString>
#include <map>
#include <tuple>

#include "platform/KeysTypedAhead.h"
#include "platform/MessageBoxService.h"

namespace zentrova::platform {

class ClassicMessageBox;

// The program's message boxes as real modal QMessageBox dialogs.
//
// A box that has closed is kept, hidden, until the next box of the same window, title and kind
// is asked (or the service goes): a screen reader handles the events of a box after the box has
// gone, and asks the program about each of its objects. Orca 48 asked 1,652 times about the
// frame of one question that no longer existed, and Qt's screen-reader bridge answered each
// with a warning on stderr; of a hidden box it simply gets the answers.
class QtMessageBoxService final : public MessageBoxService {
  public:
    QtMessageBoxService() = default;
    QtMessageBoxService(const QtMessageBoxService&) = delete;
    QtMessageBoxService& operator=(const QtMessageBoxService&) = delete;
    ~QtMessageBoxService() override;

    MessageBoxResult Show(QWidget* parent, const QString& text, const QString& title,
                          MessageBoxKind kind) override;
    void HoldKeysForTheBoxes() override { keysTypedAhead_.Hold(); }
    void DropKeysTypedAhead() override { keysTypedAhead_.Drop(); }

  private:
    using BoxKey = std::tuple<QWidget*, QString, MessageBoxKind>;
    // A box the window owns goes with the window; the pointer then reads null.
    std::map<BoxKey, QPointer<ClassicMessageBox>> closed_;
    KeysTypedAhead keysTypedAhead_;
};

}  // namespace zentrova::platform
