// The order window against its design, transcribed by hand into order-window-design.tsv: every
// control's kind, container, place and size, the window's place and size, the stacking of each
// container and the order in which Tab visits the controls. The expected values come from that
// file alone, never from the layout code's own table.
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <map>
#include <memory>

#include "tests/support/Editions.h"
#include "tests/support/OrderWindowFixture.h"
#include "tests/support/ScriptedMessageBox.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/ResourcePicture.h"
#include "ui/controls/WindowFonts.h"
#include "ui/order/OrderWindow.h"

using zentrova::testing::FreeEdition;
using zentrova::testing::ScriptedMessageBox;
using zentrova::ui::OrderWindow;
using zentrova::ui::PictureBox;
using zentrova::ui::WindowFonts;

namespace {

struct DesignedControl {
    QString name;
    QString kind;
    QString container;
    QRect twips;
    int tabIndex = 0;
    QString note;
};

struct Design {
    QRect window;  // its client area on the screen, in twips
    std::vector<DesignedControl> controls;
    std::vector<QStringList> stacking;  // container, then its controls front to back
};

Design ReadDesign() {
    Design design;
    QFile file(QStringLiteral(ZENTROVA_ORDER_WINDOW_DESIGN));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qFatal("cannot read %s", ZENTROVA_ORDER_WINDOW_DESIGN);
    }
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).chopped(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        const QStringList fields = line.split(QLatin1Char('\t'));
        const auto number = [&](int field) { return fields.value(field).toInt(); };
        if (fields[0] == QLatin1String("window")) {
            design.window = QRect(number(2), number(3), number(4), number(5));
        } else if (fields[0] == QLatin1String("control")) {
            design.controls.push_back({fields[1], fields[2], fields[3],
                                       QRect(number(4), number(5), number(6), number(7)), number(8),
                                       fields.value(9)});
        } else if (fields[0] == QLatin1String("stacking")) {
            design.stacking.push_back(fields.mid(1));
        }
    }
    return design;
}

const Design& TheDesign() {
    static const Design design = ReadDesign();
    return design;
}

// Twips to the nearest pixel at 96 dots per inch.
int Pixels(int twips) {
    return qRound(twips / 15.0);
}

QRect Pixels(const QRect& twips) {
    return {Pixels(twips.left()), Pixels(twips.top()), Pixels(twips.width()),
            Pixels(twips.height())};
}

// The width of a container's border, inside which its controls are placed, as its note names it.
int BorderWidth(const QString& container) {
    for (const DesignedControl& control : TheDesign().controls) {
        if (control.name == container) {
            if (control.note.contains(QLatin1String("sunken 3-D border"))) {
                return 2;
            }
            if (control.note.contains(QLatin1String("one-pixel border"))) {
                return 1;
            }
        }
    }
    return 0;  // the window and the frames
}

bool IsOfKind(const QWidget* control, const QString& kind) {
    static const std::map<QString, const char*> classes{
        {QStringLiteral("text box"), "QLineEdit"},
        {QStringLiteral("label"), "QLabel"},
        {QStringLiteral("option button"), "QRadioButton"},
        {QStringLiteral("frame"), "QGroupBox"},
        {QStringLiteral("picture box"), "zentrova::ui::PictureBox"},
        {QStringLiteral("command button"), "QPushButton"},
    };
    const auto found = classes.find(kind);
    return found != classes.end() && control->inherits(found->second);
}

// Text boxes, option buttons and command buttons take the focus; labels, frames and picture
// boxes do not.
bool TakesTheFocus(const QString& kind) {
    return kind == QLatin1String("text box") || kind == QLatin1String("option button") ||
           kind == QLatin1String("command button");
}

}  // namespace

class OrderWindowDesignTest : public QObject, private zentrova::testing::OrderWindowFixture {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void windowHasItsDesignedPlaceAndSize();
    void everyControlHasItsKindContainerPlaceAndSize_data();
    void everyControlHasItsKindContainerPlaceAndSize();
    void controlsOverlapInTheDesignedOrder_data();
    void controlsOverlapInTheDesignedOrder();
    void tabVisitsTheControlsInRisingTabIndex();
};

void OrderWindowDesignTest::initTestCase() {
    zentrova::ui::LoadPictureResources();
    QCOMPARE(TheDesign().controls.size(), size_t(46));
}

void OrderWindowDesignTest::init() {
    QVERIFY(OpenWindow(FreeEdition()));
}

void OrderWindowDesignTest::cleanup() {
    CloseWindow();
}

void OrderWindowDesignTest::windowHasItsDesignedPlaceAndSize() {
    QCOMPARE(window_->objectName(), QStringLiteral("Order"));
    QCOMPARE(window_->geometry(), Pixels(TheDesign().window));
}

void OrderWindowDesignTest::everyControlHasItsKindContainerPlaceAndSize_data() {
    QTest::addColumn<int>("row");
    for (std::size_t row = 0; row < TheDesign().controls.size(); ++row) {
        QTest::newRow(qPrintable(TheDesign().controls[row].name)) << int(row);
    }
}

void OrderWindowDesignTest::everyControlHasItsKindContainerPlaceAndSize() {
    QFETCH(int, row);
    const DesignedControl& designed = TheDesign().controls[size_t(row)];
    const QList<QWidget*> found = window_->findChildren<QWidget*>(designed.name);
    QCOMPARE(found.size(), 1);
    const QWidget* control = found.front();
    QVERIFY2(IsOfKind(control, designed.kind), control->metaObject()->className());
    QCOMPARE(control->parentWidget()->objectName(), designed.container);

    const int border = BorderWidth(designed.container);
    QRect expected = Pixels(designed.twips).translated(border, border);
    if (designed.note.contains(QLatin1String("height grows"))) {
        // As high as its text at its width: two lines of the window font.
        const auto* label = qobject_cast<const QLabel*>(control);
        QVERIFY(label);
        expected.setHeight(label->heightForWidth(expected.width()));
        QVERIFY(expected.height() >= 2 * label->fontMetrics().lineSpacing());
    }
    QCOMPARE(control->geometry(), expected);
}

void OrderWindowDesignTest::controlsOverlapInTheDesignedOrder_data() {
    QTest::addColumn<QStringList>("frontToBack");
    for (const QStringList& stacking : TheDesign().stacking) {
        QTest::newRow(qPrintable(stacking.front())) << stacking;
    }
}

// Among siblings Qt draws the later child in front of the earlier.
void OrderWindowDesignTest::controlsOverlapInTheDesignedOrder() {
    QFETCH(QStringList, frontToBack);
    const QString container = frontToBack.takeFirst();
    QWidget* parent = container == window_->objectName() ? window_.get()
                                                         : window_->findChild<QWidget*>(container);
    QVERIFY(parent);
    QStringList backToFront;
    for (const QObject* child : parent->children()) {
        if (frontToBack.contains(child->objectName())) {
            backToFront.prepend(child->objectName());
        }
    }
    QCOMPARE(backToFront, frontToBack);
}

void OrderWindowDesignTest::tabVisitsTheControlsInRisingTabIndex() {
    std::map<int, QString> byTabIndex;
    for (const DesignedControl& designed : TheDesign().controls) {
        QVERIFY2(byTabIndex.emplace(designed.tabIndex, designed.name).second,
                 qPrintable(designed.name));
    }
    QCOMPARE(byTabIndex.begin()->first, 0);
    QCOMPARE(byTabIndex.rbegin()->first, 45);  // 0 to 45 without gaps or repeats

    QStringList expected;
    for (const auto& [tabIndex, name] : byTabIndex) {
        for (const DesignedControl& designed : TheDesign().controls) {
            if (designed.name == name && TakesTheFocus(designed.kind)) {
                expected << name;
            }
        }
    }
    // The focus chain from Company round to it again, as Tab follows it.
    QStringList visited;
    QWidget* first = window_->findChild<QWidget*>(QStringLiteral("Company"));
    QVERIFY(first);
    QWidget* control = first;
    do {
        if ((control->focusPolicy() & Qt::TabFocus) != 0 && control->window() == window_.get() &&
            control != window_.get()) {
            visited << control->objectName();
        }
        control = control->nextInFocusChain();
    } while (control != first && visited.size() < 200);
    QCOMPARE(visited, expected);
}

QTEST_MAIN(OrderWindowDesignTest)
#include "OrderWindowDesignTest.moc"
