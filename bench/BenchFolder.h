#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvanta::bench {

// Realistic names: Cyrillic, Latin and mixed, with a spread of extensions (and none), all
// distinct before and after conversion.
std::vector<std::string> MakeNames(int count);

// The name each file gets from a conversion.
std::string ConvertedName(const std::string& name);

// Creates the folder afresh with one empty file per name. Throws on failure.
void CreateFiles(const std::string& folder, const std::vector<std::string>& names);

// Replaces the folder by a new one holding a hard link to each file of the master folder
// (made by CreateFiles with the same names), then flushes everything to disk. Links allocate
// no inodes, so refilling never waits on the inodes the last folder freed (a file system
// without a journal steps over every recently freed inode on each creation). Throws on
// failure.
void LinkFiles(const std::string& folder, const std::string& master,
               const std::vector<std::string>& names);

// The names in the folder, sorted; names beginning with "." are left out.
std::vector<std::string> ListNames(const std::string& folder);

// Removes the folder and everything in it; true when something was there.
bool RemoveFolder(const std::string& folder);

struct DiskSpace {
    std::uint64_t freeBytes = 0;
    std::uint64_t freeInodes = 0;
};

// Free space and inodes for an unprivileged user on the file system holding the path.
DiskSpace FreeSpace(const std::string& path);

}  // namespace orvanta::bench
