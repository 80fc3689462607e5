#include "ui/folders/FolderTreeModel.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QScopeGuard>

#include <algorithm>
#include <utility>

namespace orvanta {

struct FolderTreeModel::Node {
    enum class Kind { Root, Computer, Place, Folder };

    Node* parent = nullptr;
    int row = 0;
    Kind kind = Kind::Folder;
    FolderVolume::Kind placeKind = FolderVolume::Kind::Drive;
    QString text;
    QString path;
    bool listingRequested = false;
    std::vector<std::unique_ptr<Node>> children;
};

namespace {

// Gives the listing thread nothing to look up: no icon and no MIME type per entry. The type
// must not be empty: the source takes an entry whose type is empty for one it knows already
// and never shows it.
class NoIcons final : public QAbstractFileIconProvider {
public:
    QIcon icon(IconType /*type*/) const override { return {}; }
    QIcon icon(const QFileInfo& /*info*/) const override { return {}; }
    QString type(const QFileInfo& info) const override {
        return info.isDir() ? QStringLiteral("Folder") : QStringLiteral("File");
    }
};

QString ChildPath(const QString& folder, const QString& name) {
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

bool IsUnder(const QString& path, const QString& folder) {
    if (folder == QLatin1String("/")) {
        return path.startsWith(u'/');
    }
    return path == folder || path.startsWith(folder + u'/');
}

}  // namespace

FolderTreeModel::FolderTreeModel(std::vector<FolderVolume> volumes, QObject* parent)
    : QAbstractItemModel(parent),
      m_sourceIcons(std::make_unique<NoIcons>()),
      m_root(std::make_unique<Node>()) {
    MakeSource();

    // Names in the order of the user's language, numbers by value ("2" before "10"), whatever
    // language the program speaks. The C locale compares code points only; the root order of
    // English serves there.
    m_collator.setLocale(QLocale::system());
    if (m_collator.locale().language() == QLocale::C) {
        m_collator.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    m_collator.setNumericMode(true);
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);

    QFileIconProvider icons;
    m_computerIcon = icons.icon(QAbstractFileIconProvider::Computer);
    m_driveIcon = icons.icon(QAbstractFileIconProvider::Drive);
    m_networkIcon = icons.icon(QAbstractFileIconProvider::Network);
    m_folderIcon = icons.icon(QAbstractFileIconProvider::Folder);
    m_homeIcon = QIcon::fromTheme(QStringLiteral("user-home"), m_folderIcon);

    // Only the weight is set: the view's own face and size stay.
    m_currentFont.setBold(true);

    m_syncTimer.setSingleShot(true);
    m_syncTimer.setInterval(0);
    connect(&m_syncTimer, &QTimer::timeout, this, &FolderTreeModel::SyncPending);

    m_root->kind = Node::Kind::Root;
    auto computer = std::make_unique<Node>();
    computer->parent = m_root.get();
    computer->kind = Node::Kind::Computer;
    computer->text = ComputerItemText();
    for (FolderVolume& volume : volumes) {
        auto place = std::make_unique<Node>();
        place->parent = computer.get();
        place->row = static_cast<int>(computer->children.size());
        place->kind = Node::Kind::Place;
        place->placeKind = volume.kind;
        place->text = std::move(volume.text);
        place->path = std::move(volume.path);
        computer->children.push_back(std::move(place));
    }
    m_root->children.push_back(std::move(computer));
}

FolderTreeModel::~FolderTreeModel() {
    disconnect(m_source.get(), nullptr, this, nullptr);
}

void FolderTreeModel::MakeSource() {
    if (m_source) {
        // Its listing thread stops before it goes.
        disconnect(m_source.get(), nullptr, this, nullptr);
        m_source.reset();
    }
    m_source = std::make_unique<QFileSystemModel>();
    // The tree shows what was there when a folder was opened (or F5 pressed); watching every
    // opened folder would only cost inotify watches.
    m_source->setOptions(QFileSystemModel::DontWatchForChanges |
                         QFileSystemModel::DontUseCustomDirectoryIcons);
    // Hidden folders are listed so that one asked for by name keeps its place; Shows() hides
    // the others.
    m_source->setFilter(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    m_source->setReadOnly(true);
    // The source lists nothing before it has a root path; "" is the cheapest one.
    m_source->setRootPath(QString());
    // Every folder gets the same picture; no icon is looked up per entry in the background.
    m_source->setIconProvider(m_sourceIcons.get());

    connect(m_source.get(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& sourceParent) { SourceChanged(sourceParent); });
    connect(m_source.get(), &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex& sourceParent) { SourceChanged(sourceParent); });
    connect(m_source.get(), &QFileSystemModel::directoryLoaded, this,
            [this](const QString& path) { SourceFolderChanged(path, /*complete=*/true); });
}

void FolderTreeModel::refresh() {
    // The folders shown, listed afresh by a new source (a source lists a folder only once).
    // Each keeps its items until its new listing is complete, so that what stays keeps its
    // place, its expansion and the current item.
    QStringList listed;
    std::vector<const Node*> todo{m_root.get()};
    while (!todo.empty()) {
        const Node* node = todo.back();
        todo.pop_back();
        if (node->listingRequested) {
            listed.push_back(node->path);
        }
        for (const auto& child : node->children) {
            todo.push_back(child.get());
        }
    }
    m_pending.clear();
    m_awaiting.clear();
    MakeSource();
    for (const QString& path : listed) {
        m_source->index(path);
    }
    for (const QString& path : listed) {
        const QModelIndex source = m_source->index(path);
        if (!source.isValid()) {
            // Gone: the listing of the folder above takes its item away.
            continue;
        }
        m_awaiting.insert(path);
        if (m_source->canFetchMore(source)) {
            m_source->fetchMore(source);
        }
    }
}

FolderTreeModel::Node* FolderTreeModel::NodeOf(const QModelIndex& index) const {
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : m_root.get();
}

QModelIndex FolderTreeModel::IndexOf(const Node* node) const {
    if (node == nullptr || node == m_root.get()) {
        return {};
    }
    return createIndex(node->row, 0, const_cast<Node*>(node));
}

QModelIndex FolderTreeModel::index(int row, int column, const QModelIndex& parent) const {
    const Node* node = NodeOf(parent);
    if (column != 0 || row < 0 || row >= static_cast<int>(node->children.size())) {
        return {};
    }
    return createIndex(row, 0, node->children[static_cast<std::size_t>(row)].get());
}

QModelIndex FolderTreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid()) {
        return {};
    }
    return IndexOf(NodeOf(child)->parent);
}

int FolderTreeModel::rowCount(const QModelIndex& parent) const {
    if (parent.column() > 0) {
        return 0;
    }
    return static_cast<int>(NodeOf(parent)->children.size());
}

int FolderTreeModel::columnCount(const QModelIndex& /*parent*/) const {
    return 1;
}

bool FolderTreeModel::hasChildren(const QModelIndex& parent) const {
    if (parent.column() > 0) {
        return false;
    }
    const Node* node = NodeOf(parent);
    switch (node->kind) {
        case Node::Kind::Root:
        case Node::Kind::Computer:
            return !node->children.empty();
        case Node::Kind::Place:
        case Node::Kind::Folder:
            break;
    }
    // Until a folder is listed, it may hold folders.
    return !node->listingRequested || !node->children.empty();
}

QVariant FolderTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const Node* node = NodeOf(index);
    switch (role) {
        case Qt::DisplayRole:
            return node->text;
        case Qt::DecorationRole:
            return IconOf(node);
        case Qt::FontRole:
            if (index == m_current) {
                return m_currentFont;
            }
            return {};
        case Qt::ToolTipRole:
            if (node->kind == Node::Kind::Place && node->text != node->path) {
                return node->path;
            }
            return {};
        case PathRole:
            return node->path;
        default:
            return {};
    }
}

Qt::ItemFlags FolderTreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    // Never editable: folders are chosen here, not renamed.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

bool FolderTreeModel::canFetchMore(const QModelIndex& parent) const {
    if (!parent.isValid()) {
        return false;
    }
    const Node* node = NodeOf(parent);
    return (node->kind == Node::Kind::Place || node->kind == Node::Kind::Folder) &&
           !node->listingRequested;
}

void FolderTreeModel::fetchMore(const QModelIndex& parent) {
    if (canFetchMore(parent)) {
        RequestListing(NodeOf(parent));
    }
}

QModelIndex FolderTreeModel::computerIndex() const {
    return IndexOf(m_root->children.front().get());
}

QString FolderTreeModel::pathOf(const QModelIndex& index) const {
    return index.isValid() ? NodeOf(index)->path : QString();
}

QModelIndex FolderTreeModel::placeFor(const QString& folder) const {
    const Node* best = nullptr;
    for (const auto& place : m_root->children.front()->children) {
        if (IsUnder(folder, place->path) &&
            (best == nullptr || place->path.size() > best->path.size())) {
            best = place.get();
        }
    }
    return IndexOf(best);
}

QModelIndex FolderTreeModel::findChildFolder(const QModelIndex& parent, const QString& name) {
    Node* node = NodeOf(parent);
    if (!parent.isValid() || node->kind == Node::Kind::Computer || name.isEmpty() ||
        name.contains(u'/') || name == QLatin1String(".") || name == QLatin1String("..")) {
        return {};
    }
    RequestListing(node);
    auto find = [&]() -> QModelIndex {
        for (const auto& child : node->children) {
            if (child->text == name) {
                return IndexOf(child.get());
            }
        }
        return {};
    };
    if (QModelIndex found = find(); found.isValid()) {
        return found;
    }
    const QString path = ChildPath(node->path, name);
    if (!QFileInfo(path).isDir()) {
        return {};
    }
    // Not listed yet (the listing runs in the background) or hidden: make the source know the
    // folder now, so that it stays when the listing arrives.
    if (name.startsWith(u'.')) {
        m_revealed.insert(path);
    }
    m_source->index(path);
    SyncSoon(node);
    return find();
}

void FolderTreeModel::setCurrent(const QModelIndex& index) {
    const QModelIndex before = m_current;
    m_current = index;
    if (before.isValid()) {
        emit dataChanged(before, before, {Qt::FontRole});
    }
    if (index.isValid() && index != before) {
        emit dataChanged(index, index, {Qt::FontRole});
    }
}

void FolderTreeModel::setCurrentFont(const QFont& font) {
    m_currentFont = font;
    if (m_current.isValid()) {
        emit dataChanged(m_current, m_current, {Qt::FontRole});
    }
}

void FolderTreeModel::RequestListing(Node* node) {
    if (node->listingRequested ||
        (node->kind != Node::Kind::Place && node->kind != Node::Kind::Folder)) {
        return;
    }
    node->listingRequested = true;
    const QModelIndex source = m_source->index(node->path);
    if (source.isValid() && m_source->canFetchMore(source)) {
        m_source->fetchMore(source);
    }
    // What the source knows already (the same folder shown under another place) shows now.
    SyncSoon(node);
}

void FolderTreeModel::SourceChanged(const QModelIndex& sourceParent) {
    SourceFolderChanged(m_source->filePath(sourceParent), /*complete=*/false);
}

void FolderTreeModel::SourceFolderChanged(const QString& path, bool complete) {
    if (path.isEmpty()) {
        return;
    }
    if (complete) {
        m_awaiting.remove(path);
    } else if (m_awaiting.contains(path)) {
        return;  // listed afresh: the items stay as they are until the listing is whole
    }
    // The source signals in batches while it lists; the tree follows once they are in.
    m_pending.insert(path);
    m_syncTimer.start();
}

void FolderTreeModel::SyncPending() {
    const QSet<QString> pending = std::exchange(m_pending, {});
    for (const QString& path : pending) {
        // Held as model indexes: syncing one item may remove another item's folder.
        std::vector<QPersistentModelIndex> items;
        ForEachNodeAt(path, [&](Node* node) { items.emplace_back(IndexOf(node)); });
        for (const QPersistentModelIndex& item : items) {
            if (item.isValid() && NodeOf(item)->listingRequested) {
                SyncSoon(NodeOf(item));
                emit childrenUpdated(item);
            }
        }
    }
}

void FolderTreeModel::SyncSoon(Node* node) {
    m_syncQueue.emplace_back(IndexOf(node));
    if (m_syncing) {
        // Asked from inside a change (a view or a listener fetching more rows while it hears
        // of inserted rows): the sync under way takes it up when its own change has ended.
        return;
    }
    m_syncing = true;
    const auto done = qScopeGuard([this] {
        m_syncing = false;
        m_syncQueue.clear();
    });
    while (!m_syncQueue.empty()) {
        const QPersistentModelIndex next = m_syncQueue.front();
        m_syncQueue.erase(m_syncQueue.begin());
        if (next.isValid() && !m_awaiting.contains(NodeOf(next)->path)) {
            Sync(NodeOf(next));
        }
    }
}

void FolderTreeModel::ForEachNodeAt(const QString& path, const std::function<void(Node*)>& action) {
    for (const auto& place : m_root->children.front()->children) {
        if (!IsUnder(path, place->path)) {
            continue;
        }
        Node* node = place.get();
        const QStringList parts = path.mid(place->path.size()).split(u'/', Qt::SkipEmptyParts);
        for (const QString& part : parts) {
            auto child = std::find_if(node->children.begin(), node->children.end(),
                                      [&](const auto& c) { return c->text == part; });
            node = child == node->children.end() ? nullptr : child->get();
            if (node == nullptr) {
                break;
            }
        }
        if (node != nullptr) {
            action(node);
        }
    }
}

bool FolderTreeModel::Shows(const QString& folder, const QString& name) const {
    return !name.startsWith(u'.') || m_revealed.contains(ChildPath(folder, name));
}

QStringList FolderTreeModel::ListedNames(const Node* node) {
    QStringList names;
    const QModelIndex source = m_source->index(node->path);
    if (!source.isValid()) {
        return names;  // the folder is gone
    }
    const int rows = m_source->rowCount(source);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex entry = m_source->index(row, 0, source);
        const QString name = m_source->fileName(entry);
        if (m_source->isDir(entry) && Shows(node->path, name)) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end(), [this](const QString& a, const QString& b) {
        const int order = m_collator.compare(a, b);
        return order != 0 ? order < 0 : a < b;
    });
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void FolderTreeModel::Sync(Node* node) {
    const QStringList names = ListedNames(node);
    const QSet<QString> wanted(names.begin(), names.end());

    // Folders that are gone, in runs from the end.
    for (int last = static_cast<int>(node->children.size()) - 1; last >= 0;) {
        if (wanted.contains(node->children[static_cast<std::size_t>(last)]->text)) {
            --last;
            continue;
        }
        int first = last;
        while (first > 0 &&
               !wanted.contains(node->children[static_cast<std::size_t>(first - 1)]->text)) {
            --first;
        }
        RemoveChildren(node, first, last);
        last = first - 1;
    }

    // The folders that stay are in the order of `names` (both sorted alike), so the new ones
    // go in between them. Should the orders ever differ, the children are rebuilt.
    QHash<QString, qsizetype> order;
    for (qsizetype i = 0; i < names.size(); ++i) {
        order.insert(names[i], i);
    }
    for (std::size_t i = 1; i < node->children.size(); ++i) {
        if (order.value(node->children[i - 1]->text) >= order.value(node->children[i]->text)) {
            RemoveChildren(node, 0, static_cast<int>(node->children.size()) - 1);
            break;
        }
    }
    int position = 0;
    qsizetype next = 0;
    auto matches = [&] {
        return position < static_cast<int>(node->children.size()) &&
               node->children[static_cast<std::size_t>(position)]->text == names[next];
    };
    while (next < names.size()) {
        if (matches()) {
            ++position;
            ++next;
            continue;
        }
        QStringList run;
        while (next < names.size() && !matches()) {
            run.push_back(names[next++]);
        }
        InsertChildren(node, position, run);
        position += static_cast<int>(run.size());
    }
}

void FolderTreeModel::InsertChildren(Node* node, int position, const QStringList& names) {
    if (names.isEmpty()) {
        return;
    }
    beginInsertRows(IndexOf(node), position, position + static_cast<int>(names.size()) - 1);
    std::vector<std::unique_ptr<Node>> added;
    for (const QString& name : names) {
        auto child = std::make_unique<Node>();
        child->parent = node;
        child->kind = Node::Kind::Folder;
        child->text = name;
        child->path = ChildPath(node->path, name);
        added.push_back(std::move(child));
    }
    node->children.insert(node->children.begin() + position, std::make_move_iterator(added.begin()),
                          std::make_move_iterator(added.end()));
    for (std::size_t row = static_cast<std::size_t>(position); row < node->children.size(); ++row) {
        node->children[row]->row = static_cast<int>(row);
    }
    endInsertRows();
}

void FolderTreeModel::RemoveChildren(Node* node, int first, int last) {
    beginRemoveRows(IndexOf(node), first, last);
    node->children.erase(node->children.begin() + first, node->children.begin() + last + 1);
    for (std::size_t row = static_cast<std::size_t>(first); row < node->children.size(); ++row) {
        node->children[row]->row = static_cast<int>(row);
    }
    endRemoveRows();
}

QIcon FolderTreeModel::IconOf(const Node* node) const {
    switch (node->kind) {
        case Node::Kind::Computer:
            return m_computerIcon;
        case Node::Kind::Place:
            switch (node->placeKind) {
                case FolderVolume::Kind::Home:
                    return m_homeIcon;
                case FolderVolume::Kind::Network:
                    return m_networkIcon;
                case FolderVolume::Kind::Root:
                case FolderVolume::Kind::Drive:
                    return m_driveIcon;
            }
            break;
        case Node::Kind::Root:
        case Node::Kind::Folder:
            break;
    }
    return m_folderIcon;
}

}  // namespace orvanta
