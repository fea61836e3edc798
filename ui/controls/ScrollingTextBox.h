#pragma once

#include <QPlainTextEdit>
#include <QRect>
#include <utility>

namespace zentrova::ui {

// A text box of several lines that scrolls by lines. Qt's screen-reader interface of a plain
// text edit places every paragraph at the top of the box (the plain text layout positions no
// paragraph), so this box gives its own interface the places of the characters as painted.
class ScrollingTextBox final : public QPlainTextEdit {
    Q_OBJECT

  public:
    explicit ScrollingTextBox(QWidget* parent = nullptr);

    // Where the character at position is painted, in viewport coordinates; empty when there is
    // no such character.
    QRect CharacterRect(int position) const;
    // The position of the character painted at point (viewport coordinates), or -1 when no
    // character is painted there.
    int PositionAt(const QPoint& point) const;
    // The line as the box wraps it that holds position: its first position and the first of
    // the next line, so that the lines cover the text without a gap (the last line of a
    // paragraph holds the paragraph's end).
    std::pair<int, int> LineAround(int position) const;
};

}  // namespace zentrova::ui
