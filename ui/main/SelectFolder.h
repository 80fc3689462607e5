#pragma once

// Choosing the folder whose files are loaded, in the program's own folder dialog
// (TfrmSelectFld): a tree of the computer's places and folders, a title line above it and
// OK and Close below it. The dialog opens at the folder given, remembers its place and size
// for the rest of the run and refuses folders whose device cannot be read.
//
// The main window's folder command:
//     PlaceFolderDialog(OwnerAreaOf(this));
//     if (SelectFolder(state.WorkingFolder, QTr(texts::opendlg::FolderTitle), this)) ...

#include <QRect>
#include <QString>

#include <string>

#include "common/Placement.h"

class QWidget;

namespace orvanta {

inline constexpr int kNoFolderDialogPosition = 65535;

// Where the folder dialog opens and how big it is (outer pixels). Kept in memory from one
// opening to the next until the program ends; never written to the settings file. Left and
// top hold kNoFolderDialogPosition until a position has been computed.
struct FolderDialogPlacement {
    int left = kNoFolderDialogPosition;
    int top = kNoFolderDialogPosition;
    int height = 333;
    int width = 444;

    bool hasPosition() const {
        return left != kNoFolderDialogPosition && top != kNoFolderDialogPosition;
    }
};

FolderDialogPlacement CurrentFolderDialogPlacement();

// Confirming the dialog keeps its outer geometry for the next opening.
void StoreFolderDialogPlacement(const QRect& outer);

// Back to the state at start: no position, 444 x 333. For tests.
void ResetFolderDialogPlacement();

// Before an opening: gives the dialog its first position, centred over the owner when the
// dialog fits inside it and on the work area otherwise (CentreOverOwner). Does nothing once
// a position exists, so later openings keep the place the user left the dialog at.
void PlaceFolderDialog(const OwnerArea& owner);

// Opens the folder dialog modally with `folder` as the initial folder and `title` as its
// title line. When the user confirms, `folder` becomes the chosen folder, absolute and
// ending with "/", and the result is true. When the user closes the dialog in any other way,
// `folder` is left unchanged and the result is false. The dialog is modal over `parent` (or
// the whole application) and destroyed before the call returns.
bool SelectFolder(QString& folder, const QString& title, QWidget* parent = nullptr);
// The same for a UTF-8 path such as WorkState::WorkingFolder.
bool SelectFolder(std::string& folder, const QString& title, QWidget* parent = nullptr);

}  // namespace orvanta
