#pragma once

// Texts of the About box. The system-menu item that opens it is texts::SystemMenuAbout.

#include "texts/TextPair.h"

namespace orvanta::texts::about {

// Hints in the current language. The first three are plain texts that the box turns into
// hints; the close button's hint already has the hint form.
extern const TextPair NoticeHint;  // the rights notice opens the home page
extern const TextPair MailHint;    // the contact line writes an e-mail
extern const TextPair SysInfoHint;
extern const TextPair CloseHint;

// Texts the box shows the same in both languages.
inline constexpr char Caption[] = " About";
inline constexpr char CaptionLead[] = " About for «";  // + executable name without extension
inline constexpr char CaptionTail[] = "» ...";
inline constexpr char VersionMark[] = "v.m";
inline constexpr char Beta[] = " BETA";
inline constexpr char SysInfoButton[] = "SysInfo...";
inline constexpr char CloseButton[] = "Close";

// Pieces of the processor line, in the order they are joined.
inline constexpr char Mark64Bit[] = "(64) ";
inline constexpr char CoProcessorPart[] = ", «CoProcessor»,  ";  // two blanks at the end
inline constexpr char PlainSeparator[] = ", ";
inline constexpr char CpuPart[] = "CPU, ";
inline constexpr char GhzUnit[] = " GHz";
// The processor's name on x86 machines; other machines show none.
inline constexpr char X86ProcessorName[] = "Intel Pentium";

}  // namespace orvanta::texts::about
