#pragma once

#include <QMessageBox>

#include "platform/MessageBoxStyle.h"

namespace zentrova::platform {

// A modal message box that answers as the classic ones do. A Yes/No question has no Cancel:
// only Yes or No answers it, by Enter on the default, a key (Y, N, Alt+Y, Alt+N, space on the
// focused button) or a click; Esc does nothing, and a close request (the close box, Alt+F4) is
// refused. An OK box closes with Enter and with Esc.
class ClassicMessageBox final : public QMessageBox {
    Q_OBJECT
  public:
    ClassicMessageBox(const MessageBoxStyle& style, const QString& title, const QString& text,
                      QWidget* parent);

    void setVisible(bool visible) override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool ClickButtonOfAccessKey(const QKeyEvent& event);

    bool answersOnlyByButton_;
};

}  // namespace zentrova::platform
