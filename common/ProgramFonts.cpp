#include "common/ProgramFonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QString>

namespace orvanta {

namespace {

const char* const kFontFolder = "/usr/share/wine/fonts/";

bool AddFont(const char* fileName) {
    const QString path = QString::fromLatin1(kFontFolder) + QString::fromLatin1(fileName);
    return QFile::exists(path) && QFontDatabase::addApplicationFont(path) >= 0;
}

}  // namespace

void RegisterProgramFonts() {
    const bool tahoma = AddFont("tahoma.ttf");
    AddFont("tahomabd.ttf");
    const bool sansSerif = AddFont("ms_sans_serif.ttf");

    QFont::insertSubstitution(QStringLiteral("Times New Roman"),
                              QStringLiteral("Liberation Serif"));
    // Near faces with Cyrillic letters where the originals are missing.
    if (!tahoma) {
        QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));
    }
    if (!sansSerif) {
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"),
                                  QStringLiteral("Liberation Sans"));
    }
}

}  // namespace orvanta
