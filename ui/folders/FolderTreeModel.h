#pragma once

// The folder dialog's tree: one top item for the computer whose children are the places of
// ListFolderVolumes(), and below each place its folders (no files), as a QFileSystemModel
// lists them. The same folder may appear under two places (the home folder also lies under
// "/"), so each item is a node of its own that mirrors the folder by its path; a listing of
// the folder updates every node that shows it.
//
// Folders are listed when an item is first expanded, in the background, and not watched
// afterwards: the tree changes while the dialog is open only when refresh() is called (F5).
// Folders whose names begin
// with a dot are left out unless the program asked for one by name (findChildFolder), so that
// a folder loaded from inside a hidden folder can still be shown.

#include <QAbstractFileIconProvider>
#include <QAbstractItemModel>
#include <QCollator>
#include <QFileSystemModel>
#include <QFont>
#include <QIcon>
#include <QPersistentModelIndex>
#include <QSet>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

#include "ui/folders/FolderDialogVolumes.h"

namespace orvanta {

class FolderTreeModel final : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Role { PathRole = Qt::UserRole + 1 };

    explicit FolderTreeModel(std::vector<FolderVolume> volumes, QObject* parent = nullptr);
    ~FolderTreeModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    QModelIndex computerIndex() const;

    // The item's folder without a final "/" ("/" for the root); empty for the computer.
    QString pathOf(const QModelIndex& index) const;

    // The place under the computer that holds the absolute folder at the greatest depth (the
    // home folder rather than "/" for a folder inside the home folder); invalid when none does.
    QModelIndex placeFor(const QString& folder) const;

    // The child item of the folder `name` inside parent's folder. A folder that exists but is
    // not listed yet (or is hidden) is added at once. Invalid when there is no such folder.
    QModelIndex findChildFolder(const QModelIndex& parent, const QString& name);

    // Lists every folder shown again, in the background: new folders appear, gone ones go,
    // and the items that stay keep their place, their children and the current item.
    void refresh();

    // The item drawn in bold; none for an invalid index.
    void setCurrent(const QModelIndex& index);
    QModelIndex current() const { return m_current; }
    // The font of the current item, over the view's own (only what it sets counts); at
    // first only the bold weight.
    void setCurrentFont(const QFont& font);

signals:
    // A listing changed the children of the item.
    void childrenUpdated(const QModelIndex& parent);

private:
    struct Node;

    Node* NodeOf(const QModelIndex& index) const;
    QModelIndex IndexOf(const Node* node) const;
    void RequestListing(Node* node);
    void MakeSource();
    void SourceChanged(const QModelIndex& sourceParent);
    // complete: the source has listed the whole folder.
    void SourceFolderChanged(const QString& path, bool complete);
    void SyncPending();
    void SyncSoon(Node* node);
    void Sync(Node* node);
    void InsertChildren(Node* node, int position, const QStringList& names);
    void RemoveChildren(Node* node, int first, int last);
    void ForEachNodeAt(const QString& path, const std::function<void(Node*)>& action);
    QStringList ListedNames(const Node* node);
    bool Shows(const QString& folder, const QString& name) const;
    QIcon IconOf(const Node* node) const;

    // Declared before the source, which uses it from its listing thread until it goes.
    std::unique_ptr<QAbstractFileIconProvider> m_sourceIcons;
    std::unique_ptr<QFileSystemModel> m_source;
    QIcon m_computerIcon;
    QIcon m_driveIcon;
    QIcon m_networkIcon;
    QIcon m_homeIcon;
    QIcon m_folderIcon;
    QCollator m_collator;
    std::unique_ptr<Node> m_root;  // invisible; its one child is the computer
    QSet<QString> m_revealed;      // hidden folders asked for by name
    QSet<QString> m_pending;       // folders whose listing changed since the last sync
    QSet<QString> m_awaiting;      // folders listed afresh whose listing is not whole yet
    // Items to sync once the sync under way has ended: a view may ask for more rows while
    // the model tells it of a change, and a second change must not begin inside the first.
    std::vector<QPersistentModelIndex> m_syncQueue;
    bool m_syncing = false;
    QTimer m_syncTimer;
    QPersistentModelIndex m_current;
    QFont m_currentFont;
};

}  // namespace orvanta
