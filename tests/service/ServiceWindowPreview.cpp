// Shows the service information window as the program shows it, for a screenshot:
//   service_window_preview [FILE.png]
// With a file name it writes the window's picture there and ends; without one it stays open.
#include <QApplication>
#include <QStyleFactory>
#include <QTimer>

#include "tests/support/Editions.h"
#include "ui/controls/ResourcePicture.h"
#include "ui/controls/WindowFonts.h"
#include "ui/service/ServiceWindowHost.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // What the program sets up at start: the classic style and Wine's Tahoma when installed.
    if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows"))) {
        QApplication::setStyle(classic);
    }
    zentrova::ui::LoadPictureResources();
    zentrova::ui::ServiceWindowHost host(zentrova::testing::FreeEdition().Texts,
                                         zentrova::ui::WindowFonts::Standard());
    host.Show();
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) {
        QTimer::singleShot(0, [&] {
            host.Window()->grab().save(arguments.at(1));
            QCoreApplication::quit();
        });
    }
    QObject::connect(&host, &zentrova::ui::ServiceWindowHost::windowClosed, &app,
                     &QCoreApplication::quit);
    return QApplication::exec();
}
