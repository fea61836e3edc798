/*
 * Records what is to be shown and paints it all again on each paint event. DrawText itself paints
 * nothing: it stores a line with its vertical offset, moves the offset on and asks for a repaint,
 * in which paintEvent reads the stored lines back. The same list supplies the accessible name of a
 * box that has none of its own.
 */
#include "ui/controls/PictureBox.h"

#include <QFontMetrics>
#include <QPainter>

#include "ui/controls/PictureBoxAccessible.h"

namespace zentrova::ui {

PictureBox::PictureBox(Border border, QAccessible::Role role, QWidget* parent)
    : QFrame(parent), role_(role) {
    PictureBoxAccessible::Install();
    // The style also sets frameWidth, and with it ClientOffset: 0, 1 or 2 pixels in the order of
    // the cases.
    switch (border) {
        case Border::None:
            setFrameStyle(QFrame::NoFrame);
            break;
        case Border::Plain:
            setFrameStyle(QFrame::Box | QFrame::Plain);
            setLineWidth(1);
            break;
        case Border::Sunken3D:
            // Two pixels: grey and black above and left, white and light grey below and right.
            setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
            break;
    }
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
}

void PictureBox::SetPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void PictureBox::DrawText(const QString& text, const QFont& font, const QColor& colour) {
    lines_.push_back({text, font, colour, textY_});
    textY_ += QFontMetrics(font).height();
    update();
    if (accessibleName().isEmpty()) {
        // Its name is what it shows: a screen reader that keeps the old one learns the new.
        QAccessibleEvent named(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
    }
}

void PictureBox::RemoveLastText() {
    if (lines_.empty()) {
        return;
    }
    textY_ = lines_.back().y;
    lines_.pop_back();
    update();
}

QStringList PictureBox::DrawnTexts() const {
    QStringList texts;
    for (const DrawnLine& line : lines_) {
        texts << line.text;
    }
    return texts;
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect client = contentsRect();
    // Keeps a wide text or a large picture from painting over the border.
    painter.setClipRect(client);
    if (!picture_.isNull()) {
        painter.drawPixmap(client.topLeft(), picture_);
    }
    for (const DrawnLine& line : lines_) {
        painter.setFont(line.font);
        painter.setPen(line.colour);
        const QFontMetrics metrics(line.font);
        // drawText takes the baseline, not the top, hence the ascent: a line at 13 with an ascent
        // of 11 has its baseline at 24.
        painter.drawText(client.left(), client.top() + line.y + metrics.ascent(), line.text);
    }
}

}  // namespace zentrova::ui
