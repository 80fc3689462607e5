/*
 * Empties list, then fills it with the folder's plain files: it skips directories, empty names,
 * and names beginning with "." or "?". The total adds each file's full size, while each listed
 * entry keeps only the low 32 bits.
 */
#include "engine/FolderListing.h"

namespace orvanta {

std::uint64_t ListFolderFiles(FileSystem& fs, const std::string& folder,
                              std::vector<SourceName>& list, const std::function<void()>& pump,
                              bool withSizes) {
    list.clear();
    std::uint64_t total = 0;
    fs.listFolder(
        folder,
        [&](const FolderEntry& entry) {
            if (pump) {
                pump();
            }
            if (entry.name.empty() || entry.name[0] == '.' || entry.name[0] == '?' ||
                entry.isDirectory) {
                return;
            }
            list.push_back({std::string(entry.name), static_cast<std::uint32_t>(entry.size)});
            total += entry.size;
        },
        withSizes);
    return total;
}

}  // namespace orvanta
