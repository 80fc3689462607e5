/*
 * Implements a folder chooser: a title label, a tree of folders over the listed volumes, and a
 * button row with OK, Close and a size grip. The constructor builds everything and takes its size
 * and position from the stored placement. The first show queues FormActivate, which walks the tree
 * to the initial folder. Only after that walk does it set m_opened, so TreeViewChange ignores the
 * selections made during it. Each later change of the current item updates m_folderText and
 * whether OK is enabled. OkClick stores the placement and a slash-ended folder before accepting.
 * The event filter lays out the button row by hand and stops auto-scrolling once the user works in
 * the tree.
 */
#include "ui/main/FolderDialog.h"

#include <QDir>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QShortcut>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

#include "common/AboutHook.h"
#include "common/CaptionBar.h"
#include "common/Hints.h"
#include "common/Pictures.h"
#include "common/Placement.h"
#include "common/ProgramFonts.h"
#include "common/QtText.h"
#include "common/SizeGrip.h"
#include "common/SystemMenu.h"
#include "common/WindowFrame.h"
#include "texts/UiTexts.h"
#include "ui/controls/ProgramCursors.h"
#include "ui/controls/TVeskBitBtn.h"
#include "ui/dialogs/MessageDialog.h"
#include "ui/main/FolderDialogVolumes.h"
#include "ui/main/FolderTreeModel.h"
#include "ui/main/SelectFolder.h"

namespace orvanta {

namespace {

constexpr int kMinimumWidth = 181;
constexpr int kMinimumHeight = 151;
constexpr int kMarginX = 8;
constexpr int kMarginY = 5;
constexpr int kTitleGap = 5;
constexpr int kButtonRowHeight = 32;
constexpr int kButtonHeight = 25;
constexpr int kOkWidth = 75;
constexpr int kCloseWidth = 80;
constexpr int kButtonGap = 5;
constexpr int kGripGap = 4;
constexpr int kGripSize = 16;

const QColor kPurple(0x80, 0x00, 0x80);
const QColor kGreen(0x00, 0x80, 0x00);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kTeal(0x00, 0x80, 0x80);
const QColor kAqua(0x00, 0xFF, 0xFF);

void SetUpButton(TVeskBitBtn* button, const QColor& color, ButtonGlyphKind glyph) {
    button->setFont(WithStyle(button->font(), FontStyle::Bold));
    button->setFontColor(color);
    button->setFontColorMove(kTeal);
    button->setFontStyleMove(FontStyle::Bold);
    button->setIcon(ButtonGlyph(glyph));
    button->setIconSize(QSize(16, 16));
    SetCursorSlot(button, CursorSlot::Hand);
}

}  // namespace

// The initial folder is trimmed here; SelectInitialFolder also requires it to start with '/'.
TfrmSelectFld::TfrmSelectFld(const QString& initialFolder, const QString& title, QWidget* parent)
    : QDialog(parent), m_title(title), m_initialFolder(initialFolder.trimmed()) {
    FormCreate();
}

TfrmSelectFld::~TfrmSelectFld() = default;

void TfrmSelectFld::FormCreate() {
    setObjectName(QStringLiteral("frmSelectFld"));
    setWindowTitle(QTr(texts::folderdlg::Caption));
    setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));

    auto* frame = new WindowFrame(this, /*sizeable=*/true, CaptionBox::Close);
    frame->captionBar()->setCaptionFont(
        PixelFont(QStringLiteral("Times New Roman"), 21, /*bold=*/true, /*italic=*/true));
    frame->captionBar()->setTextColor(kAqua);
    TrimDialogSystemMenu(this, /*keepSize=*/true);

    m_lblTitle = new QLabel(this);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    m_lblTitle->setWordWrap(true);
    m_lblTitle->setTextFormat(Qt::PlainText);
    m_lblTitle->setFont(PixelFont(QStringLiteral("Times New Roman"), 15));
    QPalette titlePalette = m_lblTitle->palette();
    titlePalette.setColor(QPalette::WindowText, kPurple);
    m_lblTitle->setPalette(titlePalette);
    m_lblTitle->setText(ForDisplay(m_title));

    m_model = new FolderTreeModel(ListFolderVolumes(), this);
    m_tree = new QTreeView(this);
    m_tree->setObjectName(QStringLiteral("ShellTreeView"));
    m_tree->setModel(m_model);
    m_tree->setHeaderHidden(true);
    // Long names scroll sideways instead of being cut.
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_tree->setRootIsDecorated(false);  // the computer has no button; it stays open
    m_tree->setIndentation(19);
    m_tree->setUniformRowHeights(true);
    m_tree->setAnimated(false);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setContextMenuPolicy(Qt::PreventContextMenu);
    m_tree->setFont(PixelFont(QStringLiteral("Tahoma"), 13));
    QPalette treePalette = m_tree->palette();
    treePalette.setColor(QPalette::Base, treePalette.color(QPalette::ToolTipBase));
    treePalette.setColor(QPalette::Text, Qt::black);
    m_tree->setPalette(treePalette);
    // Filters on both the tree and its viewport: key presses reach the tree, while mouse presses
    // and wheel turns reach the viewport.
    m_tree->installEventFilter(this);
    m_tree->viewport()->installEventFilter(this);
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { TreeViewChange(current); });
    // When the model fills in children later, rows can shift; KeepCurrentInView scrolls back to
    // the current item unless the user has already taken over.
    connect(m_model, &FolderTreeModel::childrenUpdated, this, &TfrmSelectFld::KeepCurrentInView);

    // The buttons keep their size and stay at the right; a narrow dialog cuts them at the left.
    m_pnlButtons = new QWidget(this);
    m_pnlButtons->setObjectName(QStringLiteral("pnlButtons"));
    m_pnlButtons->setFixedHeight(kButtonRowHeight);
    m_pnlButtons->installEventFilter(this);
    m_btnOk = new TVeskBitBtn(QTr(texts::folderdlg::Ok), m_pnlButtons);
    m_btnOk->setObjectName(QStringLiteral("btnOk"));
    m_btnOk->resize(kOkWidth, kButtonHeight);
    SetUpButton(m_btnOk, kGreen, ButtonGlyphKind::Ok);
    SetHint(m_btnOk, QTr(texts::folderdlg::OkHint));
    // OK starts disabled; SetFolderText enables it once a folder path is set.
    m_btnOk->setEnabled(false);
    connect(m_btnOk, &QPushButton::clicked, this, &TfrmSelectFld::OkClick);
    m_btnClose = new TVeskBitBtn(QTr(texts::folderdlg::Close), m_pnlButtons);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_btnClose->resize(kCloseWidth, kButtonHeight);
    SetUpButton(m_btnClose, kRed, ButtonGlyphKind::Close);
    SetHint(m_btnClose, QTr(texts::folderdlg::CloseHint));
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);
    m_imgResize = new SizeGrip(m_pnlButtons);
    m_imgResize->setObjectName(QStringLiteral("imgResize"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMarginX, kMarginY, kMarginX, kMarginY);
    layout->setSpacing(0);
    // The window's own limits rule, not the controls' wishes: 181 x 151 at the least.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(m_lblTitle);
    layout->addSpacing(kTitleGap);
    layout->addWidget(m_tree, 1);
    layout->addWidget(m_pnlButtons);
    setTabOrder(m_tree, m_btnOk);
    setTabOrder(m_btnOk, m_btnClose);

    SetCursorSlot(this, CursorSlot::Arrow);
    SetCursorSlot(m_pnlButtons, CursorSlot::Arrow);
    SetCursorSlot(m_tree, CursorSlot::Hand);

    auto* aboutKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(aboutKey, &QShortcut::activated, this, [] { AboutHook(); });

    setMinimumSize(kMinimumWidth, kMinimumHeight);
    // The maximum is lifted so that only the 181 x 151 minimum limits resizing.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const FolderDialogPlacement placement = CurrentFolderDialogPlacement();
    QPoint at(placement.left, placement.top);
    if (!placement.hasPosition()) {
        // Opened without PlaceFolderDialog: the middle of the work area.
        at = CentreOverOwner(OwnerArea{}, placement.width, placement.height);
    }
    // Stored sizes below the minimum are raised: a stored 150 x 200 becomes 181 x 200.
    setGeometry(at.x(), at.y(), std::max(placement.width, kMinimumWidth),
                std::max(placement.height, kMinimumHeight));
}

void TfrmSelectFld::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // showEvent comes again after a hide; the flag limits the walk to the initial folder to the
    // first show.
    if (m_firstActivation) {
        m_firstActivation = false;
        // Once the window is up, so that the walk below shows in a drawn tree.
        QMetaObject::invokeMethod(this, &TfrmSelectFld::FormActivate, Qt::QueuedConnection);
    }
}

void TfrmSelectFld::FormActivate() {
    // m_opened is set only after the walk, so the selections made during it skip TreeViewChange.
    // The call below then handles the final item once.
    SelectInitialFolder();
    m_opened = true;
    TreeViewChange(m_tree->currentIndex());
    m_tree->setFocus(Qt::OtherFocusReason);
    emit opened();
}

void TfrmSelectFld::SelectInitialFolder() {
    const QModelIndex computer = m_model->computerIndex();
    // The computer is expanded and selected first, so an item is current even when the initial
    // folder is empty, relative or not found.
    m_tree->expand(computer);
    SelectItem(computer);
    if (m_initialFolder.isEmpty() || !m_initialFolder.startsWith(u'/')) {
        return;
    }
    const QString folder = QDir::cleanPath(m_initialFolder);
    QModelIndex current = m_model->placeFor(folder);
    if (!current.isValid()) {
        return;
    }
    // The part of the cleaned folder past this place's path is split into names. For example, with
    // a place path of "/mnt" and a folder of "/mnt/a/b", the parts are "a" and "b".
    const QString place = m_model->pathOf(current);
    const QStringList parts = folder.mid(place.size()).split(u'/', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        // Each level is expanded on the way down, so the path to the chosen folder shows open.
        m_tree->expand(current);
        const QModelIndex child = m_model->findChildFolder(current, part);
        if (!child.isValid()) {
            // The folder is gone: stay at the deepest one that is still there rather than
            // look further parts up elsewhere, which could land in an unrelated folder.
            break;
        }
        current = child;
    }
    SelectItem(current);
}

void TfrmSelectFld::SelectItem(const QModelIndex& index) {
    m_tree->setCurrentIndex(index);
    m_tree->scrollTo(index);
}

void TfrmSelectFld::TreeViewChange(const QModelIndex& current) {
    if (!m_opened) {
        return;
    }
    m_model->setCurrent(current);
    const QString path = m_model->pathOf(current);
    if (path.isEmpty()) {
        SetFolderText(QString());  // the computer: nothing to choose
        return;
    }
    // The shown text always ends with a slash: "/" stays "/", and "/mnt" becomes "/mnt/".
    SetFolderText(path.endsWith(u'/') ? path : path + u'/');
    // This comes after SetFolderText, which may have just enabled OK, so a device that is not
    // ready leaves OK disabled.
    if (!FolderDeviceReady(path)) {
        m_btnOk->setEnabled(false);
        // After the click or key that changed the selection has been handled.
        QTimer::singleShot(0, this, [this] {
            MessageDialogAt(OwnerAreaOf(this), QTr(texts::folderdlg::DriveNotReady),
                            MessageKind::Information);
        });
    }
}

void TfrmSelectFld::SetFolderText(const QString& text) {
    m_folderText = text;
    m_btnOk->setEnabled(!text.trimmed().isEmpty());
}

void TfrmSelectFld::OkClick() {
    QString folder = m_folderText.trimmed();
    if (folder.isEmpty()) {
        return;
    }
    // m_folderText normally already ends with '/'; the slash is added only when it is missing.
    if (!folder.endsWith(u'/')) {
        folder += u'/';
    }
    // The placement is stored only on OK; Close leaves the stored one unchanged.
    StoreFolderDialogPlacement(frameGeometry());
    m_resultFolder = folder;
    m_result = true;
    accept();
}

void TfrmSelectFld::KeepCurrentInView(const QModelIndex& /*parent*/) {
    // Scrolling follows only until the user presses a key, clicks or scrolls in the tree, since
    // eventFilter clears m_followCurrent then.
    if (m_followCurrent && m_tree->currentIndex().isValid()) {
        m_tree->scrollTo(m_tree->currentIndex());
    }
}

bool TfrmSelectFld::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pnlButtons && event->type() == QEvent::Resize) {
        const int width = m_pnlButtons->width();
        // The grip sits in the bottom-right corner, Close 4 px to its left and OK 5 px left of
        // Close, all centred vertically at (32 - 25) / 2 = 3. For a panel 300 wide this gives the
        // grip at 284, Close at 200 and OK at 120. A narrower panel pushes the left edges
        // negative.
        const int buttonTop = (kButtonRowHeight - kButtonHeight) / 2;
        m_imgResize->move(width - kGripSize, kButtonRowHeight - kGripSize);
        const int closeLeft = width - kGripSize - kGripGap - kCloseWidth;
        m_btnClose->move(closeLeft, buttonTop);
        m_btnOk->move(closeLeft - kButtonGap - kOkWidth, buttonTop);
        // Returning false lets the panel handle its own resize as well.
        return false;
    }
    if (watched == m_tree || watched == m_tree->viewport()) {
        switch (event->type()) {
            case QEvent::KeyPress: {
                m_followCurrent = false;
                const int key = static_cast<QKeyEvent*>(event)->key();
                // Checked only on the tree itself, because key events go to the tree and not its
                // viewport.
                if (watched == m_tree && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
                    // Enter moves on to the buttons instead of closing the dialog.
                    focusNextChild();
                    return true;
                }
                break;
            }
            case QEvent::MouseButtonPress:
            case QEvent::Wheel:
                m_followCurrent = false;
                break;
            default:
                break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace orvanta
