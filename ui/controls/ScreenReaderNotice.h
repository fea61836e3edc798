#pragma once

#include <QString>
#include <QWidget>

namespace zentrova::ui {

// Words for a screen reader to speak at once, without a key press, such as a result that
// appears away from the focus. Nothing of it is drawn: it is a widget of no size that the mouse
// and the keyboard pass by, and none of the window's designed controls (it has no name). A
// screen reader knows it as a notification, which Orca speaks whenever one is shown; Qt 6.4 has
// no announcement event of its own.
class ScreenReaderNotice final : public QWidget {
    Q_OBJECT
  public:
    explicit ScreenReaderNotice(QWidget* parent);

    void Say(const QString& words);
};

}  // namespace zentrova::ui
