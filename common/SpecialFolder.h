#pragma once

// Well-known folders of the system.

#include <QString>

namespace orvanta {

enum class SpecialFolderKind {
    CurrentDirectory = 0,  // the process's current directory
    System = 1,            // "/"
    SystemLibraries = 2,   // "/usr/lib"
    Programs = 3,          // "/usr"
    Temporary = 4,         // $TMPDIR, or "/tmp" when it is unset or empty
    SharedData = 5,        // "/usr/share"
    Fonts = 6,             // "/usr/share/fonts"
};

// The folder's path; with trailingSlash, a "/" is added when the path does not end with one.
QString SpecialFolder(SpecialFolderKind kind, bool trailingSlash);

}  // namespace orvanta
