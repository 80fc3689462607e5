#pragma once

#include <string>
#include <string_view>

namespace orvanta {

// The system's code pages as Windows numbers them: the one for program text ("ANSI") and the
// one for console text ("OEM"). On Linux both are derived from the locale's character set.
struct CodePages {
    unsigned ansi = 0;
    unsigned oem = 0;
};

// Whether these code pages can show Russian: ANSI 1251 can; ANSI 1255 never can, whatever
// the OEM page; any other ANSI page can exactly when the OEM page is 855 or 866.
bool IsCyrillicCodePage(CodePages pages);

// The code page numbers that stand for a character set name as nl_langinfo(CODESET) gives it
// ("UTF-8", "CP1251", "KOI8-R", "ISO-8859-5", "ANSI_X3.4-1968", ...). Sets that can show
// Cyrillic get the OEM page 866 (855 for CP855); a set without a Windows counterpart gets 0.
CodePages CodePagesOfCodeset(std::string_view codeset);

// The character set of the user's locale (from the environment, as setlocale(LC_ALL, "")
// would choose it), whether or not the process has switched to that locale yet.
std::string LocaleCodeset();

// Whether the user may choose Russian. Worked out once, on the first call; the answer holds
// for the rest of the run.
bool CyrillicCodePage();

}  // namespace orvanta
