#pragma once

#include <QAccessibleWidget>

namespace zentrova::ui {

class PictureBox;

// A picture box as a screen reader sees it: in its own role, named by its accessible name or
// else by the lines drawn into it (the thank-you banner reads its words).
class PictureBoxAccessible final : public QAccessibleWidget {
  public:
    explicit PictureBoxAccessible(PictureBox* box);

    QString text(QAccessible::Text kind) const override;

    // Makes every picture box reach screen readers through this interface; once is enough.
    static void Install();
};

}  // namespace zentrova::ui
