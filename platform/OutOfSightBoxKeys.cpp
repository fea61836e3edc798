#include "platform/OutOfSightBoxKeys.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QWidget>
#include <cstdint>
#include <cstdlib>

#include "platform/WindowActivation.h"
#include "platform/X11Connection.h"

namespace zentrova::platform {
namespace {

bool IsKey(QEvent::Type type) {
    return type == QEvent::KeyPress || type == QEvent::KeyRelease ||
           type == QEvent::ShortcutOverride;
}

// The major opcode of the X server's input extension, which Qt takes the pointer's events
// from where the server has it (XInput 2); 0 where it has none.
std::uint8_t InputExtensionOpcode() {
    static const std::uint8_t opcode = [] {
        constexpr char kName[] = "XInputExtension";
        xcb_connection_t* connection = X11Connection();
        xcb_query_extension_reply_t* reply = xcb_query_extension_reply(
            connection, xcb_query_extension(connection, sizeof kName - 1, kName), nullptr);
        const std::uint8_t found = reply != nullptr && reply->present ? reply->major_opcode : 0;
        std::free(reply);
        return found;
    }();
    return opcode;
}

bool IsButtonPress(const QByteArray& eventType, const void* message) {
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    constexpr std::uint8_t kSentByAnotherClient = 0x80;
    constexpr std::uint16_t kInputButtonPress = 4;  // XI_ButtonPress
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & ~kSentByAnotherClient) {
        case XCB_BUTTON_PRESS:
            return true;
        case XCB_GE_GENERIC: {
            const auto* generic = static_cast<const xcb_ge_generic_event_t*>(message);
            return generic->extension == InputExtensionOpcode() &&
                   generic->event_type == kInputButtonPress;
        }
        default:
            return false;
    }
}

// Watches every event of the application while the box lives: the keys reach the box's focus
// widget, not the box itself. Clicks are watched as the X server sends them, since Qt drops a
// click on a window a modal box blocks before any event filter sees it.
class OutOfSightKeyGuard final : public QObject, public QAbstractNativeEventFilter {
  public:
    explicit OutOfSightKeyGuard(QWidget& box) : QObject(&box), box_(box) {
        qApp->installEventFilter(this);
        qApp->installNativeEventFilter(this);
    }

    ~OutOfSightKeyGuard() override { qApp->removeNativeEventFilter(this); }

    // A click on the window under the box brings the box back, as a key there does.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (!IsButtonPress(eventType, message) || !OutOfSight()) {
            return false;
        }
        BringBack();
        return true;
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
            BringBack();
        }
        return true;
    }

  private:
    void BringBack() {
        box_.raise();
        AskManagerToActivate(box_);
    }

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
