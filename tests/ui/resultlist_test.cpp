/*
 * Tests the result list from the model up to the view. ResultListModel turns a Plan, or a tree of
 * folders each holding a plan, into rows: one row for a name that stays, two for a name that
 * changes (source first, then the new name), and a header for each folder that is shown. The tests
 * check captions, row kinds, entry-to-row mapping, icons, tooltips and the ranges of dataChanged,
 * while QAbstractItemModelTester reports any break of the model contract. The view tests use
 * BigList, a two-million-row numbered model, to check row placement, scrolling, keys, clicks and
 * repaint regions.
 */
#include <QAbstractItemModelTester>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QtTest>

#include <deque>

#include "engine/Plan.h"
#include "engine/Tree.h"
#include "texts/TextPair.h"
#include "ui/main/FileIconList.h"
#include "ui/main/ResultListModel.h"
#include "ui/main/ResultListView.h"
#include "ui/main/RowDelegate.h"
#include "ui/main/RowLook.h"

using namespace orvanta;

namespace {

// As many rows as asked for, each showing its number.
class NumberedRows final : public QAbstractListModel {
public:
    explicit NumberedRows(int rows) : m_rows(rows) {}
    int rowCount(const QModelIndex& parent = {}) const override {
        // A valid parent has no rows, so the model is a flat list.
        return parent.isValid() ? 0 : m_rows;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        return role == Qt::DisplayRole ? QVariant(QString::number(index.row())) : QVariant();
    }
    // Emits dataChanged without changing any data, only to make the view decide what to repaint.
    void changed(int first, int last) { emit dataChanged(index(first), index(last)); }

private:
    int m_rows;
};

// A shown view of two million rows, 200 pixels high.
struct BigList {
    BigList() : model(2000000) {
        view.setModel(&model);
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Forces a layout so that the row height and the scroll range are ready before the test
        // measures them.
        view.doItemsLayout();
    }
    int height() const { return view.rowHeight(); }
    // The rows wholly in sight.
    int fit() const { return view.viewport()->height() / height(); }
    // The row at pixel 0 of the viewport is the top row, whether or not it is wholly in sight.
    int topRow() const { return view.indexAt(QPoint(1, 0)).row(); }

    NumberedRows model;
    ResultListView view;
};

// Counts the paints of a widget and joins their regions.
class PaintWatch final : public QObject {
public:
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
};

// A conversion plan as a preview leaves it: a name that stays, one to rename, one that will
// fail.
Plan ConversionPlan() {
    // The three entries give 1 + 2 + 2 = 5 rows. baseLength is the byte length of the base in
    // UTF-8, 8 for "Щука", which marks where the extension starts.
    Plan plan(PlanKind::Conversion);
    plan.add("plain.txt");
    PlanEntry& rename = plan.add("Щука.txt");
    rename.verdict = Verdict::Rename;
    rename.baseLength = static_cast<std::uint16_t>(std::string("Щука").size());
    PlanEntry& fail = plan.add("Жуки.txt");
    fail.verdict = Verdict::WillFail;
    fail.reason = Reason::NameTaken;
    fail.baseLength = static_cast<std::uint16_t>(std::string("Жуки").size());
    return plan;
}

// A name of a conversion plan that will be renamed.
void AddRename(Plan& plan, const std::string& base, const std::string& dotExtension = ".txt") {
    // The base length is taken in bytes, as in ConversionPlan.
    PlanEntry& e = plan.add(base + dotExtension);
    e.verdict = Verdict::Rename;
    e.baseLength = static_cast<std::uint16_t>(base.size());
}

TreeFolder FolderOf(const std::string& relative, TreeFolderState state, std::string problem = {}) {
    TreeFolder folder;
    folder.relative = relative;
    folder.state = state;
    folder.problem = std::move(problem);
    return folder;
}

}  // namespace

class ResultListTest final : public QObject {
    Q_OBJECT
private slots:
    void init() { SetLanguageIndex(0); }
    void rowsAreComputedFromThePlan();
    void resultsRefreshOnlyTheirRows();
    void restorePlanHasTwoRowsPerRecord();
    void treeShowsEachFolderUnderItsHeader();
    void treeGrowsAsFoldersAreDone();
    void headerOfAFolderNotRunShowsItsFailures();
    void captionsHandedOutStayAsTheyWere();
    void rowLook_data();
    void rowLook();
    void iconsAreLookedUpOncePerExtension();
    void viewPlacesRowsByTheirNumber();
    void viewIsAsWideAsItsLongestCaption();
    void viewScrollsToAnyRow_data();
    void viewScrollsToAnyRow();
    void viewKeys_data();
    void viewKeys();
    void viewClickSelectsTheRowUnderTheMouse();
    void viewRepaintsOnlyChangedRowsInSight();
};

void ResultListTest::rowsAreComputedFromThePlan() {
    FileIconList icons;
    ResultListModel model(icons);
    // The three icons are passed as failed, done and warning, the order in which
    // resultsRefreshOnlyTheirRows names them.
    model.setResultIcons(icons.addIcon(QIcon()), icons.addIcon(QIcon()), icons.addIcon(QIcon()));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 0);

    const Plan plan = ConversionPlan();
    // setPlan must reset the model exactly once.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.setPlan(&plan);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.rowCount(), 5);
    const QStringList captions = {"plain.txt", "Щука.txt", "Wuka.txt", "Жуки.txt", "Zhuki.txt"};
    // Row kinds as used here: -2 is a name that stays, 0 a source name and 1 a new name.
    const QList<int> kinds = {-2, 0, 1, 0, 1};
    for (int row = 0; row < 5; ++row) {
        QCOMPARE(model.index(row).data().toString(), captions[row]);
        QCOMPARE(model.index(row).data(ResultListModel::RowKindRole).toInt(), kinds[row]);
    }
    // Rows 3 and 4 belong to entry 2, and rowOfEntry gives the first of them.
    QCOMPARE(model.entryOfRow(4), std::size_t{2});
    QCOMPARE(model.rowOfEntry(2), 3);
    // Only the new name of a file whose rename will fail is marked, with the reason.
    QCOMPARE(model.index(4).data(ResultListModel::ImageIndexRole).toInt(), model.warningIcon());
    QVERIFY(model.index(4).data(ResultListModel::WarningRole).toBool());
    QCOMPARE(model.index(4).data(Qt::ToolTipRole).toString(),
             QStringLiteral("the new name is taken"));
    QVERIFY(!model.index(2).data(ResultListModel::WarningRole).toBool());
    QCOMPARE(model.index(2).data(ResultListModel::ImageIndexRole).toInt(), -1);
    QVERIFY(!model.index(2).data(Qt::DecorationRole).isValid());

    model.clear();
    QCOMPARE(model.rowCount(), 0);
}

void ResultListTest::resultsRefreshOnlyTheirRows() {
    FileIconList icons;
    ResultListModel model(icons);
    const int failed = icons.addIcon(QIcon());
    const int done = icons.addIcon(QIcon());
    model.setResultIcons(failed, done, icons.addIcon(QIcon()));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    Plan plan = ConversionPlan();
    model.setPlan(&plan);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    plan.entry(1).result = Result::Renamed;
    plan.entry(2).result = Result::Failed;
    plan.entry(2).failure = Reason::SystemError;
    plan.entry(2).error = EEXIST;
    // Entry 1 holds rows 1 and 2 and entry 2 holds rows 3 and 4, so a single dataChanged from row
    // 1 to row 4 is expected.
    model.entriesChanged(1, 2);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed[0][0].toModelIndex().row(), 1);
    QCOMPARE(changed[0][1].toModelIndex().row(), 4);
    QCOMPARE(model.index(1).data(ResultListModel::ImageIndexRole).toInt(), done);
    // The failure is shown on the source row, and its tooltip is the system's text for EEXIST.
    QCOMPARE(model.index(3).data(ResultListModel::ImageIndexRole).toInt(), failed);
    QCOMPARE(model.index(3).data(Qt::ToolTipRole).toString(), QStringLiteral("File exists"));
    // Once the entry has a result, its new name is no longer warned about as a predicted failure.
    QVERIFY(!model.index(4).data(ResultListModel::WarningRole).toBool());
    // Out of range changes are ignored.
    model.entriesChanged(5, 9);
    QCOMPARE(changed.count(), 1);
}

void ResultListTest::restorePlanHasTwoRowsPerRecord() {
    FileIconList icons;
    ResultListModel model(icons);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    Plan plan(PlanKind::Restore);
    plan.storedExtensions().push_back(".txt");
    // The record whose extension index is 1 is shown with .txt, and the one whose index is 0 with
    // no extension; each record gives its current name and then the name it comes back to, which
    // is kind 1.
    plan.add("Щука").extension = 1;
    plan.add("Ёж").extension = 0;
    model.setPlan(&plan);
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(model.index(0).data().toString(), QStringLiteral("Wuka.txt"));
    QCOMPARE(model.index(1).data().toString(), QStringLiteral("Щука.txt"));
    QCOMPARE(model.index(2).data().toString(), QStringLiteral("Jozh"));
    QCOMPARE(model.index(3).data().toString(), QStringLiteral("Ёж"));
    QCOMPARE(model.index(3).data(ResultListModel::RowKindRole).toInt(), 1);

    // A record that can never be restored is marked failed from the start; one whose former
    // name is taken now may yet come back.
    const int failed = icons.addIcon(QIcon());
    model.setResultIcons(failed, icons.addIcon(QIcon()), icons.addIcon(QIcon()));
    // The three records added here are entries 2, 3 and 4, so their first rows are 4, 6 and 8.
    for (const Reason reason : {Reason::BadRecord, Reason::ReservedName, Reason::NameTaken}) {
        PlanEntry& e = plan.add("Жук");
        e.verdict = Verdict::WillFail;
        e.reason = reason;
    }
    model.setPlan(&plan);
    QCOMPARE(model.rowImage(4), failed);
    QCOMPARE(model.rowImage(6), failed);
    QVERIFY(model.rowImage(8) != failed);
}

// A tree shows each folder that has names or a problem under a header with its path; a
// folder left as it is says why on its header and marks the names it will not rename.
void ResultListTest::treeShowsEachFolderUnderItsHeader() {
    FileIconList icons;
    ResultListModel model(icons);
    const int failed = icons.addIcon(QIcon());
    const int done = icons.addIcon(QIcon());
    const int warning = icons.addIcon(QIcon());
    model.setResultIcons(failed, done, warning);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    std::vector<TreeFolder> folders;
    folders.push_back(FolderOf("", TreeFolderState::Planned));
    folders[0].loaded.plan = ConversionPlan();
    // An unchanged folder with an empty plan gets no header and no rows.
    folders.push_back(FolderOf("Пусто/", TreeFolderState::Unchanged));  // nothing to show
    folders.push_back(FolderOf("Пусто/Занято/", TreeFolderState::Refused, "the folder is busy"));
    AddRename(folders[2].loaded.plan, "Ёж");
    folders.push_back(FolderOf("Чужая/", TreeFolderState::Refused, "another folder's database"));
    model.setTree("/top/", folders);

    const QStringList captions = {"/top/",
                                  "plain.txt",
                                  "Щука.txt",
                                  "Wuka.txt",
                                  "Жуки.txt",
                                  "Zhuki.txt",
                                  "/top/Пусто/Занято/   the folder is busy",
                                  "Ёж.txt",
                                  "Jozh.txt",
                                  "/top/Чужая/   another folder's database"};
    // Kind 2 is a folder header: the root's header is followed by its 5 rows, the busy folder's
    // header by its 2 rows, and the foreign folder has only a header.
    const QList<int> kinds = {2, -2, 0, 1, 0, 1, 2, 0, 1, 2};
    QCOMPARE(model.rowCount(), captions.size());
    for (int row = 0; row < model.rowCount(); ++row) {
        QCOMPARE(model.index(row).data().toString(), captions[row]);
        QCOMPARE(model.index(row).data(ResultListModel::RowKindRole).toInt(), kinds[row]);
    }
    // Only the three shown folders count as sections; the empty one gives -1 from rowOfEntry.
    QCOMPARE(model.sectionCount(), std::size_t{3});
    QCOMPARE(model.rowOfEntry(&folders[2].loaded.plan, 0), 7);
    QCOMPARE(model.rowOfEntry(&folders[1].loaded.plan, 0), -1);
    // entryOfRow gives the entry's index within its own folder's plan, not across the whole tree.
    QCOMPARE(model.entryOfRow(8), std::size_t{0});
    QCOMPARE(model.entryOfRow(4), std::size_t{2});

    // A folder to run shows the folder's picture; one left as it is a cross and its reason.
    QCOMPARE(model.index(0).data(ResultListModel::ImageIndexRole).toInt(), icons.folderIndex());
    QVERIFY(!model.index(0).data(ResultListModel::WarningRole).toBool());
    QCOMPARE(model.index(0).data(Qt::ToolTipRole).toString(), QStringLiteral("/top/"));
    QCOMPARE(model.index(6).data(ResultListModel::ImageIndexRole).toInt(), failed);
    QVERIFY(model.index(6).data(ResultListModel::WarningRole).toBool());
    QCOMPARE(model.index(6).data(Qt::ToolTipRole).toString(),
             QStringLiteral("/top/Пусто/Занято/\nthe folder is busy"));
    QCOMPARE(model.index(9).data(ResultListModel::ImageIndexRole).toInt(), failed);
    // Its names will not be renamed: warned as a predicted failure is, with the folder's reason.
    QVERIFY(model.index(8).data(ResultListModel::WarningRole).toBool());
    QCOMPARE(model.index(8).data(ResultListModel::ImageIndexRole).toInt(), warning);
    QCOMPARE(model.index(8).data(Qt::ToolTipRole).toString(), QStringLiteral("the folder is busy"));
    QVERIFY(!model.index(3).data(ResultListModel::WarningRole).toBool());

    // Results refresh the rows of their own folder.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    folders[0].loaded.plan.entry(1).result = Result::Renamed;
    folders[0].loaded.plan.entry(2).result = Result::Failed;
    // Entries 1 and 2 of the root plan lie one row below their single-plan rows because of the
    // header, so the range runs from row 2 to row 5; a change in the unshown folder emits nothing.
    model.entriesChanged(&folders[0].loaded.plan, 1, 2);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed[0][0].toModelIndex().row(), 2);
    QCOMPARE(changed[0][1].toModelIndex().row(), 5);
    QCOMPARE(model.index(2).data(ResultListModel::ImageIndexRole).toInt(), done);
    model.entriesChanged(&folders[1].loaded.plan, 0, 0);
    QCOMPARE(changed.count(), 1);

    // A folder that ran: a tick when all went well, a cross otherwise.
    folders[0].state = TreeFolderState::Ran;
    folders[0].summary.status = RunStatus::Completed;
    QCOMPARE(model.index(0).data(ResultListModel::ImageIndexRole).toInt(), done);
    folders[0].summary.failed = 1;
    QCOMPARE(model.index(0).data(ResultListModel::ImageIndexRole).toInt(), failed);

    // One plan alone has no header, as before.
    model.setPlan(&folders[0].loaded.plan);
    QCOMPARE(model.rowCount(), 5);
    QCOMPARE(model.index(0).data().toString(), QStringLiteral("plain.txt"));
}

// A restore shows each folder once it is done, at the list's end.
void ResultListTest::treeGrowsAsFoldersAreDone() {
    FileIconList icons;
    ResultListModel model(icons);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // A deque keeps earlier folders in place as new ones are added, so the plan pointers that
    // appendSection keeps stay valid.
    std::deque<TreeFolder> folders;
    model.setTree("/top/", {});
    QCOMPARE(model.rowCount(), 0);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    for (const char* relative : {"", "Ёж/", "Пусто/"}) {
        TreeFolder& folder = folders.emplace_back(FolderOf(relative, TreeFolderState::Ran));
        folder.loaded.plan = Plan(PlanKind::Restore);
        if (folder.relative != "Пусто/") {
            folder.loaded.plan.add("Щука");
        }
        model.appendSection(&folder.loaded.plan, folder);
    }
    // The folder without names is not shown.
    QCOMPARE(inserted.count(), 2);
    // The root takes rows 0 to 2 (a header and a restore record's two rows), so the second folder
    // is inserted as rows 3 to 5, and the empty folder inserts nothing.
    QCOMPARE(inserted[1][1].toInt(), 3);
    QCOMPARE(inserted[1][2].toInt(), 5);
    QCOMPARE(model.rowCount(), 6);
    QCOMPARE(model.index(3).data().toString(), QStringLiteral("/top/Ёж/"));
    QCOMPARE(model.index(5).data().toString(), QStringLiteral("Щука"));
    QCOMPARE(model.rowOfEntry(&folders[1].loaded.plan, 0), 4);
}

// Captions are decoded into buffers that the model keeps; one handed out must never change
// when later rows are read.
void ResultListTest::captionsHandedOutStayAsTheyWere() {
    FileIconList icons;
    ResultListModel model(icons);
    Plan plan = ConversionPlan();
    plan.add("Ёлка.txt").verdict = Verdict::Rename;
    // Entry 3 is the new "Ёлка.txt", whose base is 8 bytes.
    plan.entry(3).baseLength = static_cast<std::uint16_t>(std::string("Ёлка").size());
    model.setPlan(&plan);
    QList<QVariant> held;
    QStringList texts;
    // Reading every row twice, with the decoration read between captions, would show whether a
    // buffer reused for a later row changes a value handed out earlier.
    for (int round = 0; round < 2; ++round) {
        for (int row = 0; row < model.rowCount(); ++row) {
            held << model.index(row).data();
            texts << model.index(row).data().toString();
            model.index(row).data(Qt::DecorationRole);
        }
    }
    const QStringList expected = {"plain.txt", "Щука.txt", "Wuka.txt", "Жуки.txt",
                                  "Zhuki.txt", "Ёлка.txt", "Jolka.txt"};
    QCOMPARE(texts, expected + expected);
    for (int i = 0; i < held.size(); ++i) {
        QCOMPARE(held[i].toString(), texts[i]);
    }
}

// A point size of -1 means the font keeps the list font's 13-pixel size; only the source row gets
// a background, and only when highlighted.
void ResultListTest::rowLook_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("highlight");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<int>("pointSize");
    QTest::newRow("source, highlighted")
        << 0 << true << QColor(0, 0, 255) << QColor(227, 227, 227) << -1;
    QTest::newRow("source, plain") << 0 << false << QColor(0, 0, 255) << QColor() << -1;
    QTest::newRow("new name") << 1 << true << QColor(128, 0, 0) << QColor() << -1;
    QTest::newRow("unchanged") << -2 << true << QColor(192, 192, 192) << QColor() << 9;
    // Bold at the list's own size: a header keeps the rows' height.
    QTest::newRow("folder header") << 2 << true << QColor(0, 0, 128) << QColor() << -1;
}

void ResultListTest::rowLook() {
    QFETCH(int, kind);
    QFETCH(bool, highlight);
    QFETCH(QColor, text);
    QFETCH(QColor, background);
    QFETCH(int, pointSize);
    const RowLook look = LookForRow(kind, highlight, ListFont());
    QCOMPARE(look.text, text);
    QCOMPARE(look.background, background);
    if (pointSize > 0) {
        QCOMPARE(look.font.pointSize(), pointSize);
    } else {
        QCOMPARE(look.font.pixelSize(), 13);
    }
    // Only the header row is bold.
    QCOMPARE(look.font.bold(), kind == ResultListModel::HeaderRow);
}

void ResultListTest::iconsAreLookedUpOncePerExtension() {
    FileIconList icons;
    const int txt = icons.indexForFile(u"Щука.txt");
    // Extensions are matched without regard to case, and a thousand more .txt names add no icons.
    QCOMPARE(icons.indexForFile(u"other.TXT"), txt);
    const int size = icons.size();
    for (int i = 0; i < 1000; ++i) {
        icons.indexForFile(QStringLiteral("file%1.txt").arg(i));
    }
    QCOMPARE(icons.size(), size);
    // A name with no extension and a name that starts with a dot share one icon; an unknown
    // extension still gets a valid index.
    QCOMPARE(icons.indexForFile(u"noextension"), icons.indexForFile(u".profile"));
    QVERIFY(icons.indexForFile(u"x.pdf") >= 0);
}

void ResultListTest::viewPlacesRowsByTheirNumber() {
    BigList list;
    const int h = list.height();
    QVERIFY(h > 0);
    // Scrolling goes row by row: the range ends with the last row at the bottom.
    QCOMPARE(list.view.verticalScrollBar()->maximum(), 2000000 - list.fit());
    list.view.verticalScrollBar()->setValue(1234567);
    const QModelIndex row = list.model.index(1234570);
    // Row 1234570 is three rows below the top row, 1234567, so its rectangle starts at 3 * h and
    // covers pixels 3 * h to 4 * h - 1.
    QCOMPARE(list.view.visualRect(row), QRect(0, 3 * h, list.view.viewport()->width(), h));
    QCOMPARE(list.view.indexAt(QPoint(5, 3 * h)), row);
    QCOMPARE(list.view.indexAt(QPoint(5, 4 * h - 1)), row);
    QCOMPARE(list.topRow(), 1234567);
    // Below the last row there is none.
    list.view.scrollToBottom();
    QCOMPARE(list.view.indexAt(QPoint(5, list.fit() * h - 1)).row(), 1999999);
    QVERIFY(!list.view.indexAt(QPoint(5, list.fit() * h)).isValid());
    QVERIFY(!list.view.visualRect(QModelIndex()).isValid());
}

// The rows are as high as the first, but the content is as wide as the longest caption, so
// that a long name further down can be scrolled into sight rather than cut off.
void ResultListTest::viewIsAsWideAsItsLongestCaption() {
    FileIconList icons;
    ResultListModel model(icons);
    model.setResultIcons(icons.addIcon(QIcon()), icons.addIcon(QIcon()), icons.addIcon(QIcon()));
    Plan plan(PlanKind::Conversion);
    plan.add("a.txt");
    for (int i = 0; i < 50; ++i) {
        AddRename(plan, "Ёж " + std::to_string(i));
    }
    std::string longBase;
    for (int i = 0; i < 40; ++i) {
        longBase += "Ж";
    }
    AddRename(plan, longBase);  // its new name, "Zh" forty times, is the longest caption
    AddRename(plan, "Ёж последний");
    model.setPlan(&plan);
    // Entry 0 is a.txt, entries 1 to 50 are the numbered renames and entry 51 is the long name, so
    // its new name sits one row after its source.
    QCOMPARE(model.widestRow(), model.rowOfEntry(51) + 1);
    // By bytes the Cyrillic name comes first: its letters take two each.
    QCOMPARE(model.widestRowInBytes(), model.rowOfEntry(51));

    ResultListView view;
    RowDelegate delegate(&view);
    view.setItemDelegate(&delegate);
    view.setModel(&model);
    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.doItemsLayout();
    const int longWidth =
        view.fontMetrics().horizontalAdvance(model.index(model.widestRow()).data().toString());
    // The horizontal range must at least cover how far the widest caption runs past the viewport.
    QVERIFY(view.horizontalScrollBar()->maximum() >= longWidth - view.viewport()->width());
    QVERIFY(view.horizontalScrollBar()->maximum() > 0);

    // With only short names there is nothing to scroll.
    Plan shortPlan(PlanKind::Conversion);
    shortPlan.add("a.txt");
    AddRename(shortPlan, "Ёж");
    model.setPlan(&shortPlan);
    view.doItemsLayout();
    QCOMPARE(view.horizontalScrollBar()->maximum(), 0);
}

// A folder not run for want of names it could rename, whose other names failed as foreseen,
// shows so on its header, as a folder whose run left names behind does.
void ResultListTest::headerOfAFolderNotRunShowsItsFailures() {
    FileIconList icons;
    ResultListModel model(icons);
    const int failed = icons.addIcon(QIcon());
    model.setResultIcons(failed, icons.addIcon(QIcon()), icons.addIcon(QIcon()));
    std::vector<TreeFolder> folders;
    folders.push_back(FolderOf("", TreeFolderState::Unchanged));
    folders[0].loaded.plan = ConversionPlan();
    folders.push_back(FolderOf("Тоже/", TreeFolderState::Unchanged));
    folders[1].loaded.plan = ConversionPlan();
    folders[1].summary.failed = 1;
    model.setTree("/top/", folders);
    QVERIFY(model.rowImage(0) != failed);
    // The header sits one row above the folder's first entry; only the folder whose summary counts
    // a failure shows the failed icon, even though both plans hold a predicted failure.
    QCOMPARE(model.rowImage(model.rowOfEntry(&folders[1].loaded.plan, 0) - 1), failed);
}

void ResultListTest::viewScrollsToAnyRow_data() {
    QTest::addColumn<int>("start");  // the top row before
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("hint");
    // For example, with 11 rows in sight, row 1500000 at the bottom gives top 1500000 - 11 + 1 =
    // 1499990, and row 777777 at the centre gives 777777 - 5 = 777772.
    QTest::addColumn<int>("top");  // the top row after; -1: row - fit + 1, -2: row - fit / 2
    QTest::newRow("in sight stays") << 100 << 102 << int(QAbstractItemView::EnsureVisible) << 100;
    QTest::newRow("above comes to the top")
        << 100 << 50 << int(QAbstractItemView::EnsureVisible) << 50;
    QTest::newRow("below comes to the bottom")
        << 100 << 1500000 << int(QAbstractItemView::EnsureVisible) << -1;
    QTest::newRow("at the top") << 0 << 1999000 << int(QAbstractItemView::PositionAtTop) << 1999000;
    QTest::newRow("at the bottom") << 0 << 777777 << int(QAbstractItemView::PositionAtBottom) << -1;
    QTest::newRow("at the centre") << 0 << 777777 << int(QAbstractItemView::PositionAtCenter) << -2;
    // Row 1999999 cannot reach the top once the scroll range ends, so it lands at the bottom
    // instead.
    QTest::newRow("the last row") << 0 << 1999999 << int(QAbstractItemView::PositionAtTop) << -1;
}

void ResultListTest::viewScrollsToAnyRow() {
    QFETCH(int, start);
    QFETCH(int, row);
    QFETCH(int, hint);
    QFETCH(int, top);
    BigList list;
    list.view.verticalScrollBar()->setValue(start);
    list.view.scrollTo(list.model.index(row), static_cast<QAbstractItemView::ScrollHint>(hint));
    const int expected = top == -1 ? row - list.fit() + 1 : top == -2 ? row - list.fit() / 2 : top;
    QCOMPARE(list.topRow(), expected);
    QVERIFY(list.view.viewport()->rect().contains(list.view.visualRect(list.model.index(row))));

    // Scrolled by pixels, as some styles have it, the row comes where the hint says as well.
    BigList pixels;
    // In per-pixel mode the scroll value is counted in pixels, so the starting row is multiplied
    // by the row height.
    pixels.view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    pixels.view.verticalScrollBar()->setValue(start * pixels.height());
    pixels.view.scrollTo(pixels.model.index(row), static_cast<QAbstractItemView::ScrollHint>(hint));
    const QRect shown = pixels.view.visualRect(pixels.model.index(row));
    QVERIFY(pixels.view.viewport()->rect().contains(shown));
    if (top == start) {
        QCOMPARE(pixels.view.verticalScrollBar()->value(), start * pixels.height());
    } else if (top == row) {
        QCOMPARE(shown.top(), 0);
    } else if (top == -1 && hint != int(QAbstractItemView::PositionAtTop)) {
        QCOMPARE(shown.bottom(), pixels.view.viewport()->height() - 1);
    }
}

void ResultListTest::viewKeys_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    // A page is one row less than fit, so with 11 rows in sight Page Down moves from 10 to 20;
    // Page Up from 2 stops at 0.
    QTest::addColumn<int>("to");  // -1: from + a page, -2: from - a page
    QTest::newRow("down") << 10 << int(Qt::Key_Down) << 11;
    QTest::newRow("up") << 10 << int(Qt::Key_Up) << 9;
    QTest::newRow("up at the first row") << 0 << int(Qt::Key_Up) << 0;
    QTest::newRow("down at the last row") << 1999999 << int(Qt::Key_Down) << 1999999;
    QTest::newRow("page down") << 10 << int(Qt::Key_PageDown) << -1;
    QTest::newRow("page up") << 1000 << int(Qt::Key_PageUp) << -2;
    QTest::newRow("page up near the top") << 2 << int(Qt::Key_PageUp) << 0;
    QTest::newRow("end") << 10 << int(Qt::Key_End) << 1999999;
    QTest::newRow("home") << 1500000 << int(Qt::Key_Home) << 0;
}

void ResultListTest::viewKeys() {
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    BigList list;
    list.view.setFocus();
    list.view.setCurrentIndex(list.model.index(from));
    QTest::keyClick(&list.view, static_cast<Qt::Key>(key));
    const int page = list.fit() - 1;
    const int expected = to == -1 ? from + page : to == -2 ? from - page : to;
    QCOMPARE(list.view.currentIndex().row(), expected);
    // The new current row is in sight.
    QVERIFY(list.view.viewport()->rect().contains(list.view.visualRect(list.view.currentIndex())));
}

void ResultListTest::viewClickSelectsTheRowUnderTheMouse() {
    BigList list;
    list.view.verticalScrollBar()->setValue(500000);
    // The point lies halfway down the third visible row, so with top row 500000 it hits row
    // 500002.
    const QPoint third(10, 2 * list.height() + list.height() / 2);
    QTest::mouseClick(list.view.viewport(), Qt::LeftButton, {}, third);
    QCOMPARE(list.view.currentIndex().row(), 500002);
    const QModelIndexList selected = list.view.selectionModel()->selectedIndexes();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.front().row(), 500002);
}

// Results come in batches of many rows while a run goes: only the changed rows in sight are
// painted again.
void ResultListTest::viewRepaintsOnlyChangedRowsInSight() {
    BigList list;
    list.view.verticalScrollBar()->setValue(1000);
    QCoreApplication::processEvents();
    PaintWatch watch(list.view.viewport());
    // Neither range touches the rows in sight, which start at 1000, so no paint is expected.
    list.model.changed(0, 999);
    list.model.changed(1000 + list.fit() + 1, 1999999);
    QCoreApplication::processEvents();
    QCOMPARE(watch.paints, 0);

    // The range overlaps rows 1000 and 1001 only; the single paint must cover them and leave row
    // 1003 alone.
    list.model.changed(0, 1001);
    QCoreApplication::processEvents();
    QCOMPARE(watch.paints, 1);
    const QRect first = list.view.visualRect(list.model.index(1000));
    const QRect second = list.view.visualRect(list.model.index(1001));
    QVERIFY(watch.painted.contains(first));
    QVERIFY(watch.painted.contains(second));
    QVERIFY(!watch.painted.intersects(list.view.visualRect(list.model.index(1003))));
}

// QTEST_MAIN creates a full QApplication, which the view tests need.
QTEST_MAIN(ResultListTest)
#include "resultlist_test.moc"
