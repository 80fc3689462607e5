/*
 * Sixteen named RGB colours as compile-time constants. Channels are 0, 128 or 255, except Silver,
 * whose channels are all 192. Being constexpr, they can be used in other constant expressions and
 * in headers without a definition elsewhere.
 */
#pragma once

// The sixteen named colours the program's windows are drawn in.

#include <QColor>

namespace orvanta::colors {

inline constexpr QColor Black(0, 0, 0);
inline constexpr QColor Maroon(128, 0, 0);
inline constexpr QColor Green(0, 128, 0);
inline constexpr QColor Olive(128, 128, 0);
inline constexpr QColor Navy(0, 0, 128);
inline constexpr QColor Purple(128, 0, 128);
inline constexpr QColor Teal(0, 128, 128);
inline constexpr QColor Grey(128, 128, 128);
inline constexpr QColor Silver(192, 192, 192);
inline constexpr QColor Red(255, 0, 0);
inline constexpr QColor Lime(0, 255, 0);
inline constexpr QColor Yellow(255, 255, 0);
inline constexpr QColor Blue(0, 0, 255);
inline constexpr QColor Fuchsia(255, 0, 255);
inline constexpr QColor Aqua(0, 255, 255);
inline constexpr QColor White(255, 255, 255);

}  // namespace orvanta::colors
