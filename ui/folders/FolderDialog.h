#pragma once

// The folder dialog, where the user chooses the folder whose files are loaded: a title line,
// the tree of the computer's places and folders (FolderTreeModel) and the OK and Close
// buttons, in the program's own window frame. It opens at the folder given, remembers its
// place and size in a FolderDialogPlacement and refuses folders whose device cannot be read.
//
// Given a subfolders choice, it shows the check box "Include subfolders" below the tree, set
// as the choice is, and gives back how the user left it when OK is pressed.
//
// When it is first shown it walks the tree down to the initial folder, selects it and draws
// it in bold; F5 lists the folders shown afresh. The selection's highlight spans the tree's
// width. Every later change of the tree's current item shows that item's folder in
// folderText(); OK is enabled while there is one and its device answers. A folder whose
// device does not answer brings the information message "The device is not read".
//
// The main window's folder command:
//     placement.placeOver(OwnerAreaOf(this));
//     if (FolderDialog::choose(folder, QTr(texts::opendlg::FolderTitle), placement, this)) ...

#include <QDialog>
#include <QModelIndex>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

#include "common/Placement.h"

class QLabel;
class QTreeView;

namespace orvanta {

class FolderTreeModel;
class HoverButton;
class HoverCheckBox;
class SizeGrip;

// Where the folder dialog opens and how big it is (outer pixels). The program keeps one from
// one opening to the next until it ends; it is never written to the settings file.
struct FolderDialogPlacement {
    std::optional<QPoint> position;  // none until the first opening is placed
    QSize size{444, 333};

    // Before an opening: gives the dialog its first position, centred over the owner when
    // the dialog fits inside it and on the work area otherwise (CentreOverOwner). Does
    // nothing once a position exists, so later openings keep the place the user left the
    // dialog at.
    void placeOver(const OwnerArea& owner);
    // Confirming the dialog keeps its outer geometry for the next opening.
    void remember(const QRect& outer);
};

class FolderDialog final : public QDialog {
    Q_OBJECT
public:
    // Opens the dialog modally with `folder` as the initial folder and `title` as its title
    // line, where the placement says. When the user confirms, `folder` becomes the chosen
    // folder, absolute and ending with "/", the placement keeps the dialog's geometry and the
    // result is true. When the user closes the dialog in any other way, `folder` and the
    // placement are left unchanged and the result is false. The dialog is modal over
    // `parent` (or the whole application) and destroyed before the call returns. With
    // `subfolders`, the dialog offers the choice; it changes only when the user confirms.
    static bool choose(QString& folder, const QString& title, FolderDialogPlacement& placement,
                       QWidget* parent = nullptr, bool* subfolders = nullptr);

    // The dialog at the placement (the middle of the work area when it has no position
    // yet), opening at initialFolder (an absolute path; empty: the computer). With a
    // subfolders choice it shows the check box, set as the choice is.
    FolderDialog(const QString& initialFolder, const QString& title,
                 const FolderDialogPlacement& placement = {}, QWidget* parent = nullptr,
                 std::optional<bool> subfolders = std::nullopt);
    ~FolderDialog() override;

    // The chosen folder ending with "/" after OK; empty otherwise.
    QString resultFolder() const { return m_resultFolder; }
    bool confirmed() const { return m_result; }
    // The dialog's outer geometry when OK was pressed.
    QRect confirmedGeometry() const { return m_confirmedGeometry; }

    // The current item's folder ending with "/"; empty for the computer.
    QString folderText() const { return m_folderText; }
    // Whether the opening (the walk to the initial folder) has run.
    bool isOpened() const { return m_opened; }

    QTreeView* treeView() const { return m_tree; }
    FolderTreeModel* treeModel() const { return m_model; }
    HoverButton* okButton() const { return m_okButton; }
    HoverButton* closeButton() const { return m_closeButton; }
    QLabel* titleLabel() const { return m_titleLabel; }
    // The "Include subfolders" check box; hidden when the dialog offers no such choice.
    HoverCheckBox* subfoldersBox() const { return m_subfolders; }
    // Whether the check box is offered and set.
    bool includeSubfolders() const;

signals:
    // The opening has run: the initial folder is selected and the tree has the focus.
    void opened();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls(const FolderDialogPlacement& placement, std::optional<bool> subfolders);
    void Open();
    void SelectInitialFolder();
    void SelectItem(const QModelIndex& index);
    void ShowCurrentFolder(const QModelIndex& current);
    void SetFolderText(const QString& text);
    void Confirm();
    void KeepCurrentInView(const QModelIndex& parent);
    void FitColumnToWidth();
    void PlaceButtons();

    QString m_title;
    QString m_initialFolder;
    QString m_folderText;
    QString m_resultFolder;
    QRect m_confirmedGeometry;
    bool m_firstShow = true;
    bool m_opened = false;
    bool m_result = false;
    // Until the user touches the tree, the selected folder is kept in view while the
    // folders around it are still being listed.
    bool m_followCurrent = true;

    QLabel* m_titleLabel = nullptr;
    QTreeView* m_tree = nullptr;
    FolderTreeModel* m_model = nullptr;
    QWidget* m_buttonRow = nullptr;
    HoverButton* m_okButton = nullptr;
    HoverButton* m_closeButton = nullptr;
    HoverCheckBox* m_subfolders = nullptr;
    SizeGrip* m_grip = nullptr;
};

}  // namespace orvanta
