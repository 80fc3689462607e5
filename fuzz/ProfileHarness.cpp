#include "fuzz/ProfileHarness.h"

#include <stdlib.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "platform/ProfileFile.h"

namespace orvanta::fuzz {

namespace {

// A folder of its own for the process's one settings file, removed at exit.
struct Sandbox {
    Sandbox() {
        char pattern[] = "/tmp/orvanta-profile-fuzz-XXXXXX";
        root = ::mkdtemp(pattern);
        file = root + "/orvanta.ini";
    }
    ~Sandbox() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    std::string root;
    std::string file;
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The lines of a text, each without its CR and LF.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        while (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// A line that sets the key the harness writes (which the write may change).
bool IsReportKey(std::string_view line) {
    const std::size_t equals = line.find('=');
    std::string_view key = line.substr(0, equals);
    while (!key.empty() && (key.front() == ' ' || key.front() == '\t')) {
        key.remove_prefix(1);
    }
    while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) {
        key.remove_suffix(1);
    }
    if (key.size() != 6) {
        return false;
    }
    for (std::size_t i = 0; i < 6; ++i) {
        if (std::tolower(static_cast<unsigned char>(key[i])) != "report"[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string CheckProfileInput(const std::uint8_t* data, std::size_t size) {
    static Sandbox box;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(box.file, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());

    ProfileFile profile(box.file);
    for (const char* key : {"Language", "Beep", "Line", "Clear"}) {
        if (const auto value = profile.readString("Parameters", key);
            value && value->size() > size) {
            return "a value longer than the file";
        }
        profile.readInteger("Parameters", key, 7);
        profile.readBool("Parameters", key, false);
    }

    // A write changes only its own line, and reads back.
    if (profile.writeString("Parameters", "Report", "1") != 0) {
        return {};  // refused as a whole (a file too large to rewrite): nothing was changed
    }
    if (profile.readString("Parameters", "Report") != std::optional<std::string>("1")) {
        return "a written value does not read back";
    }
    const std::string after = ReadAll(box.file);
    // At most a line end, a new section and the key's line were added (a changed line may
    // have lost its old value): the file never grows by more than that.
    if (after.size() > size + 64) {
        return "the file grew by more than the written line";
    }
    // Every line of the input but the written key's own is still there, in its order (a last
    // line may have gained its line end).
    const std::vector<std::string_view> before = Lines(bytes);
    const std::vector<std::string_view> now = Lines(after);
    std::size_t at = 0;
    for (const std::string_view line : before) {
        if (IsReportKey(line)) {
            continue;
        }
        while (at < now.size() && now[at] != line) {
            ++at;
        }
        if (at == now.size()) {
            return "a line of the file was lost";
        }
        ++at;
    }
    return {};
}

}  // namespace orvanta::fuzz
