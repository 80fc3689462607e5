#include <QAbstractItemModelTester>
#include <QtTest>

#include "engine/Plan.h"
#include "texts/TextPair.h"
#include "ui/main/FileIconList.h"
#include "ui/main/ResultListModel.h"
#include "ui/main/RowLook.h"

using namespace orvanta;

namespace {

// A conversion plan as a preview leaves it: a name that stays, one to rename, one that will
// fail.
Plan ConversionPlan() {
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

}  // namespace

class ResultListTest final : public QObject {
    Q_OBJECT
private slots:
    void init() { SetLanguageIndex(0); }
    void rowsAreComputedFromThePlan();
    void resultsRefreshOnlyTheirRows();
    void restorePlanHasTwoRowsPerRecord();
    void rowLook_data();
    void rowLook();
    void iconsAreLookedUpOncePerExtension();
};

void ResultListTest::rowsAreComputedFromThePlan() {
    FileIconList icons;
    ResultListModel model(icons);
    model.setResultIcons(icons.addIcon(QIcon()), icons.addIcon(QIcon()), icons.addIcon(QIcon()));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 0);

    const Plan plan = ConversionPlan();
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.setPlan(&plan);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.rowCount(), 5);
    const QStringList captions = {"plain.txt", "Щука.txt", "Wuka.txt", "Жуки.txt", "Zhuki.txt"};
    const QList<int> kinds = {-2, 0, 1, 0, 1};
    for (int row = 0; row < 5; ++row) {
        QCOMPARE(model.index(row).data().toString(), captions[row]);
        QCOMPARE(model.index(row).data(ResultListModel::RowKindRole).toInt(), kinds[row]);
    }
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
    model.entriesChanged(1, 2);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed[0][0].toModelIndex().row(), 1);
    QCOMPARE(changed[0][1].toModelIndex().row(), 4);
    QCOMPARE(model.index(1).data(ResultListModel::ImageIndexRole).toInt(), done);
    QCOMPARE(model.index(3).data(ResultListModel::ImageIndexRole).toInt(), failed);
    QCOMPARE(model.index(3).data(Qt::ToolTipRole).toString(), QStringLiteral("File exists"));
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
    plan.add("Щука").extension = 1;
    plan.add("Ёж").extension = 0;
    model.setPlan(&plan);
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(model.index(0).data().toString(), QStringLiteral("Wuka.txt"));
    QCOMPARE(model.index(1).data().toString(), QStringLiteral("Щука.txt"));
    QCOMPARE(model.index(2).data().toString(), QStringLiteral("Jozh"));
    QCOMPARE(model.index(3).data().toString(), QStringLiteral("Ёж"));
    QCOMPARE(model.index(3).data(ResultListModel::RowKindRole).toInt(), 1);
}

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
}

void ResultListTest::iconsAreLookedUpOncePerExtension() {
    FileIconList icons;
    const int txt = icons.indexForFile(u"Щука.txt");
    QCOMPARE(icons.indexForFile(u"other.TXT"), txt);
    const int size = icons.size();
    for (int i = 0; i < 1000; ++i) {
        icons.indexForFile(QStringLiteral("file%1.txt").arg(i));
    }
    QCOMPARE(icons.size(), size);
    QCOMPARE(icons.indexForFile(u"noextension"), icons.indexForFile(u".profile"));
    QVERIFY(icons.indexForFile(u"x.pdf") >= 0);
}

QTEST_MAIN(ResultListTest)
#include "resultlist_test.moc"
