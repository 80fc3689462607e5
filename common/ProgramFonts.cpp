#include "common/ProgramFonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QString>

namespace orvanta {

namespace {

const char* const kFontFolder = "/usr/share/wine/fonts/";
// The face bold Tahoma and MS Sans Serif are drawn in (fonts-dejavu-extra).
const char* const kBoldFamily = "DejaVu Sans Condensed";

bool IsProgramSans(const QString& family) {
    return family == QLatin1String("Tahoma") || family == QLatin1String("MS Sans Serif");
}

bool HasBoldFace() {
    static const bool has = QFontDatabase::hasFamily(QString::fromLatin1(kBoldFamily));
    return has;
}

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
    return ReadableBold(font);
}

QFont ReadableBold(QFont font) {
    const QString family = font.family();
    if (font.bold() && IsProgramSans(family) && HasBoldFace()) {
        font.setFamily(QString::fromLatin1(kBoldFamily));
    } else if (!font.bold() && family == QLatin1String(kBoldFamily)) {
        font.setFamily(QStringLiteral("Tahoma"));
    }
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
