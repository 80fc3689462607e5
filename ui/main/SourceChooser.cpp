#include "ui/main/SourceChooser.h"

#include <QFileDialog>

#include "common/Placement.h"
#include "common/QtText.h"
#include "texts/MainWindowTexts.h"
#include "texts/Words.h"
#include "ui/folders/FolderDialog.h"

namespace orvanta {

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

bool DialogSourceChooser::chooseFiles(QWidget* owner, int workMode, QStringList& files) {
    QFileDialog dialog(owner);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // The description already shows the pattern.
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setWindowTitle(QTr(texts::opendlg::Title, workMode));
    dialog.setNameFilter(DialogNameFilter(QTr(texts::opendlg::Filter, workMode)));
    dialog.setLabelText(QFileDialog::LookIn, QTr(texts::opendlg::LookInLabel));
    dialog.setLabelText(QFileDialog::FileName, QTr(texts::opendlg::FileNameLabel));
    dialog.setLabelText(QFileDialog::FileType, QTr(texts::opendlg::FileTypeLabel, workMode));
    dialog.setLabelText(QFileDialog::Accept, QTr(texts::opendlg::OpenButton));
    dialog.setLabelText(QFileDialog::Reject, QTr(texts::opendlg::CloseButton));
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    files = dialog.selectedFiles();
    return !files.isEmpty();
}

bool DialogSourceChooser::chooseFolder(QWidget* owner, const QString& initial, QString& folder) {
    m_folderPlacement.placeOver(OwnerAreaOf(owner));
    QString chosen = initial;
    if (!FolderDialog::choose(chosen, QTr(texts::opendlg::FolderTitle), m_folderPlacement, owner)) {
        return false;
    }
    folder = chosen;
    return true;
}

}  // namespace orvanta
