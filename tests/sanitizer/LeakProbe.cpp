// A Qt program that starts as every window test does (QApplication, a window shown, the event
// loop) and, when asked, leaks one object of its own. check-leak-report.sh runs it to show that
// lsan.supp takes away Qt's own leaks and nothing of the program's.
//   sanitizer_leak_probe none|own-object
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>

namespace {

class LeakedOnPurpose final : public QObject {};

// Not inlined, so that the leak report names it. The pointer is dropped: nothing frees the object.
[[gnu::noinline]] void LeakAnObjectOfItsOwn() {
    new LeakedOnPurpose;
}

}  // namespace

int main(int argc, char** argv) {
    const bool leak = argc == 2 && std::strcmp(argv[1], "own-object") == 0;
    if (!leak && !(argc == 2 && std::strcmp(argv[1], "none") == 0)) {
        std::fputs("usage: sanitizer_leak_probe none|own-object\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    if (leak) {
        // Before the event loop, which runs over the stack where the pointer was.
        LeakAnObjectOfItsOwn();
    }
    QWidget window;
    window.show();
    QTimer::singleShot(0, &app, &QApplication::quit);
    return QApplication::exec();
}
