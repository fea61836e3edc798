#include "platform/ScreenReaderModifierKeys.h"

#include <xcb/xcb.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>
#include <cstdint>
#include <cstdlib>

#include "platform/X11Connection.h"

namespace zentrova::platform {
namespace {

// The keysyms of the modifiers (X11/keysymdef.h): Insert, KP_Insert, Caps_Lock.
constexpr xcb_keysym_t kModifierKeysyms[] = {0xff63, 0xff9e, 0xffe5};

// The X protocol's key state has eight modifiers, five buttons and XKB's two group bits: the
// highest bit means nothing to the server, to xkbcommon or to Qt.
constexpr std::uint16_t kHeldMark = 0x8000;

// Elsewhere a key's native modifiers are not its X state: on Wayland they are xkbcommon's, where
// that bit may be a modifier of the keymap.
bool watching = false;

}  // namespace

void ScreenReaderModifierKeys::Watch() {
    if (X11Connection() == nullptr) {
        return;
    }
    static ScreenReaderModifierKeys watch;
    watching = true;
    watch.ReadModifierKeycodes();
    watch.ReadHeldKeys();
    QCoreApplication::instance()->installNativeEventFilter(&watch);
}

bool ScreenReaderModifierKeys::PressedWithOne(const QKeyEvent& key) {
    return watching && (key.nativeModifiers() & kHeldMark) != 0;
}

void ScreenReaderModifierKeys::ReadModifierKeycodes() {
    xcb_connection_t* connection = X11Connection();
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, count), nullptr);
    modifierKeycodes_.reset();
    if (mapping == nullptr) {
        return;
    }
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping);
    const int perKeycode = mapping->keysyms_per_keycode;
    for (int index = 0; index < count * perKeycode; ++index) {
        for (const xcb_keysym_t modifier : kModifierKeysyms) {
            if (keysyms[index] == modifier) {
                modifierKeycodes_.set(setup->min_keycode + index / perKeycode);
            }
        }
    }
    std::free(mapping);
}

void ScreenReaderModifierKeys::ReadHeldKeys() {
    xcb_connection_t* connection = X11Connection();
    xcb_query_keymap_reply_t* keymap =
        xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr);
    held_.reset();
    if (keymap == nullptr) {
        return;
    }
    for (std::size_t keycode = 0; keycode < held_.size(); ++keycode) {
        if ((keymap->keys[keycode / 8] & (1U << (keycode % 8))) != 0) {
            held_.set(keycode);
        }
    }
    held_ &= modifierKeycodes_;
    std::free(keymap);
}

bool ScreenReaderModifierKeys::nativeEventFilter(const QByteArray& eventType, void* message,
                                                 qintptr* /*result*/) {
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    auto* event = static_cast<xcb_generic_event_t*>(message);
    switch (event->response_type & ~0x80) {
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE: {
            auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
            if (modifierKeycodes_.test(key->detail)) {
                held_.set(key->detail, (event->response_type & ~0x80) == XCB_KEY_PRESS);
            } else if (held_.any() && QAccessible::isActive()) {
                key->state |= kHeldMark;
            }
            break;
        }
        case XCB_FOCUS_IN:
            ReadHeldKeys();
            break;
        case XCB_MAPPING_NOTIFY:
            ReadModifierKeycodes();
            break;
        default:
            break;
    }
    return false;
}

}  // namespace zentrova::platform
