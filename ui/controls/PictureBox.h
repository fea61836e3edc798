#pragma once

#include <QAccessible>
#include <QColor>
#include <QFont>
#include <QFrame>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <cstdint>
#include <vector>

namespace zentrova::ui {

// A picture box: a framed surface that shows a picture at its top-left corner and keeps the
// lines of text drawn into it, so that they survive every repaint. Drawing starts at the top
// and each line moves the text position to the start of the next line. It never takes the
// focus (none of the order window's picture boxes has a handler).
//
// A screen reader sees it in the role it is given (a panel, a picture, a text) rather than as
// a QFrame, which it would take for a window of its own; without a name of its own it is
// named by the lines drawn into it.
class PictureBox final : public QFrame {
    Q_OBJECT
  public:
    enum class Border : std::uint8_t { None, Plain, Sunken3D };

    PictureBox(Border border, QAccessible::Role role, QWidget* parent);

    QAccessible::Role AccessibleRole() const { return role_; }

    // The offset of the client area inside the border: children are placed relative to it.
    int ClientOffset() const { return frameWidth(); }

    void SetPicture(const QPixmap& picture);

    // Draws text at the current text position in the given font and colour.
    void DrawText(const QString& text, const QFont& font, const QColor& colour);
    // Takes the last line drawn away; the text position goes back to where it was drawn.
    void RemoveLastText();
    int TextPositionY() const { return textY_; }
    QStringList DrawnTexts() const;

    // Shown again after a hide, the box is a new object to a screen reader (see the .cpp).
    void setVisible(bool visible) override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void TellNewName();

    struct DrawnLine {
        QString text;
        QFont font;
        QColor colour;
        int y;         // top of the line, in the client area
        int baseline;  // in the client area
        QRect ink;     // every pixel the text can touch, in the client area
    };

    QAccessible::Role role_;
    QPixmap picture_;
    std::vector<DrawnLine> lines_;
    int textY_ = 0;
};

}  // namespace zentrova::ui
