/*
 * Builds and runs the modal folder chooser. choose() creates a dialog from the caller's placement,
 * runs it and writes the folder, the subfolder choice and the placement back only when the user
 * confirms. The constructor builds every control and sets the first geometry. The first showEvent
 * queues Open, which walks the tree to the initial folder and only then sets m_opened, so
 * ShowCurrentFolder ignores selection changes made before that. An event filter places the buttons
 * by hand, keeps the one column at least as wide as the viewport and stops scrolling to the
 * selection once the user touches the tree.
 */
#include "ui/folders/FolderDialog.h"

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

#include "common/CaptionBar.h"
#include "common/Hints.h"
#include "common/NamedColors.h"
#include "common/Pictures.h"
#include "common/Placement.h"
#include "common/ProgramFonts.h"
#include "common/QtText.h"
#include "common/SizeGrip.h"
#include "common/SystemMenu.h"
#include "common/WindowFrame.h"
#include "common/WindowKeys.h"
#include "texts/UiTexts.h"
#include "ui/controls/HoverButton.h"
#include "ui/controls/HoverCheckBox.h"
#include "ui/controls/ProgramCursors.h"
#include "ui/dialogs/MessageDialog.h"
#include "ui/folders/FolderDialogVolumes.h"
#include "ui/folders/FolderTreeModel.h"

namespace orvanta {

namespace {

// Used both as the window's minimum size and to clamp the placement's size in BuildControls.
constexpr int kMinimumWidth = 181;
constexpr int kMinimumHeight = 151;
constexpr int kMarginX = 8;
constexpr int kMarginY = 5;
constexpr int kTitleGap = 5;
// Each button is 25 px high inside a 32 px row, so PlaceButtons puts its top at (32 - 25) / 2 = 3.
constexpr int kButtonRowHeight = 32;
constexpr int kButtonHeight = 25;
constexpr int kOkWidth = 75;
constexpr int kCloseWidth = 80;
constexpr int kButtonGap = 5;
constexpr int kGripGap = 4;
constexpr int kGripSize = 16;

// Styles both buttons alike; only the resting text colour and the glyph differ.
void SetUpButton(HoverButton* button, const QColor& color, ButtonGlyphKind glyph) {
    button->setFont(WithStyle(button->font(), FontStyle::Bold));
    button->setFontColor(color);
    button->setFontColorMove(colors::Teal);
    button->setFontStyleMove(FontStyle::Bold);
    button->setIcon(ButtonGlyph(glyph));
    button->setIconSize(QSize(16, 16));
    SetCursorSlot(button, CursorSlot::Hand);
}

}  // namespace

// Centres using the stored size, which is 444 x 333 until a confirmed opening replaces it.
void FolderDialogPlacement::placeOver(const OwnerArea& owner) {
    if (!position) {
        position = CentreOverOwner(owner, size.width(), size.height());
    }
}

void FolderDialogPlacement::remember(const QRect& outer) {
    position = outer.topLeft();
    size = outer.size();
}

// A null subfolders pointer becomes nullopt, which hides the check box. Escape, Close or the
// frame's close box leave confirmed() false, so the folder, the choice and the placement stay
// untouched.
bool FolderDialog::choose(QString& folder, const QString& title, FolderDialogPlacement& placement,
                          QWidget* parent, bool* subfolders) {
    FolderDialog dialog(folder, title, placement, parent,
                        subfolders != nullptr ? std::optional<bool>(*subfolders) : std::nullopt);
    dialog.exec();
    if (!dialog.confirmed()) {
        return false;
    }
    placement.remember(dialog.confirmedGeometry());
    folder = dialog.resultFolder();
    if (subfolders != nullptr) {
        *subfolders = dialog.includeSubfolders();
    }
    return true;
}

FolderDialog::FolderDialog(const QString& initialFolder, const QString& title,
                           const FolderDialogPlacement& placement, QWidget* parent,
                           std::optional<bool> subfolders)
    : QDialog(parent), m_title(title), m_initialFolder(initialFolder.trimmed()) {
    BuildControls(placement, subfolders);
}

FolderDialog::~FolderDialog() = default;

bool FolderDialog::includeSubfolders() const {
    // Also checks isHidden, so a dialog built without the choice always answers false.
    return !m_subfolders->isHidden() && m_subfolders->isChecked();
}

void FolderDialog::BuildControls(const FolderDialogPlacement& placement,
                                 std::optional<bool> subfolders) {
    setObjectName(QStringLiteral("frmSelectFld"));
    setWindowTitle(QTr(texts::folderdlg::Caption));
    setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));

    auto* frame = new WindowFrame(this, /*sizeable=*/true, CaptionBox::Close);
    frame->captionBar()->setCaptionFont(
        PixelFont(QStringLiteral("Times New Roman"), 21, /*bold=*/true, /*italic=*/true));
    frame->captionBar()->setTextColor(colors::Aqua);
    TrimDialogSystemMenu(this, /*keepSize=*/true);
    new WindowKeys(this, EscapeKey::Closes);

    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("lblTitle"));
    m_titleLabel->setWordWrap(true);
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setFont(PixelFont(QStringLiteral("Times New Roman"), 15));
    QPalette titlePalette = m_titleLabel->palette();
    titlePalette.setColor(QPalette::WindowText, colors::Purple);
    m_titleLabel->setPalette(titlePalette);
    m_titleLabel->setText(ForDisplay(m_title));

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
    m_model->setCurrentFont(PixelFont(QStringLiteral("Tahoma"), 13, /*bold=*/true));
    QPalette treePalette = m_tree->palette();
    // The tree's background takes the palette's tool-tip background colour, and its text is black.
    treePalette.setColor(QPalette::Base, treePalette.color(QPalette::ToolTipBase));
    treePalette.setColor(QPalette::Text, Qt::black);
    m_tree->setPalette(treePalette);
    // Filters on both widgets: keys arrive at the tree, while presses, wheel turns and resizes
    // arrive at its viewport.
    m_tree->installEventFilter(this);
    m_tree->viewport()->installEventFilter(this);
    // This fires during the opening walk too, but ShowCurrentFolder does nothing until m_opened is
    // set.
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { ShowCurrentFolder(current); });
    // As the model reports new children, the current item is scrolled back into view until the
    // user touches the tree.
    connect(m_model, &FolderTreeModel::childrenUpdated, this, &FolderDialog::KeepCurrentInView);

    // The choice of the whole tree, on a line of its own under the tree, so that a narrow
    // dialog never puts it over the buttons: navy, teal and bold under the pointer as the
    // buttons turn.
    m_subfolders = new HoverCheckBox(QTr(texts::folderdlg::Subfolders), this);
    m_subfolders->setObjectName(QStringLiteral("chkSubfolders"));
    m_subfolders->setFontColor(colors::Navy);
    m_subfolders->setFontColorMove(colors::Teal);
    m_subfolders->setFontStyleMove(FontStyle::Bold);
    SetHint(m_subfolders, QTr(texts::folderdlg::SubfoldersHint));
    SetCursorSlot(m_subfolders, CursorSlot::Hand);
    // Without a choice the box stays unchecked and hidden, so includeSubfolders() gives false.
    m_subfolders->setChecked(subfolders.value_or(false));
    m_subfolders->setHidden(!subfolders.has_value());

    // The buttons keep their size and stay at the right; a narrow dialog cuts them at the left.
    m_buttonRow = new QWidget(this);
    m_buttonRow->setObjectName(QStringLiteral("pnlButtons"));
    m_buttonRow->setFixedHeight(kButtonRowHeight);
    // The buttons and grip are children placed by hand, not by a layout, so the row's resizes
    // reach PlaceButtons through this filter.
    m_buttonRow->installEventFilter(this);
    m_okButton = new HoverButton(QTr(texts::folderdlg::Ok), m_buttonRow);
    m_okButton->setObjectName(QStringLiteral("btnOk"));
    m_okButton->resize(kOkWidth, kButtonHeight);
    SetUpButton(m_okButton, colors::Green, ButtonGlyphKind::Ok);
    SetHint(m_okButton, QTr(texts::folderdlg::OkHint));
    // OK stays disabled until ShowCurrentFolder shows a folder whose device answers.
    m_okButton->setEnabled(false);
    connect(m_okButton, &QPushButton::clicked, this, &FolderDialog::Confirm);
    m_closeButton = new HoverButton(QTr(texts::folderdlg::Close), m_buttonRow);
    m_closeButton->setObjectName(QStringLiteral("btnClose"));
    m_closeButton->resize(kCloseWidth, kButtonHeight);
    SetUpButton(m_closeButton, colors::Red, ButtonGlyphKind::Close);
    SetHint(m_closeButton, QTr(texts::folderdlg::CloseHint));
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
    m_grip = new SizeGrip(m_buttonRow);
    m_grip->setObjectName(QStringLiteral("imgResize"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMarginX, kMarginY, kMarginX, kMarginY);
    layout->setSpacing(0);
    // The window's own limits rule, not the controls' wishes: 181 x 151 at the least.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(m_titleLabel);
    layout->addSpacing(kTitleGap);
    layout->addWidget(m_tree, 1);
    // The gap and the box join the layout only when the choice is offered. A hidden box takes no
    // focus, so Tab then goes from the tree straight to OK.
    if (subfolders.has_value()) {
        layout->addSpacing(kTitleGap);
        layout->addWidget(m_subfolders);
    }
    layout->addWidget(m_buttonRow);
    setTabOrder(m_tree, m_subfolders);
    setTabOrder(m_subfolders, m_okButton);
    setTabOrder(m_okButton, m_closeButton);

    // F5 lists the folders shown afresh, as a file manager does.
    auto* refresh = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(refresh, &QShortcut::activated, m_model, &FolderTreeModel::refresh);

    SetCursorSlot(this, CursorSlot::Arrow);
    SetCursorSlot(m_buttonRow, CursorSlot::Arrow);
    SetCursorSlot(m_tree, CursorSlot::Hand);

    setMinimumSize(kMinimumWidth, kMinimumHeight);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Without a position (never placed over an owner): the middle of the work area.
    const QPoint at = placement.position.value_or(
        CentreOverOwner(OwnerArea{}, placement.size.width(), placement.size.height()));
    setGeometry(at.x(), at.y(), std::max(placement.size.width(), kMinimumWidth),
                std::max(placement.size.height(), kMinimumHeight));
}

void FolderDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs only once, so hiding and showing the dialog again does not repeat the walk.
    if (m_firstShow) {
        m_firstShow = false;
        // Once the window is up, so that the walk below shows in a drawn tree.
        QMetaObject::invokeMethod(this, &FolderDialog::Open, Qt::QueuedConnection);
    }
}

// m_opened is set only after the walk, so the walk's intermediate selections neither mark an item
// as current nor raise device messages. The single ShowCurrentFolder call afterwards handles the
// final item.
void FolderDialog::Open() {
    SelectInitialFolder();
    m_opened = true;
    ShowCurrentFolder(m_tree->currentIndex());
    m_tree->setFocus(Qt::OtherFocusReason);
    emit opened();
}

void FolderDialog::SelectInitialFolder() {
    // The computer is selected first, so an empty or relative initial folder, or one that no place
    // contains, leaves the computer selected.
    const QModelIndex computer = m_model->computerIndex();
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
    const QString place = m_model->pathOf(current);
    // Only the parts below the place are walked. With the place "/data" and the folder
    // "/data/music/old", mid gives "/music/old" and the parts are "music" and "old". With the
    // place "/", it gives "data/music/old".
    const QStringList parts = folder.mid(place.size()).split(u'/', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        // Each level is expanded as the walk goes down, so the path to the chosen folder shows
        // open in the tree.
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

void FolderDialog::SelectItem(const QModelIndex& index) {
    m_tree->setCurrentIndex(index);
    m_tree->scrollTo(index);
}

void FolderDialog::ShowCurrentFolder(const QModelIndex& current) {
    if (!m_opened) {
        return;
    }
    // Tells the model which item to draw in the bold current font set in BuildControls.
    m_model->setCurrent(current);
    const QString path = m_model->pathOf(current);
    if (path.isEmpty()) {
        SetFolderText(QString());  // the computer: nothing to choose
        return;
    }
    // A trailing slash is added unless one is already there: "/" stays "/" and "/data" becomes
    // "/data/".
    SetFolderText(path.endsWith(u'/') ? path : path + u'/');
    // SetFolderText has just enabled OK, so an unreadable device turns it off again. The message
    // is queued rather than shown from inside the selection change.
    if (!FolderDeviceReady(path)) {
        m_okButton->setEnabled(false);
        // After the click or key that changed the selection has been handled.
        QTimer::singleShot(0, this, [this] {
            MessageDialog::show(QTr(texts::folderdlg::DriveNotReady), MessageKind::Information,
                                OwnerAreaOf(this));
        });
    }
}

void FolderDialog::SetFolderText(const QString& text) {
    m_folderText = text;
    // A blank text, such as the computer's, disables OK. Any other text enables it.
    m_okButton->setEnabled(!text.trimmed().isEmpty());
}

// The blank check repeats the OK button's guard, because Confirm is the only path that sets a
// result.
void FolderDialog::Confirm() {
    QString folder = m_folderText.trimmed();
    if (folder.isEmpty()) {
        return;
    }
    if (!folder.endsWith(u'/')) {
        folder += u'/';
    }
    // The geometry is taken before accept() hides the window, so choose() can give it to the
    // placement.
    m_confirmedGeometry = frameGeometry();
    m_resultFolder = folder;
    m_result = true;
    accept();
}

void FolderDialog::KeepCurrentInView(const QModelIndex& /*parent*/) {
    if (m_followCurrent && m_tree->currentIndex().isValid()) {
        m_tree->scrollTo(m_tree->currentIndex());
    }
}

// With a viewport 300 px wide, names needing 200 px give a 300 px column, and names needing 500 px
// give 500 px, with a horizontal scroll bar.
void FolderDialog::FitColumnToWidth() {
    // The one column is as wide as its longest name (a longer one scrolls sideways), and
    // never narrower than the tree, so that the selection's highlight spans the whole row
    // whatever the dialog's width.
    QHeaderView* header = m_tree->header();
    header->setMinimumSectionSize(m_tree->viewport()->width());
    header->resizeSections(QHeaderView::ResizeToContents);
}

// Everything is placed from the row's right edge. In a 400 px row the grip sits at 384, Close at
// 400 - 16 - 4 - 80 = 300 and OK at 300 - 5 - 75 = 220. In a 150 px row OK gets -30 and is cut at
// the left.
void FolderDialog::PlaceButtons() {
    const int width = m_buttonRow->width();
    const int buttonTop = (kButtonRowHeight - kButtonHeight) / 2;
    m_grip->move(width - kGripSize, kButtonRowHeight - kGripSize);
    const int closeLeft = width - kGripSize - kGripGap - kCloseWidth;
    m_closeButton->move(closeLeft, buttonTop);
    m_okButton->move(closeLeft - kButtonGap - kOkWidth, buttonTop);
}

bool FolderDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_buttonRow && event->type() == QEvent::Resize) {
        PlaceButtons();
        // Returning false lets the row handle its own resize as well.
        return false;
    }
    // There is no return here: a viewport resize still goes on to the tree checks below and then
    // to QDialog.
    if (watched == m_tree->viewport() && event->type() == QEvent::Resize) {
        FitColumnToWidth();
    }
    if (watched == m_tree || watched == m_tree->viewport()) {
        switch (event->type()) {
            case QEvent::KeyPress: {
                // Any key press, mouse press or wheel turn on the tree ends the following of the
                // current item for the rest of the dialog's life.
                m_followCurrent = false;
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (watched == m_tree && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
                    // Enter moves on to the buttons (past the check box) instead of closing
                    // the dialog: to OK when a folder can be chosen.
                    (m_okButton->isEnabled() ? m_okButton : m_closeButton)
                        ->setFocus(Qt::TabFocusReason);
                    // Consumed, so the dialog never sees Enter on the tree and does not close.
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
