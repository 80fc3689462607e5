#include "ui/dialogs/OpenFileDialog.h"

#include <QAbstractItemView>
#include <QFileDialog>
#include <QHeaderView>
#include <QSplitter>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

#include "common/Placement.h"
#include "common/QtText.h"
#include "common/SystemMenu.h"
#include "common/WindowFrame.h"
#include "common/WindowKeys.h"
#include "texts/MainWindowTexts.h"
#include "ui/controls/ProgramCursors.h"
#include "ui/dialogs/FileDetailsModel.h"

namespace orvanta {

namespace {

// The size the dialog opens at: room for the details of a folder's files.
constexpr int kWidth = 620;
constexpr int kHeight = 420;

}  // namespace

QString DialogNameFilter(const QString& filter) {
    const qsizetype bar = filter.indexOf(u'|');
    if (bar < 0) {
        return filter;
    }
    const QString description = filter.left(bar);
    QString pattern = filter.mid(bar + 1);
    if (pattern == QStringLiteral("*.*")) {
        pattern = QStringLiteral("*");
    }
    return description + QStringLiteral(" (") + pattern + u')';
}

bool OpenFileDialog::choose(QWidget* owner, int workMode, QStringList& files) {
    OpenFileDialog dialog(owner, workMode);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) {
        return false;
    }
    files = chosen;
    return true;
}

OpenFileDialog::OpenFileDialog(QWidget* owner, int workMode) : QDialog(owner) {
    setObjectName(QStringLiteral("OpenDialog"));
    setWindowTitle(QTr(texts::opendlg::Title, workMode));
    new WindowFrame(this, /*sizeable=*/true, CaptionBox::Close);
    TrimDialogSystemMenu(this, /*keepSize=*/true);
    new WindowKeys(this, EscapeKey::Closes);
    SetCursorSlot(this, CursorSlot::Arrow);

    // The file dialog is a control of this window, not a window of its own.
    m_files = new QFileDialog(this);
    m_files->setWindowFlags(Qt::Widget);
    m_files->setOption(QFileDialog::DontUseNativeDialog, true);
    // The description already shows the pattern.
    m_files->setOption(QFileDialog::HideNameFilterDetails, true);
    m_files->setSizeGripEnabled(false);
    m_files->setFileMode(QFileDialog::ExistingFiles);
    m_files->setAcceptMode(QFileDialog::AcceptOpen);
    m_files->setViewMode(QFileDialog::Detail);
    m_files->setProxyModel(new FileDetailsModel(m_files));
    m_files->setNameFilter(DialogNameFilter(QTr(texts::opendlg::Filter, workMode)));
    m_files->setLabelText(QFileDialog::LookIn, QTr(texts::opendlg::LookInLabel));
    m_files->setLabelText(QFileDialog::FileName, QTr(texts::opendlg::FileNameLabel));
    m_files->setLabelText(QFileDialog::FileType, QTr(texts::opendlg::FileTypeLabel, workMode));
    m_files->setLabelText(QFileDialog::Accept, QTr(texts::opendlg::OpenButton));
    m_files->setLabelText(QFileDialog::Reject, QTr(texts::opendlg::CloseButton));
    connect(m_files, &QDialog::accepted, this, &QDialog::accept);
    connect(m_files, &QDialog::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_files);

    FitColumns();

    setMinimumSize(m_files->minimumSizeHint());
    const int width = std::max(kWidth, minimumWidth());
    const int height = std::max(kHeight, minimumHeight());
    resize(width, height);
    move(CentreOverOwner(OwnerAreaOf(owner), width, height));
}

QStringList OpenFileDialog::selectedFiles() const {
    return result() == QDialog::Accepted ? m_files->selectedFiles() : QStringList();
}

void OpenFileDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_files->show();
    FitPlaces();
}

void OpenFileDialog::FitPlaces() {
    // The file dialog brings back the split between its places and its files from an earlier
    // opening, in either language; the places ("Computer", "Компьютер", the home folder) are
    // never cut.
    auto* splitter = m_files->findChild<QSplitter*>(QStringLiteral("splitter"));
    auto* places = m_files->findChild<QAbstractItemView*>(QStringLiteral("sidebar"));
    if (splitter == nullptr || places == nullptr || splitter->count() != 2) {
        return;
    }
    const int needed = places->sizeHintForColumn(0) + 2 * places->frameWidth() +
                       places->style()->pixelMetric(QStyle::PM_ScrollBarExtent) / 2;
    QList<int> sizes = splitter->sizes();
    if (sizes.size() == 2 && sizes[0] < needed) {
        sizes[1] -= needed - sizes[0];
        sizes[0] = needed;
        splitter->setSizes(sizes);
    }
}

void OpenFileDialog::FitColumns() {
    auto* details = m_files->findChild<QTreeView*>(QStringLiteral("treeView"));
    if (details == nullptr) {
        return;
    }
    QHeaderView* header = details->header();
    // Every column as wide as its widest entry, also when another folder is listed; the last
    // one takes what is left, and a narrow dialog scrolls sideways rather than cut a name.
    for (int column = 0; column < header->count(); ++column) {
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    header->setStretchLastSection(true);
}

}  // namespace orvanta
