#pragma once

// The File(s)... command's dialog: Qt's own file dialog (so that its labels can be set and
// tests can drive it) inside the program's window frame and caption, like every other window
// of the program. Its title, filter and labels are those of the work mode, in the language
// in force; Qt's own texts in it (columns, places) follow the language through Qt's
// translations (UseQtTranslations), its sizes, dates and folder types through
// FileDetailsModel. Its columns are as wide as their contents.

#include <QDialog>
#include <QString>
#include <QStringList>

class QFileDialog;

namespace orvanta {

// A filter of the form "description|pattern" as the file dialog takes it. A pattern "*.*"
// means every file (on this system a name need not hold a dot).
QString DialogNameFilter(const QString& filter);

class OpenFileDialog final : public QDialog {
    Q_OBJECT
public:
    // Opens the dialog modally over the owner for the work mode (0: files to convert, 1: the
    // name database to restore from). True when the user chose files: files holds them,
    // absolute, in the order chosen.
    static bool choose(QWidget* owner, int workMode, QStringList& files);

    // Centred over the owner (on the work area when it does not fit inside it).
    OpenFileDialog(QWidget* owner, int workMode);

    QFileDialog* fileDialog() const { return m_files; }
    // The files chosen once the dialog was accepted.
    QStringList selectedFiles() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FitColumns();
    void FitPlaces();

    QFileDialog* m_files = nullptr;
};

}  // namespace orvanta
