#include "support/TreeSnapshot.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace orvanta::test {

TreeSnapshot SnapshotTree(const std::string& root) {
    namespace fs = std::filesystem;
    TreeSnapshot out;
    const std::string prefix = root.back() == '/' ? root : root + "/";
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        const fs::path& path = it->path();
        // Lexically: a link on the way must not be resolved.
        const std::string relative = path.string().substr(prefix.size());
        if (it->is_symlink()) {
            out[relative] = "<link> " + fs::read_symlink(path).string();
            it.disable_recursion_pending();
        } else if (it->is_directory()) {
            out[relative] = "<folder>";
        } else {
            std::ifstream in(path, std::ios::binary);
            std::ostringstream contents;
            contents << in.rdbuf();
            out[relative] = contents.str();
        }
    }
    return out;
}

bool HasCyrillic(const std::string& text) {
    // Every Russian letter is encoded in UTF-8 with a lead byte of 0xD0 or 0xD1.
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0xD0 || byte == 0xD1) {
            return true;
        }
    }
    return false;
}

}  // namespace orvanta::test
