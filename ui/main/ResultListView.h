#pragma once

#include <QListView>

namespace orvanta {

// The list of names: a list view whose rows all have the height of the first, each as wide as
// the view. Every place is computed from a row's number instead of the list view's own layout,
// which keeps two numbers per row and lays out every row again after any change of data: so
// the view keeps nothing per row and a change of results repaints only the rows in sight, and
// a list of a million names lays out, scrolls and refreshes as fast as one of ten. It looks
// and behaves as the plain list view (keys, clicks, scrolling, accessibility).
class ResultListView final : public QListView {
    Q_OBJECT
public:
    explicit ResultListView(QWidget* parent = nullptr);

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void reset() override;
    void doItemsLayout() override;

    // The height of every row; 0 while the list is empty.
    int rowHeight() const;

protected:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void updateGeometries() override;

    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;

    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int RowCount() const;
    // The row at a height in the viewport, which may lie outside the list.
    int RowAt(int y) const;
    // The rows wholly or partly in sight, first and last; last < first when none is.
    void RowsInSight(int& first, int& last) const;
    // The width of the rows' contents: the first row's.
    int ContentWidth() const;
    void MeasureRows() const;

    // Measured from the first row when first needed; -1 until then.
    mutable int m_rowHeight = -1;
    mutable int m_contentWidth = 0;
    int m_hoverRow = -1;
};

}  // namespace orvanta
