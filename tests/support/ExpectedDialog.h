#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <source_location>
#include <vector>

class QDialog;

namespace zentrova::testing {

// For tests through the real dialogs: waits for a top-level QDialog (a QMessageBox, say) to be
// shown, records what it showed and hands it to a handler that answers it from inside its
// own event loop. Fails the running test, when destroyed, if fewer dialogs appeared than
// expected; a dialog beyond the expected number fails the test at once and is rejected, so a
// test never hangs on a box nobody answers.
class ExpectedDialog final : public QObject {
    Q_OBJECT
  public:
    using Handler = std::function<void(QDialog&)>;

    struct Seen {
        QPointer<QWidget> parent;
        QString className;
        QString title;
        QString text;  // a message box's text, empty for other dialogs
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
    };

    explicit ExpectedDialog(Handler handler, int times = 1,
                            std::source_location where = std::source_location::current());
    ~ExpectedDialog() override;

    int Appeared() const { return static_cast<int>(seen_.size()); }
    const std::vector<Seen>& Dialogs() const { return seen_; }

    // Handlers for message boxes: click the given button, or type a key into the box the way
    // the buyer would (Return presses the default button).
    static Handler Click(QMessageBox::StandardButton button);
    static Handler Type(Qt::Key key);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Handler handler_;
    int expected_;
    std::source_location where_;
    std::vector<Seen> seen_;
};

}  // namespace zentrova::testing
