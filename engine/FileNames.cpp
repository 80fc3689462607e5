/*
 * Free helpers for file names and paths: cutting a name at its last dot, checking that a name is a
 * single plain directory entry, and splitting a path at its last "/" into its name and its folder.
 */
#include "engine/FileNames.h"

namespace orvanta {

NameParts SplitFileName(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot + 1 == name.size()) {
        return {name, {}, false};
    }
    return {name.substr(0, dot), name.substr(dot + 1), true};
}

bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::string_view NameOfPath(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string FolderOfPath(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        return ".";
    }
    // A slash at position 0 gives the root: "/c" gives "/". A trailing slash is dropped: "a/"
    // gives "a".
    return slash == 0 ? std::string("/") : std::string(path.substr(0, slash));
}

}  // namespace orvanta
