#pragma once

// Who makes the program and how to reach them, as the About box shows it. These lines are
// the same in both languages.

#include "Version.h"

namespace orvanta::about {

inline constexpr char ProductTitle[] = "Orvanta";
inline constexpr const char* VersionText = version::Short;
inline constexpr char YearsText[] = "2026";
inline constexpr char Author[] = "The Orvanta developers";
inline constexpr char NoticeLead[] = "Copyright © ";  // + years + " " + author
inline constexpr char HomePage[] = "https://orvanta.example.org/";
inline constexpr char MailAddress[] = "orvanta@example.org";
inline constexpr char ContactLine[] = "orvanta@example.org";
inline constexpr char TermsLine[] = "Free to use and share; provided as is, without warranty.";

}  // namespace orvanta::about
