/*
 * Checks that ListFolderFiles keeps only files directly inside a folder, totals their byte sizes,
 * calls its callback once per entry it sees, and clears the list when the folder cannot be listed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "engine/FolderListing.h"
#include "platform/PosixFileSystem.h"
#include "support/TempFolder.h"

namespace orvanta::test {
namespace {

// Sorts the names so the comparison does not depend on the order the folder is read in.
std::vector<std::string> Names(const std::vector<SourceName>& list) {
    std::vector<std::string> out;
    for (const auto& entry : list) {
        out.push_back(entry.name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(ListFolderFiles, TakesFilesDirectlyInsideOnly) {
    TempFolder folder;
    folder.write("Щука.txt", "12345");
    folder.write("plain", "ab");
    folder.write(".hidden-dot");
    folder.write("?odd");
    folder.makeFolder("Папка");
    folder.write("Папка/inner.txt");
    // The link to a folder is expected to be left out, and the link to a file kept.
    ASSERT_EQ(::symlink("Папка", (folder.path() + "link-to-folder").c_str()), 0);
    ASSERT_EQ(::symlink("plain", (folder.path() + "link-to-file").c_str()), 0);

    PosixFileSystem fs;
    std::vector<SourceName> list;
    int pumped = 0;
    const std::uint64_t total = ListFolderFiles(fs, folder.path(), list, [&] { ++pumped; });
    EXPECT_EQ(Names(list), (std::vector<std::string>{"link-to-file", "plain", "Щука.txt"}));
    // Five bytes for «Щука.txt», two for «plain», and two more for «link-to-file», which is
    // counted at its target's size.
    EXPECT_EQ(total, 5u + 2u + 2u);
    EXPECT_EQ(pumped, 7);  // once per entry, skipped ones included
    for (const auto& entry : list) {
        if (entry.name == "Щука.txt") {
            EXPECT_EQ(entry.value, 5u);
        }
    }
}

TEST(ListFolderFiles, FolderThatCannotBeListedGivesNothing) {
    PosixFileSystem fs;
    // The stale entry shows that the list is cleared, not appended to, when listing fails.
    std::vector<SourceName> list = {{"stale", 0}};
    EXPECT_EQ(ListFolderFiles(fs, "/nonexistent/folder/", list), 0u);
    EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace orvanta::test
