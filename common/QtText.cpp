/*
 * Converts between the UTF-8 strings of the text tables and QString, and normalises table line
 * breaks for Qt widgets.
 */
#include "common/QtText.h"

#include <QByteArray>

namespace orvanta {

QString QTr(const TextPair& text) {
    return QString::fromUtf8(Tr(text));
}

QString QTr(const ModeTexts& text, int workMode) {
    return QString::fromUtf8(Tr(text, workMode));
}

QString FromUtf8(std::string_view text) {
    // Passing the length explicitly converts exactly the view's bytes, with no terminator needed.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToUtf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString ForDisplay(QString text) {
    // CR LF is replaced first, so it yields one "\n" rather than two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

}  // namespace orvanta
