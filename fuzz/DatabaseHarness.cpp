#include "fuzz/DatabaseHarness.h"

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/NameDatabase.h"
#include "engine/Restore.h"
#include "platform/Cp1251.h"
#include "platform/PosixFileSystem.h"

namespace orvanta::fuzz {

namespace {

// A sandbox made once per process: sandbox/outside (must never change) and sandbox/work/.
struct Sandbox {
    Sandbox() {
        char pattern[] = "/tmp/orvanta-fuzz-XXXXXX";
        root = ::mkdtemp(pattern);
        work = root + "/work/";
        ::mkdir(work.c_str(), 0700);
        std::ofstream(root + "/outside") << "sentinel";
        std::ofstream(root + "/Wuka.txt") << "outside twin";
    }
    ~Sandbox() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    std::string root;
    std::string work;
};

Sandbox& TheSandbox() {
    static Sandbox sandbox;
    return sandbox;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

std::string CheckDatabaseInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // The reader alone, on the raw bytes.
    DatabaseContents contents;
    ReadDatabase(bytes, contents);
    // Every record takes at least three bytes of the input: what is read stays bounded by it.
    if (contents.records.size() * 3 > size) {
        return "more records read than the input holds";
    }

    // A whole load and restore: the header and the folder are made right, the rest (table
    // and records) comes from the input.
    Sandbox& box = TheSandbox();
    std::filesystem::remove_all(box.work);
    ::mkdir(box.work.c_str(), 0700);
    for (const char* name : {"Wuka.txt", "Zhuk", "a"}) {
        std::ofstream(box.work + name) << name;
    }
    std::string file;
    const std::string folder = Utf8ToCp1251Lossy(box.work);
    const std::uint8_t tableLength = size > 0 ? data[0] : 0;
    DatabaseHeader header;
    header.plannedCount = 3;
    header.extensionTableLength = tableLength;
    header.folderLength = static_cast<std::uint8_t>(folder.size());
    file = EncodeDatabaseHeader(header) + ScrambleName(folder);
    if (size > 1) {
        file.append(bytes.substr(1));
    }
    std::ofstream(box.work + "Orvanta.vesk", std::ios::binary | std::ios::trunc) << file;

    PosixFileSystem fs;
    // Questions answered yes: nothing a database holds may do harm even then.
    struct Yes final : Prompter {
        bool ask(std::string_view) override { return true; }
        void tell(std::string_view, MessageKind) override {}
    } yes;
    RunEvents events;
    RunContext context{yes, events};
    LoadedNames loaded;
    if (LoadDatabase(fs, box.work + "Orvanta.vesk", loaded, context) ==
        DatabaseLoadStatus::Loaded) {
        if (loaded.plan.size() * 3 > size + 3) {
            return "more entries planned than the input holds";
        }
        Options options;
        RunRestore(loaded, options, context);
    }

    if (ReadAll(box.root + "/outside") != "sentinel" ||
        ReadAll(box.root + "/Wuka.txt") != "outside twin") {
        return "a file outside the folder changed";
    }
    DIR* dir = ::opendir(box.root.c_str());
    int entries = 0;
    while (::readdir(dir) != nullptr) {
        ++entries;
    }
    ::closedir(dir);
    if (entries != 5) {  // . .. outside Wuka.txt work
        return "a file appeared outside the folder";
    }
    return {};
}

}  // namespace orvanta::fuzz
