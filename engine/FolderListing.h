#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/WorkState.h"
#include "platform/FileSystem.h"

namespace orvanta {

// Fills list with the files directly inside folder, in the order the file system delivers
// them: no subfolders, no names that begin with "." or "?". Each entry carries the file's size
// (low 32 bits) unless withSizes is false (the engine itself never uses it). pump runs before
// each entry so a window can stay responsive. Returns the total size; a folder that cannot be
// listed gives what was listed so far.
std::uint64_t ListFolderFiles(FileSystem& fs, const std::string& folder,
                              std::vector<SourceName>& list, const std::function<void()>& pump = {},
                              bool withSizes = true);

}  // namespace orvanta
