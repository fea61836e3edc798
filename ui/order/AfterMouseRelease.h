#pragma once

#include <QObject>
#include <functional>
#include <vector>

namespace zentrova::ui {

// Runs actions from the event loop once no mouse button is held: at once (queued) when none
// is, or else right after the release. A handler that a mouse press set off and that opens a
// modal message box waits so: a box that opened between the press and the release would take
// the release, and the click that the buyer made would be lost. A key press while waiting
// (the release went to another program) lets the actions run too.
class AfterMouseRelease final : public QObject {
    Q_OBJECT
  public:
    explicit AfterMouseRelease(QObject* parent = nullptr) : QObject(parent) {}
    ~AfterMouseRelease() override;

    void Run(std::function<void()> action);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void RunWaiting();

    std::vector<std::function<void()>> waiting_;
};

}  // namespace zentrova::ui
