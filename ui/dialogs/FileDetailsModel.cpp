/*
 * An identity proxy that rewrites the display text of three columns when its source is a
 * QFileSystemModel: file sizes, folder types and modification dates. Every other role, source or
 * column, and folder sizes, fall through to the source's own data.
 */
#include "ui/dialogs/FileDetailsModel.h"

#include <QDateTime>
#include <QFileSystemModel>
#include <QLocale>

#include "common/QtText.h"
#include "texts/MainWindowTexts.h"

namespace orvanta {

FileDetailsModel::FileDetailsModel(QObject* parent) : QIdentityProxyModel(parent) {}

QVariant FileDetailsModel::data(const QModelIndex& index, int role) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || files == nullptr || !index.isValid()) {
        return QIdentityProxyModel::data(index, role);
    }
    const QModelIndex source = mapToSource(index);
    switch (index.column()) {
        case SizeColumn:
            if (!files->isDir(source)) {
                // Kilobytes of 1,024 bytes, named kB and MB as the desktop names them.
                return QLocale().formattedDataSize(files->size(source), 2,
                                                   QLocale::DataSizeTraditionalFormat);
            }
            break;
        case TypeColumn:
            // Drive roots keep the file model's own type text; only ordinary folders get the
            // program's word.
            if (files->isDir(source) && !files->fileInfo(source).isRoot()) {
                return QTr(texts::opendlg::FolderType);
            }
            break;
        case DateColumn: {
            const QDateTime modified = files->lastModified(source);
            // An invalid date shows as an empty cell, not as the source's text.
            return modified.isValid() ? QLocale().toString(modified, QLocale::ShortFormat)
                                      : QString();
        }
        default:
            break;
    }
    return QIdentityProxyModel::data(index, role);
}

}  // namespace orvanta
