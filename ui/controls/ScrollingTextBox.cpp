/*
 * Translates between text positions and painted places for the box's screen-reader interface.
 * Paragraph geometry moved by the content offset gives viewport coordinates, so scrolling is
 * already counted; CharacterRect goes from position to place and PositionAt the other way, while
 * LineAround stays in document positions. All three ask for a paragraph's geometry before reading
 * its lines, because that request lays it out.
 */
#include "ui/controls/ScrollingTextBox.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextLayout>

#include "ui/controls/ScrollingTextBoxAccessible.h"

namespace zentrova::ui {

ScrollingTextBox::ScrollingTextBox(QWidget* parent) : QPlainTextEdit(parent) {
    ScrollingTextBoxAccessible::Install();
}

QRect ScrollingTextBox::CharacterRect(int position) const {
    const QTextBlock block = document()->findBlock(position);
    if (!block.isValid() || block.layout() == nullptr) {
        return {};
    }
    // Asked first, so that the paragraph is laid out before its lines are read.
    const QPointF blockTop = blockBoundingGeometry(block).translated(contentOffset()).topLeft();
    const QTextLayout* layout = block.layout();
    const int inBlock = position - block.position();
    const QTextLine line = layout->lineForTextPosition(inBlock);
    if (!line.isValid()) {
        return {};
    }
    // The layout counts from the paragraph's start: for position 15 in a paragraph starting at 12,
    // the width is x(4) minus x(3).
    const qreal left = line.cursorToX(inBlock);
    qreal width = line.cursorToX(inBlock + 1) - left;
    if (width <= 0) {  // the end of a paragraph or of a wrapped line
        width = QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' '));
    }
    const QPointF origin = blockTop + layout->position();
    return QRectF(origin.x() + left, origin.y() + line.y(), width, line.height()).toRect();
}

int ScrollingTextBox::PositionAt(const QPoint& point) const {
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QRectF blockRect = blockBoundingGeometry(block).translated(contentOffset());
        // The bottom is exclusive: with paragraphs at 0 to 14 and 14 to 28, y = 14 belongs to the
        // second.
        if (point.y() < blockRect.top() || point.y() >= blockRect.bottom()) {
            continue;
        }
        const QTextLayout* layout = block.layout();
        const QPointF inLayout = QPointF(point) - blockRect.topLeft() - layout->position();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const bool onLine = inLayout.y() >= line.y() && inLayout.y() < line.y() + line.height();
            // The natural width ends with the text, so the empty room to its right holds no
            // character.
            if (onLine && inLayout.x() >= line.x() &&
                inLayout.x() < line.x() + line.naturalTextWidth()) {
                // CursorOnCharacter picks the character under the point; a character spanning 10
                // to 18 is found at 16, though its right edge is nearer.
                return block.position() +
                       line.xToCursor(inLayout.x(), QTextLine::CursorOnCharacter);
            }
        }
        return -1;
    }
    return -1;
}

std::pair<int, int> ScrollingTextBox::LineAround(int position) const {
    const QTextBlock block = document()->findBlock(position);
    if (!block.isValid() || block.layout() == nullptr) {
        return {position, position};
    }
    blockBoundingGeometry(block);  // lays the paragraph out
    const QTextLayout* layout = block.layout();
    const QTextLine line = layout->lineForTextPosition(position - block.position());
    if (!line.isValid()) {
        return {block.position(), block.position() + block.length()};
    }
    const int start = block.position() + line.textStart();
    if (line.lineNumber() + 1 < layout->lineCount()) {
        return {start, start + line.textLength()};
    }
    // Block length counts the paragraph separator. A paragraph at 20 with 11 characters wrapped as
    // 6 and 5 gives {20, 26} and {26, 32}. In the last paragraph this end is one past the final
    // cursor position, so callers must clip it.
    return {start, block.position() + block.length()};
}

}  // namespace zentrova::ui
