#pragma once

#include <string>
#include <string_view>

namespace orvanta {

// A file name cut into its base name and its extension: the extension is what follows the
// last dot. A name that ends with its dot has no extension and keeps the dot in its base
// name, so that the name comes back exactly.
struct NameParts {
    std::string_view base;
    std::string_view extension;  // without the dot
    bool hasExtension = false;
};
NameParts SplitFileName(std::string_view name);

// A name the program may rename to or from: not empty, not "." or "..", no "/" or NUL.
bool IsPlainFileName(std::string_view name);

// The last part of a path ("c" of "/a/b/c"); a path that ends with "/" gives "".
std::string_view NameOfPath(std::string_view path);
// The folder part of a path ("/a/b" of "/a/b/c", "/" of "/c", "." of "c").
std::string FolderOfPath(std::string_view path);

}  // namespace orvanta
