#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace zentrova::ui {

// Follows the focus control of one window: the control that has the keyboard while the window
// is active, and the one that gets it back when it is activated again. It reports a move only
// when that control changes, whatever carried the focus there: Tab, a click, an access key,
// the program, or a click from another program that activates the window and lands on a
// control. Deactivating the window, a message box over it, a popup or a context menu leaves the
// window's focus control as it was, and so is no move; nor is coming back to the same control.
// Qt's focus-out reason cannot tell these apart: a click onto an inactive window moves the
// window's focus control without any focus event, and the next focus event says "window
// activation".
class FocusControlTracker final : public QObject {
    Q_OBJECT
  public:
    // Watches window and every control in it that a click can give the focus to.
    explicit FocusControlTracker(QWidget& window);

    QWidget* Current() const { return current_; }

    // Reports the move now if the window's focus control has changed since the last report.
    // A click handler calls it, so that a leave is known before the click is acted on.
    void CatchUp();

  signals:
    // from is null for the window's first focus control.
    void moved(QWidget* from, QWidget* to);

  protected:
    // A mouse press gives its control the focus before the control sees it; the move is
    // reported then, so that the control's handler runs before the click itself (a text box
    // selects its text, then the click places the caret), even in an inactive window.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget& window_;
    QPointer<QWidget> current_;
};

}  // namespace zentrova::ui
