/*
 * Sends each chooser call to the program's own dialogs. Files go straight to the open-file dialog.
 * Both folder calls share Choose and differ only in whether a subfolders flag is passed on. The
 * folder placement is a member, so it lasts from one call to the next.
 */
#include "ui/main/SourceChooser.h"

#include "common/Placement.h"
#include "common/QtText.h"
#include "texts/MainWindowTexts.h"
#include "ui/dialogs/OpenFileDialog.h"
#include "ui/folders/FolderDialog.h"

namespace orvanta {

bool DialogSourceChooser::chooseFiles(QWidget* owner, int workMode, QStringList& files) {
    return OpenFileDialog::choose(owner, workMode, files);
}

bool DialogSourceChooser::chooseFolder(QWidget* owner, const QString& initial, QString& folder) {
    return Choose(owner, initial, folder, nullptr);
}

bool DialogSourceChooser::chooseFolderWithSubfolders(QWidget* owner, const QString& initial,
                                                     QString& folder, bool& subfolders) {
    return Choose(owner, initial, folder, &subfolders);
}

bool DialogSourceChooser::Choose(QWidget* owner, const QString& initial, QString& folder,
                                 bool* subfolders) {
    m_folderPlacement.placeOver(OwnerAreaOf(owner));
    // Choose works on a copy of initial, so folder is written only when the dialog is confirmed.
    // On cancel the caller's folder keeps its old value.
    QString chosen = initial;
    if (!FolderDialog::choose(chosen, QTr(texts::opendlg::FolderTitle), m_folderPlacement, owner,
                              subfolders)) {
        return false;
    }
    folder = chosen;
    return true;
}

}  // namespace orvanta
