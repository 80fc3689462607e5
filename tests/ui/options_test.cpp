// The options dialog: which clicks enable OK and what OK saves, the row pictures and hints in
// both languages, the dialog's width, dropping changes, and a settings file that refuses the
// write. Every dialog is opened the way the main window opens it, modally through
// OptionsDialog::edit, and driven from a timer once it shows.

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <string>

#include "common/AboutHook.h"
#include "common/CaptionBar.h"
#include "common/ExceptionReport.h"
#include "common/Placement.h"
#include "common/WindowFrame.h"
#include "engine/Options.h"
#include "support/TempFolder.h"
#include "texts/TextPair.h"
#include "ui/controls/HoverLabel.h"
#include "ui/controls/ProgramCursors.h"
#include "ui/options/OptionsDialog.h"
#include "ui/settings/Settings.h"

using namespace orvanta;
using orvanta::test::TempFolder;

namespace {

// Solid test colours for the two row pictures; ShowsOn samples one pixel and compares it with
// kOnColour, so the two must differ for the state to be readable.
const QColor kOffColour(200, 0, 0);
const QColor kOnColour(0, 160, 0);
// Row names in row order; they build the object names ("img" or "lbl" plus the name, e.g. row 4
// gives "imgBackup") and the settings keys matched in clickSequences, and their order is the digit
// order of Code.
const char* const kRows[] = {"Beep", "Line", "Clear", "Report", "Backup", "Delete"};

// Fills the whole 16×16 pixmap, so every pixel, including (8,8) read by ShowsOn, has the given
// colour.
QIcon SolidIcon(const QColor& colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// The pictures handed to OptionsDialog::edit, given off first, then on.
OptionStatePictures TestPictures() {
    return {SolidIcon(kOffColour), SolidIcon(kOnColour)};
}

// Options as six digits in row order: Beep, Line, Clear, Report, Backup, Delete.
QString Code(const Options& o) {
    // One character per option, '1' for on: the defaults come out as "011011", Beep off and Line
    // on.
    QString code;
    for (const bool value : {o.beep, o.line, o.clear, o.report, o.backup, o.deleteAfterRestore}) {
        code += value ? u'1' : u'0';
    }
    return code;
}

// Expects at least six characters; any character other than '1' counts as off, so "111111" sets
// every option and "000000" clears them all.
Options FromCode(const QString& code) {
    auto at = [&code](int i) { return code.at(i) == u'1'; };
    Options o;
    o.beep = at(0);
    o.line = at(1);
    o.clear = at(2);
    o.report = at(3);
    o.backup = at(4);
    o.deleteAfterRestore = at(5);
    return o;
}

// Looks up a control by object name anywhere under the dialog; a missing one gives a warning that
// names it and a null pointer.
template <typename Control>
Control* Find(QWidget* dialog, const QString& name) {
    auto* control = dialog->findChild<Control*>(name);
    if (control == nullptr) {
        qWarning("no control %s", qPrintable(name));
    }
    return control;
}

// Row index 0 to 5 into kRows, e.g. row 0 finds "imgBeep".
QLabel* Picture(QWidget* dialog, int row) {
    return Find<QLabel>(dialog, QStringLiteral("img") + QLatin1String(kRows[row]));
}

// Same lookup for the row's text label, e.g. row 1 finds "lblLine".
HoverLabel* Text(QWidget* dialog, int row) {
    return Find<HoverLabel>(dialog, QStringLiteral("lbl") + QLatin1String(kRows[row]));
}

QPushButton* OkButton(QWidget* dialog) {
    return Find<QPushButton>(dialog, QStringLiteral("btnOk"));
}

QPushButton* CloseButton(QWidget* dialog) {
    return Find<QPushButton>(dialog, QStringLiteral("btnClose"));
}

// A left press and release at the widget's centre, QTest's default position.
void Click(QWidget* control) {
    QTest::mouseClick(control, Qt::LeftButton);
}

// Whether the row's picture shows the "on" picture (or the "off" one).
bool ShowsOn(QLabel* picture) {
    // Reads the centre pixel of the label's current pixmap; any colour but kOnColour, the off
    // picture included, reads as off.
    return picture->pixmap().toImage().pixelColor(8, 8) == kOnColour;
}

// Scans the top-level widgets for options dialogs; the runner uses it to find the dialog to drive,
// and cleanup uses it to check none outlives its edit call.
QList<OptionsDialog*> OpenDialogs() {
    QList<OptionsDialog*> open;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<OptionsDialog*>(widget)) {
            open << dialog;
        }
    }
    return open;
}

// returned holds what OptionsDialog::edit gave back; repaints counts calls of the repaint callback
// handed to it.
struct RunResult {
    bool returned = false;
    int repaints = 0;
};

// Opens the dialog through OptionsDialog::edit and runs the script on it once it shows. A
// script that leaves the dialog open (or fails part-way) gets it closed afterwards, so that
// no test can hang on the modal loop.
RunResult RunDialog(Options& inForce, const std::function<void(OptionsDialog*)>& script,
                    const OwnerArea& owner = {}) {
    RunResult run;
    // A zero timer fires only once the event loop runs, that is inside edit's modal loop, so the
    // script drives a dialog already on screen.
    QTimer::singleShot(0, [&script] {
        const QList<OptionsDialog*> open = OpenDialogs();
        // Only a warning, so the script still runs on each visible dialog found and the test's own
        // checks decide the outcome.
        if (open.size() != 1) {
            qWarning("expected one options dialog, found %d", int(open.size()));
        }
        for (OptionsDialog* dialog : open) {
            if (dialog->isVisible()) {
                script(dialog);
            }
        }
        // Scans again because the script may have closed the dialog; rejecting any still visible
        // ends edit's modal loop.
        for (OptionsDialog* dialog : OpenDialogs()) {
            if (dialog->isVisible()) {
                dialog->reject();
            }
        }
    });
    // The tests expect a true return and exactly one repaint only when the Line option changed,
    // e.g. the "Line off repaints" row, and neither for any other change.
    run.returned = OptionsDialog::edit(owner, inForce, TestPictures(), [&run] { ++run.repaints; });
    return run;
}

}  // namespace

class OptionsTest final : public QObject {
    Q_OBJECT

private slots:
    // A fresh temporary folder for each test function, so the settings file starts absent and the
    // exists checks later mean that nothing was written.
    void init() {
        m_folder = std::make_unique<TempFolder>();
        m_path = m_folder->path() + "orvanta.ini";
        SetSettingsFilePath(m_path);
        SetLanguageIndex(0);
        m_reported.clear();
        // Error messages are collected in m_reported instead of being shown, so a refused write
        // can be counted.
        SetExceptionMessageHandler([this](const QString& message) { m_reported << message; });
    }

    // Restores English and clears both hooks so no test inherits another's setup; the folder is
    // deleted only after the open-dialog check.
    void cleanup() {
        SetExceptionMessageHandler({});
        SetAboutHook({});
        SetLanguageIndex(0);
        QVERIFY(OpenDialogs().isEmpty());  // each call destroys its dialog before it returns
        m_folder.reset();
    }

    void clickSequences_data() {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<bool>("okEnabled");
        // Six digits in the same order as Code; lineChanged is whether the second digit ends up
        // differing from the default "1".
        QTest::addColumn<QString>("saved");  // the options in force after OK
        QTest::addColumn<bool>("lineChanged");

        // In force at the start: the defaults, 011011.
        QTest::newRow("no click") << QStringList{} << false << "011011" << false;
        // Picture and text of one row both flip it, so two clicks restore the option in force and
        // OK stays disabled.
        QTest::newRow("Report twice, picture then text")
            << QStringList{"imgReport", "lblReport"} << false << "011011" << false;
        QTest::newRow("Backup off, then OK")
            << QStringList{"imgBackup"} << true << "011001" << false;
        QTest::newRow("text like picture: Beep on")
            << QStringList{"lblBeep"} << true << "111011" << false;
        QTest::newRow("Line off repaints") << QStringList{"lblLine"} << true << "001011" << true;
        QTest::newRow("Line back again, Beep on")
            << QStringList{"imgLine", "lblLine", "imgBeep"} << true << "111011" << false;
        // Clear flips twice and comes back; Delete flips once: 011011 becomes 011010.
        QTest::newRow("two changed, one undone")
            << QStringList{"imgClear", "lblDelete", "lblClear"} << true << "011010" << false;
        // Each option flipped once: 011011 becomes 100100, and since Line changed the call returns
        // true.
        QTest::newRow("all six") << QStringList{"imgBeep",   "lblLine",   "imgClear",
                                                "lblReport", "imgBackup", "lblDelete"}
                                 << true << "100100" << true;
    }

    void clickSequences() {
        QFETCH(QStringList, clicks);
        QFETCH(bool, okEnabled);
        QFETCH(QString, saved);
        QFETCH(bool, lineChanged);

        Options inForce;
        // Both start opposite to what the checks expect, so a script that never ran fails them.
        bool enabledAtOpen = true;
        bool enabledAtEnd = false;
        const RunResult run = RunDialog(inForce, [&](OptionsDialog* dialog) {
            enabledAtOpen = OkButton(dialog)->isEnabled();
            for (const QString& name : clicks) {
                Click(Find<QWidget>(dialog, name));
            }
            enabledAtEnd = OkButton(dialog)->isEnabled();
            // Close when OK is disabled, so the dialog is dismissed either way and the modal loop
            // ends.
            Click(enabledAtEnd ? OkButton(dialog) : CloseButton(dialog));
        });

        QVERIFY(!enabledAtOpen);
        QCOMPARE(enabledAtEnd, okEnabled);
        QCOMPARE(run.returned, lineChanged);
        QCOMPARE(run.repaints, lineChanged ? 1 : 0);
        QCOMPARE(Code(inForce), saved);
        // With no change to save, the settings file must not even be created.
        if (!okEnabled) {
            QVERIFY(!m_folder->exists("orvanta.ini"));
            return;
        }
        // All six keys are written, the unchanged ones included.
        const QString file = QString::fromStdString(m_folder->read("orvanta.ini"));
        // Each key must stand on a line of its own, e.g. "^Backup=0$" for "Backup off"; multiline
        // makes the anchors match per line, and case is not compared.
        for (int row = 0; row < OptionsDialog::kRowCount; ++row) {
            const QString line = QStringLiteral("^%1=%2$").arg(kRows[row]).arg(saved.at(row));
            QVERIFY2(file.contains(
                         QRegularExpression(line, QRegularExpression::MultilineOption |
                                                      QRegularExpression::CaseInsensitiveOption)),
                     qPrintable(line + " in " + file));
        }
        // Reads the file just written back into fresh options, so the saved values must
        // round-trip.
        Options reread;
        LoadSettings(reread, true);
        QCOMPARE(Code(reread), saved);
        // A successful save reports no error.
        QVERIFY(m_reported.isEmpty());
    }

    void rowPicturesAndHints_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("hintBefore");
        QTest::addColumn<QString>("hintAfter");

        // Each hint names the state a click would set, so an option that is on offers "NO" before
        // the click and "YES" after it.
        QTest::newRow("English, on") << 0 << true << " click me to set “NO” "
                                     << " click me to set “YES” ";
        QTest::newRow("English, off") << 0 << false << " click me to set “YES” "
                                      << " click me to set “NO” ";
        QTest::newRow("Russian, on") << 1 << true << " нажмите здесь, чтобы установить “НЕТ” "
                                     << " нажмите здесь, чтобы установить “ДА” ";
        QTest::newRow("Russian, off") << 1 << false << " нажмите здесь, чтобы установить “ДА” "
                                      << " нажмите здесь, чтобы установить “НЕТ” ";
    }

    // Every row opens with the picture and hint of the option in force, and one click turns
    // both controls of that row (and no other row) to the other state.
    void rowPicturesAndHints() {
        QFETCH(int, language);
        QFETCH(bool, on);
        QFETCH(QString, hintBefore);
        QFETCH(QString, hintAfter);

        SetLanguageIndex(static_cast<std::uint8_t>(language));
        // All six options equal, so every row starts with the same picture and hint.
        Options inForce = FromCode(on ? "111111" : "000000");
        RunDialog(inForce, [&](OptionsDialog* dialog) {
            for (int row = 0; row < OptionsDialog::kRowCount; ++row) {
                QLabel* picture = Picture(dialog, row);
                HoverLabel* text = Text(dialog, row);
                QCOMPARE(ShowsOn(picture), on);
                QCOMPARE(picture->toolTip(), hintBefore);
                QCOMPARE(text->toolTip(), hintBefore);

                // Even rows are clicked on the picture, odd rows on the text, so both kinds of
                // control are shown to flip the row.
                Click(row % 2 == 0 ? static_cast<QWidget*>(picture) : text);
                QCOMPARE(ShowsOn(picture), !on);
                QCOMPARE(picture->toolTip(), hintAfter);
                QCOMPARE(text->toolTip(), hintAfter);
                // The next row has not been clicked yet and must still show the state in force,
                // proving a click touches only its own row.
                if (row + 1 < OptionsDialog::kRowCount) {
                    QCOMPARE(ShowsOn(Picture(dialog, row + 1)), on);
                }
            }
        });
    }

    void windowTexts_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("ok");
        QTest::addColumn<QString>("okHint");
        QTest::addColumn<QString>("close");
        QTest::addColumn<QString>("closeHint");

        // Captions, row texts, button texts and hints, all taken while the dialog is open in the
        // language in force.
        QTest::newRow("English")
            << 0 << "Settings options"
            << QStringList{"Beep at startup",
                           "Highlight the name of the source file",
                           "Clear list of names of files after processing",
                           "Save the report of the program conversion",
                           "Create a database to restore the original file names",
                           "Delete report file and database after recovery"}
            << "OK"
            << " close the window and save \n any changes you have made "
            << "Close"
            << " close the window without saving \n any changes you have made ";
        QTest::newRow("Russian")
            << 1 << "Настройка параметров"
            << QStringList{"Звуковой сигнал при запуске программы",
                           "Выделить имена исходных файлов",
                           "Очистить список имен файлов после обработки",
                           "Сохранить отчет работы программы преобразования",
                           "Создать базу данных, чтобы восстановить исходные имена файлов",
                           "Удалить файл отчета и базы данных после восстановления"}
            << "ОК"
            << " закрыть окно и сохранить все \n изменения, сделанные Вами "
            << "Закрыть"
            << " закрыть окно без сохранения \n внесенных Вами изменений ";
    }

    void windowTexts() {
        QFETCH(int, language);
        QFETCH(QString, caption);
        QFETCH(QStringList, rows);
        QFETCH(QString, ok);
        QFETCH(QString, okHint);
        QFETCH(QString, close);
        QFETCH(QString, closeHint);

        // The language is set before edit, because the texts are the ones in force when the dialog
        // is built.
        SetLanguageIndex(static_cast<std::uint8_t>(language));
        Options inForce;
        RunDialog(inForce, [&](OptionsDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), caption);
            for (int row = 0; row < OptionsDialog::kRowCount; ++row) {
                QCOMPARE(Text(dialog, row)->text(), rows.at(row));
            }
            QCOMPARE(OkButton(dialog)->text(), ok);
            QCOMPARE(OkButton(dialog)->toolTip(), okHint);
            QCOMPARE(CloseButton(dialog)->text(), close);
            QCOMPARE(CloseButton(dialog)->toolTip(), closeHint);
        });
    }

    // The width follows the row texts of the language in force when the dialog opens: every
    // row text and both buttons fit inside it, whatever the language; the height stays.
    void widthFollowsLanguage() {
        // The owner's area as four numbers; the dialog must sit where CentreOverOwner puts a box
        // of its own size.
        const OwnerArea owner{40, 30, 700, 900};
        // Indexed by language: 0 for English, 1 for Russian.
        int widths[2] = {0, 0};
        int heights[2] = {0, 0};
        for (const int language : {0, 1}) {
            SetLanguageIndex(static_cast<std::uint8_t>(language));
            Options inForce;
            RunDialog(
                inForce,
                [&](OptionsDialog* dialog) {
                    const int width = dialog->width();
                    const int height = dialog->height();
                    QCOMPARE(dialog->pos(), CentreOverOwner(owner, width, height));
                    const QRect client = dialog->contentsRect();
                    for (int row = 0; row < OptionsDialog::kRowCount; ++row) {
                        // The text's size hint rather than its current size, so the full text must
                        // fit even if its label were squeezed.
                        const QRect text(Text(dialog, row)->mapTo(dialog, QPoint(0, 0)),
                                         Text(dialog, row)->sizeHint());
                        QVERIFY2(client.contains(text), kRows[row]);
                    }
                    for (QWidget* button : {OkButton(dialog), CloseButton(dialog)}) {
                        const QRect area(button->mapTo(dialog, QPoint(0, 0)), button->size());
                        QVERIFY(client.contains(area));
                    }
                    widths[language] = width;
                    heights[language] = height;
                },
                owner);
        }
        // The Russian row texts are the longer ones, so that dialog must be wider, while the
        // height must not move.
        QVERIFY(widths[1] > widths[0]);
        QCOMPARE(heights[1], heights[0]);
    }

    void dismissDropsChanges_data() {
        QTest::addColumn<QString>("how");
        // Three ways out that are not OK: the Close button, the Escape key and the caption bar's
        // close box.
        QTest::newRow("Close button") << "close";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close box") << "box";
    }

    void dismissDropsChanges() {
        QFETCH(QString, how);
        Options inForce;
        bool okEnabled = false;
        const RunResult run = RunDialog(inForce, [&](OptionsDialog* dialog) {
            // Line, Backup and Beep flip, 011011 to 101001, leaving pending changes so OK is
            // enabled before the dialog is dismissed.
            Click(Picture(dialog, 1));
            Click(Text(dialog, 4));
            Click(Picture(dialog, 0));
            okEnabled = OkButton(dialog)->isEnabled();
            if (how == "close") {
                Click(CloseButton(dialog));
            } else if (how == "escape") {
                QTest::keyClick(dialog, Qt::Key_Escape);
            } else {
                // The close box on the program's own caption bar, from the frame that
                // WindowFrame::Of finds around the dialog.
                WindowFrame::Of(dialog)->captionBar()->closeButton()->click();
            }
            QVERIFY(!dialog->isVisible());
        });
        QVERIFY(okEnabled);
        // Even though Line was changed in the dialog, dismissing reports no change, repaints
        // nothing and leaves the options and the file untouched.
        QVERIFY(!run.returned);
        QCOMPARE(run.repaints, 0);
        QCOMPARE(Code(inForce), Code(Options{}));
        QVERIFY(!m_folder->exists("orvanta.ini"));
    }

    // A refused write leaves the dialog open with the user's choices and the options in force
    // as they were; once the file can be written, OK saves and closes.
    void failedWriteKeepsDialogOpen() {
        // A plain file named "plain" stands where a folder is needed, so "plain/orvanta.ini"
        // cannot be written.
        m_folder->write("plain", "keep");
        const std::string blocked = m_folder->path() + "plain/orvanta.ini";
        SetSettingsFilePath(blocked);

        Options inForce;
        const RunResult run = RunDialog(inForce, [&](OptionsDialog* dialog) {
            // Backup and then Line are turned off: 011011 becomes 011001, then 001001.
            Click(Picture(dialog, 4));
            Click(Text(dialog, 1));
            Click(OkButton(dialog));

            // After the refused write the dialog stays up with OK still enabled and both pictures
            // showing the pending off state, while the options in force stay the defaults.
            QVERIFY(dialog->isVisible());
            QVERIFY(OkButton(dialog)->isEnabled());
            QVERIFY(!ShowsOn(Picture(dialog, 4)));
            QVERIFY(!ShowsOn(Picture(dialog, 1)));
            QCOMPARE(Code(inForce), Code(Options{}));
            // Exactly one error is reported, and its message names the blocked path.
            QCOMPARE(m_reported.size(), 1);
            QVERIFY(m_reported.front().contains(
                QString::fromStdString("Unable to write to " + blocked)));

            // With the path back inside the temporary folder, the same pending choices are saved
            // by a second OK.
            SetSettingsFilePath(m_path);
            Click(OkButton(dialog));
            QVERIFY(!dialog->isVisible());
        });
        // Still one: the successful write added no second report.
        QCOMPARE(m_reported.size(), 1);
        QVERIFY(run.returned);
        // One repaint, since Line was among the saved changes.
        QCOMPARE(run.repaints, 1);
        QCOMPARE(Code(inForce), QStringLiteral("001001"));
        // The write did not replace or alter the file that blocked it.
        QCOMPARE(m_folder->read("plain"), std::string("keep"));
        Options reread;
        LoadSettings(reread, true);
        QCOMPARE(Code(reread), QStringLiteral("001001"));
    }

    // F1 opens the About box over the dialog; Enter presses neither button.
    void keys() {
        int aboutCalls = 0;
        // Counts requests for the About box instead of opening it.
        SetAboutHook([&aboutCalls] { ++aboutCalls; });
        Options inForce;
        bool openAfterKeys = false;
        const RunResult run = RunDialog(inForce, [&](OptionsDialog* dialog) {
            // A pending change enables OK, so if Return or Enter pressed it the return value and
            // the options in force would change.
            Click(Text(dialog, 1));
            QTest::keyClick(dialog, Qt::Key_F1);
            QTest::keyClick(dialog, Qt::Key_Return);
            QTest::keyClick(dialog, Qt::Key_Enter);
            QTest::keyClick(dialog, Qt::Key_Space);
            openAfterKeys = dialog->isVisible();
        });
        QCOMPARE(aboutCalls, 1);
        QVERIFY(openAfterKeys);
        QVERIFY(!run.returned);
        QCOMPARE(Code(inForce), Code(Options{}));
        QVERIFY(!m_folder->exists("orvanta.ini"));
    }

    // A press on a row that is released off it is no click.
    void pressReleasedElsewhereIsNoClick() {
        Options inForce;
        // Both start true, so the checks pass only if the script ran and saw OK disabled and Beep
        // off.
        bool okEnabled = true;
        bool beepOn = true;
        RunDialog(inForce, [&](OptionsDialog* dialog) {
            HoverLabel* text = Text(dialog, 0);
            // Pressed inside the label at (2, 2), released outside it at (-20, -20).
            QTest::mousePress(text, Qt::LeftButton, {}, QPoint(2, 2));
            QTest::mouseRelease(text, Qt::LeftButton, {}, QPoint(-20, -20));
            okEnabled = OkButton(dialog)->isEnabled();
            beepOn = ShowsOn(Picture(dialog, 0));
        });
        QVERIFY(!okEnabled);
        // Beep is off by default (the first digit of 011011), so it must still show off.
        QVERIFY(!beepOn);
    }

    // Tab and Shift+Tab walk the rows (never the buttons), Up and Down too; Space flips the
    // row that has the focus, which shows a focus frame once the keyboard is in use.
    void keyboardReachesTheRows() {
        Options inForce;
        QStringList tabbed;
        QStringList backtabbed;
        bool frameShown = false;
        bool frameDrawn = false;
        QString afterSpaces;
        bool okAfterSpaces = false;
        const RunResult run = RunDialog(inForce, [&](OptionsDialog* dialog) {
            // Waits until the dialog is active, so key events sent to its window reach the focused
            // row.
            dialog->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            auto focused = [] {
                QWidget* focus = QApplication::focusWidget();
                return focus != nullptr ? focus->objectName() : QString();
            };
            // Seven Tabs cover Line to Delete, wrap to Beep, then Line again; the seven names must
            // include no button.
            for (int i = 0; i < 7; ++i) {
                QTest::keyClick(dialog->windowHandle(), Qt::Key_Tab);
                tabbed << focused();
            }
            // From Line, two Shift+Tabs reach Beep and then wrap round to Delete.
            for (int i = 0; i < 2; ++i) {
                QTest::keyClick(dialog->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
                backtabbed << focused();
            }
            // Up to Backup: flip it, go down to Delete and flip that, round and back.
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Up);
            HoverLabel* backup = Text(dialog, 4);
            QCOMPARE(QApplication::focusWidget(), backup);
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Space);
            frameShown = backup->showsFocusFrame();
            // Dots of the text's colour down the label's left edge, clear of the text.
            const QImage look = backup->grab().toImage();
            int dots = 0;
            for (int y = 0; y < look.height(); ++y) {
                dots += look.pixelColor(0, y) == QColor(0, 0, 255) ? 1 : 0;
            }
            frameDrawn = dots >= look.height() / 3;
            // Down to Delete and Space flips it; Down wraps round to Beep and Up comes back to
            // Delete.
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Down);
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Space);
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Down);  // round to Beep
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Up);
            afterSpaces = focused();
            okAfterSpaces = OkButton(dialog)->isEnabled();
            Click(OkButton(dialog));
        });
        QCOMPARE(tabbed, (QStringList{"lblLine", "lblClear", "lblReport", "lblBackup", "lblDelete",
                                      "lblBeep", "lblLine"}));
        QCOMPARE(backtabbed, (QStringList{"lblBeep", "lblDelete"}));
        QVERIFY(frameShown);
        QVERIFY(frameDrawn);
        QCOMPARE(afterSpaces, QStringLiteral("lblDelete"));
        QVERIFY(okAfterSpaces);
        // Backup and Delete changed but Line did not, so edit returns false.
        QVERIFY(!run.returned);
        // Defaults 011011 with Backup and Delete flipped.
        QCOMPARE(Code(inForce), QStringLiteral("011000"));
    }

    // The buttons show the hand, the disabled OK too: a disabled control shows the pointer
    // of its nearest enabled parent.
    void disabledOkShowsTheHand() {
        Options inForce;
        // Starts at Arrow, so the check fails unless the script found the hand.
        CursorSlot shown = CursorSlot::Arrow;
        RunDialog(inForce, [&](OptionsDialog* dialog) {
            QWidget* ok = OkButton(dialog);
            QVERIFY(!ok->isEnabled());
            QWidget* owner = ok;
            // Climbs to the nearest enabled ancestor that has a cursor of its own set; that cursor
            // is what shows over the disabled OK.
            while (!owner->isEnabled() || !owner->testAttribute(Qt::WA_SetCursor)) {
                owner = owner->parentWidget();
            }
            shown = CursorSlotOf(owner);
        });
        QCOMPARE(shown, CursorSlot::Hand);
    }

private:
    // m_folder is the per-test temporary folder, m_path the settings file inside it, and
    // m_reported the messages caught by the exception handler.
    std::unique_ptr<TempFolder> m_folder;
    std::string m_path;
    QStringList m_reported;
};

// Creates the application and runs each private slot in declaration order, with init and cleanup
// around each test function.
QTEST_MAIN(OptionsTest)
#include "options_test.moc"
