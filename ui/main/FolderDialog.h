#pragma once

// The folder dialog: a title line, the tree of the computer's places and folders
// (FolderTreeModel) and the OK and Close buttons, in the program's own window frame. Built
// for one opening by SelectFolder(); see SelectFolder.h.
//
// When it is first shown it walks the tree down to the initial folder, selects it and draws
// it in bold. Every later change of the tree's current item shows that item's folder in
// folderText(); OK is enabled while there is one and its device answers. A folder whose
// device does not answer brings the information message "The device is not read".

#include <QDialog>
#include <QModelIndex>
#include <QString>

class QLabel;
class QTreeView;

namespace orvanta {

class FolderTreeModel;
class SizeGrip;
class TVeskBitBtn;

class TfrmSelectFld final : public QDialog {
    Q_OBJECT
public:
    // Geometry from the remembered placement; the dialog opens at initialFolder (an absolute
    // path; empty: the computer).
    TfrmSelectFld(const QString& initialFolder, const QString& title, QWidget* parent = nullptr);
    ~TfrmSelectFld() override;

    // The chosen folder ending with "/" after OK; empty otherwise.
    QString resultFolder() const { return m_resultFolder; }
    bool confirmed() const { return m_result; }

    // The current item's folder ending with "/"; empty for the computer.
    QString folderText() const { return m_folderText; }
    // Whether the opening (the walk to the initial folder) has run.
    bool isOpened() const { return m_opened; }

    QTreeView* treeView() const { return m_tree; }
    FolderTreeModel* treeModel() const { return m_model; }
    TVeskBitBtn* okButton() const { return m_btnOk; }
    TVeskBitBtn* closeButton() const { return m_btnClose; }
    QLabel* titleLabel() const { return m_lblTitle; }

signals:
    // The opening has run: the initial folder is selected and the tree has the focus.
    void opened();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormActivate();
    void SelectInitialFolder();
    void SelectItem(const QModelIndex& index);
    void TreeViewChange(const QModelIndex& current);
    void SetFolderText(const QString& text);
    void OkClick();
    void KeepCurrentInView(const QModelIndex& parent);

    QString m_title;
    QString m_initialFolder;
    QString m_folderText;
    QString m_resultFolder;
    bool m_firstActivation = true;
    bool m_opened = false;
    bool m_result = false;
    // Until the user touches the tree, the selected folder is kept in view while the
    // folders around it are still being listed.
    bool m_followCurrent = true;

    QLabel* m_lblTitle = nullptr;
    QTreeView* m_tree = nullptr;
    FolderTreeModel* m_model = nullptr;
    QWidget* m_pnlButtons = nullptr;
    TVeskBitBtn* m_btnOk = nullptr;
    TVeskBitBtn* m_btnClose = nullptr;
    SizeGrip* m_imgResize = nullptr;
};

}  // namespace orvanta
