// Window placement arithmetic, hints, shortened paths, special folders, pictures, fonts and
// the About hook.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include "support/ScopedState.h"

#include "common/AboutHook.h"
#include "common/Hints.h"
#include "common/MenuBar.h"
#include "common/Pictures.h"
#include "common/Placement.h"
#include "common/ProgramFonts.h"
#include "common/SpecialFolder.h"
#include "common/TextMeasure.h"

using namespace orvanta;

// Exercises the program's placement arithmetic for windows on a work area and over an owner, path
// shortening to a pixel width, hint strings split into tool and status tips, special folder
// lookup, drawn pictures, font substitution and bold weight, and the About hook. Each X_data slot
// builds rows of inputs and expected results that QFETCH reads in slot X, and the two metatype
// declarations let WorkArea and OwnerArea be used as columns. The arithmetic is checked against
// fixed areas, while the window and menu tests wait for exposure and so need a real display.
// initTestCase registers the program fonts once before any slot runs, and the font checks depend
// on it.
Q_DECLARE_METATYPE(orvanta::WorkArea)
Q_DECLARE_METATYPE(orvanta::OwnerArea)

namespace {

// A fixed face at 13 pixels, so a path's measured width and the width ShortenPath works against
// come from the same metrics.
QFont TestFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    return font;
}

}  // namespace

class PlacementTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test; the expected families in programFonts and boldReadsAsBold
    // come from the faces registered here.
    void initTestCase() { RegisterProgramFonts(); }

    void clampToWorkArea_data();
    void clampToWorkArea();
    void clampWindowMovesTopLevel();

    void placeOnWorkArea_data();
    void placeOnWorkArea();

    void centreOverOwner_data();
    void centreOverOwner();
    void ownerAreaHoldsHeightBeforeWidth();

    void shortenPath_data();
    void shortenPath();
    void shortenPathNeverCutsTheName();

    void makeHint_data();
    void makeHint();
    void setHintSplitsAtTheBar();

    void specialFolder_data();
    void specialFolder();
    void temporaryFolderFromEnvironment_data();
    void temporaryFolderFromEnvironment();

    void buttonGlyphsHaveTwoStates();
    void sizeGripIsDrawn();
    void drawIconScaled();

    void rightJustifiedMenuItem();
    void programFonts();
    void boldReadsAsBold_data();
    void boldReadsAsBold();

    void aboutHook();
};

// --- ClampToWorkArea ------------------------------------------------------------------------

void PlacementTest::clampToWorkArea_data() {
    QTest::addColumn<WorkArea>("area");
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QPoint>("expected");

    // Windows below are 300 x 200 unless larger. A right edge of 900 + 300 = 1200 passes 1024, so
    // x becomes 1024 - 300 = 724; a bottom of 700 + 200 = 900 passes 738, so y becomes 738 - 200 =
    // 538.
    const WorkArea screen{0, 0, 1024, 738};
    QTest::newRow("inside stays") << screen << QRect(100, 50, 300, 200) << QPoint(100, 50);
    QTest::newRow("half off the left") << screen << QRect(-150, 50, 300, 200) << QPoint(0, 50);
    QTest::newRow("half off the top") << screen << QRect(100, -90, 300, 200) << QPoint(100, 0);
    QTest::newRow("past the right") << screen << QRect(900, 50, 300, 200) << QPoint(724, 50);
    QTest::newRow("past the bottom") << screen << QRect(100, 700, 300, 200) << QPoint(100, 538);
    QTest::newRow("past the bottom-right corner")
        << screen << QRect(1000, 730, 300, 200) << QPoint(724, 538);
    // The 1-pixel margin: touching an edge counts as crossing it.
    QTest::newRow("left edge at 0") << screen << QRect(0, 50, 300, 200) << QPoint(0, 50);
    QTest::newRow("left edge at 1") << screen << QRect(1, 50, 300, 200) << QPoint(1, 50);
    QTest::newRow("right edge on the width")
        << screen << QRect(724, 50, 300, 200) << QPoint(724, 50);
    QTest::newRow("right edge 1 short of the width")
        << screen << QRect(723, 50, 300, 200) << QPoint(723, 50);
    // For a larger window the far limit gives a negative start (1024 - 1500 = -476), and the near
    // limit then wins with 0, wherever the window began.
    QTest::newRow("wider and taller than the area")
        << screen << QRect(-50, -40, 1500, 900) << QPoint(0, 0);
    QTest::newRow("larger, placed to the right")
        << screen << QRect(200, 100, 1500, 900) << QPoint(0, 0);

    // A panel at the top and at the left: the far limits stay the width and the height.
    const WorkArea panels{60, 30, 964, 738};
    QTest::newRow("panel: off the left") << panels << QRect(10, 100, 300, 200) << QPoint(60, 100);
    QTest::newRow("panel: under the top panel")
        << panels << QRect(100, 5, 300, 200) << QPoint(100, 30);
    // 700 + 300 = 1000 passes 964, so x = 964 - 300 = 664; the left offset 60 is not added to the
    // far limit.
    QTest::newRow("panel: far limit is the width")
        << panels << QRect(700, 100, 300, 200) << QPoint(664, 100);
    QTest::newRow("panel: far limit is the height")
        << panels << QRect(100, 600, 300, 200) << QPoint(100, 538);
}

// The window is passed as separate left, top, width and height, and the returned top-left point is
// compared.
void PlacementTest::clampToWorkArea() {
    QFETCH(WorkArea, area);
    QFETCH(QRect, window);
    QFETCH(QPoint, expected);
    QCOMPARE(ClampToWorkArea(area, window.left(), window.top(), window.width(), window.height()),
             expected);
}

void PlacementTest::clampWindowMovesTopLevel() {
    // Uses the running display's work area; only its width and height are checked for being
    // positive.
    const WorkArea area = CurrentWorkArea();
    QVERIFY(area.width > 0 && area.height > 0);
    QWidget window;
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.resize(200, 100);
    // Leaves 50 x 20 of the 200 x 100 window on the area, so both far limits apply and the window
    // must end flush with the area's width and height.
    window.move(area.width - 50, area.height - 20);
    window.show();
    // Waits until the window is shown on screen before ClampWindowToWorkArea reads and moves it.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ClampWindowToWorkArea(&window);
    QCOMPARE(window.pos(), QPoint(area.width - 200, area.height - 100));
}

// --- PlaceOnWorkArea ------------------------------------------------------------------------

void PlacementTest::placeOnWorkArea_data() {
    QTest::addColumn<WorkArea>("area");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPoint>("expected");

    const WorkArea screen{0, 0, 1024, 738};
    // (1024 - 666) / 2 = 179 and (738 - 444) / 2 = 147; the start point (5, 5) is overwritten.
    QTest::newRow("centred") << screen << QSize(666, 444) << kPlaceCentre << kPlaceCentre
                             << QPoint(5, 5) << QPoint(179, 147);
    // (1024 - 667) / 2 = 178.5 and (738 - 445) / 2 = 146.5 both drop the half.
    QTest::newRow("odd halves truncate") << screen << QSize(667, 445) << kPlaceCentre
                                         << kPlaceCentre << QPoint() << QPoint(178, 146);
    QTest::newRow("left and top") << screen << QSize(300, 200) << kPlaceLeft << kPlaceTop
                                  << QPoint(77, 88) << QPoint(0, 0);
    QTest::newRow("right and bottom") << screen << QSize(300, 200) << kPlaceRight << kPlaceBottom
                                      << QPoint(77, 88) << QPoint(724, 538);
    // The horizontal argument here is a vertical code and the other way round, so neither axis is
    // changed.
    QTest::newRow("codes that do not apply leave the point")
        << screen << QSize(300, 200) << kPlaceTop << kPlaceLeft << QPoint(77, 88) << QPoint(77, 88);
    // (1024 - 1200) / 2 = -88 and (738 - 900) / 2 = -81 are both raised to 0.
    QTest::newRow("wider than the area: centre below 0 becomes 0")
        << screen << QSize(1200, 900) << kPlaceCentre << kPlaceCentre << QPoint(5, 5)
        << QPoint(0, 0);
    // Even with codes that do not apply, the row expects 0 for both the 2000 past the right and
    // the -3 above the top.
    QTest::newRow("a point left beyond the area becomes 0")
        << screen << QSize(300, 200) << kPlaceTop << kPlaceLeft << QPoint(2000, -3) << QPoint(0, 0);
    const WorkArea panels{60, 30, 964, 738};
    // (964 - 400) / 2 = 282 and (738 - 300) / 2 = 219: the centre uses only the width and height.
    QTest::newRow("panel: centre ignores the offset")
        << panels << QSize(400, 300) << kPlaceCentre << kPlaceCentre << QPoint()
        << QPoint(282, 219);
    QTest::newRow("panel: left and top are the offsets")
        << panels << QSize(400, 300) << kPlaceLeft << kPlaceTop << QPoint() << QPoint(60, 30);
}

void PlacementTest::placeOnWorkArea() {
    QFETCH(WorkArea, area);
    QFETCH(QSize, size);
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    QFETCH(QPoint, start);
    QFETCH(QPoint, expected);
    // PlaceOnWorkArea writes into the point it is given, so each row seeds it with a start value
    // the codes may overwrite.
    QPoint point = start;
    PlaceOnWorkArea(area, size.width(), size.height(), horizontal, vertical, point);
    QCOMPARE(point, expected);
}

// --- CentreOverOwner ------------------------------------------------------------------------

void PlacementTest::centreOverOwner_data() {
    QTest::addColumn<OwnerArea>("owner");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("expected");

    // Work area 1024 x 738: a 436 x 121 window centred on it stands at (294, 308).
    const QPoint onWorkArea(294, 308);
    // OwnerArea lists height before width, so this owner is 666 wide and 444 high: x = 100 + (666
    // - 436) / 2 = 215 and y = 50 + (444 - 121) / 2 = 211 after truncation.
    QTest::newRow("larger owner: centred over it")
        << OwnerArea{100, 50, 444, 666} << QSize(436, 121) << QPoint(215, 211);
    // (667 - 436) / 2 = 115.5 still gives 215, while (445 - 121) / 2 = 162 gives 212.
    QTest::newRow("odd differences truncate")
        << OwnerArea{100, 50, 445, 667} << QSize(436, 121) << QPoint(215, 212);
    // A width of 353 cannot hold 436 pixels, so the window falls back to the work-area centre.
    QTest::newRow("owner narrower than the window")
        << OwnerArea{100, 50, 444, 353} << QSize(436, 121) << onWorkArea;
    QTest::newRow("owner lower than the window")
        << OwnerArea{100, 50, 100, 666} << QSize(436, 121) << onWorkArea;
    // Equal widths also fall back, so the owner must be strictly wider than the window.
    QTest::newRow("owner exactly as wide as the window")
        << OwnerArea{100, 50, 444, 436} << QSize(436, 121) << onWorkArea;
    // A default OwnerArea has height 0, which is how a missing owner is expressed.
    QTest::newRow("no owner (height 0)") << OwnerArea{} << QSize(436, 121) << onWorkArea;
    // -2 + (202 - 200) / 2 = -1 is treated as failure and replaced by the work-area centre (1024 -
    // 200) / 2 = 412, with y 308.
    QTest::newRow("owner off screen, result -1: work area instead")
        << OwnerArea{-2, 50, 444, 202} << QSize(200, 121) << QPoint(412, 308);
    // -3 + 1 = -2 is an ordinary result, so only -1 triggers the fallback; y is 50 + 161 = 211.
    QTest::newRow("owner off screen, result -2 is kept")
        << OwnerArea{-3, 50, 444, 202} << QSize(200, 121) << QPoint(-2, 211);
}

void PlacementTest::centreOverOwner() {
    QFETCH(OwnerArea, owner);
    QFETCH(QSize, size);
    QFETCH(QPoint, expected);
    // Every row uses this 1024 x 738 area, which is where the fallback point (294, 308) comes
    // from.
    const WorkArea screen{0, 0, 1024, 738};
    QCOMPARE(CentreOverOwner(screen, owner, size.width(), size.height()), expected);
}

void PlacementTest::ownerAreaHoldsHeightBeforeWidth() {
    // Filled in the order left, top, height, width.
    const OwnerArea area{10, 20, 300, 400};
    QCOMPARE(area.height, 300);
    QCOMPARE(area.width, 400);

    QWidget owner;
    owner.setWindowFlag(Qt::FramelessWindowHint);
    // setGeometry takes width before height, so 500 wide and 250 high must come back in the
    // swapped OwnerArea fields unchanged in meaning.
    owner.setGeometry(30, 40, 500, 250);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    const OwnerArea of = OwnerAreaOf(&owner);
    QCOMPARE(of.left, 30);
    QCOMPARE(of.top, 40);
    QCOMPARE(of.height, 250);
    QCOMPARE(of.width, 500);
    // A null owner yields height 0, the same value CentreOverOwner reads as no owner.
    QCOMPARE(OwnerAreaOf(nullptr).height, 0);
}

// --- ShortenPath ----------------------------------------------------------------------------

void PlacementTest::shortenPath_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    // Every row below shortens this same path; which result comes out depends only on the width
    // limit.
    const QString file = QStringLiteral("/home/anna/Документы/письма/name.txt");
    QTest::newRow("fits") << file << file;
    // Folders are dropped from the front one at a time behind a single "...", keeping the leading
    // slash.
    QTest::newRow("first folder goes")
        << file << QStringLiteral("/.../anna/Документы/письма/name.txt");
    QTest::newRow("two folders go") << file << QStringLiteral("/.../Документы/письма/name.txt");
    QTest::newRow("all folders go") << file << QStringLiteral("/.../name.txt");
    // Once no folder is left, the leading slash is the last piece removed.
    QTest::newRow("the root goes last") << file << QStringLiteral(".../name.txt");
    // With a trailing slash, the last folder and its slash are kept the way a file name is.
    QTest::newRow("folder path keeps its last folder and slash")
        << QStringLiteral("/srv/share/letters/") << QStringLiteral("/.../letters/");
    QTest::newRow("relative path")
        << QStringLiteral("alpha/beta/c/name.txt") << QStringLiteral(".../c/name.txt");
}

void PlacementTest::shortenPath() {
    QFETCH(QString, path);
    QFETCH(QString, expected);
    const QFont font = TestFont();
    // Each step is narrower than the one before, so the expected text's own width selects it.
    QCOMPARE(ShortenPath(path, font, TextPixelWidth(expected, font)), expected);
}

void PlacementTest::shortenPathNeverCutsTheName() {
    const QFont font = TestFont();
    const QString path = QStringLiteral("/home/anna/a-rather-long-file-name.txt");
    // A 10-pixel limit is narrower than any step, yet the result stops at "..." plus the whole
    // name instead of cutting the name.
    QCOMPARE(ShortenPath(path, font, 10), QStringLiteral(".../a-rather-long-file-name.txt"));
    // Nothing to leave out: the path stays as it is.
    QCOMPARE(ShortenPath(QStringLiteral("/name.txt"), font, 5), QStringLiteral("/name.txt"));
    // A bare name with no folder and no root also comes back whole, even at 5 pixels.
    QCOMPARE(ShortenPath(QStringLiteral("name.txt"), font, 5), QStringLiteral("name.txt"));
}

// --- Hints ----------------------------------------------------------------------------------

void PlacementTest::makeHint_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // MakeHint pads the text with a space on each side and closes it with a bar.
    QTest::newRow("text") << QStringLiteral("send eMail") << QStringLiteral(" send eMail |");
    QTest::newRow("Russian") << QStringLiteral("отправить eMail")
                             << QStringLiteral(" отправить eMail |");
    // A null string still gets the padding and the bar, giving two spaces before it.
    QTest::newRow("empty") << QString() << QStringLiteral("  |");
    // A bar inside the text is kept, and the closing bar is still added.
    QTest::newRow("text with a bar") << QStringLiteral("a|b") << QStringLiteral(" a|b |");
}

void PlacementTest::makeHint() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(MakeHint(text), expected);
}

void PlacementTest::setHintSplitsAtTheBar() {
    QWidget control;
    // The part before the closing bar becomes the tooltip, with the \r turned into a line break.
    SetHint(&control, QStringLiteral(" close the window and save \r any changes you have made |"));
    QCOMPARE(control.toolTip(),
             QStringLiteral(" close the window and save \n any changes you have made "));
    // Nothing follows the bar, so the widget's status tip stays empty.
    QCOMPARE(control.statusTip(), QString());

    QAction action(nullptr);
    // Text after the bar goes to the status tip with its space kept, and the tooltip keeps the
    // spaces around "short".
    SetHint(&action, QStringLiteral(" short | long"));
    QCOMPARE(action.toolTip(), QStringLiteral(" short "));
    QCOMPARE(action.statusTip(), QStringLiteral(" long"));

    // An empty hint clears the tooltip set above.
    SetHint(&control, QString());
    QCOMPARE(control.toolTip(), QString());
}

// --- Special folders ------------------------------------------------------------------------

void PlacementTest::specialFolder_data() {
    // Kinds are integers cast to SpecialFolderKind; the rows use 0, 1, 2, 3, 5 and 6.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("slash");
    QTest::addColumn<QString>("expected");
    QTest::newRow("system") << 1 << false << QStringLiteral("/");
    // The root already ends in a slash, so asking for one does not double it.
    QTest::newRow("system with slash") << 1 << true << QStringLiteral("/");
    QTest::newRow("libraries") << 2 << false << QStringLiteral("/usr/lib");
    QTest::newRow("libraries with slash") << 2 << true << QStringLiteral("/usr/lib/");
    QTest::newRow("programs") << 3 << false << QStringLiteral("/usr");
    QTest::newRow("shared data") << 5 << true << QStringLiteral("/usr/share/");
    QTest::newRow("fonts") << 6 << false << QStringLiteral("/usr/share/fonts");
    // Kind 0 follows the process's current directory, so the expected text is built at run time.
    QTest::newRow("current") << 0 << true << QDir::currentPath() + u'/';
}

void PlacementTest::specialFolder() {
    QFETCH(int, kind);
    QFETCH(bool, slash);
    QFETCH(QString, expected);
    QCOMPARE(SpecialFolder(static_cast<SpecialFolderKind>(kind), slash), expected);
}

void PlacementTest::temporaryFolderFromEnvironment_data() {
    QTest::addColumn<QByteArray>("tmpdir");  // empty: unset
    QTest::addColumn<bool>("slash");
    QTest::addColumn<QString>("expected");
    // With TMPDIR unset the folder is /tmp.
    QTest::newRow("unset") << QByteArray() << false << QStringLiteral("/tmp");
    QTest::newRow("unset, with slash") << QByteArray() << true << QStringLiteral("/tmp/");
    QTest::newRow("set") << QByteArray("/var/tmp/anna") << false << QStringLiteral("/var/tmp/anna");
    QTest::newRow("set, with slash")
        << QByteArray("/var/tmp/anna") << true << QStringLiteral("/var/tmp/anna/");
    // A value already ending in a slash is not given a second one.
    QTest::newRow("ends with a slash: still one")
        << QByteArray("/var/tmp/") << true << QStringLiteral("/var/tmp/");
}

void PlacementTest::temporaryFolderFromEnvironment() {
    QFETCH(QByteArray, tmpdir);
    QFETCH(bool, slash);
    QFETCH(QString, expected);
    test::ScopedEnvironment guard("TMPDIR");
    // An empty column removes the variable with qunsetenv rather than setting it to an empty
    // value.
    if (tmpdir.isEmpty()) {
        qunsetenv("TMPDIR");
    } else {
        qputenv("TMPDIR", tmpdir);
    }
    QCOMPARE(SpecialFolder(SpecialFolderKind::Temporary, slash), expected);
}

// --- Pictures -------------------------------------------------------------------------------

void PlacementTest::buttonGlyphsHaveTwoStates() {
    // Kinds 0 to 9 give ten glyphs; each must draw a 16 x 16 normal picture that differs from its
    // disabled one, and a failure names the kind.
    for (int kind = 0; kind <= 9; ++kind) {
        const QIcon icon = ButtonGlyph(static_cast<ButtonGlyphKind>(kind));
        const QImage normal = icon.pixmap(16, 16, QIcon::Normal).toImage();
        const QImage disabled = icon.pixmap(16, 16, QIcon::Disabled).toImage();
        QCOMPARE(normal.size(), QSize(16, 16));
        QVERIFY2(normal != QImage(16, 16, normal.format()), qPrintable(QString::number(kind)));
        QVERIFY2(normal != disabled, qPrintable(QString::number(kind)));
    }
}

void PlacementTest::sizeGripIsDrawn() {
    const QImage grip = SizeGripPicture().toImage();
    QCOMPARE(grip.size(), QSize(16, 16));
    // Ridges at the bottom-right, nothing at the top-left.
    QCOMPARE(qAlpha(grip.pixel(0, 0)), 0);
    QVERIFY(qAlpha(grip.pixel(14, 14)) > 0);
}

void PlacementTest::drawIconScaled() {
    // A solid red square and a blue circle on transparent ground, both 32 x 32, so the 64 x 64
    // label shows them at twice the size.
    QPixmap square(32, 32);
    square.fill(Qt::red);
    QPixmap round(32, 32);
    round.fill(Qt::transparent);
    {
        QPainter p(&round);
        p.setBrush(Qt::blue);
        p.drawEllipse(8, 8, 16, 16);
    }
    QLabel image;
    image.resize(64, 64);

    DrawIconScaled(QIcon(square), &image, true);
    QImage shown = image.pixmap().toImage();
    QCOMPARE(shown.size(), QSize(64, 64));
    QCOMPARE(shown.pixelColor(63, 63), QColor(Qt::red));  // scaled 2x fills the label

    // With true, the circle's transparent corners stay transparent in the label's picture.
    DrawIconScaled(QIcon(round), &image, true);
    QCOMPARE(qAlpha(image.pixmap().toImage().pixel(2, 2)), 0);
    // With false, the same corner shows white, so the icon is drawn over a white ground.
    DrawIconScaled(QIcon(round), &image, false);
    QCOMPARE(image.pixmap().toImage().pixelColor(2, 2), QColor(Qt::white));
}

// --- Menu bar and fonts ---------------------------------------------------------------------

void PlacementTest::rightJustifiedMenuItem() {
    // Width 600 leaves room for the justified item to move well past its first place.
    QMenuBar bar;
    bar.resize(600, 24);
    bar.addMenu(QStringLiteral("&File"));
    QAction* tools = bar.addMenu(QStringLiteral("&Tools"))->menuAction();
    QAction* help = bar.addMenu(QStringLiteral("&Help"))->menuAction();
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // Help's left edge before justification; it must end more than 200 pixels further right.
    const int before = bar.actionGeometry(help).left();

    RightJustifyMenuItem(&bar, help);
    RightJustifyMenuItem(&bar, help);  // twice: still one separator
    // adjustSize and then resizing back to 600 makes the bar lay its items out again at the
    // original width.
    bar.adjustSize();
    bar.resize(600, bar.height());
    // QTRY_VERIFY repeats the check while events run, because the new layout may appear only after
    // they are processed.
    QTRY_VERIFY(bar.actionGeometry(help).left() > before + 200);
    QVERIFY(bar.actionGeometry(help).right() >= bar.width() - 20);
    // Tools comes before Help and must stay at the left.
    QVERIFY(bar.actionGeometry(tools).left() < 200);
    int separators = 0;
    for (const QAction* action : bar.actions()) {
        separators += action->isSeparator() ? 1 : 0;
    }
    QCOMPARE(separators, 1);
}

void PlacementTest::programFonts() {
    // With the program fonts registered, a request for Times New Roman resolves to Liberation
    // Serif.
    QCOMPARE(QFontInfo(QFont(QStringLiteral("Times New Roman"))).family(),
             QStringLiteral("Liberation Serif"));
    // The rest needs the wine Tahoma file; without it the test is skipped, not failed.
    if (!QFile::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"))) {
        QSKIP("Tahoma is not installed");
    }
    QCOMPARE(QFontInfo(QFont(QStringLiteral("Tahoma"))).family(), QStringLiteral("Tahoma"));
    // MS Sans Serif is drawn by a scalable face, so every size the windows ask for is kept.
    for (const int pixels : {11, 19, 32}) {
        QFont sansSerif(QStringLiteral("MS Sans Serif"));
        sansSerif.setPixelSize(pixels);
        sansSerif.setBold(true);
        const QFontInfo info(sansSerif);
        // Each size must resolve to Tahoma at exactly the requested pixel size and still bold.
        QCOMPARE(info.family(), QStringLiteral("Tahoma"));
        QCOMPARE(info.pixelSize(), pixels);
        QVERIFY(info.bold());
    }
}

namespace {

// How much ink the text leaves, in pixels' worth of full black.
double Ink(const QFont& font, const QString& text) {
    // The image is the advance plus 8 wide and the height plus 4 high; drawing at x 4 with the
    // baseline at ascent + 2 leaves a margin on every side so no ink is clipped.
    QImage image(QFontMetrics(font).horizontalAdvance(text) + 8, QFontMetrics(font).height() + 4,
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(4, QFontMetrics(font).ascent() + 2, text);
    painter.end();
    // Each pixel adds its darkness as a fraction: white adds 0, black 1, a mid grey about 0.5.
    double ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ink += (255 - qGray(image.pixel(x, y))) / 255.0;
        }
    }
    return ink;
}

}  // namespace

void PlacementTest::boldReadsAsBold_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixels");
    // Where the windows ask for bold: buttons, the status bar's figures, the progress count
    // and percentage, the "already running" window.
    QTest::newRow("MS Sans Serif 11") << "MS Sans Serif" << 11;
    QTest::newRow("Tahoma 13") << "Tahoma" << 13;
    QTest::newRow("Tahoma 15") << "Tahoma" << 15;
    QTest::newRow("MS Sans Serif 19") << "MS Sans Serif" << 19;
    QTest::newRow("Tahoma 29") << "Tahoma" << 29;
}

// Bold text of the program's sans-serif faces is drawn clearly heavier than regular text, at
// about the width the wine Tahoma Bold takes, so that nothing moves or is cut.
void PlacementTest::boldReadsAsBold() {
    QFETCH(QString, family);
    QFETCH(int, pixels);
    // Latin, Cyrillic, digits, a comma and a percent sign, covering each kind of glyph those
    // windows show.
    const QString text = QStringLiteral("Yes Close 1,234 Да Закрыть 100%");
    const QFont regular = PixelFont(family, pixels);
    const QFont bold = PixelFont(family, pixels, true);
    // PixelFont with true must resolve as bold and at exactly the requested pixel size.
    QVERIFY(QFontInfo(bold).bold());
    QCOMPARE(QFontInfo(bold).pixelSize(), pixels);
    // Bold must leave over 30 percent more ink than regular, for example 1300 against 1000 pixels'
    // worth.
    const double ratio = Ink(bold, text) / Ink(regular, text);
    QVERIFY2(ratio > 1.3, qPrintable(QStringLiteral("bold/regular ink %1").arg(ratio)));

    // The hover looks bolden and unbolden through the same faces.
    QCOMPARE(ReadableBold(bold).family(), bold.family());
    QFont unbolded = bold;
    unbolded.setBold(false);
    // Compared through QFontInfo, so the resolved faces must match, not just the requested names.
    QCOMPARE(QFontInfo(ReadableBold(unbolded)).family(), QFontInfo(regular).family());

    // Only when the wine bold face exists: the width must match real Tahoma Bold within max(3,
    // before / 40) pixels, for example 6 pixels on a 240-pixel line.
    if (QFile::exists(QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf"))) {
        QFont tahomaBold(QStringLiteral("Tahoma"));
        tahomaBold.setPixelSize(pixels);
        tahomaBold.setBold(true);
        const int before = QFontMetrics(tahomaBold).horizontalAdvance(text);
        const int now = QFontMetrics(bold).horizontalAdvance(text);
        QVERIFY2(std::abs(now - before) <= std::max(3, before / 40),
                 qPrintable(QStringLiteral("%1 wide, was %2").arg(now).arg(before)));
    }
}

// --- About hook -----------------------------------------------------------------------------

void PlacementTest::aboutHook() {
    // An empty function clears the hook, and calling AboutHook then does nothing.
    SetAboutHook({});
    AboutHook();  // nothing installed: nothing happens

    int calls = 0;
    SetAboutHook([&calls] {
        ++calls;
        AboutHook();  // F1 inside the open box: ignored
    });
    // One outer call counts once, although the procedure calls AboutHook again inside.
    AboutHook();
    QCOMPARE(calls, 1);
    AboutHook();
    QCOMPARE(calls, 2);

    // The procedure may replace the hook while it runs.
    SetAboutHook([&calls] {
        ++calls;
        SetAboutHook({});
    });
    // The first call runs and clears the hook, so the second finds nothing and the count reaches
    // only 3.
    AboutHook();
    AboutHook();
    QCOMPARE(calls, 3);
}

// Supplies main with an application object, which the widget and font tests need, and runs every
// slot in order.
QTEST_MAIN(PlacementTest)
#include "placement_test.moc"
