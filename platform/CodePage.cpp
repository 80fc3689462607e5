/*
 * Maps the character set of the user's locale to Windows-style code page numbers and decides from
 * them whether Russian can be offered. LocaleCodeset reads the set's name, CodePagesOfCodeset
 * normalizes it and looks it up in a fixed table, and IsCyrillicCodePage judges the resulting
 * pair. CyrillicCodePage chains the three once and keeps the answer.
 */
#include "platform/CodePage.h"

#include <langinfo.h>
#include <locale.h>

#include <array>
#include <cctype>

namespace orvanta {

namespace {

// "ISO-8859-5", "iso8859_5" and "ISO 8859-5" all name one set.
std::string NormalizedCodeset(std::string_view codeset) {
    std::string out;
    for (const char c : codeset) {
        // Dropping separators and upper-casing turns "iso8859_5" into "ISO88595", the form the
        // table keys use.
        if (c != '-' && c != '_' && c != ' ') {
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return out;
}

struct KnownCodeset {
    const char* name;  // normalized
    CodePages pages;
};

// Keys are stored already normalized, so a lookup is a plain string comparison; a name not listed
// yields the zero pair, which IsCyrillicCodePage rejects.
constexpr std::array kKnownCodesets = {
    // Able to show Cyrillic.
    KnownCodeset{"UTF8", {65001, 866}},
    KnownCodeset{"CP1251", {1251, 866}},
    KnownCodeset{"WINDOWS1251", {1251, 866}},
    KnownCodeset{"KOI8R", {20866, 866}},
    KnownCodeset{"KOI8U", {21866, 866}},
    KnownCodeset{"KOI8RU", {21866, 866}},
    KnownCodeset{"ISO88595", {28595, 866}},
    KnownCodeset{"CP866", {866, 866}},
    KnownCodeset{"IBM866", {866, 866}},
    KnownCodeset{"CP855", {855, 855}},
    KnownCodeset{"IBM855", {855, 855}},
    // Plain ASCII ("C" and "POSIX") and the common single-byte sets of other scripts.
    KnownCodeset{"ANSIX3.41968", {20127, 437}},
    KnownCodeset{"ASCII", {20127, 437}},
    KnownCodeset{"USASCII", {20127, 437}},
    KnownCodeset{"ISO88591", {28591, 850}},
    KnownCodeset{"ISO885915", {28605, 850}},
    KnownCodeset{"CP1252", {1252, 437}},
    KnownCodeset{"WINDOWS1252", {1252, 437}},
    KnownCodeset{"ISO88592", {28592, 852}},
    KnownCodeset{"CP1250", {1250, 852}},
    KnownCodeset{"ISO88597", {28597, 737}},
    KnownCodeset{"CP1253", {1253, 737}},
    KnownCodeset{"ISO88598", {28598, 862}},
    KnownCodeset{"CP1255", {1255, 862}},
    KnownCodeset{"WINDOWS1255", {1255, 862}},
    KnownCodeset{"ISO88599", {28599, 857}},
    KnownCodeset{"CP1254", {1254, 857}},
};

}  // namespace

bool IsCyrillicCodePage(CodePages pages) {
    if (pages.ansi == 1251) {
        return true;
    }
    // Tested before the OEM page, so ANSI 1255 is refused whatever OEM page comes with it.
    if (pages.ansi == 1255) {
        return false;
    }
    return pages.oem == 855 || pages.oem == 866;
}

CodePages CodePagesOfCodeset(std::string_view codeset) {
    const std::string name = NormalizedCodeset(codeset);
    for (const KnownCodeset& known : kKnownCodesets) {
        if (name == known.name) {
            return known.pages;
        }
    }
    return {};
}

std::string LocaleCodeset() {
    // A separate locale object reads the environment's choice without changing the process's
    // current locale.
    if (locale_t user = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr))) {
        std::string codeset = ::nl_langinfo_l(CODESET, user);
        ::freelocale(user);
        return codeset;
    }
    // The environment names a locale that is not installed: the process keeps its own.
    return ::nl_langinfo(CODESET);
}

bool CyrillicCodePage() {
    // A function-local static, so the locale is consulted only on the first call.
    static const bool cyrillic = IsCyrillicCodePage(CodePagesOfCodeset(LocaleCodeset()));
    return cyrillic;
}

}  // namespace orvanta
