#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <functional>

#include "ui/controls/PictureBox.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace zentrova::ui {

class OptionButton;
class TextBox;
struct WindowFonts;

// Makes one control of the order window inside its container, once the container is there, and
// keeps it in the given member; the layout then names it and places it.
using MakeControl = std::function<QWidget*(QWidget* container)>;

// Makes the order window's controls of each kind with the settings they share.
class ControlMaker {
  public:
    explicit ControlMaker(const WindowFonts& fonts) : fonts_(fonts) {}

    // A place in pixels, relative to the container's client area (inside a picture box's
    // border).
    static void Place(QWidget* control, QWidget* container, const QRect& place);

    MakeControl TextBox(ui::TextBox*& made, const QString& text) const;
    static MakeControl Label(QLabel*& made, const QString& text, const QFont& font);
    static MakeControl Button(QPushButton*& made, const QString& caption, const QFont& font);
    MakeControl Option(OptionButton*& made, const QString& caption) const;
    MakeControl Frame(QGroupBox*& made, const QString& caption) const;
    // Takes the window's font; a screen reader knows it in the given role.
    static MakeControl Picture(PictureBox*& made, PictureBox::Border border,
                               QAccessible::Role role);

  private:
    const WindowFonts& fonts_;
};

}  // namespace zentrova::ui
