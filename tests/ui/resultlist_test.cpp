#include <QAbstractItemModelTester>
#include <QtTest>

#include "ui/main/FileIconList.h"
#include "ui/main/ResultListModel.h"
#include "ui/main/RowLook.h"

using namespace orvanta;

class ResultListTest final : public QObject {
    Q_OBJECT
private slots:
    void rowsAppearOnlyWhenFlushed();
    void imageChangesAreCoalesced();
    void rowLook_data();
    void rowLook();
    void iconsAreLookedUpOncePerExtension();
};

void ResultListTest::rowsAppearOnlyWhenFlushed() {
    FileIconList icons;
    ResultListModel model(icons);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

    for (int i = 0; i < 1000; ++i) {
        QCOMPARE(model.addRow(QStringLiteral("name %1").arg(i), 0, i % 2), i);
    }
    QCOMPARE(model.rowCount(), 0);
    model.flush();
    QCOMPARE(model.rowCount(), 1000);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(model.index(7).data().toString(), QStringLiteral("name 7"));
    QCOMPARE(model.index(7).data(ResultListModel::RowKindRole).toInt(), 1);

    model.addRow(QStringLiteral("late"), -1, 1);
    model.flush();
    QCOMPARE(model.rowCount(), 1001);
    QVERIFY(!model.index(1000).data(Qt::DecorationRole).isValid());

    model.clear();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.storedRows(), 0);
}

void ResultListTest::imageChangesAreCoalesced() {
    FileIconList icons;
    const int done = icons.addIcon(QIcon());
    ResultListModel model(icons);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (int i = 0; i < 100; ++i) {
        model.addRow(QStringLiteral("f"), 0, 0);
    }
    model.flush();
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setRowImage(10, done);
    model.setRowImage(90, done);
    model.setRowNote(50, QStringLiteral("File exists"));
    QCOMPARE(changed.count(), 0);
    model.flush();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed[0][0].toModelIndex().row(), 10);
    QCOMPARE(changed[0][1].toModelIndex().row(), 90);
    QCOMPARE(model.index(90).data(ResultListModel::ImageIndexRole).toInt(), done);
    QCOMPARE(model.index(50).data(Qt::ToolTipRole).toString(), QStringLiteral("File exists"));
    QVERIFY(!model.index(51).data(Qt::ToolTipRole).isValid());

    // Out of range changes are ignored.
    model.setRowImage(1000, done);
    model.setRowImage(-1, done);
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
