/*
 * Lays out a flat list by arithmetic. Every row gets one height, measured from the first row, so
 * row r's top is r * height minus the vertical offset, and a viewport y maps back to a row by
 * division. rowHeight() measures lazily through MeasureRows and caches the height and content
 * width. Reset, row insertion, row removal, and a font or style change drop that cache by setting
 * m_rowHeight back to -1. updateGeometries turns rows times height into scroll ranges, in rows or
 * pixels depending on the scroll mode, and verticalOffset converts the bar's value back to pixels.
 * visualRect, indexAt, painting and selection all use that pixel offset.
 */
#include "ui/main/ResultListView.h"

#include <QAccessible>
#include <QEvent>
#include <QHoverEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>

#include "ui/main/ResultListModel.h"

namespace orvanta {

namespace {

// Narrows 64-bit arithmetic to int by saturating at the int limits instead of wrapping, because
// row times height can exceed int for long lists; for example, 300000000 rows at 20 px clamp to
// INT_MAX.
int ClampToInt(qint64 value) {
    return static_cast<int>(std::clamp<qint64>(value, INT_MIN, INT_MAX));
}

}  // namespace

ResultListView::ResultListView(QWidget* parent) : QListView(parent) {
    setUniformItemSizes(true);
}

int ResultListView::RowCount() const {
    // With no model the list counts as empty, and every caller treats zero rows that way.
    return model() != nullptr ? model()->rowCount(rootIndex()) : 0;
}

void ResultListView::MeasureRows() const {
    // Returning early leaves m_rowHeight at -1, so rowHeight reports 0 and tries to measure again
    // on its next call.
    if (RowCount() == 0) {
        return;
    }
    const QModelIndex first = model()->index(0, 0, rootIndex());
    QAbstractItemDelegate* delegate = itemDelegateForIndex(first);
    if (delegate == nullptr) {
        return;
    }
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The viewport's rectangle gives the delegate the available width as its hint.
    option.rect = viewport()->rect();
    const QSize size = delegate->sizeHint(option, first);
    // At least 1 pixel, so once measured every division by the height is safe.
    m_rowHeight = std::max(1, size.height());
    m_contentWidth = std::max(0, size.width());
    // Rows are as high as the first; the content is as wide as the row of the longest caption,
    // so that every name can be scrolled into sight.
    if (const auto* results = qobject_cast<const ResultListModel*>(model())) {
        for (const int widest : {results->widestRow(), results->widestRowInBytes()}) {
            // Skips row 0, which is already measured, and ignores row numbers that lie outside the
            // list.
            if (widest > 0 && widest < RowCount()) {
                const QModelIndex row = model()->index(widest, 0, rootIndex());
                m_contentWidth = std::max(m_contentWidth, delegate->sizeHint(option, row).width());
            }
        }
    }
}

int ResultListView::rowHeight() const {
    // A negative height means unmeasured; the std::max below turns a still-unmeasured -1 into 0.
    if (m_rowHeight < 0) {
        MeasureRows();
    }
    return std::max(0, m_rowHeight);
}

int ResultListView::ContentWidth() const {
    // Called only so that m_contentWidth is measured before it is read.
    rowHeight();
    return m_contentWidth;
}

int ResultListView::RowAt(int y) const {
    const int height = rowHeight();
    if (height == 0) {
        return -1;
    }
    // The offset is added in 64 bits before dividing; for example, height 20, offset 100 and y 35
    // give 135 / 20 = row 6. The result may be past the last row, and callers clamp it.
    const qint64 contentY = qint64{y} + verticalOffset();
    return contentY < 0 ? -1 : ClampToInt(contentY / height);
}

void ResultListView::RowsInSight(int& first, int& last) const {
    first = std::max(0, RowAt(0));
    // On an empty list last becomes -1 while first is 0, which the callers' top <= bottom tests
    // treat as nothing in sight.
    last = std::min(RowCount() - 1, RowAt(viewport()->height() - 1));
}

int ResultListView::horizontalOffset() const {
    return horizontalScrollBar()->value();
}

int ResultListView::verticalOffset() const {
    const int value = verticalScrollBar()->value();
    if (verticalScrollMode() == ScrollPerItem) {
        // In per-item mode the bar counts rows, so its value is turned into pixels; for example,
        // value 5 at height 20 gives 100.
        return ClampToInt(qint64{value} * rowHeight());
    }
    return value;
}

QRect ResultListView::visualRect(const QModelIndex& index) const {
    // Only column-0 children of the root that lie within the list have a place; anything else gets
    // an empty rectangle.
    if (!index.isValid() || index.parent() != rootIndex() || index.column() != 0 ||
        index.row() >= RowCount()) {
        return {};
    }
    const int height = rowHeight();
    const qint64 top = qint64{index.row()} * height - verticalOffset();
    // The row spans the wider of the content and the viewport, shifted left by the horizontal
    // scroll, so a row's highlight always fills the view.
    return {-horizontalOffset(), ClampToInt(top), std::max(ContentWidth(), viewport()->width()),
            height};
}

QModelIndex ResultListView::indexAt(const QPoint& point) const {
    const int row = RowAt(point.y());
    if (row < 0 || row >= RowCount()) {
        return {};
    }
    const QModelIndex index = model()->index(row, 0, rootIndex());
    // The rectangle test also rejects points outside the row's horizontal span.
    return visualRect(index).contains(point) ? index : QModelIndex();
}

void ResultListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid() || index.parent() != rootIndex() || index.column() != 0) {
        return;
    }
    // The scroll range follows the rows only once the delayed layout has run.
    executeDelayedItemsLayout();
    const int height = rowHeight();
    if (height == 0) {
        return;
    }
    const int row = index.row();
    const int area = viewport()->height();
    QScrollBar* bar = verticalScrollBar();
    // The bar counts rows when it scrolls by rows and pixels otherwise: the row's start and
    // extent and what the viewport shows, in the bar's units.
    const bool byRow = verticalScrollMode() == ScrollPerItem;
    const qint64 start = byRow ? qint64{row} : qint64{row} * height;
    const qint64 extent = byRow ? 1 : height;
    // In rows, at least one row counts as shown even when the viewport is shorter than a row; for
    // example, viewport 95 and height 20 give 4.
    const qint64 shown = byRow ? std::max(1, area / height) : area;
    qint64 value = bar->value();
    switch (hint) {
        case EnsureVisible:
            // Pixel example: height 20, viewport 100, row 10 gives start 200 and extent 20; with
            // the bar at 50, 220 > 150, so the value becomes 120 and the row sits at the bottom. A
            // row already in sight is only repainted.
            if (start < value) {
                value = start;
            } else if (start + extent > value + shown) {
                value = start + extent - shown;
            } else {
                viewport()->update(visualRect(index));
                return;
            }
            break;
        case PositionAtTop:
            value = start;
            break;
        case PositionAtBottom:
            value = start + extent - shown;
            break;
        case PositionAtCenter:
            // In per-row mode extent / 2 is 0, so the row's start is centred.
            value = start + extent / 2 - shown / 2;
            break;
    }
    // The value may be negative or past the maximum; QScrollBar::setValue clamps it into the range
    // set by updateGeometries.
    bar->setValue(ClampToInt(value));
}

void ResultListView::reset() {
    // The rows may all be different now, so the measurement and the hovered row number are
    // dropped.
    m_rowHeight = -1;
    m_hoverRow = -1;
    QListView::reset();
}

void ResultListView::doItemsLayout() {
    // Only the scroll range and the paint: there is no layout to keep.
    QAbstractItemView::doItemsLayout();
}

void ResultListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                 const QList<int>& /*roles*/) {
    // A change of data never changes a row's size: only the changed rows in sight are
    // repainted, and nothing is laid out again.
    if (topLeft.isValid() && bottomRight.isValid() && isVisible()) {
        int first = 0;
        int last = -1;
        RowsInSight(first, last);
        // Intersects the changed range with the rows in sight; for example, rows 0 to 999 changed
        // with rows 40 to 60 visible repaints only rows 40 to 60, as one united rectangle.
        const int top = std::max(first, topLeft.row());
        const int bottom = std::min(last, bottomRight.row());
        if (top <= bottom) {
            const QRect from = visualRect(model()->index(top, 0, rootIndex()));
            const QRect to = visualRect(model()->index(bottom, 0, rootIndex()));
            viewport()->update(from.united(to));
        }
    }
#if QT_CONFIG(accessibility)
    // The base class's dataChanged is not called, so the accessibility notice for the changed
    // range is sent here.
    if (QAccessible::isActive()) {
        QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::DataChanged);
        event.setFirstRow(topLeft.row());
        event.setFirstColumn(topLeft.column());
        event.setLastRow(bottomRight.row());
        event.setLastColumn(bottomRight.column());
        QAccessible::updateAccessibility(&event);
    }
#endif
}

void ResultListView::rowsInserted(const QModelIndex& parent, int start, int end) {
    // New rows may bring a new first row or a wider caption, so measuring happens again on next
    // use.
    m_rowHeight = -1;
    QListView::rowsInserted(parent, start, end);
}

void ResultListView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    // The base runs first, while the rows still exist; afterwards the hover row number could name
    // a shifted row, so it is cleared.
    QListView::rowsAboutToBeRemoved(parent, start, end);
    m_rowHeight = -1;
    m_hoverRow = -1;
}

void ResultListView::updateGeometries() {
    const int rows = RowCount();
    const int height = rowHeight();
    const QSize area = viewport()->size();
    QScrollBar* vertical = verticalScrollBar();
    if (height == 0) {
        vertical->setRange(0, 0);
    } else if (verticalScrollMode() == ScrollPerItem) {
        // The range ends at rows - fit, so the last value shows the last rows; for example, 100
        // rows, height 20 and viewport 90 give fit 4 and range 0 to 96.
        const int fit = std::max(1, area.height() / height);
        vertical->setSingleStep(1);
        vertical->setPageStep(fit);
        vertical->setRange(0, std::max(0, rows - fit));
    } else {
        vertical->setSingleStep(height);
        vertical->setPageStep(area.height());
        // Total height minus the viewport, computed in 64 bits; for example, 100 * 20 - 90 = 1910.
        vertical->setRange(0,
                           ClampToInt(std::max<qint64>(0, qint64{rows} * height - area.height())));
    }
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setSingleStep(std::max(1, height));
    horizontal->setPageStep(area.width());
    // An empty list gets no horizontal range, even if a width from earlier rows is still cached.
    horizontal->setRange(0, rows == 0 ? 0 : std::max(0, ContentWidth() - area.width()));
    QAbstractItemView::updateGeometries();
}

QModelIndex ResultListView::moveCursor(CursorAction action, Qt::KeyboardModifiers /*modifiers*/) {
    const int rows = RowCount();
    // An empty list has no target; with no current row, any key lands on the first row.
    if (rows == 0) {
        return {};
    }
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
        return model()->index(0, 0, rootIndex());
    }
    const int height = std::max(1, rowHeight());
    // A page keeps one row of the last page in sight.
    const int page = std::max(1, viewport()->height() / height - 1);
    int row = current.row();
    switch (action) {
        case MoveUp:
        case MovePrevious:
            --row;
            break;
        case MoveDown:
        case MoveNext:
            ++row;
            break;
        case MovePageUp:
            row -= page;
            break;
        case MovePageDown:
            row += page;
            break;
        case MoveHome:
            row = 0;
            break;
        case MoveEnd:
            row = rows - 1;
            break;
        case MoveLeft:
        case MoveRight:
            // A single-column list has no sideways move, so the cursor stays.
            return current;
    }
    // The clamp keeps the result inside the list; for example, Page Down near the end lands on the
    // last row.
    return model()->index(std::clamp(row, 0, rows - 1), 0, rootIndex());
}

bool ResultListView::isIndexHidden(const QModelIndex& /*index*/) const {
    return false;
}

void ResultListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    if (selectionModel() == nullptr) {
        return;
    }
    QItemSelection selection;
    const QRect area = rect.normalized();
    // A click selects only an enabled row under the pointer.
    if (area.width() == 1 && area.height() == 1) {
        // A click selects the row under it.
        const QModelIndex index = indexAt(area.topLeft());
        if (index.isValid() && (model()->flags(index) & Qt::ItemIsEnabled)) {
            selection.select(index, index);
        }
    } else {
        // A dragged rectangle selects the rows at its top and bottom edges, probed at its left x.
        // If either edge lies outside a row, the selection stays empty, and it is still passed on
        // with the command.
        const QModelIndex top = indexAt(QPoint(area.left(), area.top()));
        const QModelIndex bottom = indexAt(QPoint(area.left(), area.bottom()));
        if (top.isValid() && bottom.isValid()) {
            selection.select(top, bottom);
        }
    }
    selectionModel()->select(selection, command);
}

QRegion ResultListView::visualRegionForSelection(const QItemSelection& selection) const {
    int first = 0;
    int last = -1;
    RowsInSight(first, last);
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        if (!range.isValid() || range.parent() != rootIndex()) {
            continue;
        }
        // Only the part of each range that is in sight adds to the region; ranges wholly out of
        // sight add nothing.
        const int top = std::max(first, range.top());
        const int bottom = std::min(last, range.bottom());
        if (top <= bottom) {
            region += visualRect(model()->index(top, 0, rootIndex()))
                          .united(visualRect(model()->index(bottom, 0, rootIndex())));
        }
    }
    return region;
}

void ResultListView::paintEvent(QPaintEvent* event) {
    const int rows = RowCount();
    const int height = rowHeight();
    // An empty or unmeasured list paints no rows.
    if (rows == 0 || height == 0) {
        return;
    }
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    QPainter painter(viewport());

    const QRect area = event->rect();
    // Only rows crossing the dirty rectangle are painted.
    const int first = std::max(0, RowAt(area.top()));
    const int last = std::min(rows - 1, RowAt(area.bottom()));
    const QModelIndex current = currentIndex();
    const QItemSelectionModel* selections = selectionModel();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    // The view's state is the base for every row, restored at the top of each pass so that per-row
    // flags do not carry over.
    const QStyle::State state = option.state;
    const bool enabled = (state & QStyle::State_Enabled) != 0;
    const bool alternate = alternatingRowColors();
    const int width = std::max(ContentWidth(), viewport()->width());
    const int left = -horizontalOffset();
    const qint64 offset = verticalOffset();

    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, 0, rootIndex());
        option.rect = QRect(left, ClampToInt(qint64{row} * height - offset), width, height);
        option.state = state;
        if (selections != nullptr && selections->isSelected(index)) {
            option.state |= QStyle::State_Selected;
        }
        // Row enablement is applied only while the view itself is enabled; a disabled row paints
        // in the Disabled colour group.
        if (enabled) {
            const bool itemEnabled = (model()->flags(index) & Qt::ItemIsEnabled) != 0;
            option.state.setFlag(QStyle::State_Enabled, itemEnabled);
            option.palette.setCurrentColorGroup(itemEnabled ? QPalette::Normal
                                                            : QPalette::Disabled);
        }
        if (focus && index == current) {
            option.state |= QStyle::State_HasFocus;
        }
        option.state.setFlag(QStyle::State_MouseOver, row == m_hoverRow);
        if (alternate) {
            // Odd rows are marked Alternate. The row band is drawn with Selected cleared and the
            // state is then restored, so that the delegate still draws the selection.
            option.features.setFlag(QStyleOptionViewItem::Alternate, (row & 1) != 0);
            const QStyle::State kept = option.state;
            option.state &= ~QStyle::State_Selected;
            style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, this);
            option.state = kept;
        }
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

void ResultListView::scrollContentsBy(int dx, int dy) {
    if (verticalScrollMode() == ScrollPerItem) {
        // In per-item mode the shift comes in rows and is turned into pixels; for example, dy -3
        // at height 20 gives -60.
        dy = ClampToInt(qint64{dy} * rowHeight());
    }
    // A shift of at least a whole viewport in either direction repaints everything instead of
    // moving pixels.
    if (std::abs(qint64{dy}) >= viewport()->height() ||
        std::abs(qint64{dx}) >= viewport()->width()) {
        viewport()->update();
        return;
    }
    // Pending dirty areas move with the pixels before the viewport is scrolled.
    scrollDirtyRegion(dx, dy);
    viewport()->scroll(dx, dy);
}

bool ResultListView::viewportEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::HoverEnter:
        case QEvent::HoverMove: {
            const QModelIndex under =
                indexAt(static_cast<QHoverEvent*>(event)->position().toPoint());
            const int row = under.isValid() ? under.row() : -1;
            // Only the previously hovered row and the new one are repainted; -1 stands for no row
            // and is skipped.
            if (row != m_hoverRow) {
                const int old = m_hoverRow;
                m_hoverRow = row;
                for (const int changed : {old, row}) {
                    if (changed >= 0) {
                        viewport()->update(visualRect(model()->index(changed, 0, rootIndex())));
                    }
                }
            }
            break;
        }
        case QEvent::HoverLeave:
        case QEvent::Leave:
            // Repaints the old hover row only if it still lies within the list.
            if (m_hoverRow >= 0 && m_hoverRow < RowCount()) {
                viewport()->update(visualRect(model()->index(m_hoverRow, 0, rootIndex())));
            }
            m_hoverRow = -1;
            break;
        default:
            break;
    }
    // Every event still goes to the base class after the hover bookkeeping.
    return QListView::viewportEvent(event);
}

void ResultListView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // A new font or style changes the delegate's size hint, so rows are measured again and the
        // delayed layout recomputes the scroll ranges.
        m_rowHeight = -1;
        scheduleDelayedItemsLayout();
    }
    QListView::changeEvent(event);
}

}  // namespace orvanta
