// The About box: its system lines, its caption, its entrance and exit animations, its links
// and its opening through the About hook.

#include <QApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "support/ScopedState.h"

#include <cstdint>

#include "Version.h"
#include "common/AboutHook.h"
#include "common/CaptionBar.h"
#include "common/Hints.h"
#include "common/Placement.h"
#include "common/Shell.h"
#include "common/SystemMetrics.h"
#include "common/WindowFrame.h"
#include "texts/AboutTexts.h"
#include "texts/ShellTexts.h"
#include "texts/TextPair.h"
#include "ui/about/AboutBox.h"
#include "ui/about/AboutFacts.h"
#include "ui/about/AboutIdentity.h"
#include "ui/about/AboutMotion.h"
#include "ui/about/SystemInfoViewer.h"
#include "ui/controls/HoverShadowLabel.h"
#include "ui/controls/ProgramCursors.h"
#include "ui/controls/ShadowLabel.h"

using namespace orvanta;

Q_DECLARE_METATYPE(QRect)

namespace {

// Records instead of acting: the ShellServices it builds note every address opened, every program
// started with its arguments and every refusal shown, so a test can check what a click asked of
// the desktop.
struct Recorder {
    QList<QUrl> opened;
    QStringList started;
    QList<QStringList> arguments;
    QStringList refusals;
    // What the recorded openUrl reports back; false makes the Shell treat the address as one it
    // could not open.
    bool openAnswer = true;

    // Each lambda captures this, so the Recorder must outlive every Shell made from these
    // services.
    ShellServices services() {
        ShellServices s;
        s.openUrl = [this](const QUrl& url) {
            opened << url;
            return openAnswer;
        };
        // The last parameter is ignored; only the program and its argument list are kept, in two
        // lists that share one index.
        s.startProgram = [this](const QString& program, const QStringList& args, const QString&) {
            started << program;
            arguments << args;
            return true;
        };
        s.showRefusal = [this](const QString& text) { refusals << text; };
        return s;
    }
};

// Fixed facts, so label texts can be compared with exact strings; beta only decides whether the
// BETA label shows. The processor text matches the processorLine row for four processors on a
// 64-bit system at 2400 MHz.
AboutContent SampleContent(bool beta = false) {
    AboutContent content;
    content.version = QStringLiteral("3.0");
    content.years = QStringLiteral("2025");
    content.beta = beta;
    content.facts.distribution = QStringLiteral("Debian GNU/Linux 12 (bookworm)");
    content.facts.kernel = QStringLiteral("6.1.0 18-amd64");
    content.facts.processor = QStringLiteral("(64) Intel Pentium, «CoProcessor»,  4 CPU, 2.40 GHz");
    return content;
}

// The work area and the box's size the motion tables below are worked out for.
const WorkArea kArea{0, 0, 1280, 1024};
// With these sizes the resting place is centred: (1280 - 484) / 2 = 398 across and (1024 - 211) /
// 2 = 406 down, rounded down. The outer height exceeds the client height by 32, and in the tables
// the roll styles start and end 33 pixels high.
const QSize kOuter(484, 211);
constexpr int kClient = 179;
const QSize kMinimum(104, 32);

// Searches every descendant, panels included, for a QLabel with that object name and returns null
// when none matches.
QLabel* Label(const QWidget* box, const char* name) {
    return box->findChild<QLabel*>(QString::fromLatin1(name));
}

}  // namespace

class AboutTest : public QObject {
    Q_OBJECT

private slots:
    // Animations stay off for every test, so show() and reject() finish at once;
    // animationsPlayOnATimer is the only test that turns them on, and it switches them off again.
    void initTestCase() { AboutBox::setAnimated(false); }

    // ---- The processor line, the kernel line and the caption ----

    void processorLine_data() {
        QTest::addColumn<bool>("is64Bit");
        QTest::addColumn<QString>("processor");
        QTest::addColumn<bool>("coProcessor");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("mhz");
        QTest::addColumn<QString>("decimalPoint");
        QTest::addColumn<QString>("thousands");
        QTest::addColumn<QString>("line");
        // The clock is given in MHz and shown in GHz to two decimals with the given separators: 66
        // MHz gives 0.066, shown as 0.07, and 1234567 MHz gives 1 234,57, with a no-break space
        // grouping the thousands. One processor leaves the count out but keeps the two blanks
        // before CPU, and without a coprocessor that part goes along with its comma.
        QTest::newRow("one processor has no count")
            << false << "Intel Pentium" << true << 1 << 2400.0 << "."
            << ","
            << "Intel Pentium, «CoProcessor»,  CPU, 2.40 GHz";
        QTest::newRow("four on a 64-bit system")
            << true << "Intel Pentium" << true << 4 << 2400.0 << "."
            << ","
            << "(64) Intel Pentium, «CoProcessor»,  4 CPU, 2.40 GHz";
        QTest::newRow("no coprocessor") << false << "Intel 486" << false << 2 << 66.0 << "."
                                        << ","
                                        << "Intel 486, 2 CPU, 0.07 GHz";
        QTest::newRow("unknown processor, no counter") << true << "" << true << 8 << 0.0 << "."
                                                       << ","
                                                       << "(64) , «CoProcessor»,  8 CPU, 0.00 GHz";
        QTest::newRow("Russian separators")
            << true << "Intel Pentium" << true << 16 << 3493.0 << ","
            << "\u00a0"
            << "(64) Intel Pentium, «CoProcessor»,  16 CPU, 3,49 GHz";
        QTest::newRow("rounds half up") << false << "Intel Pentium" << true << 1 << 2395.0 << "."
                                        << ","
                                        << "Intel Pentium, «CoProcessor»,  CPU, 2.40 GHz";
        QTest::newRow("rounds down") << false << "Intel Pentium" << true << 1 << 2394.9 << "."
                                     << ","
                                     << "Intel Pentium, «CoProcessor»,  CPU, 2.39 GHz";
        QTest::newRow("carries into the whole part")
            << false << "Intel Pentium" << true << 1 << 2999.99 << "."
            << ","
            << "Intel Pentium, «CoProcessor»,  CPU, 3.00 GHz";
        QTest::newRow("thousands of GHz are grouped")
            << false << "Intel Pentium" << true << 1 << 1234567.0 << ","
            << "\u00a0"
            << "Intel Pentium, «CoProcessor»,  CPU, 1\u00a0234,57 GHz";
    }
    void processorLine() {
        QFETCH(bool, is64Bit);
        QFETCH(QString, processor);
        QFETCH(bool, coProcessor);
        QFETCH(int, count);
        QFETCH(double, mhz);
        QFETCH(QString, decimalPoint);
        QFETCH(QString, thousands);
        QFETCH(QString, line);
        ProcessorLine parts;
        parts.is64Bit = is64Bit;
        parts.processorName = processor.toStdString();
        parts.coProcessor = coProcessor;
        parts.processorCount = count;
        parts.clockMHz = mhz;
        QCOMPARE(QString::fromStdString(ComposeProcessorLine(parts, decimalPoint.toStdString(),
                                                             thousands.toStdString())),
                 line);
    }

    void kernelLine_data() {
        QTest::addColumn<QString>("release");
        QTest::addColumn<QString>("line");
        // The release is split at its first dash. The numbers before the dash are padded to three,
        // so 4.19 becomes 4.19.0, and the rest follows after one blank, which stays even when
        // nothing follows it, as 6.11.2 shows. An empty release gives an empty line.
        QTest::newRow("Debian") << "6.1.0-18-amd64"
                                << "6.1.0 18-amd64";
        QTest::newRow("numbers only") << "6.11.2"
                                      << "6.11.2 ";
        QTest::newRow("two numbers") << "4.19-rc3"
                                     << "4.19.0 rc3";
        QTest::newRow("unknown") << ""
                                 << "";
    }
    void kernelLine() {
        QFETCH(QString, release);
        QFETCH(QString, line);
        QCOMPARE(QString::fromStdString(ComposeKernelLine(release.toStdString())), line);
    }

    void caption_data() {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("caption");
        // The caption uses the file name after the last slash and drops only its last extension. A
        // dot in a folder name is ignored, orv.anta.bin keeps orv.anta, and a name that starts
        // with a dot, such as .orvanta, is kept whole. Cyrillic names pass through unchanged.
        QTest::newRow("installed") << "/usr/bin/orvanta"
                                   << " About for «orvanta» ...";
        QTest::newRow("extension replaced") << "/opt/x/Orvanta.exe"
                                            << " About for «Orvanta» ...";
        QTest::newRow("only the last one") << "/opt/orv.anta.bin"
                                           << " About for «orv.anta» ...";
        QTest::newRow("dot in a folder") << "/opt/my.apps/orvanta"
                                         << " About for «orvanta» ...";
        QTest::newRow("hidden file") << "/tmp/.orvanta"
                                     << " About for «.orvanta» ...";
        QTest::newRow("Cyrillic") << "/opt/Орванта"
                                  << " About for «Орванта» ...";
    }
    void caption() {
        QFETCH(QString, executable);
        QFETCH(QString, caption);
        QCOMPARE(AboutCaption(executable.toStdString()), caption);
    }

    void entranceStyleFollowsTheSecond() {
        // Sixty seconds cover each of the ten styles six times; second 37, for example, picks
        // style 7.
        for (int second = 0; second < 60; ++second) {
            QCOMPARE(EntranceStyleForSecond(second), second % 10);
        }
    }

    // ---- Motion: where each style starts, how it moves and where it ends ----

    void entrance_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<QRect>("start");
        QTest::addColumn<int>("frames");  // the resting frame included
        // Resting place (398, 406); horizontal step 398 / 406 * 50 = 49.
        QTest::newRow("0 unrolls") << 0 << QRect(398, 406, 484, 33) << 178;
        // Style 0 starts 33 high and gains one pixel a frame, so 178 frames bring it to 211. Style
        // 1 drops from y = -211 by 50: twelve steps reach 389, and the snap to 406 makes 13
        // frames. Styles 3 and 7 cover 882 pixels across in exactly eighteen steps of 49, so the
        // snap repeats the resting frame as the 19th.
        QTest::newRow("1 from above") << 1 << QRect(398, -211, 484, 211) << 13;
        QTest::newRow("2 from top right") << 2 << QRect(1280, -211, 484, 211) << 13;
        QTest::newRow("3 from the right") << 3 << QRect(1280, 406, 484, 211) << 19;
        QTest::newRow("4 from bottom right") << 4 << QRect(1280, 1024, 484, 211) << 13;
        QTest::newRow("5 from below") << 5 << QRect(398, 1024, 484, 211) << 13;
        QTest::newRow("6 from bottom left") << 6 << QRect(-484, 1024, 484, 211) << 13;
        QTest::newRow("7 from the left") << 7 << QRect(-484, 406, 484, 211) << 19;
        QTest::newRow("8 from top left") << 8 << QRect(-484, -211, 484, 211) << 13;
        // Grows by 11 x 5 from the smallest window, centred.
        QTest::newRow("9 grows") << 9 << QRect(588, 496, 104, 32) << 35;
    }
    // Style 9 starts as the smallest window, centred on the resting place: 398 + (484 - 104) / 2 =
    // 588 and 406 + (211 - 32) / 2 = 496. Thirty-four growth steps reach 478 x 202, and the snap
    // to rest makes 35 frames.
    void entrance() {
        QFETCH(int, style);
        QFETCH(QRect, start);
        QFETCH(int, frames);
        const AboutMotion motion = PlanMotion(style, kArea, kOuter, kClient, kMinimum);
        const QRect rest(398, 406, 484, 211);
        QCOMPARE(motion.rest, rest);
        QCOMPARE(StartGeometry(motion), start);

        // The path leaves the start out: the loop below measures path[0] one full step away from
        // start.
        const std::vector<QRect> path = EntranceFrames(motion, start);
        QCOMPARE(static_cast<int>(path.size()), frames);
        QCOMPARE(path.back(), rest);

        // Every frame but the last moves one step on from the one before.
        QRect previous = start;
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            const QRect& frame = path[i];
            const int dx = frame.left() - previous.left();
            const int dy = frame.top() - previous.top();
            switch (style) {
                case 0:
                    QCOMPARE(frame.topLeft(), rest.topLeft());
                    QCOMPARE(frame.height(), previous.height() + 1);
                    break;
                case 9:
                    QCOMPARE(frame.size(), previous.size() + QSize(11, 5));
                    break;
                default: {
                    // Styles entering from above move down and those from below move up, 50 a
                    // frame; those from the right move left and those from the left move right, 49
                    // a frame. Styles 3 and 7 keep their top, and styles 1 and 5 keep their left
                    // edge.
                    const int expectDy = style == 1 || style == 2 || style == 8   ? 50
                                         : style == 4 || style == 5 || style == 6 ? -50
                                                                                  : 0;
                    const int expectDx = style == 2 || style == 3 || style == 4   ? -49
                                         : style == 6 || style == 7 || style == 8 ? 49
                                                                                  : 0;
                    QCOMPARE(dy, expectDy);
                    QCOMPARE(dx, expectDx);
                    QCOMPARE(frame.size(), rest.size());
                }
            }
            previous = frame;
        }
        // A box already at rest only snaps there.
        QCOMPARE(EntranceFrames(motion, rest), std::vector<QRect>{rest});
    }

    void exit_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("frames");
        QTest::addColumn<QRect>("last");
        // From the resting place (398, 406) on a 1024-high screen, 50 pixels a frame.
        QTest::newRow("0 rolls up") << 0 << 178 << QRect(398, 406, 484, 33);
        for (int style = 1; style < kEntranceStyleCount; ++style) {
            QTest::addRow("%d slides down", style) << style << 13 << QRect(398, 1056, 484, 211);
        }
    }
    void exit() {
        QFETCH(int, style);
        QFETCH(int, frames);
        QFETCH(QRect, last);
        const AboutMotion motion = PlanMotion(style, kArea, kOuter, kClient, kMinimum);
        // Every style leaves from rest. The slides fall 50 a frame from 406, so thirteen steps
        // reach 406 + 650 = 1056, the first top below 1024. Style 0 instead shrinks back to 33
        // high in 178 frames.
        const std::vector<QRect> path = ExitFrames(motion, motion.rest, 1024);
        QCOMPARE(static_cast<int>(path.size()), frames);
        QCOMPARE(path.back(), last);
        if (style != 0) {
            // The frame before the last is still on screen at 1006, so the slide stops at the
            // first frame below the bottom edge instead of running on.
            QVERIFY(path[path.size() - 2].top() < 1024);
        }
    }

    // A box taller than the work area rests at its top, and one wider than it at its left:
    // the horizontal step stays usable and every slide ends.
    void motionOnCrampedWorkAreas() {
        // An area 200 high is lower than the 211-pixel box, so rest takes top 0 and left (800 -
        // 484) / 2 = 158. Sliding in from x = 800 by 50, twelve steps reach 200, and the snap to
        // 158 makes 13 frames.
        const AboutMotion low = PlanMotion(3, WorkArea{0, 0, 800, 200}, kOuter, kClient, kMinimum);
        QCOMPARE(low.rest.topLeft(), QPoint(158, 0));
        QCOMPARE(low.horizontalStep, 50);
        std::vector<QRect> path = EntranceFrames(low, StartGeometry(low));
        QCOMPARE(static_cast<int>(path.size()), 13);
        QCOMPARE(path.back(), low.rest);

        // An area 400 wide is narrower than 484, so rest takes left 0 and top (600 - 211) / 2 =
        // 194. The step drops to 1 pixel, so coming in from x = -484 takes 484 steps plus the
        // snap: 485 frames.
        const AboutMotion narrow =
            PlanMotion(7, WorkArea{0, 0, 400, 600}, kOuter, kClient, kMinimum);
        QCOMPARE(narrow.rest.topLeft(), QPoint(0, 194));
        QCOMPARE(narrow.horizontalStep, 1);
        path = EntranceFrames(narrow, StartGeometry(narrow));
        QCOMPARE(static_cast<int>(path.size()), 485);
        QCOMPARE(path.back(), narrow.rest);
    }

    // ---- The window ----

    void windowRestsWhereItsStyleEnds_data() {
        QTest::addColumn<int>("style");
        for (int style = 0; style < kEntranceStyleCount; ++style) {
            QTest::addRow("style %d", style) << style;
        }
    }
    void windowRestsWhereItsStyleEnds() {
        QFETCH(int, style);
        // With animations off, the box is built at its style's start geometry, and show() puts it
        // straight at rest.
        AboutBox box(SampleContent(), style);
        QCOMPARE(box.entranceStyle(), style);
        QCOMPARE(box.geometry(), StartGeometry(box.motion()));
        box.show();
        QCOMPARE(box.geometry(), box.motion().rest);
        // At rest the whole of its contents shows inside its frame.
        const QWidget* panel = box.findChild<QWidget*>(QStringLiteral("pnlGeneralPanel"));
        QCOMPARE(box.contentsRect(), panel->geometry());
        // Once the box is shown, the caption is made from the name of the running test executable.
        QCOMPARE(box.windowTitle(),
                 AboutCaption(QCoreApplication::applicationFilePath().toStdString()));
        // Without animation, reject() hides the box at once; animationsPlayOnATimer covers the
        // delayed case.
        box.reject();
        QVERIFY(!box.isVisible());
        QCOMPARE(box.result(), int(QDialog::Rejected));
    }

    void contentAndLooks() {
        AboutBox box(SampleContent(), 1);
        QCOMPARE(Label(&box, "lblVersion")->text(), QStringLiteral("3.0"));
        QCOMPARE(Label(&box, "lblVM")->text(), QStringLiteral("v.m"));
        QCOMPARE(Label(&box, "lblTitle")->text(), QString::fromUtf8(about::ProductTitle));
        QCOMPARE(Label(&box, "lblWindows")->text(),
                 QStringLiteral("Debian GNU/Linux 12 (bookworm)"));
        QCOMPARE(Label(&box, "lblCSDV")->text(), QStringLiteral("6.1.0 18-amd64"));
        QCOMPARE(Label(&box, "lblInfo")->text(), SampleContent().facts.processor);
        QCOMPARE(Label(&box, "lblTerms")->text(), QString::fromUtf8(about::TermsLine));
        QCOMPARE(Label(&box, "lblNotice")->text(),
                 QStringLiteral("Copyright © 2025 ") + QString::fromUtf8(about::Author));
        QCOMPARE(Label(&box, "lblTelephone")->text(), QString::fromUtf8(about::ContactLine));
        // Before show() the title is the short one; windowRestsWhereItsStyleEnds finds the caption
        // built from the executable's name only after the box has been shown.
        QCOMPARE(box.windowTitle(), QStringLiteral(" About"));

        auto* frame = WindowFrame::Of(&box);
        QVERIFY(frame != nullptr);
        QVERIFY(!frame->isSizeable());
        QCOMPARE(frame->captionBar()->startColor(), QColor(0, 255, 0));
        QCOMPARE(frame->captionBar()->captionFont().pixelSize(), 19);

        auto* close = box.findChild<QPushButton*>(QStringLiteral("btnClose"));
        auto* sysInfo = box.findChild<QPushButton*>(QStringLiteral("btnSysInfo"));
        // The two buttons stand side by side inside their panel.
        QCOMPARE(close->parentWidget(), sysInfo->parentWidget());
        // right() is the last pixel column, so sysInfo ending left of close's x means the two
        // buttons do not overlap.
        QVERIFY(sysInfo->geometry().right() < close->x());
        QVERIFY(close->parentWidget()->rect().contains(close->geometry()));
        QVERIFY(close->parentWidget()->rect().contains(sysInfo->geometry()));
        QCOMPARE(close->focusPolicy(), Qt::NoFocus);
        QCOMPARE(sysInfo->focusPolicy(), Qt::NoFocus);
        QCOMPARE(CursorSlotOf(close), CursorSlot::Hand);
        QCOMPARE(CursorSlotOf(Label(&box, "lblNotice")), CursorSlot::Hand);
        QCOMPARE(CursorSlotOf(Label(&box, "lblTelephone")), CursorSlot::Hand);
        QCOMPARE(CursorSlotOf(&box), CursorSlot::Arrow);
        QCOMPARE(CursorSlotOf(box.findChild<QWidget*>(QStringLiteral("pnlInormation"))),
                 CursorSlot::Arrow);

        // The notice is centred in its panel once the box is shown.
        box.show();
        const QWidget* panel = box.findChild<QWidget*>(QStringLiteral("pnlNotice"));
        const QLabel* notice = Label(&box, "lblNotice");
        QVERIFY(notice->width() > 0);
        // lblDisp fills the space left of the notice and takes half the free width, rounded down:
        // a 300-wide panel and a 121-wide notice give 89, which is also the notice's x.
        QCOMPARE(Label(&box, "lblDisp")->width(), (panel->width() - notice->width()) / 2);
        QCOMPARE(notice->x(), (panel->width() - notice->width()) / 2);
        box.reject();
    }

    void betaAndKernelPanelsShowOnlyWithContent() {
        AboutContent plain = SampleContent(false);
        // An empty kernel line hides the whole pnlCSDV panel; the box with beta keeps the sample
        // kernel text, and that panel shows.
        plain.facts.kernel.clear();
        AboutBox withoutBeta(plain, 1);
        withoutBeta.show();
        QVERIFY(!Label(&withoutBeta, "lblBeta")->isVisible());
        QVERIFY(Label(&withoutBeta, "lblVersion")->isVisible());
        QVERIFY(!withoutBeta.findChild<QWidget*>(QStringLiteral("pnlCSDV"))->isVisible());
        // The version ends the version line.
        const QWidget* versionPanel = withoutBeta.findChild<QWidget*>(QStringLiteral("pnlVersion"));
        QCOMPARE(Label(&withoutBeta, "lblVersion")->geometry().right(),
                 versionPanel->rect().right());
        withoutBeta.reject();

        AboutBox withBeta(SampleContent(true), 1);
        withBeta.show();
        QVERIFY(Label(&withBeta, "lblBeta")->isVisible());
        QCOMPARE(Label(&withBeta, "lblBeta")->text(), QStringLiteral(" BETA"));
        QVERIFY(withBeta.findChild<QWidget*>(QStringLiteral("pnlCSDV"))->isVisible());
        withBeta.reject();
    }

    void hintsFollowTheLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("English") << 0;
        QTest::newRow("Russian") << 1;
    }
    void hintsFollowTheLanguage() {
        QFETCH(int, language);
        // The guard restores the language when each row ends, so the Russian row does not leave
        // later tests in Russian.
        test::ScopedLanguage chosen(static_cast<std::uint8_t>(language));
        const auto tr = [language](const TextPair& text) {
            return QString::fromUtf8(text[static_cast<std::size_t>(language)]);
        };
        AboutBox box(SampleContent(), 1);
        QCOMPARE(Label(&box, "lblNotice")->toolTip(),
                 QStringLiteral(" ") + tr(texts::about::NoticeHint) + QStringLiteral(" "));
        QCOMPARE(Label(&box, "lblTelephone")->toolTip(),
                 QStringLiteral(" ") + tr(texts::about::MailHint) + QStringLiteral(" "));
        QCOMPARE(box.findChild<QWidget*>(QStringLiteral("btnSysInfo"))->toolTip(),
                 QStringLiteral(" ") + tr(texts::about::SysInfoHint) + QStringLiteral(" "));
        // Close's hint keeps only the text before its first '|', blanks included, while the other
        // three hints get one blank added on each side.
        QCOMPARE(box.findChild<QWidget*>(QStringLiteral("btnClose"))->toolTip(),
                 tr(texts::about::CloseHint).section(u'|', 0, 0));
    }

    // Each of the three ways out gets its own box, so a box already closed one way cannot hide a
    // failure of the next.
    void closesByButtonEscapeAndCloseBox() {
        {
            AboutBox box(SampleContent(), 2);
            box.show();
            QTest::mouseClick(box.findChild<QPushButton*>(QStringLiteral("btnClose")),
                              Qt::LeftButton);
            QVERIFY(!box.isVisible());
        }
        {
            AboutBox box(SampleContent(), 2);
            box.show();
            QTest::keyClick(&box, Qt::Key_Escape);
            QVERIFY(!box.isVisible());
        }
        {
            AboutBox box(SampleContent(), 2);
            box.show();
            QVERIFY(box.close());
            QVERIFY(!box.isVisible());
        }
    }

    // A later activation runs the entrance again from where the box is: one the user moved
    // below its resting place comes back to it.
    void reactivationReturnsToRest() {
        AboutBox box(SampleContent(), 1);
        box.show();
        // Moving the box 120 pixels down takes it off its resting place. The WindowActivate event
        // alone, sent directly, brings it back, because with animations off the entrance finishes
        // inside that event.
        box.move(box.motion().rest.topLeft() + QPoint(0, 120));
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&box, &activate);
        QCOMPARE(box.geometry(), box.motion().rest);
        box.reject();
    }

    // With animations on, the frames play on a timer and the box ends where the data says.
    void animationsPlayOnATimer() {
        AboutBox::setAnimated(true);
        // Restore switches animations off again even when a failing check returns early, so later
        // tests keep their immediate show and reject.
        struct Restore {
            ~Restore() { AboutBox::setAnimated(false); }
        } restore;
        AboutBox box(SampleContent(), 0);
        box.show();
        QVERIFY(box.isAnimating());
        // Style 0 starts rolled up, so right after show() the box is shorter than its resting
        // height.
        QVERIFY(box.height() < box.motion().rest.height());
        // QTRY handles pending events while it waits, which lets the timer play the frames.
        QTRY_VERIFY_WITH_TIMEOUT(!box.isAnimating(), 10000);
        QCOMPARE(box.geometry(), box.motion().rest);

        box.reject();
        // With animations on, reject() first plays the roll-up and hides the box only when it
        // ends.
        QVERIFY(box.isVisible());  // still rolling up
        QVERIFY(box.isLeaving());
        box.reject();  // a second request changes nothing
        QTRY_VERIFY_WITH_TIMEOUT(!box.isVisible(), 10000);
        QCOMPARE(box.result(), int(QDialog::Rejected));
        // The roll-up ends one pixel taller than the chrome, like the last frame of the exit
        // table's style 0 row.
        QCOMPARE(box.height(), box.motion().chromeHeight + 1);
    }

    // ---- Looks under the pointer ----

    void hoverLooks_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QColor>("colour");  // the text's colour under the pointer
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<QColor>("shadow");  // invalid: no shadow
        QTest::newRow("notice") << "lblNotice" << QColor(0, 0, 255) << true << true
                                << QColor(Qt::white);
        QTest::newRow("contact line")
            << "lblTelephone" << QColor(0, 0, 128) << true << true << QColor(Qt::white);
        QTest::newRow("Close") << "btnClose" << QColor(255, 0, 255) << true << false << QColor();
        QTest::newRow("SysInfo...")
            << "btnSysInfo" << QColor(0, 128, 128) << true << false << QColor();
    }

    // Each link and button of the box turns to its own look under the pointer and back.
    void hoverLooks() {
        QFETCH(QString, control);
        QFETCH(QColor, colour);
        QFETCH(bool, bold);
        QFETCH(bool, underline);
        QFETCH(QColor, shadow);
        AboutBox box(SampleContent(), 1);
        auto* widget = box.findChild<QWidget*>(control);
        QVERIFY(widget != nullptr);
        // Buttons draw their text with ButtonText and labels with WindowText, so each control is
        // checked in the role it paints with.
        const auto role = qobject_cast<QPushButton*>(widget) != nullptr ? QPalette::ButtonText
                                                                        : QPalette::WindowText;
        const QColor before = widget->palette().color(QPalette::Active, role);
        const QFont fontBefore = widget->font();

        // A hand-built enter event reaches the widget without moving the real pointer, so the
        // result does not depend on where the pointer is on the screen.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(widget, &enter);
        QCOMPARE(widget->palette().color(QPalette::Active, role), colour);
        QCOMPARE(widget->font().bold(), bold);
        QCOMPARE(widget->font().underline(), underline);
        if (shadow.isValid()) {
            // Only the two label rows give a shadow colour, so the cast to ShadowLabel happens for
            // those rows alone.
            QCOMPARE(qobject_cast<ShadowLabel*>(widget)->shadowColor(), shadow);
        }

        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(widget, &leave);
        QCOMPARE(widget->palette().color(QPalette::Active, role), before);
        // The whole font is compared, so the leave event must undo bold, underline and anything
        // else the enter event changed.
        QCOMPARE(widget->font(), fontBefore);
    }

    // ---- Links and the system-information viewer ----

    void linksOpenHomePageAndMail() {
        Recorder recorder;
        // The application name becomes the mail subject, as the mailto check below shows.
        QCoreApplication::setApplicationName(QStringLiteral("Orvanta"));
        AboutBox box(SampleContent(), 1, Shell(recorder.services()));
        box.show();
        QTest::mouseClick(Label(&box, "lblNotice"), Qt::LeftButton);
        QTest::mouseClick(Label(&box, "lblTelephone"), Qt::LeftButton);
        QCOMPARE(recorder.opened.size(), 2);
        QCOMPARE(recorder.opened[0], QUrl(QString::fromUtf8(about::HomePage)));
        QCOMPARE(recorder.opened[1],
                 QUrl(QStringLiteral("mailto:") + QString::fromUtf8(about::MailAddress) +
                      QStringLiteral("?subject=Orvanta")));
        QVERIFY(recorder.refusals.isEmpty());

        // A press that ends outside the label is no click.
        QLabel* notice = Label(&box, "lblNotice");
        QTest::mousePress(notice, Qt::LeftButton);
        // The press lands at the label's centre and the release at (-5, -5), outside the label, so
        // no address may be opened.
        QTest::mouseRelease(notice, Qt::LeftButton, {}, QPoint(-5, -5));
        QCOMPARE(recorder.opened.size(), 2);

        // A desktop that cannot open the page gets the refusal message.
        recorder.openAnswer = false;
        QTest::mouseClick(notice, Qt::LeftButton);
        QCOMPARE(recorder.refusals.size(), 1);
        box.reject();
    }

    void systemInfoStartsTheFirstInstalledViewer() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // Each viewer installed here is a shell script that exits at once and is executable by its
        // owner, so a search through PATH finds it.
        const auto install = [&folder](const QString& name) {
            QFile file(folder.path() + u'/' + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("#!/bin/sh\nexit 0\n");
            file.close();
            QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        };
        // PATH holds only the temporary folder, so only scripts installed here can be found; the
        // guard puts the earlier PATH back when the test ends.
        test::ScopedEnvironment environment("PATH",
                                            (QFile::encodeName(folder.path())).toStdString());
        Recorder recorder;
        AboutBox box(SampleContent(), 1, Shell(recorder.services()));
        box.show();
        auto* button = box.findChild<QPushButton*>(QStringLiteral("btnSysInfo"));

        // None installed: nothing starts and nothing is shown.
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(recorder.started.isEmpty());
        QVERIFY(recorder.refusals.isEmpty());

        install(QStringLiteral("mate-system-monitor"));
        install(QStringLiteral("kinfocenter"));
        QTest::mouseClick(button, Qt::LeftButton);
        // kinfocenter is started although mate-system-monitor was installed first, so the choice
        // does not follow the order in which the files were created.
        QCOMPARE(recorder.started, QStringList{folder.path() + QStringLiteral("/kinfocenter")});

        const std::optional<SystemInfoViewer> found =
            FindSystemInfoViewer({folder.path() + QStringLiteral("/nowhere"), folder.path()});
        QVERIFY(found.has_value());
        QCOMPARE(found->program, folder.path() + QStringLiteral("/kinfocenter"));
        // With kinfocenter removed, the next click falls back to mate-system-monitor, which gets
        // --show-system-tab as its only argument.
        QVERIFY(QFile::remove(folder.path() + QStringLiteral("/kinfocenter")));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(recorder.started.last(), folder.path() + QStringLiteral("/mate-system-monitor"));
        QCOMPARE(recorder.arguments.last(), QStringList{QStringLiteral("--show-system-tab")});
        QVERIFY(recorder.refusals.isEmpty());
        box.reject();
    }

    // ---- Opening through the About hook ----

    void aboutHookOpensTheBox() {
        // install() makes the box what AboutHook() opens. AboutHook() returns only after the box
        // closes, so a 10 ms timer polls for the modal box, reads its labels and rejects it.
        AboutBox::install();
        QPointer<AboutBox> seen;
        QString distribution, processor, version;
        bool betaShown = true;
        // Gathering the facts handles pending events before the box exists: wait for it.
        QTimer closer;
        closer.setInterval(10);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            seen = qobject_cast<AboutBox*>(QApplication::activeModalWidget());
            if (seen) {
                closer.stop();
                distribution = Label(seen, "lblWindows")->text();
                processor = Label(seen, "lblInfo")->text();
                version = Label(seen, "lblVersion")->text();
                betaShown = Label(seen, "lblBeta")->isVisible();
                seen->reject();
            }
        });
        closer.start();
        AboutHook();
        // Clearing the hook stops later code from opening the box again.
        SetAboutHook({});
        QCOMPARE(version, QString::fromLatin1(version::Short));
        QVERIFY(!betaShown);
        QVERIFY(!distribution.isEmpty());
        // The facts come from the real system, so only the shape of the processor line is checked.
        QVERIFY(processor.contains(QStringLiteral("CPU, ")));
        QVERIFY(processor.endsWith(QStringLiteral(" GHz")));
        QVERIFY(seen.isNull());  // destroyed when it closed
    }

    // The program's box reports a page that cannot be opened in the program's message
    // dialog, in the current language.
    void programShellRefusesInTheMessageDialog() {
        test::ScopedLanguage russian(1);
        ShellServices refusing;
        refusing.openUrl = [](const QUrl&) { return false; };
        // The returned Shell reports an address that cannot be opened in the program's modal
        // message dialog, so a timer again has to find and close it.
        const Shell shell = AboutBox::programShell(refusing);

        QString shown;
        QString dialogName;
        QTimer closer;
        closer.setInterval(10);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                closer.stop();
                dialogName = dialog->objectName();
                shown = Label(dialog, "lblTitle")->text();
                dialog->reject();
            }
        });
        closer.start();
        shell.openAddress(QString::fromUtf8(about::HomePage));
        QCOMPARE(dialogName, QStringLiteral("frmVeskMsg"));
        // The dialog's title label shows the message with its CR line breaks turned into LF, in
        // Russian because of the guard above.
        QCOMPARE(shown, QString::fromUtf8(texts::shell::LoadPageFailed[1]).replace(u'\r', u'\n'));
    }
};

// QTEST_MAIN builds the QApplication the widgets need and runs each private slot in turn, feeding
// the rows of every _data slot to the slot of the same name.
QTEST_MAIN(AboutTest)
#include "about_test.moc"
