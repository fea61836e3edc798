#include "ui/controls/ScrollingTextBoxAccessible.h"

#include <QAccessible>
#include <QString>
#include <QtGlobal>

#include "ui/controls/ScrollingTextBox.h"

namespace zentrova::ui {
namespace {

// Answers for the one class only; null lets Qt go on to its other factories.
QAccessibleInterface* ForScrollingTextBox(const QString& className, QObject* object) {
    if (className == QLatin1String(ScrollingTextBox::staticMetaObject.className())) {
        return new ScrollingTextBoxAccessible(static_cast<ScrollingTextBox*>(object));
    }
    return nullptr;
}

}  // namespace

ScrollingTextBoxAccessible::ScrollingTextBoxAccessible(ScrollingTextBox* box)
    : QAccessibleWidget(box, QAccessible::EditableText) {}

void ScrollingTextBoxAccessible::Install() {
    QAccessible::installFactory(ForScrollingTextBox);  // Qt keeps one entry per factory
}

ScrollingTextBox* ScrollingTextBoxAccessible::Box() const {
    return static_cast<ScrollingTextBox*>(widget());
}

// The casts to the exact base matter: with several bases, each lies at its own address within the
// object, and a void pointer loses the type that would correct it. Other interface types are left
// to the base class.
void* ScrollingTextBoxAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (type == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State ScrollingTextBoxAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.selectableText = true;
    state.multiLine = true;
    // Exactly one of the two flags is set, from the box's mode at the time of the call.
    if (Box()->isReadOnly()) {
        state.readOnly = true;
    } else {
        state.editable = true;
    }
    return state;
}

QString ScrollingTextBoxAccessible::text(QAccessible::Text kind) const {
    // The value is the whole content; name, description and the rest come from the base class.
    if (kind == QAccessible::Value) {
        return Box()->toPlainText();
    }
    return QAccessibleWidget::text(kind);
}

void ScrollingTextBoxAccessible::setText(QAccessible::Text kind, const QString& text) {
    if (kind != QAccessible::Value) {
        // A new value for a read-only box is dropped without notice.
        QAccessibleWidget::setText(kind, text);
    } else if (!Box()->isReadOnly()) {
        Box()->setPlainText(text);
    }
}

// Both offsets are written in every case: 0 and 0 mean that nothing is selected or that the index
// is not 0, the only one a single selection can have.
void ScrollingTextBoxAccessible::selection(int selectionIndex, int* startOffset,
                                           int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
    const QTextCursor cursor = Box()->textCursor();
    if (selectionIndex == 0 && cursor.hasSelection()) {
        *startOffset = cursor.selectionStart();
        *endOffset = cursor.selectionEnd();
    }
}

int ScrollingTextBoxAccessible::selectionCount() const {
    return Box()->textCursor().hasSelection() ? 1 : 0;
}

// The box holds one selection at a time, so an added one replaces it.
void ScrollingTextBoxAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void ScrollingTextBoxAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        // textCursor returns a copy, so the cleared selection reaches the box only through
        // setTextCursor. The caret stays where it was.
        QTextCursor cursor = Box()->textCursor();
        cursor.clearSelection();
        Box()->setTextCursor(cursor);
    }
}

void ScrollingTextBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0) {
        Box()->setTextCursor(Range(startOffset, endOffset));
    }
}

int ScrollingTextBoxAccessible::cursorPosition() const {
    return Box()->textCursor().position();
}

// Equal ends make an empty range, so moving the caret also drops any selection.
void ScrollingTextBoxAccessible::setCursorPosition(int position) {
    Box()->setTextCursor(Range(position, position));
}

// Builds a selection on a copy of the box's cursor, with the anchor at startOffset and the caret
// at endOffset. Offsets outside the text are clamped: with 10 characters, -3 and 25 select 0 to
// 10. Reversed offsets select the same characters with the caret at the front.
QTextCursor ScrollingTextBoxAccessible::Range(int startOffset, int endOffset) const {
    const int count = characterCount();
    QTextCursor cursor = Box()->textCursor();
    cursor.setPosition(qBound(0, startOffset, count), QTextCursor::MoveAnchor);
    cursor.setPosition(qBound(0, endOffset, count), QTextCursor::KeepAnchor);
    return cursor;
}

// Qt marks paragraph breaks in selected text with U+2029. Each is exchanged for one newline, so
// the string's length still matches the offsets.
QString ScrollingTextBoxAccessible::text(int startOffset, int endOffset) const {
    return Range(startOffset, endOffset)
        .selectedText()
        .replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
}

QString ScrollingTextBoxAccessible::Part(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    if (boundaryType == QAccessible::LineBoundary) {
        // Qt's helper ends a wrapped line before the blank at which it wraps, which then belongs
        // to no line: a screen reader that walks the lines by their ends met the same line twice.
        const auto [start, end] = Box()->LineAround(qBound(0, offset, characterCount()));
        *startOffset = start;
        *endOffset = qMin(end, characterCount());
        return text(*startOffset, *endOffset);
    }
    const QTextCursor cursor = Range(offset, offset);
    const QPair<int, int> bounds = QAccessible::qAccessibleTextBoundaryHelper(cursor, boundaryType);
    *startOffset = bounds.first;
    *endOffset = bounds.second;
    return text(bounds.first, bounds.second);
}

QString ScrollingTextBoxAccessible::textBeforeOffset(int offset,
                                                     QAccessible::TextBoundaryType boundaryType,
                                                     int* startOffset, int* endOffset) const {
    // This call is made for its bounds alone; the unit before is the one holding the character
    // just ahead of its start. By characters in "abc", offset 2 gives 2 to 3, then position 1
    // gives 1 to 2, "b".
    Part(offset, boundaryType, startOffset, endOffset);
    if (*startOffset <= 0) {
        *startOffset = 0;
        *endOffset = 0;
        return {};
    }
    return Part(*startOffset - 1, boundaryType, startOffset, endOffset);
}

QString ScrollingTextBoxAccessible::textAfterOffset(int offset,
                                                    QAccessible::TextBoundaryType boundaryType,
                                                    int* startOffset, int* endOffset) const {
    // The end of a unit is where the next one is looked up: by characters in "abc", offset 1 ends
    // at 2, and position 2 gives "c". From offset 2 the end is 3, the end of the text, so the
    // result is empty.
    Part(offset, boundaryType, startOffset, endOffset);
    if (*endOffset >= characterCount()) {
        *startOffset = characterCount();
        *endOffset = characterCount();
        return {};
    }
    return Part(*endOffset, boundaryType, startOffset, endOffset);
}

QString ScrollingTextBoxAccessible::textAtOffset(int offset,
                                                 QAccessible::TextBoundaryType boundaryType,
                                                 int* startOffset, int* endOffset) const {
    return Part(offset, boundaryType, startOffset, endOffset);
}

// The position at the end of the document is the count: "ab", a paragraph break and "cd" give 5.
// It is also the highest position a cursor can take, which makes it the upper bound in Range.
int ScrollingTextBoxAccessible::characterCount() const {
    QTextCursor cursor = Box()->textCursor();
    cursor.movePosition(QTextCursor::End);
    return cursor.position();
}

QRect ScrollingTextBoxAccessible::characterRect(int offset) const {
    const QRect painted = Box()->CharacterRect(offset);
    if (painted.isNull()) {
        return painted;  // no such character
    }
    const QWidget* viewport = Box()->viewport();
    const QRect area = viewport->rect();
    const int top = qMax(painted.top(), area.top());
    const int bottom = qMin(painted.bottom(), area.bottom());
    if (top <= bottom) {
        // The blank at which a line wraps may lie past the right edge: it keeps no width there.
        const int left = qBound(area.left(), painted.left(), area.right() + 1);
        const int right = qBound(left - 1, painted.right(), area.right());
        return {viewport->mapToGlobal(QPoint(left, top)),
                QSize(right - left + 1, bottom - top + 1)};
    }
    // Scrolled out of sight: no height, just outside the window on the side it lies, since a
    // screen reader's review takes what lies in the window (Orca 43 reviews a window, Orca 48
    // a scroll pane or the window), and finds the lines it shows by comparing their heights.
    const QWidget* window = Box()->window();
    const QRect windowOnScreen(window->mapToGlobal(QPoint(0, 0)), window->size());
    const int y = painted.top() < 0 ? windowOnScreen.top() - 2 : windowOnScreen.bottom() + 2;
    // At least a pixel wide, since Qt's bridge leaves a rect without width and height out of the
    // extents of a range.
    return {QPoint(viewport->mapToGlobal(painted.topLeft()).x(), y),
            QSize(qMax(1, painted.width()), 0)};
}

// The reverse of characterRect: global to viewport, then to a position, with -1 passed on where no
// character is painted.
int ScrollingTextBoxAccessible::offsetAtPoint(const QPoint& point) const {
    return Box()->PositionAt(Box()->viewport()->mapFromGlobal(point));
}

void ScrollingTextBoxAccessible::scrollToSubstring(int startIndex, int endIndex) {
    // As Qt's own plain text interface: the box scrolls with its caret only, so that a screen
    // reader never moves the buyer's caret or selection.
    Q_UNUSED(startIndex);
    Q_UNUSED(endIndex);
}

QString ScrollingTextBoxAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    // One font and colour for the whole text: nothing to tell apart.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

// The cursor is a copy but edits the box's own document, so no setTextCursor is needed for the
// change to show.
void ScrollingTextBoxAccessible::deleteText(int startOffset, int endOffset) {
    Range(startOffset, endOffset).removeSelectedText();
}

void ScrollingTextBoxAccessible::insertText(int offset, const QString& text) {
    Range(offset, offset).insertText(text);
}

void ScrollingTextBoxAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    QTextCursor cursor = Range(startOffset, endOffset);
    // Removal leaves the cursor at the start of the gap, where the new text goes: replacing 1 to 3
    // of "abcd" by "X" gives "aXd".
    cursor.removeSelectedText();
    cursor.insertText(text);
}

}  // namespace zentrova::ui
