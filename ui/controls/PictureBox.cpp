#include "ui/controls/PictureBox.h"

#include <QAccessibleInterface>
#include <QFontMetrics>
#include <QPaintEvent>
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
    const QFontMetrics metrics(font);
    const int baseline = textY_ + metrics.ascent();
    // The text's own bounds (its glyphs may reach beyond the font's ascent and descent), two
    // pixels wider on every side for antialiased and emboldened edges.
    const QRect ink = metrics.boundingRect(text).translated(0, baseline).adjusted(-2, -2, 2, 2);
    lines_.push_back({text, font, colour, textY_, baseline, ink});
    textY_ += metrics.height();
    update();
    TellNewName();
}

void PictureBox::RemoveLastText() {
    if (lines_.empty()) {
        return;
    }
    textY_ = lines_.back().y;
    lines_.pop_back();
    update();
    TellNewName();
}

void PictureBox::TellNewName() {
    if (accessibleName().isEmpty()) {
        // Its name is what it shows: a screen reader that keeps the old one learns the new
        // (Orca 48 read a banner taken back in flat review until it was told).
        QAccessibleEvent named(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
    }
}

QStringList PictureBox::DrawnTexts() const {
    QStringList texts;
    for (const DrawnLine& line : lines_) {
        texts << line.text;
    }
    return texts;
}

void PictureBox::setVisible(bool visible) {
    // Qt's screen-reader bridge tells a widget that is hidden or shown again as "showing" only,
    // though its state says "visible" and "showing" both or neither: a reader that read the
    // state while the box was hidden (Orca 43 asks for it on every event, the hide's too) keeps
    // it "not visible" once it is back, and flat review passes it by. Given a new accessible
    // object, which the reader has never seen, the box is read afresh.
    if (visible && isHidden() && QAccessible::isActive()) {
        if (QAccessibleInterface* known = QAccessible::queryAccessibleInterface(this)) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
        }
    }
    QFrame::setVisible(visible);
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect client = contentsRect();
    painter.setClipRect(client);
    if (!picture_.isNull()) {
        painter.drawPixmap(client.topLeft(), picture_);
    }
    // Every line drawn stays, as many as the buyer prints; only those that can touch the
    // pixels being painted are laid out and drawn, so that a repaint costs the same however
    // many lines lie clipped below the box.
    const QRect painted = event->rect().intersected(client).translated(-client.topLeft());
    for (const DrawnLine& line : lines_) {
        if (!line.ink.intersects(painted)) {
            continue;
        }
        painter.setFont(line.font);
        painter.setPen(line.colour);
        painter.drawText(client.left(), client.top() + line.baseline, line.text);
    }
}

}  // namespace zentrova::ui
