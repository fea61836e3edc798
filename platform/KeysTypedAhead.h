#pragma once

#include <QObject>
#include <deque>
#include <memory>

class QKeyEvent;
class QWidget;

namespace zentrova::platform {

// Keys typed ahead of a message box that is about to show. From Hold() on, every key meant for
// a window other than the modal box shown is kept back instead (a fast typist's answer would
// otherwise act on the window under the box: Enter there prints). HandTo() gives them to a box
// once it shows, in the order typed, until one of them answers it; the rest wait for the next
// box. Drop() forgets what is left and lets the keys through again.
class KeysTypedAhead final : public QObject {
  public:
    KeysTypedAhead();
    ~KeysTypedAhead() override;

    void Hold();
    void HandTo(QWidget& box);
    void Drop();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool holding_ = false;
    std::deque<std::unique_ptr<QKeyEvent>> held_;
};

}  // namespace zentrova::platform
