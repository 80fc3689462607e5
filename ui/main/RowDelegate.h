#pragma once

#include <QStyledItemDelegate>

namespace orvanta {

// Draws each row of the list of names in the colours and font of its kind.
class RowDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit RowDelegate(QObject* parent = nullptr);

    void setHighlightSources(bool on) { m_highlightSources = on; }
    bool highlightSources() const { return m_highlightSources; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    bool m_highlightSources = true;
};

}  // namespace orvanta
