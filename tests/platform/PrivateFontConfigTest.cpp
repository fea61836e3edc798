// The program's own fontconfig configuration: it must find every font the system's finds, so
// that text in any script typed into a box is drawn with real glyphs, never with empty boxes.
#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QSet>
#include <QTest>
#include <QTextLayout>

#include "platform/PrivateFontConfig.h"

using zentrova::platform::PrivateFontConfigText;
using zentrova::platform::UsePrivateFontConfig;

namespace {

// The set drops order and repeats, so two configurations can be compared by which folders they
// hold alone.
QSet<QString> FontDirectories(FcConfig* config) {
    QSet<QString> folders;
    FcStrList* list = FcConfigGetFontDirs(config);
    // Each string belongs to the list, so it is copied into a QString before FcStrListDone frees
    // it. A null marks the end.
    while (FcChar8* folder = FcStrListNext(list)) {
        folders.insert(QString::fromUtf8(reinterpret_cast<const char*>(folder)));
    }
    FcStrListDone(list);
    return folders;
}

// The families of the fonts in config that hold every character of text.
QStringList FamiliesCovering(FcConfig* config, const QString& text) {
    FcCharSet* characters = FcCharSetCreate();
    // Going through UCS-4 gives one code point per character; UTF-16 would split a character
    // beyond U+FFFF into two surrogates, which no font lists.
    for (const char32_t character : text.toUcs4()) {
        FcCharSetAddChar(characters, character);
    }
    FcPattern* pattern = FcPatternCreate();
    // When listing, fontconfig takes a character set in the pattern as a demand: a font matches
    // only if its own set contains all of these characters, so one missing letter rules it out.
    FcPatternAddCharSet(pattern, FC_CHARSET, characters);
    // Asking for the family alone merges faces that differ only in style into one entry. The null
    // pointer ends the argument list.
    FcObjectSet* wanted = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(config, pattern, wanted);
    QStringList families;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* family = nullptr;
        // Index 0 takes a font's first family name. The pointer leads into the font set, so the
        // name is copied before the set is destroyed below.
        if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch) {
            families << QString::fromUtf8(reinterpret_cast<const char*>(family));
        }
    }
    if (fonts) {
        FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(wanted);
    FcPatternDestroy(pattern);
    FcCharSetDestroy(characters);
    return families;
}

}  // namespace

class PrivateFontConfigTest : public QObject {
    Q_OBJECT
  public:
    explicit PrivateFontConfigTest(bool madeCurrent) : madeCurrent_(madeCurrent) {}

  private slots:
    void initTestCase();
    void cleanupTestCase();
    void everySystemFontFolderIsKept();
    void textInAnyScriptIsDrawnWithRealGlyphs_data();
    void textInAnyScriptIsDrawnWithRealGlyphs();
    void foldersAreTakenFromTheConfigurationFiles_data();
    void foldersAreTakenFromTheConfigurationFiles();

  private:
    // What UsePrivateFontConfig returned in main, kept so that a failure there is reported as a
    // failed test by initTestCase.
    bool madeCurrent_;
    FcConfig* system_ = nullptr;  // the configuration fontconfig would have read
};

void PrivateFontConfigTest::initTestCase() {
    QVERIFY2(madeCurrent_, "the private configuration did not become fontconfig's current one");
    // This loads the default configuration without making it current, so the system's view and the
    // program's stay side by side for the tests to compare.
    system_ = FcInitLoadConfigAndFonts();
    QVERIFY(system_);
}

void PrivateFontConfigTest::cleanupTestCase() {
    // Still null when initTestCase stopped at its first check.
    if (system_) {
        FcConfigDestroy(system_);
    }
}

void PrivateFontConfigTest::everySystemFontFolderIsKept() {
    const QSet<QString> own = FontDirectories(FcConfigGetCurrent());
    const QSet<QString> system = FontDirectories(system_);
    // With no system folders the difference below would be empty too, and the test would pass
    // without comparing anything.
    QVERIFY(!system.isEmpty());
    // Only losses count: with system {/a, /b} and own {/a, /b, /c} nothing is missing, while own
    // {/a} leaves /b and fails.
    const QSet<QString> missing = system - own;
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringList(missing.values()).join(QLatin1String(", "))));
}

void PrivateFontConfigTest::textInAnyScriptIsDrawnWithRealGlyphs_data() {
    QTest::addColumn<QString>("text");
    // Tahoma has none of the first two; the fonts the suite installs do (tools/setup-common.sh:
    // fonts-wqy-microhei, fonts-lohit-deva).
    QTest::newRow("Chinese") << QStringLiteral("北京市朝阳区");
    QTest::newRow("Japanese") << QStringLiteral("東京都ちよだ");
    QTest::newRow("Devanagari") << QStringLiteral("नई दिल्ली");
    QTest::newRow("Greek") << QStringLiteral("Αθήνα");
    QTest::newRow("Cyrillic") << QStringLiteral("Москва");
    QTest::newRow("Hebrew") << QStringLiteral("ירושלים");
    QTest::newRow("Arabic") << QStringLiteral("القاهرة");
}

// Laid out in the order window's own font, as a text box lays out what the buyer types: every
// glyph must come from a font that has it (glyph 0 is the empty box of a missing one).
void PrivateFontConfigTest::textInAnyScriptIsDrawnWithRealGlyphs() {
    QFETCH(QString, text);
    QString letters = text;
    // Only the letters matter for coverage; the space in the Devanagari row is dropped here but
    // stays in the text that is laid out.
    letters.remove(QLatin1Char(' '));
    // The system is asked first, so a machine without the fonts fails with a hint to install them
    // and is not mistaken for a fault in the private configuration.
    const QStringList systemFamilies = FamiliesCovering(system_, letters);
    QVERIFY2(!systemFamilies.isEmpty(),
             "the system has no font for this text: install the suite's font packages");
    QVERIFY2(!FamiliesCovering(FcConfigGetCurrent(), letters).isEmpty(),
             qPrintable(QStringLiteral("the system finds %1, the program none")
                            .arg(systemFamilies.join(QLatin1String(", ")))));

    const int id =
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
    // A font file that cannot be loaded gives id -1 and an empty list, and the test then goes on
    // with DejaVu Sans.
    const QStringList tahoma = QFontDatabase::applicationFontFamilies(id);
    QFont font(tahoma.isEmpty() ? QStringLiteral("DejaVu Sans") : tahoma.front());
    font.setPixelSize(11);
    QTextLayout layout(text, font);
    layout.beginLayout();
    // No width is set on the line, so the text is not wrapped and the glyph runs cover all of it.
    layout.createLine();
    layout.endLayout();
    int glyphs = 0;
    // Where the chosen font lacks a character, Qt takes another font and starts a new run, so
    // rawFont names the font really used.
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (const quint32 glyph : run.glyphIndexes()) {
            QVERIFY2(glyph != 0,
                     qPrintable(
                         QStringLiteral("a missing glyph in %1").arg(run.rawFont().familyName())));
            ++glyphs;
        }
    }
    // A layout that gave no glyphs at all would otherwise pass the loop unnoticed.
    QVERIFY(glyphs > 0);
}

// Each row gives the texts of the configuration files, the elements that must appear exactly once
// in the result, and strings that must appear nowhere in it.
void PrivateFontConfigTest::foldersAreTakenFromTheConfigurationFiles_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    const QString defaults = QStringLiteral("<dir>/usr/share/fonts</dir>");
    QTest::newRow("folders and caches, with their attributes")
        << QStringList{QStringLiteral("<fontconfig><dir>/opt/fonts</dir>"
                                      "<dir prefix=\"xdg\">fonts</dir>"
                                      "<cachedir>/var/cache/fc</cachedir></fontconfig>")}
        << QStringList{QStringLiteral("<dir>/opt/fonts</dir>"),
                       QStringLiteral("<dir prefix=\"xdg\">fonts</dir>"),
                       QStringLiteral("<cachedir>/var/cache/fc</cachedir>")}
        << QStringList{defaults};
    // The bare path is searched for, so it is caught in whatever element it might turn up.
    QTest::newRow("a folder in a comment is no folder")
        << QStringList{QStringLiteral("<dir>/a</dir><!-- <dir>/commented</dir> -->"
                                      "<cachedir>/c</cachedir>")}
        << QStringList{QStringLiteral("<dir>/a</dir>")}
        << QStringList{QStringLiteral("/commented")};
    // The folder /a stands in both files, and a count of 2 would fail the check for exactly one.
    QTest::newRow("each folder once, from whichever file")
        << QStringList{QStringLiteral("<dir>/a</dir><cachedir>/c</cachedir>"),
                       QStringLiteral("<dir>/a</dir><dir>/b</dir>")}
        << QStringList{QStringLiteral("<dir>/a</dir>"), QStringLiteral("<dir>/b</dir>")}
        << QStringList{};
    QTest::newRow("other elements that start alike are not folders")
        << QStringList{QStringLiteral("<dirs>/x</dirs><dir>/a</dir><cachedir>/c</cachedir>")}
        << QStringList{QStringLiteral("<dir>/a</dir>")} << QStringList{QStringLiteral("/x")};
    QTest::newRow("no configuration: fontconfig's own folders")
        << QStringList{} << QStringList{defaults, QStringLiteral("<dir>~/.fonts</dir>")}
        << QStringList{};
}

void PrivateFontConfigTest::foldersAreTakenFromTheConfigurationFiles() {
    QFETCH(QStringList, files);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    std::vector<std::string> texts;
    for (const QString& file : files) {
        texts.push_back(file.toStdString());
    }
    const QString config = QString::fromStdString(PrivateFontConfigText(texts));
    for (const QString& element : present) {
        // A count of 0 means a lost element and 2 a repeated one; both fail.
        QCOMPARE(config.count(element), 1);
    }
    for (const QString& element : absent) {
        QVERIFY2(!config.contains(element), qPrintable(element));
    }
    // fontconfig itself must accept it.
    FcConfig* parsed = FcConfigCreate();
    // The bytes from toUtf8 live until the end of this whole expression, long enough for the
    // parser. The text is loaded into a fresh configuration, so the current one is untouched.
    QVERIFY(FcConfigParseAndLoadFromMemory(
        parsed, reinterpret_cast<const FcChar8*>(config.toUtf8().constData()), FcTrue));
    FcConfigDestroy(parsed);
}

// The configuration must be current before QApplication reads any font, as in the program.
int main(int argc, char* argv[]) {
    const bool madeCurrent = UsePrivateFontConfig();
    QApplication app(argc, argv);
    PrivateFontConfigTest test(madeCurrent);
    // The result is the number of failed tests, so the process exits with 0 only when all passed.
    return QTest::qExec(&test, argc, argv);
}

#include "PrivateFontConfigTest.moc"
