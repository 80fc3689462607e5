#pragma once

// The bridge between the UTF-8 text tables and Qt widgets.

#include <QString>

#include <string>
#include <string_view>

#include "texts/TextPair.h"

namespace orvanta {

// A table text in the current language.
QString QTr(const TextPair& text);
QString QTr(const ModeTexts& text, int workMode);

QString FromUtf8(std::string_view text);
std::string ToUtf8(const QString& text);

// Table texts end their lines with CR (a few with CR LF); Qt widgets break lines at "\n".
QString ForDisplay(QString text);

}  // namespace orvanta
