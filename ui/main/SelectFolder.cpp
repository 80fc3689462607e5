/*
 * Keeps one placement for the folder dialog for the whole run, alongside the functions that open
 * it modally. The placement is read whole, given a position once by PlaceFolderDialog, overwritten
 * by StoreFolderDialogPlacement, or reset to its defaults.
 */
#include "ui/main/SelectFolder.h"

#include <QPoint>
#include <QWidget>

#include "common/QtText.h"
#include "ui/main/FolderDialog.h"

namespace orvanta {

namespace {

// Set up when the program starts: no position yet, 444 x 333.
FolderDialogPlacement g_placement;

}  // namespace

FolderDialogPlacement CurrentFolderDialogPlacement() {
    return g_placement;
}

void StoreFolderDialogPlacement(const QRect& outer) {
    g_placement.left = outer.left();
    g_placement.top = outer.top();
    g_placement.height = outer.height();
    g_placement.width = outer.width();
}

void ResetFolderDialogPlacement() {
    g_placement = FolderDialogPlacement{};
}

void PlaceFolderDialog(const OwnerArea& owner) {
    if (g_placement.hasPosition()) {
        return;
    }
    // Only the position is computed here; the size stays as last stored.
    const QPoint at = CentreOverOwner(owner, g_placement.width, g_placement.height);
    g_placement.left = at.x();
    g_placement.top = at.y();
}

bool SelectFolder(QString& folder, const QString& title, QWidget* parent) {
    TfrmSelectFld dialog(folder, title, parent);
    // The value returned by exec is not used; only the dialog's confirmed flag decides the result.
    dialog.exec();
    if (!dialog.confirmed()) {
        return false;
    }
    folder = dialog.resultFolder();
    return true;
}

bool SelectFolder(std::string& folder, const QString& title, QWidget* parent) {
    // Works on a converted copy, so the UTF-8 string changes only when the user confirms.
    QString chosen = FromUtf8(folder);
    if (!SelectFolder(chosen, title, parent)) {
        return false;
    }
    folder = ToUtf8(chosen);
    return true;
}

}  // namespace orvanta
