#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace orvanta::test {

// Calls check(name, bytes) for every file of a fuzzer's corpus folder; returns how many.
template <typename Check>
int ReplayCorpus(const char* folder, Check&& check) {
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        check(entry.path().filename().string(), bytes);
        ++inputs;
    }
    return inputs;
}

}  // namespace orvanta::test
