#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <deque>
#include <functional>
#include <source_location>
#include <vector>

#include "platform/MessageBoxService.h"

namespace zentrova::testing {

// One message box as the code under test asked for it.
struct AskedMessageBox {
    QPointer<QWidget> parent;
    QString text;
    QString title;
    platform::MessageBoxKind kind = platform::MessageBoxKind::OkExclamation;
    // What the real message box shows for that kind.
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Message-box double: answers the questions of a script, in order, and records every box it
// was asked to show. A box that differs from the next scripted one, or one that nobody
// scripted, fails the running test; so do scripted answers left unused when it is destroyed.
class ScriptedMessageBox final : public platform::MessageBoxService {
  public:
    using WhileShown = std::function<void(const AskedMessageBox&)>;

    ScriptedMessageBox() = default;
    ~ScriptedMessageBox() override;
    ScriptedMessageBox(const ScriptedMessageBox&) = delete;
    ScriptedMessageBox& operator=(const ScriptedMessageBox&) = delete;

    // The next box must have exactly this text, title and kind; it is answered with
    // answer. whileShown runs while the box is "open", before it is answered, to look at the
    // window as the buyer would see it then.
    ScriptedMessageBox& Expect(const QString& text, const QString& title,
                               platform::MessageBoxKind kind, platform::MessageBoxResult answer,
                               WhileShown whileShown = {},
                               std::source_location where = std::source_location::current());

    platform::MessageBoxResult Show(QWidget* parent, const QString& text, const QString& title,
                                    platform::MessageBoxKind kind) override;

    const std::vector<AskedMessageBox>& Asked() const { return asked_; }
    int UnusedAnswers() const { return static_cast<int>(script_.size()); }

  private:
    struct ScriptedAnswer {
        QString text;
        QString title;
        platform::MessageBoxKind kind;
        platform::MessageBoxResult answer;
        WhileShown whileShown;
        std::source_location where;
    };

    std::deque<ScriptedAnswer> script_;
    std::vector<AskedMessageBox> asked_;
};

}  // namespace zentrova::testing
