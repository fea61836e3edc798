#include "platform/OutOfSightBoxKeys.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "platform/WindowActivation.h"

namespace zentrova::platform {
namespace {

bool IsKey(QEvent::Type type) {
    return type == QEvent::KeyPress || type == QEvent::KeyRelease ||
           type == QEvent::ShortcutOverride;
}

// Watches every event of the application while the box lives: the keys reach the box's focus
// widget, not the box itself.
class OutOfSightKeyGuard final : public QObject {
  public:
    explicit OutOfSightKeyGuard(QWidget& box) : QObject(&box), box_(box) {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Drawn, it has been on the screen since it was last shown: out of sight from then on
        // means put away, not yet mapped.
        if (watched == &box_ && event->type() == QEvent::Paint) {
            drawn_ = true;
        } else if (watched == &box_ && event->type() == QEvent::Hide) {
            drawn_ = false;
        }
        // The X server is asked last, for a key that reaches the box.
        if (!IsKey(event->type()) || !watched->isWidgetType() ||
            static_cast<QWidget*>(watched)->window() != &box_ || !OutOfSight()) {
            return false;
        }
        if (event->type() == QEvent::KeyPress) {
            box_.raise();
            AskManagerToActivate(box_);
        }
        return true;
    }

  private:
    bool OutOfSight() const { return drawn_ && box_.isVisible() && !IsViewable(box_); }

    QWidget& box_;
    bool drawn_ = false;
};

}  // namespace

void KeepKeysFromBoxOutOfSight(QWidget& box) {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        new OutOfSightKeyGuard(box);
    }
}

}  // namespace zentrova::platform
