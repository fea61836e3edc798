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

inline void Type(const QString& text) {
    QTest::keyClicks(QApplication::focusWidget(), text);
    QCoreApplication::processEvents();
}

}  // namespace zentrova::testing
