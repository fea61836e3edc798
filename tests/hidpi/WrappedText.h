#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QLabel>
#include <QRectF>
#include <QString>
#include <QTextLayout>
#include <QTextOption>

namespace zentrova::testing {

// The lines into which a label's word wrap breaks a text at the label's width, in the font
// metrics of the screen the program runs on.
inline int WrappedLineCount(const QString& text, const QFont& font, qreal width) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return lines;
}

// The box that a label's word-wrapped text takes, measured as the label draws it.
inline QRectF WrappedTextBox(const QLabel& label, const QString& text) {
    return QFontMetricsF(label.font())
        .boundingRect(QRectF(0, 0, label.width(), 10000), int(label.alignment()) | Qt::TextWordWrap,
                      text);
}

}  // namespace zentrova::testing
