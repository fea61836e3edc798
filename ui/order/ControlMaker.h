#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace zentrova::ui {

class OptionButton;
class TextBox;
struct WindowFonts;

// Makes the order window's controls of each kind with the settings they share; places are in
// pixels, relative to the container's client area (inside a picture box's border).
class ControlMaker {
  public:
    explicit ControlMaker(const WindowFonts& fonts) : fonts_(fonts) {}

    void Place(QWidget* control, QWidget* container, const QRect& place) const;
    ui::TextBox* TextBox(const char* name, const QString& text, QWidget* container,
                         const QRect& place) const;
    QLabel* Label(const char* name, const QString& text, const QFont& font, QWidget* container,
                  const QRect& place) const;
    QPushButton* Button(const char* name, const QString& caption, const QFont& font,
                        QWidget* container, const QRect& place) const;
    OptionButton* Option(const QString& name, const QString& caption, QWidget* container,
                         const QRect& place) const;

  private:
    const WindowFonts& fonts_;
};

}  // namespace zentrova::ui
