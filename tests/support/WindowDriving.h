#pragma once

#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>

namespace zentrova::testing {

// The control of a window by its objectName; fails the test when it is missing.
template <typename Control = QWidget>
Control* Find(QWidget& window, const QString& name) {
    auto* control = window.findChild<Control*>(name);
    if (!control) {
        QTest::qFail(qPrintable(QStringLiteral("no control named %1").arg(name)), __FILE__,
                     __LINE__);
    }
    return control;
}

inline QString FocusedName() {
    const QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QStringLiteral("(none)");
}

// A key as the buyer types it: to the control that has the focus, then whatever the key set
// off (queued handlers, repaints) runs.
inline void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    if (!target) {
        target = QApplication::activeWindow();
    }
    if (!target) {
        QTest::qFail("no window to type into", __FILE__, __LINE__);
        return;
    }
    QTest::keyClick(target, key, modifiers);
    QCoreApplication::processEvents();
}

// Typed character by character; letters beyond ASCII arrive as the text of a key event, as
// a keyboard layout or input method delivers them.
inline void Type(const QString& text) {
    for (const QChar character : text) {
        QWidget* target = QApplication::focusWidget();
        if (character.unicode() < 0x80) {
            QTest::keyClick(target, character.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(character),
                                Qt::NoModifier);
        }
    }
    QCoreApplication::processEvents();
}

// Tabs on until the named control has the focus; false if a whole round never reaches it.
inline bool TabTo(const QString& name) {
    for (int presses = 0; presses < 60 && FocusedName() != name; ++presses) {
        Press(Qt::Key_Tab);
    }
    return FocusedName() == name;
}

}  // namespace zentrova::testing
