#pragma once

#include <QAccessibleWidget>
#include <QTextCursor>

namespace zentrova::ui {

class ScrollingTextBox;

// A scrolling text box as a screen reader sees it: editable text of several lines whose
// characters are found where the box paints them, so that a review of the screen reads the
// lines the buyer sees and no more: a character is as large as the part of it the box shows,
// and one scrolled out of sight lies outside the window.
class ScrollingTextBoxAccessible final : public QAccessibleWidget,
                                         public QAccessibleTextInterface,
                                         public QAccessibleEditableTextInterface {
  public:
    explicit ScrollingTextBoxAccessible(ScrollingTextBox* box);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString& text) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

    // Makes every scrolling text box reach screen readers through this interface; once is
    // enough.
    static void Install();

  private:
    ScrollingTextBox* Box() const;
    QTextCursor Range(int startOffset, int endOffset) const;
    QString Part(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                 int* endOffset) const;
};

}  // namespace zentrova::ui
