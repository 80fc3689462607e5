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

    // A folder and whether its subfolders come with it: subfolders comes in as the choice
    // remembered and goes out as the user left it (unchanged when the user cancels). A
    // chooser that offers no such choice gives one folder alone.
    virtual bool chooseFolderWithSubfolders(QWidget* owner, const QString& initial, QString& folder,
                                            bool& subfolders) {
        if (!chooseFolder(owner, initial, folder)) {
            return false;
        }
        subfolders = false;
        return true;
    }
};

// The program's own dialogs, in the language in force. The folder dialog opens where the
// user last confirmed it during this run.
class DialogSourceChooser final : public SourceChooser {
public:
    bool chooseFiles(QWidget* owner, int workMode, QStringList& files) override;
    bool chooseFolder(QWidget* owner, const QString& initial, QString& folder) override;
    bool chooseFolderWithSubfolders(QWidget* owner, const QString& initial, QString& folder,
                                    bool& subfolders) override;

private:
    bool Choose(QWidget* owner, const QString& initial, QString& folder, bool* subfolders);

    FolderDialogPlacement m_folderPlacement;
};

}  // namespace orvanta
