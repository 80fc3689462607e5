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

QFont PixelFont(const QString& family, int pixels, bool bold, bool italic) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

void RegisterProgramFonts() {
    const bool tahoma = AddFont("tahoma.ttf");
    AddFont("tahomabd.ttf");

    QFont::insertSubstitution(QStringLiteral("Times New Roman"),
                              QStringLiteral("Liberation Serif"));
    // The MS Sans Serif on this system is a bitmap face of one size without bold, which
    // would draw every size the windows ask for (11 to 32 pixels) at 13 pixels. Tahoma, its
    // scalable successor, stands in for it; near faces with Cyrillic letters where Tahoma is
    // missing.
    if (tahoma) {
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Tahoma"));
    } else {
        QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"),
                                  QStringLiteral("Liberation Sans"));
    }
}

}  // namespace orvanta
