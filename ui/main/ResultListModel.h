#pragma once

#include <QAbstractListModel>
#include <QString>
#include <vector>

namespace orvanta {

class FileIconList;

// The rows of the list of names: a caption, an icon index and the row's kind, plus why a
// file could not be renamed. Rows are added in batches: addRow() only stores them and
// flush() shows everything added or changed since the last flush in one step, so that a pass
// over 100,000 files does not signal the view 100,000 times.
class ResultListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { RowKindRole = Qt::UserRole + 1, ImageIndexRole };

    explicit ResultListModel(FileIconList& icons, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Returns the index the row will have.
    int addRow(QString caption, int image, int kind);
    void setRowImage(int row, int image);
    void setRowNote(int row, QString note);
    void flush();
    void clear();

    // Everything stored, shown or not yet.
    int storedRows() const { return static_cast<int>(m_rows.size()); }
    int rowImage(int row) const { return m_rows[static_cast<std::size_t>(row)].image; }
    int rowKind(int row) const { return m_rows[static_cast<std::size_t>(row)].kind; }
    const QString& rowCaption(int row) const {
        return m_rows[static_cast<std::size_t>(row)].caption;
    }
    const QString& rowNote(int row) const { return m_rows[static_cast<std::size_t>(row)].note; }

private:
    struct Row {
        QString caption;
        int image;
        int kind;
        QString note;
    };

    FileIconList& m_icons;
    std::vector<Row> m_rows;
    int m_shown = 0;  // rows the view knows of
    int m_dirtyFirst = -1;
    int m_dirtyLast = -1;
};

}  // namespace orvanta
