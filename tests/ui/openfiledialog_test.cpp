// The File(s)... command's dialog: the program's frame and caption around Qt's file dialog,
// the texts of each mode and language, choosing and cancelling, and the file details in the
// language in force with columns as wide as their contents.

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <functional>
#include <string>

#include "common/CaptionBar.h"
#include "common/QtText.h"
#include "common/QtTranslations.h"
#include "common/WindowFrame.h"
#include "support/TempFolder.h"
#include "texts/MainWindowTexts.h"
#include "texts/TextPair.h"
#include "ui/dialogs/FileDetailsModel.h"
#include "ui/dialogs/OpenFileDialog.h"

using namespace orvanta;
using orvanta::test::TempFolder;

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Runs `inside` on the dialog once OpenFileDialog::choose has it open; a dialog the script
// leaves open is closed, so that a broken test fails instead of hanging.
bool Choose(int workMode, QStringList& files, const std::function<void(OpenFileDialog&)>& inside) {
    QTimer::singleShot(0, [inside] {
        auto* dialog = qobject_cast<OpenFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            QTest::qFail("no open-file dialog", __FILE__, __LINE__);
            return;
        }
        inside(*dialog);
        if (dialog->isVisible()) {
            dialog->reject();
        }
    });
    return OpenFileDialog::choose(nullptr, workMode, files);
}

QTreeView* Details(OpenFileDialog& dialog) {
    return dialog.fileDialog()->findChild<QTreeView*>(QStringLiteral("treeView"));
}

// The row of the name in the details, once the folder's listing shows it.
QModelIndex RowOf(QTreeView* details, const QString& name) {
    const QAbstractItemModel* model = details->model();
    const QModelIndex root = details->rootIndex();
    for (int row = 0; row < model->rowCount(root); ++row) {
        const QModelIndex index = model->index(row, 0, root);
        if (index.data().toString() == name) {
            return index;
        }
    }
    return {};
}

bool HasRussianQt() {
    return QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                         QStringLiteral("/qtbase_ru.qm"));
}

}  // namespace

class OpenFileDialogTest final : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
        SetLanguageIndex(0);
        UseQtTranslations(0);
    }

    void framedAndWorded_data() {
        QTest::addColumn<int>("workMode");
        QTest::addColumn<int>("language");
        // The dialog's filter: the description as the program words it, then the pattern
        // Qt matches ("*" for every file).
        QTest::addColumn<QString>("nameFilter");
        QTest::newRow("conversion, English") << 0 << 0 << QStringLiteral("All files (*.*) (*)");
        QTest::newRow("conversion, Russian") << 0 << 1 << QStringLiteral("Все файлы (*.*) (*)");
        QTest::newRow("restore, English")
            << 1 << 0 << QStringLiteral("File «DB» (*.vesk) (*.vesk)");
        QTest::newRow("restore, Russian")
            << 1 << 1 << QStringLiteral("Файл «БД» (*.vesk) (*.vesk)");
    }

    // The dialog wears the program's frame with its title in the caption, whatever the
    // window manager, and speaks the mode's texts in the language in force.
    void framedAndWorded() {
        QFETCH(int, workMode);
        QFETCH(int, language);
        QFETCH(QString, nameFilter);
        SetLanguageIndex(static_cast<std::uint8_t>(language));
        OpenFileDialog dialog(nullptr, workMode);
        QVERIFY(WindowFrame::Of(&dialog) != nullptr);
        QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(dialog.windowTitle(), QTr(texts::opendlg::Title, workMode));
        QFileDialog* files = dialog.fileDialog();
        QVERIFY(!files->isWindow());
        QCOMPARE(files->labelText(QFileDialog::LookIn), QTr(texts::opendlg::LookInLabel));
        QCOMPARE(files->labelText(QFileDialog::FileName), QTr(texts::opendlg::FileNameLabel));
        QCOMPARE(files->labelText(QFileDialog::FileType),
                 QTr(texts::opendlg::FileTypeLabel, workMode));
        QCOMPARE(files->labelText(QFileDialog::Accept), QTr(texts::opendlg::OpenButton));
        QCOMPARE(files->labelText(QFileDialog::Reject), QTr(texts::opendlg::CloseButton));
        QCOMPARE(files->nameFilters(), QStringList{nameFilter});
    }

    void chooseAndCancel() {
        TempFolder folder;
        folder.write("Щука.txt", "x");
        folder.write("plain.txt", "y");
        const QString first = Q(folder.path()) + QStringLiteral("Щука.txt");
        const QString second = Q(folder.path()) + QStringLiteral("plain.txt");

        QStringList chosen{QStringLiteral("untouched")};
        QVERIFY(!Choose(0, chosen, [](OpenFileDialog& dialog) {
            // Close, as the user presses it.
            dialog.fileDialog()->reject();
        }));
        QCOMPARE(chosen, QStringList{QStringLiteral("untouched")});

        QVERIFY(Choose(0, chosen, [&](OpenFileDialog& dialog) {
            dialog.fileDialog()->setDirectory(Q(folder.path()));
            dialog.fileDialog()->selectFile(QStringLiteral("\"Щука.txt\" \"plain.txt\""));
            auto* buttons = dialog.fileDialog()->findChild<QDialogButtonBox*>();
            QVERIFY(buttons != nullptr);
            QPushButton* open = buttons->button(QDialogButtonBox::Open);
            QCOMPARE(open->text(), QTr(texts::opendlg::OpenButton));
            open->click();
        }));
        QCOMPARE(chosen, (QStringList{first, second}));
    }

    void detailsInTheLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("nameHeader");
        QTest::addColumn<QString>("folderType");
        QTest::addColumn<QString>("kilobytes");
        QTest::newRow("English") << 0 << "Name"
                                 << "Folder"
                                 << "2.00 kB";
        QTest::newRow("Russian") << 1 << "Имя"
                                 << "Папка"
                                 << "2,00 кБ";
    }

    // The details speak the language in force (Qt's headers, the size units, the date, the
    // type of a folder), and every column is as wide as its widest entry.
    void detailsInTheLanguage() {
        QFETCH(int, language);
        QFETCH(QString, nameHeader);
        QFETCH(QString, folderType);
        QFETCH(QString, kilobytes);
        if (language == 1 && !HasRussianQt()) {
            QSKIP("Qt's Russian translations are not installed (qt6-translations-l10n)");
        }
        SetLanguageIndex(static_cast<std::uint8_t>(language));
        UseQtTranslations(language);
        TempFolder folder;
        folder.makeFolder("Папка");
        folder.write("Отчёт.txt", std::string(2048, 'x'));

        QString header;
        QString type;
        QString size;
        QString date;
        QString expectedDate;
        bool fits = true;
        QStringList chosen;
        Choose(0, chosen, [&](OpenFileDialog& dialog) {
            dialog.fileDialog()->setDirectory(Q(folder.path()));
            QTreeView* details = Details(dialog);
            QVERIFY(details != nullptr);
            QTRY_VERIFY(RowOf(details, QStringLiteral("Отчёт.txt")).isValid() &&
                        RowOf(details, QStringLiteral("Папка")).isValid());
            const QModelIndex file = RowOf(details, QStringLiteral("Отчёт.txt"));
            const QModelIndex sub = RowOf(details, QStringLiteral("Папка"));
            header = details->model()->headerData(0, Qt::Horizontal).toString();
            type = sub.siblingAtColumn(FileDetailsModel::TypeColumn).data().toString();
            size = file.siblingAtColumn(FileDetailsModel::SizeColumn).data().toString();
            date = file.siblingAtColumn(FileDetailsModel::DateColumn).data().toString();
            expectedDate = QLocale().toString(
                QFileInfo(Q(folder.path()) + QStringLiteral("Отчёт.txt")).lastModified(),
                QLocale::ShortFormat);
            QApplication::processEvents();
            const QFontMetrics metrics(details->font());
            for (int column = 0; column < details->header()->count() - 1; ++column) {
                for (const QModelIndex& row : {file, sub}) {
                    const QString text = row.siblingAtColumn(column).data().toString();
                    if (metrics.horizontalAdvance(text) > details->header()->sectionSize(column)) {
                        fits = false;
                    }
                }
            }
        });
        QCOMPARE(header, nameHeader);
        QCOMPARE(type, folderType);
        QCOMPARE(size, kilobytes);
        QCOMPARE(date, expectedDate);
        QVERIFY(fits);
    }
};

QTEST_MAIN(OpenFileDialogTest)
#include "openfiledialog_test.moc"
