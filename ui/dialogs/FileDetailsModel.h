#pragma once

// What the open-file dialog shows of its files, in the language in force: sizes and dates in
// Qt's default locale (UseQtTranslations sets it) where Qt's file model takes the system's
// own, and folders typed with the program's word for them, which Qt's translations leave
// out. Everything else passes through unchanged.

#include <QIdentityProxyModel>

namespace orvanta {

class FileDetailsModel final : public QIdentityProxyModel {
    Q_OBJECT
public:
    // The file dialog's columns, as its file model gives them.
    enum Column { NameColumn = 0, SizeColumn = 1, TypeColumn = 2, DateColumn = 3 };

    explicit FileDetailsModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

}  // namespace orvanta
