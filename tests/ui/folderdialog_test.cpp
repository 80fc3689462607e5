// The folder dialog: the walk to the initial folder, OK and Close, the remembered placement,
// devices that cannot be read, Enter in the tree, and the folder tree underneath.

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTreeView>
#include <QtTest>

#include <functional>
#include <memory>
#include <string>

#include "common/AboutHook.h"
#include "common/CaptionBar.h"
#include "common/Placement.h"
#include "common/WindowFrame.h"
#include "support/TempFolder.h"
#include "texts/TextPair.h"
#include "ui/controls/HoverButton.h"
#include "ui/controls/HoverCheckBox.h"
#include "ui/dialogs/MessageDialog.h"
#include "ui/folders/FolderDialog.h"
#include "ui/folders/FolderDialogVolumes.h"
#include "ui/folders/FolderTreeModel.h"

using namespace orvanta;
using orvanta::test::TempFolder;

namespace {

// Converts TempFolder's std::string paths; the bytes are read as UTF-8, which the Cyrillic folder
// names in these tests rely on.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Answers every message dialog with its Close button and records what it said, for the life
// of a test.
class NoticeRecorder {
public:
    // The hook is called with each MessageDialog as it is shown; recording it and clicking its
    // reject button closes the notice at once, so no test blocks on it.
    NoticeRecorder() {
        MessageDialog::setShownHook([this](MessageDialog& message) {
            notices << message.textLabel()->text();
            kinds << message.kind();
            owners << message.ownerArea();
            message.rejectButton()->click();
        });
    }
    // An empty hook is set back because the lambda captures this and would otherwise outlive the
    // recorder.
    ~NoticeRecorder() { MessageDialog::setShownHook({}); }
    QStringList notices;
    QList<MessageKind> kinds;
    QList<OwnerArea> owners;
};

// The child of `parent` shown as `name`; invalid when there is none (yet).
QModelIndex ChildNamed(const QAbstractItemModel* model, const QModelIndex& parent,
                       const QString& name) {
    // Looks only at rows the model already has; under a parent not listed yet it gives an invalid
    // index, which is why callers retry with QTRY_VERIFY.
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex child = model->index(row, 0, parent);
        if (child.data().toString() == name) {
            return child;
        }
    }
    return {};
}

// Keeps row order, so comparing with a list checks the model's sorting as well.
QStringList ChildNames(const QAbstractItemModel* model, const QModelIndex& parent) {
    QStringList names;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        names << model->index(row, 0, parent).data().toString();
    }
    return names;
}

bool IsBold(const QModelIndex& index) {
    const QVariant font = index.data(Qt::FontRole);
    // An item that returns no font counts as not bold.
    return font.isValid() && font.value<QFont>().bold();
}

// A dialog shown without a modal loop, once its opening has run.
std::unique_ptr<FolderDialog> OpenDialog(const QString& initialFolder,
                                         const QString& title = QStringLiteral("Pick one"),
                                         const FolderDialogPlacement& placement = {}) {
    // show() instead of exec() keeps the test in control, so it can inspect and drive the dialog
    // while it is open.
    auto dialog = std::make_unique<FolderDialog>(initialFolder, title, placement);
    dialog->show();
    // Returns null when the window never becomes active or isOpened stays false for 5 s; callers
    // turn that into a failure with QVERIFY(dialog).
    if (!QTest::qWaitForWindowActive(dialog.get()) ||
        !QTest::qWaitFor([&] { return dialog->isOpened(); }, 5000)) {
        return nullptr;
    }
    return dialog;
}

// Runs `action` on the folder dialog once FolderDialog::choose has it open and walked. A dialog
// that the action leaves open, or that never opens, is closed after a while, so that the test
// fails instead of hanging.
void WhenDialogOpens(std::function<void(FolderDialog*)> action, int triesLeft = 1000) {
    // choose() blocks in the dialog's modal loop, so the action has to come from a timer inside
    // that loop; it polls every 10 ms, and 1000 tries give about ten seconds.
    QTimer::singleShot(10, [action = std::move(action), triesLeft]() mutable {
        auto* dialog = qobject_cast<FolderDialog*>(QApplication::activeModalWidget());
        if (dialog != nullptr && dialog->isOpened()) {
            action(dialog);
            // The guard timer has the dialog as its context, so it is dropped if the dialog is
            // destroyed first.
            QTimer::singleShot(3000, dialog, [dialog] { dialog->reject(); });
        } else if (triesLeft > 0) {
            // Each retry schedules a fresh single shot and moves the action along, so only one
            // timer is waiting at a time.
            WhenDialogOpens(std::move(action), triesLeft - 1);
        } else if (dialog != nullptr) {
            // Tries are used up with a dialog that never reported being opened: rejecting it lets
            // choose return, and the test then fails on its own checks.
            dialog->reject();
        }
    });
}

}  // namespace

class FolderDialogTest final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void initialWalk_data();
    void initialWalk();
    void placesUnderTheComputer();

    void answers_data();
    void answers();
    void utf8FolderComesBackWithFinalSlash();
    void okFollowsTheSelection();
    void subfoldersChoice_data();
    void subfoldersChoice();

    void placeFolderDialog_data();
    void placeFolderDialog();
    void geometryRememberedOnlyWhenConfirmed();
    void minimumSize();

    void unreadableDevice_data();
    void unreadableDevice();

    void enterInTheTree_data();
    void enterInTheTree();
    void rightClickSelectsAndF1OpensAbout();
    void f5ListsTheFoldersAfresh();
    void highlightSpansTheTreesWidth();
    void texts_data();
    void texts();

    void treeListsFoldersOnly();
    void sameFolderUnderTwoPlacesFollowsOneListing();
    void fetchingInsideAChangeWaitsForIt();
    void userVolumes_data();
    void userVolumes();
    void deviceReady_data();
    void deviceReady();

private:
    // Opens the dialog modally as the main window does, with the test's placement.
    bool Choose(QString& folder) {
        // Blocks until the dialog closes; m_placement goes into every call, so tests can see what
        // it keeps between openings.
        return FolderDialog::choose(folder, QStringLiteral("title"), m_placement);
    }

    FolderDialogPlacement m_placement;
    std::unique_ptr<TempFolder> m_temp;
    QString m_root;  // the temporary folder, without its final "/"
};

void FolderDialogTest::init() {
    // Index 0 is English, as the rows of texts_data show.
    SetLanguageIndex(0);
    // Reset so each test starts with no remembered position.
    m_placement = FolderDialogPlacement{};
    m_temp = std::make_unique<TempFolder>();
    m_root = Q(m_temp->path());
    // TempFolder paths end with "/"; without it, m_root + "/a" forms a path with a single slash.
    m_root.chop(1);
}

void FolderDialogTest::cleanup() {
    m_temp.reset();
    SetLanguageIndex(0);
    // Cleanup runs after a failing test too, so neither the language nor the about hook carries
    // over.
    SetAboutHook({});
}

// --- Opening at the initial folder ----------------------------------------------------------

void FolderDialogTest::initialWalk_data() {
    QTest::addColumn<QString>("initial");   // below the temporary folder; "@" = no folder
    QTest::addColumn<QString>("expected");  // below the temporary folder; "@" = the computer

    // These rows cover normalizing: a final slash dropped, blanks trimmed, "." and ".." resolved,
    // and hidden and Cyrillic folders reached like any other.
    QTest::newRow("deep folder") << "/a/b/c/"
                                 << "/a/b/c";
    QTest::newRow("without final slash") << "/a/b"
                                         << "/a/b";
    QTest::newRow("blanks around") << "  /a/b/  "
                                   << "/a/b";
    QTest::newRow("dots in the path") << "/a/./b/../b/c"
                                      << "/a/b/c";
    QTest::newRow("hidden folder") << "/.hidden/inner/"
                                   << "/.hidden/inner";
    QTest::newRow("Cyrillic name") << "/Папка/Ёлка/"
                                   << "/Папка/Ёлка";
    // A folder that is gone: the deepest one still there, not a namesake further down.
    QTest::newRow("missing folder") << "/a/gone/c/"
                                    << "/a";
    // Cyrillic letters must match in case.
    QTest::newRow("Cyrillic case differs") << "/папка/"
                                           << "";
    QTest::newRow("no folder") << "@"
                               << "@";
    // A relative path cannot be walked, so the computer item becomes current, as with no folder.
    QTest::newRow("relative path") << "@a/b"
                                   << "@";
}

void FolderDialogTest::initialWalk() {
    QFETCH(QString, initial);
    QFETCH(QString, expected);
    // The folders every row walks through; "a/c" exists so that a walk going on past a missing
    // level would land somewhere wrong.
    for (const char* folder :
         {"a", "a/b", "a/b/c", "a/c", ".hidden", ".hidden/inner", "Папка", "Папка/Ёлка"}) {
        m_temp->makeFolder(folder);
    }
    m_temp->write("a/b/file.txt", "x");
    NoticeRecorder recorder;

    QString initialFolder;
    // "@" rows are used as they stand; other rows get m_root put before the first "/", so "  /a/b/
    // " becomes "  " + m_root + "/a/b/  " and the blanks stay around the whole path.
    if (initial.startsWith(u'@')) {
        initialFolder = initial.mid(1);
    } else {
        const qsizetype lead = initial.indexOf(u'/');
        initialFolder = initial.left(lead) + m_root + initial.mid(lead);
    }
    auto dialog = OpenDialog(initialFolder);
    QVERIFY(dialog);
    QTreeView* tree = dialog->treeView();
    const QModelIndex current = tree->currentIndex();
    QVERIFY(current.isValid());
    // In every row the current item is bold, is the index the model reports as current, the tree
    // has the focus and the computer item is expanded.
    QVERIFY(IsBold(current));
    QCOMPARE(dialog->treeModel()->current(), QModelIndex(current));
    QVERIFY(tree->hasFocus());
    QVERIFY(tree->isExpanded(dialog->treeModel()->computerIndex()));

    if (expected == u'@') {
        QCOMPARE(current, dialog->treeModel()->computerIndex());
        // With the computer current there is no folder: the text is empty and OK cannot be used.
        QCOMPARE(dialog->folderText(), QString());
        QVERIFY(!dialog->okButton()->isEnabled());
    } else {
        const QString path = m_root + expected;
        QCOMPARE(current.data(FolderTreeModel::PathRole).toString(), path);
        // The shown text is the item's path with a final "/".
        QCOMPARE(dialog->folderText(), path + u'/');
        QVERIFY(dialog->okButton()->isEnabled());
        // Every ancestor up to the computer is expanded and none of them is bold.
        for (QModelIndex above = current.parent(); above.isValid(); above = above.parent()) {
            QVERIFY2(tree->isExpanded(above), qPrintable(above.data().toString()));
            QVERIFY(!IsBold(above));
        }
    }
    // None of these rows raises a notice, not even the missing folder.
    QVERIFY(recorder.notices.isEmpty());
}

void FolderDialogTest::placesUnderTheComputer() {
    auto dialog = OpenDialog(QString());
    QVERIFY(dialog);
    const FolderTreeModel* model = dialog->treeModel();
    // One top-level row, the computer; "/" is its first place, and the home folder follows unless
    // home is the root itself.
    QCOMPARE(model->rowCount(), 1);
    const QModelIndex computer = model->computerIndex();
    QCOMPARE(computer.data().toString(), QStringLiteral("Computer"));
    QVERIFY(model->rowCount(computer) >= 1);
    QCOMPARE(model->index(0, 0, computer).data(FolderTreeModel::PathRole).toString(),
             QStringLiteral("/"));
    // Canonical, so a home folder reached through a symbolic link compares equal with the item's
    // path.
    const QString home = QFileInfo(QDir::homePath()).canonicalFilePath();
    if (home != QLatin1String("/")) {
        const QModelIndex homeItem = model->index(1, 0, computer);
        QCOMPARE(homeItem.data().toString(), QStringLiteral("Home folder"));
        QCOMPARE(homeItem.data(FolderTreeModel::PathRole).toString(), home);
    }
    // A folder inside the home folder is reached through the home folder's item.
    QCOMPARE(model->placeFor(home + QStringLiteral("/x")).data(FolderTreeModel::PathRole),
             QVariant(home));
}

// --- Answers -------------------------------------------------------------------------------

void FolderDialogTest::answers_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("folder");  // below the temporary folder; "/" alone = the root

    // A confirmed folder comes back with a final "/"; each cancelling way leaves the argument as
    // passed, "/a/b" with no slash.
    QTest::newRow("OK on the initial folder") << "ok" << true << "/a/b/";
    QTest::newRow("OK on a folder chosen in the tree") << "pick c" << true << "/a/b/c/";
    // The root comes back as "/" alone, which is why the comparison below does not put m_root in
    // front of it.
    QTest::newRow("OK on the root") << "pick root" << true << "/";
    QTest::newRow("Close button") << "close" << false << "/a/b";
    QTest::newRow("close box") << "close box" << false << "/a/b";
    QTest::newRow("Escape") << "escape" << false << "/a/b";
    // Picking "c" changes nothing once the dialog is closed.
    QTest::newRow("OK after picking, then Close") << "pick c, close" << false << "/a/b";
}

void FolderDialogTest::answers() {
    QFETCH(QString, how);
    QFETCH(bool, result);
    QFETCH(QString, folder);
    m_temp->makeFolder("a");
    m_temp->makeFolder("a/b");
    m_temp->makeFolder("a/b/c");

    bool ran = false;
    WhenDialogOpens([&](FolderDialog* dialog) {
        ran = true;
        FolderTreeModel* model = dialog->treeModel();
        QTreeView* tree = dialog->treeView();
        if (how.startsWith(QLatin1String("pick c"))) {
            // Starts from the current item, where the walk left "a/b".
            tree->setCurrentIndex(model->findChildFolder(tree->currentIndex(), "c"));
        } else if (how == QLatin1String("pick root")) {
            // Row 0 under the computer is the "/" place.
            tree->setCurrentIndex(model->index(0, 0, model->computerIndex()));
        }
        if (how == QLatin1String("close box")) {
            // The close box belongs to the caption bar of the frame around the dialog, not to the
            // dialog's own button row.
            WindowFrame::Of(dialog)->captionBar()->closeButton()->click();
        } else if (how == QLatin1String("escape")) {
            QTest::keyClick(tree, Qt::Key_Escape);
        } else if (how.endsWith(QLatin1String("close"))) {
            dialog->closeButton()->click();
        } else {
            dialog->okButton()->click();
        }
    });
    // Passed by reference; choose overwrites it only when the user confirms.
    QString chosen = m_root + QStringLiteral("/a/b");
    const bool answered = Choose(chosen);
    QVERIFY(ran);
    QCOMPARE(answered, result);
    QCOMPARE(chosen, folder == QLatin1String("/") ? folder : m_root + folder);
    // After choose returns no modal widget is left and no FolderDialog is among the top-level
    // widgets, so the dialog is gone, not just hidden.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        QVERIFY(qobject_cast<FolderDialog*>(window) == nullptr);
    }
}

void FolderDialogTest::utf8FolderComesBackWithFinalSlash() {
    // Cyrillic names with a space check that the path survives the round trip through UTF-8.
    m_temp->makeFolder("Документы");
    m_temp->makeFolder("Документы/Отчёт 2024");
    WhenDialogOpens([](FolderDialog* dialog) { dialog->okButton()->click(); });
    QString folder = Q(m_temp->path() + "Документы/Отчёт 2024");
    QVERIFY(Choose(folder));
    QCOMPARE(folder, Q(m_temp->path() + "Документы/Отчёт 2024/"));

    WhenDialogOpens([](FolderDialog* dialog) { dialog->reject(); });
    // Even a path that does not exist is left untouched by a rejection.
    QString kept = QStringLiteral("/nowhere/at/all");
    QVERIFY(!Choose(kept));
    QCOMPARE(kept, QStringLiteral("/nowhere/at/all"));
}

void FolderDialogTest::okFollowsTheSelection() {
    m_temp->makeFolder("a");
    NoticeRecorder recorder;
    auto dialog = OpenDialog(m_root + QStringLiteral("/a"));
    QVERIFY(dialog);
    QTreeView* tree = dialog->treeView();
    const QModelIndex folder = tree->currentIndex();
    QVERIFY(dialog->okButton()->isEnabled());

    // Selecting the computer disables OK, clears the text and moves the bold mark; selecting the
    // folder again undoes all three.
    tree->setCurrentIndex(dialog->treeModel()->computerIndex());
    QVERIFY(!dialog->okButton()->isEnabled());
    QCOMPARE(dialog->folderText(), QString());
    QVERIFY(IsBold(dialog->treeModel()->computerIndex()));
    QVERIFY(!IsBold(folder));

    tree->setCurrentIndex(folder);
    QVERIFY(dialog->okButton()->isEnabled());
    QCOMPARE(dialog->folderText(), m_root + QStringLiteral("/a/"));
    QVERIFY(IsBold(folder));
    QVERIFY(recorder.notices.isEmpty());
}

void FolderDialogTest::subfoldersChoice_data() {
    // -1 passes a null pointer for the choice, which leaves the box hidden.
    QTest::addColumn<int>("offered");  // -1: no choice offered, else its value
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("after");  // the choice when the call returns

    QTest::newRow("offered off, left, OK") << 0 << "ok" << true << false;
    QTest::newRow("offered off, ticked by a click, OK") << 0 << "click, ok" << true << true;
    // Tab from the tree reaches the box next, and Space toggles it.
    QTest::newRow("offered on, unticked by Tab and Space, OK") << 1 << "space, ok" << true << false;
    QTest::newRow("offered on, left, OK") << 1 << "ok" << true << true;
    // Ticked, but closed: the caller's value stays false.
    QTest::newRow("offered off, ticked, then Close") << 0 << "click, close" << false << false;
    QTest::newRow("not offered") << -1 << "ok" << true << false;
}

// The "Include subfolders" check box shows the choice it is given, below the tree, and the
// choice changes only when the user confirms.
void FolderDialogTest::subfoldersChoice() {
    QFETCH(int, offered);
    QFETCH(QString, how);
    QFETCH(bool, result);
    QFETCH(bool, after);
    m_temp->makeFolder("a");

    bool seen = false;
    WhenDialogOpens([&](FolderDialog* dialog) {
        HoverCheckBox* box = dialog->subfoldersBox();
        // The box exists in every row, but is hidden when no choice is passed.
        seen = !box->isHidden();
        if (seen) {
            QCOMPARE(box->isChecked(), offered == 1);
            // The box sits below the tree and above the row that holds OK.
            QVERIFY(box->geometry().top() >= dialog->treeView()->geometry().bottom());
            QVERIFY(box->geometry().bottom() <
                    dialog->okButton()->parentWidget()->geometry().top());
        }
        if (how.startsWith(QLatin1String("click"))) {
            // Clicked 6 pixels in from its left edge, at half height.
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        } else if (how.startsWith(QLatin1String("space"))) {
            QTest::keyClick(dialog->treeView(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), box);
            QTest::keyClick(box, Qt::Key_Space);
        }
        if (how.endsWith(QLatin1String("close"))) {
            dialog->closeButton()->click();
        } else {
            dialog->okButton()->click();
        }
    });
    QString folder = m_root + QStringLiteral("/a");
    // Starts as offered; with -1 nothing is passed, so it stays false, as that row's "after"
    // expects.
    bool subfolders = offered == 1;
    const bool answered = FolderDialog::choose(folder, QStringLiteral("title"), m_placement,
                                               nullptr, offered >= 0 ? &subfolders : nullptr);
    QCOMPARE(seen, offered >= 0);
    QCOMPARE(answered, result);
    QCOMPARE(subfolders, after);
}

// --- Placement ------------------------------------------------------------------------------

void FolderDialogTest::placeFolderDialog_data() {
    // The owner's size, in the dialog's default widths and heights.
    QTest::addColumn<bool>("overOwner");
    QTest::addColumn<double>("ownerWidths");
    QTest::addColumn<double>("ownerHeights");

    // Larger in both directions: centred over the owner; as narrow or as low as the dialog, or no
    // owner at all: centred in the work area.
    QTest::newRow("owner larger") << true << 1.6 << 1.5;
    QTest::newRow("owner as narrow") << false << 1.0 << 1.5;
    QTest::newRow("owner as low") << false << 1.6 << 1.0;
    QTest::newRow("no owner") << false << 0.0 << 0.0;
}

void FolderDialogTest::placeFolderDialog() {
    QFETCH(bool, overOwner);
    QFETCH(double, ownerWidths);
    QFETCH(double, ownerHeights);
    const QSize size = m_placement.size;
    // The owner's corner is at 30, 40; its extents are the dialog's size times the row's factors,
    // so 0.0 gives an empty owner.
    const OwnerArea owner{30, 40, qRound(size.height() * ownerHeights),
                          qRound(size.width() * ownerWidths)};
    // A fresh placement has no position yet.
    QVERIFY(!m_placement.position);

    m_placement.placeOver(owner);
    const WorkArea area = CurrentWorkArea();
    // For example, a 400-wide dialog over a 640-wide owner at left 30 gets x = 30 + (640 - 400) /
    // 2 = 150.
    const QPoint expected =
        overOwner ? QPoint(owner.left + (owner.width - size.width()) / 2,
                           owner.top + (owner.height - size.height()) / 2)
                  : QPoint((area.width - size.width()) / 2, (area.height - size.height()) / 2);
    QCOMPARE(m_placement.position, expected);
    QCOMPARE(m_placement.size, size);

    // Only the first opening is placed.
    m_placement.placeOver(OwnerArea{300, 200, 900, 900});
    QCOMPARE(m_placement.position, expected);

    auto dialog = OpenDialog(QString(), QStringLiteral("Pick one"), m_placement);
    QVERIFY(dialog);
    // The dialog opens at the placement, frame included.
    QCOMPARE(dialog->frameGeometry(), QRect(expected, size));
}

void FolderDialogTest::geometryRememberedOnlyWhenConfirmed() {
    m_temp->makeFolder("a");
    const QString folder = m_root + QStringLiteral("/a");
    // Placed first, so a position exists before the first opening.
    m_placement.placeOver(OwnerArea{0, 0, 800, 1000});

    QRect moved(120, 90, 520, 410);
    WhenDialogOpens([&](FolderDialog* dialog) {
        dialog->setGeometry(moved);
        // OK stores the geometry the dialog has as it closes.
        dialog->okButton()->click();
    });
    QString chosen = folder;
    QVERIFY(Choose(chosen));

    QRect seen;
    WhenDialogOpens([&](FolderDialog* dialog) {
        seen = dialog->frameGeometry();
        // Moved and shrunk, then cancelled: none of it is stored.
        dialog->setGeometry(300, 250, 300, 200);  // moved and shrunk, then closed
        dialog->closeButton()->click();
    });
    QVERIFY(!Choose(chosen));
    QCOMPARE(seen, moved);

    WhenDialogOpens([&](FolderDialog* dialog) {
        seen = dialog->frameGeometry();
        // Rejecting from code keeps nothing either.
        dialog->reject();
    });
    QVERIFY(!Choose(chosen));
    QCOMPARE(seen, moved);
    // A later call of the main window does not move it back over its owner.
    m_placement.placeOver(OwnerArea{0, 0, 800, 1000});
    // With a position set, the main window's later placeOver leaves it as it is.
    QCOMPARE(QRect(*m_placement.position, m_placement.size), moved);
}

// Shrunk below its minimum the dialog stops at it; at any size the buttons keep their size
// and their place at the right, beside the size grip, and Close stays whole.
void FolderDialogTest::minimumSize() {
    // A title long enough to wrap.
    auto dialog = OpenDialog(QString(), QStringLiteral("A long title line that wraps"));
    QVERIFY(dialog);
    const QSize okSize = dialog->okButton()->size();
    const QSize closeSize = dialog->closeButton()->size();
    const QWidget* row = dialog->closeButton()->parentWidget();
    // right() is x + width - 1, so the gap counts one pixel more than the free space; the same
    // formula below keeps the comparison exact.
    const int closeGap = row->width() - dialog->closeButton()->geometry().right();
    // One size far below the minimum and one above it.
    for (const QSize& asked : {QSize(100, 60), QSize(700, 500)}) {
        dialog->resize(asked);
        // expandedTo raises any dimension below the minimum up to it, so the dialog stops at the
        // minimum while a larger size is kept as asked.
        QCOMPARE(dialog->size(), asked.expandedTo(dialog->minimumSize()));
        QVERIFY(!dialog->minimumSize().isEmpty());
        QCOMPARE(dialog->okButton()->size(), okSize);
        QCOMPARE(dialog->closeButton()->size(), closeSize);
        QCOMPARE(row->width() - dialog->closeButton()->geometry().right(), closeGap);
        QVERIFY(dialog->okButton()->geometry().right() < dialog->closeButton()->x());
        QVERIFY(row->rect().contains(dialog->closeButton()->geometry()));
    }
}

// --- Devices that cannot be read ------------------------------------------------------------

void FolderDialogTest::unreadableDevice_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("notice");
    QTest::newRow("English") << 0 << "The device is not read";
    QTest::newRow("Russian") << 1 << "Устройство не готово";
}

void FolderDialogTest::unreadableDevice() {
    QFETCH(int, language);
    QFETCH(QString, notice);
    // The language index is a byte; 1 is Russian, as the rows show.
    SetLanguageIndex(static_cast<std::uint8_t>(language));
    m_temp->makeFolder("a");
    m_temp->makeFolder("a/gone");
    m_temp->makeFolder("a/kept");
    NoticeRecorder recorder;

    auto dialog = OpenDialog(m_root + QStringLiteral("/a"));
    QVERIFY(dialog);
    QTreeView* tree = dialog->treeView();
    const QModelIndex a = tree->currentIndex();
    // Expanding lists the children without blocking, hence the QTRY waits.
    tree->expand(a);
    QTRY_VERIFY(ChildNamed(dialog->treeModel(), a, "gone").isValid());
    QTRY_VERIFY(ChildNamed(dialog->treeModel(), a, "kept").isValid());

    // Listed, then gone: the tree is not refreshed, and statvfs refuses the path.
    QVERIFY(QDir(m_root + QStringLiteral("/a")).rmdir(QStringLiteral("gone")));
    const QModelIndex gone = ChildNamed(dialog->treeModel(), a, "gone");
    QVERIFY(gone.isValid());
    tree->setCurrentIndex(gone);
    // The item stays listed and can be selected; it shows its text and the bold mark, but OK is
    // disabled.
    QVERIFY(!dialog->okButton()->isEnabled());
    QCOMPARE(dialog->folderText(), m_root + QStringLiteral("/a/gone/"));
    QVERIFY(IsBold(gone));
    // The notice comes after the selection, so its arrival is waited for.
    QTRY_COMPARE(recorder.notices, QStringList{notice});
    QCOMPARE(recorder.kinds.front(), MessageKind::Information);
    const OwnerArea over = recorder.owners.front();
    const OwnerArea dialogArea = OwnerAreaOf(dialog.get());
    // The notice is placed over the dialog's own area; the fields are compared as rectangles.
    QCOMPARE(QRect(over.left, over.top, over.width, over.height),
             QRect(dialogArea.left, dialogArea.top, dialogArea.width, dialogArea.height));
    // A short wait gives a second notice the time to appear if one were raised.
    QTest::qWait(20);
    QCOMPARE(recorder.notices.size(), 1);  // once per selection
    QVERIFY(dialog->isVisible());

    // Another folder can be chosen again.
    tree->setCurrentIndex(ChildNamed(dialog->treeModel(), a, "kept"));
    // A readable folder enables OK without any notice.
    QVERIFY(dialog->okButton()->isEnabled());
    QTest::qWait(20);
    QCOMPARE(recorder.notices.size(), 1);

    // Selecting the dead folder again warns again.
    tree->setCurrentIndex(ChildNamed(dialog->treeModel(), a, "gone"));
    // The notice comes per selection, not once per folder.
    QTRY_COMPARE(recorder.notices.size(), 2);
    QVERIFY(!dialog->okButton()->isEnabled());
}

// --- Keys and mouse -------------------------------------------------------------------------

void FolderDialogTest::enterInTheTree_data() {
    QTest::addColumn<bool>("onFolder");
    // Return on a folder moves the focus to OK; on the computer, with OK disabled, to Close.
    QTest::newRow("folder selected: focus to OK, Enter there confirms") << true;
    QTest::newRow("computer selected: focus to Close") << false;
}

void FolderDialogTest::enterInTheTree() {
    QFETCH(bool, onFolder);
    m_temp->makeFolder("a");
    auto dialog = OpenDialog(onFolder ? m_root + QStringLiteral("/a") : QString());
    QVERIFY(dialog);
    QTreeView* tree = dialog->treeView();
    QVERIFY(tree->hasFocus());
    const QModelIndex before = tree->currentIndex();

    // Return in the tree neither closes the dialog nor changes the current item.
    QTest::keyClick(tree, Qt::Key_Return);
    QVERIFY(dialog->isVisible());
    // Rejected is QDialog's result before any done() call.
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QCOMPARE(tree->currentIndex(), before);
    QCOMPARE(QApplication::focusWidget(),
             onFolder ? static_cast<QWidget*>(dialog->okButton()) : dialog->closeButton());
    // The second key is the keypad's Enter, sent to whichever button has the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    if (onFolder) {
        // The first Enter moved on to OK; Enter on OK confirms.
        QVERIFY(!dialog->isVisible());
        QVERIFY(dialog->confirmed());
        QCOMPARE(dialog->resultFolder(), m_root + QStringLiteral("/a/"));
    } else {
        // OK is disabled, so Close had the focus, and Enter there cancels.
        QVERIFY(!dialog->isVisible());
        QVERIFY(!dialog->confirmed());
    }
}

void FolderDialogTest::rightClickSelectsAndF1OpensAbout() {
    m_temp->makeFolder("a");
    m_temp->makeFolder("a/b");
    int aboutCalls = 0;
    // Counts the calls that reach the about hook.
    SetAboutHook([&] { ++aboutCalls; });
    auto dialog = OpenDialog(m_root + QStringLiteral("/a"));
    QVERIFY(dialog);
    QTreeView* tree = dialog->treeView();
    const QModelIndex a = tree->currentIndex();
    tree->expand(a);
    QTRY_VERIFY(ChildNamed(dialog->treeModel(), a, "b").isValid());
    const QModelIndex b = ChildNamed(dialog->treeModel(), a, "b");
    tree->scrollTo(b);
    // A right click at b's centre makes it current and updates the text, with no context menu.
    QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, tree->visualRect(b).center());
    QCOMPARE(tree->currentIndex(), b);
    QCOMPARE(dialog->folderText(), m_root + QStringLiteral("/a/b/"));
    QCOMPARE(tree->contextMenuPolicy(), Qt::PreventContextMenu);
    // Folder names are not edited here.
    QVERIFY(!(dialog->treeModel()->flags(b) & Qt::ItemIsEditable));
    // F2 opens no line editor in the view.
    QTest::keyClick(tree, Qt::Key_F2);
    QVERIFY(tree->viewport()->findChildren<QLineEdit*>().isEmpty());

    QTest::keyClick(tree, Qt::Key_F1);
    QCOMPARE(aboutCalls, 1);
    QVERIFY(dialog->isVisible());
}

// F5 in the dialog: a folder made since the listing shows up, a removed one goes, and the
// folders that stay keep their items, their expansion and the current item.
void FolderDialogTest::f5ListsTheFoldersAfresh() {
    for (const char* folder : {"top", "top/stay", "top/stay/inner", "top/gone"}) {
        m_temp->makeFolder(folder);
    }
    auto dialog = OpenDialog(m_root + QStringLiteral("/top/stay"));
    QVERIFY(dialog);
    QTreeView* tree = dialog->treeView();
    FolderTreeModel* model = dialog->treeModel();
    // The tester checks the model's signals and indexes throughout the refresh and fails the test
    // on any inconsistency.
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Persistent indexes follow their rows through inserts and removals, so they show whether the
    // items survive F5.
    const QPersistentModelIndex stay = tree->currentIndex();
    QCOMPARE(stay.data().toString(), QStringLiteral("stay"));
    const QPersistentModelIndex top = stay.parent();
    tree->expand(stay);
    QTRY_COMPARE(ChildNames(model, stay), QStringList{"inner"});
    // Children come sorted: "gone" before "stay".
    QTRY_COMPARE(ChildNames(model, top), (QStringList{"gone", "stay"}));

    m_temp->makeFolder("top/new");
    m_temp->makeFolder("top/stay/second");
    QVERIFY(QDir(m_root + QStringLiteral("/top/gone")).removeRecursively());
    // Events are processed, yet the listing stays as it was.
    QCoreApplication::processEvents();
    // Nothing is watched: the tree shows what was there until F5.
    QCOMPARE(ChildNames(model, top), (QStringList{"gone", "stay"}));

    QTest::keyClick(tree, Qt::Key_F5);
    QTRY_COMPARE(ChildNames(model, top), (QStringList{"new", "stay"}));
    QTRY_COMPARE(ChildNames(model, stay), (QStringList{"inner", "second"}));
    // The same item stays valid, current and expanded, and the shown text is unchanged.
    QVERIFY(stay.isValid());
    QCOMPARE(tree->currentIndex(), QModelIndex(stay));
    QVERIFY(tree->isExpanded(stay));
    QCOMPARE(dialog->folderText(), m_root + QStringLiteral("/top/stay/"));
}

void FolderDialogTest::highlightSpansTheTreesWidth() {
    m_temp->makeFolder("a");
    auto dialog = OpenDialog(m_root + QStringLiteral("/a"));
    QVERIFY(dialog);
    QTreeView* tree = dialog->treeView();
    const QModelIndex current = tree->currentIndex();
    int wider = 0;
    // Wide first, then narrower.
    for (const int width : {900, 600}) {
        dialog->resize(width, dialog->height());
        QCoreApplication::processEvents();
        // The selected row is drawn across the whole visible width, at every width.
        QTRY_VERIFY(tree->visualRect(current).right() >= tree->viewport()->width() - 1);
        // The single column is at least as wide as the viewport.
        QVERIFY(tree->header()->sectionSize(0) >= tree->viewport()->width());
        if (wider == 0) {
            // Keeps the width reached at 900.
            wider = tree->header()->sectionSize(0);
        }
    }
    // Made narrower again, it follows: no wider than the tree unless a name needs it.
    QVERIFY(tree->header()->sectionSize(0) < wider);
}

void FolderDialogTest::texts_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("ok");
    QTest::addColumn<QString>("close");
    QTest::addColumn<QString>("okTip");
    QTest::addColumn<QString>("closeTip");
    QTest::addColumn<QString>("computer");
    QTest::addColumn<QString>("subfolders");
    QTest::addColumn<QString>("subfoldersTip");
    // The tips carry padding blanks and "\n" breaks exactly as written here.
    QTest::newRow("English") << 0 << "View folders"
                             << "OK"
                             << "Close"
                             << " close the dialog box and save \n any changes you have made "
                             << " close the dialog box without saving \n any changes you have made "
                             << "Computer"
                             << "Include subfolders"
                             << " load the files of every folder below \n this one too, and the "
                                "folders' names ";
    QTest::newRow("Russian")
        << 1 << "Просмотр папок"
        << "ОК"
        << "Закрыть"
        << " закрыть диалоговое окно и \n сохранить все изменения, \n сделанные Вами "
        << " закрыть диалоговое окно без \n сохранения внесенных изменений "
        << "Компьютер"
        << "Включая подпапки"
        << " загрузить также файлы всех папок \n внутри этой и имена самих папок ";
}

void FolderDialogTest::texts() {
    QFETCH(int, language);
    QFETCH(QString, caption);
    QFETCH(QString, ok);
    QFETCH(QString, close);
    QFETCH(QString, okTip);
    QFETCH(QString, closeTip);
    QFETCH(QString, computer);
    QFETCH(QString, subfolders);
    QFETCH(QString, subfoldersTip);
    SetLanguageIndex(static_cast<std::uint8_t>(language));
    // The "\r" in the title becomes "\n" in the label.
    auto dialog = OpenDialog(QString(), QStringLiteral("First line\rsecond line"));
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), caption);
    QCOMPARE(dialog->okButton()->text(), ok);
    QCOMPARE(dialog->closeButton()->text(), close);
    QCOMPARE(dialog->okButton()->toolTip(), okTip);
    QCOMPARE(dialog->closeButton()->toolTip(), closeTip);
    QCOMPARE(dialog->treeModel()->computerIndex().data().toString(), computer);
    QCOMPARE(dialog->subfoldersBox()->text(), subfolders);
    QCOMPARE(dialog->subfoldersBox()->toolTip(), subfoldersTip);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("First line\nsecond line"));
    // The OK caption in Russian is written in Cyrillic letters.
    QCOMPARE(ok.at(0) == QChar(0x041E), language == 1);
}

// --- The folder tree ------------------------------------------------------------------------

void FolderDialogTest::treeListsFoldersOnly() {
    // "a2" before "a10" and "B" after both: numbers compare by value and case is ignored; ".dot"
    // and the file stay out of the first listing.
    for (const char* folder : {"top", "top/a10", "top/a2", "top/B", "top/.dot", "top/a2/x"}) {
        m_temp->makeFolder(folder);
    }
    m_temp->write("top/file.txt", "x");
    // A symbolic link to a folder is listed as a folder, under its own name.
    QVERIFY(QFile::link(m_root + QStringLiteral("/top/a2"), m_root + QStringLiteral("/top/link")));

    // A model over one volume, given as path, shown name and kind.
    FolderTreeModel model(
        {{m_root + QStringLiteral("/top"), QStringLiteral("top"), FolderVolume::Kind::Drive}});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QModelIndex place = model.index(0, 0, model.computerIndex());
    // The listing arrives later, hence the wait.
    model.fetchMore(place);
    QTRY_COMPARE(ChildNames(&model, place), (QStringList{"a2", "a10", "B", "link"}));
    QCOMPARE(ChildNamed(&model, place, "a2").data(FolderTreeModel::PathRole).toString(),
             m_root + QStringLiteral("/top/a2"));

    // A hidden folder shows once it is asked for by name, in its sorted place.
    const QModelIndex dot = model.findChildFolder(place, QStringLiteral(".dot"));
    // Asking for it by name adds it to the rows.
    QVERIFY(dot.isValid());
    QCOMPARE(ChildNames(&model, place), (QStringList{".dot", "a2", "a10", "B", "link"}));
    // A file, ".." and a missing name all give invalid indexes.
    QVERIFY(!model.findChildFolder(place, QStringLiteral("file.txt")).isValid());
    QVERIFY(!model.findChildFolder(place, QStringLiteral("..")).isValid());
    QVERIFY(!model.findChildFolder(place, QStringLiteral("none")).isValid());

    // A folder with no subfolders loses its expand mark once listed.
    const QModelIndex b = ChildNamed(&model, place, "B");
    model.fetchMore(b);
    QTRY_VERIFY(!model.hasChildren(b));
    // The place above still has B as a child.
    QVERIFY(model.hasChildren(place));
}

void FolderDialogTest::sameFolderUnderTwoPlacesFollowsOneListing() {
    m_temp->makeFolder("outer");
    m_temp->makeFolder("outer/inner");
    m_temp->makeFolder("outer/inner/one");
    m_temp->makeFolder("outer/inner/two");
    const QString outer = m_root + QStringLiteral("/outer");
    const QString inner = outer + QStringLiteral("/inner");
    // "inner" is both a place of its own and a subfolder of "outer".
    FolderTreeModel model({{outer, QStringLiteral("outer"), FolderVolume::Kind::Drive},
                           {inner, QStringLiteral("inner"), FolderVolume::Kind::Home}});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QModelIndex computer = model.computerIndex();
    // A path inside both places goes to the deeper one, "inner"; the temporary folder lies in
    // neither and gets no place.
    QCOMPARE(model.placeFor(inner + QStringLiteral("/one")), model.index(1, 0, computer));
    QCOMPARE(model.placeFor(outer + QStringLiteral("/x")), model.index(0, 0, computer));
    QVERIFY(!model.placeFor(m_root).isValid());

    const QModelIndex innerPlace = model.index(1, 0, computer);
    model.fetchMore(innerPlace);
    // Listing the inner place first is what the second way of reaching it then uses.
    QTRY_COMPARE(ChildNames(&model, innerPlace), (QStringList{"one", "two"}));

    // The same folder reached through the other place shows the listing at once.
    const QModelIndex viaOuter = model.findChildFolder(model.index(0, 0, computer), "inner");
    QVERIFY(viaOuter.isValid());
    model.fetchMore(viaOuter);
    // No waiting: the rows are there as soon as fetchMore returns, and their paths point into
    // "inner".
    QCOMPARE(ChildNames(&model, viaOuter), (QStringList{"one", "two"}));
    QCOMPARE(ChildNamed(&model, viaOuter, "two").data(FolderTreeModel::PathRole).toString(),
             inner + QStringLiteral("/two"));
}

// A view that fetches the rows of each item it is told of, as an expanding view does, asks
// while the model's change is still being announced. The folder listed already under the other
// place then shows its folders at once, but only after that change has ended.
void FolderDialogTest::fetchingInsideAChangeWaitsForIt() {
    m_temp->makeFolder("outer");
    m_temp->makeFolder("outer/inner");
    m_temp->makeFolder("outer/inner/one");
    m_temp->makeFolder("outer/inner/two");
    const QString outer = m_root + QStringLiteral("/outer");
    const QString inner = outer + QStringLiteral("/inner");
    FolderTreeModel model({{outer, QStringLiteral("outer"), FolderVolume::Kind::Drive},
                           {inner, QStringLiteral("inner"), FolderVolume::Kind::Home}});
    const QModelIndex computer = model.computerIndex();
    const QModelIndex outerPlace = model.index(0, 0, computer);
    const QModelIndex innerPlace = model.index(1, 0, computer);
    model.fetchMore(innerPlace);
    QTRY_COMPARE(ChildNames(&model, innerPlace), (QStringList{"one", "two"}));

    // depth counts inserts announced but not yet ended; deepest keeps its highest value.
    int depth = 0;
    int deepest = 0;
    connect(&model, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [&] { deepest = std::max(deepest, ++depth); });
    connect(&model, &QAbstractItemModel::rowsInserted, this,
            [&](const QModelIndex& parent, int first, int last) {
                for (int row = first; row <= last; ++row) {
                    // Fetches each new row at once, from inside the rowsInserted handler, as an
                    // expanding view does.
                    model.fetchMore(model.index(row, 0, parent));
                }
                // Decremented only after the fetches, so an insert they started at once would
                // raise depth to 2.
                --depth;
            });
    model.fetchMore(outerPlace);
    // deepest 1 shows no insert began inside another's announcement; depth 0 shows every announced
    // insert ended.
    QCOMPARE(deepest, 1);
    QCOMPARE(depth, 0);
    QCOMPARE(ChildNames(&model, outerPlace), QStringList{"inner"});
    // The inner folder's children are present when fetchMore returns, with no waiting.
    QCOMPARE(ChildNames(&model, model.index(0, 0, outerPlace)), (QStringList{"one", "two"}));
}

// IsUserVolume decides from the mount point, filesystem type and device together.
void FolderDialogTest::userVolumes_data() {
    QTest::addColumn<QString>("mountPoint");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("device");
    QTest::addColumn<bool>("shown");

    // Disks, removable media, network shares and sshfs are shown.
    QTest::newRow("disk") << "/data" << QByteArray("ext4") << QByteArray("/dev/sda3") << true;
    QTest::newRow("removable medium")
        << "/media/u/STICK" << QByteArray("vfat") << QByteArray("/dev/sdb1") << true;
    QTest::newRow("udisks medium")
        << "/run/media/u/DISC" << QByteArray("iso9660") << QByteArray("/dev/sr0") << true;
    QTest::newRow("NFS share") << "/mnt/nas" << QByteArray("nfs4") << QByteArray("nas:/export")
                               << true;
    QTest::newRow("SMB share") << "/mnt/win" << QByteArray("cifs") << QByteArray("//pc/share")
                               << true;
    QTest::newRow("sshfs") << "/home/u/remote" << QByteArray("fuse.sshfs") << QByteArray("u@host:")
                           << true;
    // Kernel and memory filesystems are not.
    QTest::newRow("proc") << "/proc" << QByteArray("proc") << QByteArray("proc") << false;
    QTest::newRow("sysfs") << "/sys" << QByteArray("sysfs") << QByteArray("sysfs") << false;
    QTest::newRow("cgroup") << "/sys/fs/cgroup" << QByteArray("cgroup2") << QByteArray("cgroup2")
                            << false;
    QTest::newRow("RAM disk") << "/tmp" << QByteArray("tmpfs") << QByteArray("tmpfs") << false;
    QTest::newRow("device nodes") << "/dev" << QByteArray("devtmpfs") << QByteArray("udev")
                                  << false;
    // Same type and kind of device as the stick row, so the mount point alone rules it out.
    QTest::newRow("EFI partition")
        << "/boot/efi" << QByteArray("vfat") << QByteArray("/dev/sda1") << false;
    // Images and container layers are hidden although they have devices of their own.
    QTest::newRow("snap image") << "/snap/core/1" << QByteArray("squashfs")
                                << QByteArray("/dev/loop0") << false;
    QTest::newRow("container layer") << "/var/lib/docker/overlay2/x/merged" << QByteArray("overlay")
                                     << QByteArray("overlay") << false;
    // FUSE as such is not the rule: sshfs is shown while gvfs is hidden.
    QTest::newRow("desktop FUSE") << "/run/user/1000/gvfs" << QByteArray("fuse.gvfsd-fuse")
                                  << QByteArray("gvfsd-fuse") << false;
    // The per-user runtime folder is tmpfs and hidden like /tmp.
    QTest::newRow("runtime folder")
        << "/run/user/1000" << QByteArray("tmpfs") << QByteArray("tmpfs") << false;
}

void FolderDialogTest::userVolumes() {
    QFETCH(QString, mountPoint);
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, device);
    QFETCH(bool, shown);
    QCOMPARE(IsUserVolume(mountPoint, type, device), shown);
}

void FolderDialogTest::deviceReady_data() {
    QTest::addColumn<QString>("folder");  // below the temporary folder; "@" alone = empty
    QTest::addColumn<bool>("ready");
    QTest::newRow("folder") << "/a" << true;
    QTest::newRow("folder with final slash") << "/a/" << true;
    QTest::newRow("missing folder") << "/missing" << false;
    // "file" is a regular file, so a path through it is not ready.
    QTest::newRow("below a file") << "/file/x" << false;
    // An empty path is never ready.
    QTest::newRow("empty path") << "@" << false;
}

void FolderDialogTest::deviceReady() {
    QFETCH(QString, folder);
    QFETCH(bool, ready);
    m_temp->makeFolder("a");
    m_temp->write("file", "x");
    // "@" maps to an empty string; other rows get m_root put in front.
    QCOMPARE(FolderDeviceReady(folder == u'@' ? QString() : m_root + folder), ready);
}

// QTEST_MAIN makes the application object and runs the private slots in the order declared.
QTEST_MAIN(FolderDialogTest)
#include "folderdialog_test.moc"
