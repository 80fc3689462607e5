#pragma once

#include <QString>
#include <QStringList>

#include "ui/folders/FolderDialog.h"

class QWidget;

namespace orvanta {

// Where the load commands get their names from: the open-file dialog and the folder dialog.
// The main window uses the real dialogs; tests answer with their own.
class SourceChooser {
public:
    virtual ~SourceChooser() = default;

    // Files to convert (workMode 0) or the name database to restore from (workMode 1), as
    // absolute paths in the order chosen. False when the user cancels.
    virtual bool chooseFiles(QWidget* owner, int workMode, QStringList& files) = 0;

    // A folder, starting from initial. False when the user cancels.
    virtual bool chooseFolder(QWidget* owner, const QString& initial, QString& folder) = 0;
};

// The program's own dialogs, in the language in force. The folder dialog opens where the
// user last confirmed it during this run.
class DialogSourceChooser final : public SourceChooser {
public:
    bool chooseFiles(QWidget* owner, int workMode, QStringList& files) override;
    bool chooseFolder(QWidget* owner, const QString& initial, QString& folder) override;

private:
    FolderDialogPlacement m_folderPlacement;
};

}  // namespace orvanta
