#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Conversion.h"
#include "engine/NameDatabase.h"
#include "engine/Restore.h"
#include "platform/Cp1251.h"
#include "platform/PosixFileSystem.h"
#include "support/FaultyFileSystem.h"
#include "support/RecordingFakes.h"
#include "support/TempFolder.h"

namespace orvanta::test {

// A name database for a folder, built by hand from its parts (names in UTF-8).
inline std::string BuildDatabase(const std::string& folderUtf8,
                                 const std::vector<std::string>& extensions,
                                 const std::vector<std::pair<std::string, int>>& records,
                                 std::uint16_t planned = 0) {
    std::string table;
    for (std::size_t i = 0; i < extensions.size(); ++i) {
        table += (i ? "\r" : "") + Utf8ToCp1251Lossy(extensions[i]);
    }
    const std::string folder = Utf8ToCp1251Lossy(folderUtf8);
    DatabaseHeader header;
    header.plannedCount = planned ? planned : static_cast<std::uint16_t>(records.size());
    header.extensionTableLength = static_cast<std::uint8_t>(table.size());
    header.folderLength = static_cast<std::uint8_t>(folder.size());
    std::string out = EncodeDatabaseHeader(header) + ScrambleName(folder) + table;
    for (const auto& [name, number] : records) {
        out += EncodeNameRecord(Utf8ToCp1251Lossy(name), static_cast<std::uint8_t>(number));
    }
    return out;
}

// A real temporary folder and the engine driven as the front ends drive it: load, preview,
// run. Every file operation passes through a fault layer that does nothing until a test asks.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() {
        context.environment.today = [] { return ReportDate{4, 3, 1, 2012}; };
    }

    // Loads every file of a folder (the fixture's by default) and previews the conversion,
    // as the folder command does.
    LoadProblem loadFolder(const std::string& path = {}) {
        const LoadProblem problem = LoadFolder(fs, path.empty() ? folder.path() : path, loaded);
        if (!problem) {
            PreviewConversion(loaded, options.backup, context);
        }
        return problem;
    }

    // Loads chosen files of the fixture's folder and previews the conversion.
    LoadProblem loadNames(const std::vector<std::string>& names) {
        std::vector<std::string> paths;
        for (const std::string& name : names) {
            paths.push_back(folder.path() + name);
        }
        const LoadProblem problem = LoadFiles(fs, paths, loaded);
        if (!problem) {
            PreviewConversion(loaded, options.backup, context);
        }
        return problem;
    }

    RunSummary convert() { return RunConversion(loaded, options, context); }

    DatabaseLoadStatus loadDatabase(const std::string& name = "Orvanta.vesk") {
        return LoadDatabase(fs, folder.path() + name, loaded, context);
    }

    RunSummary restore() { return RunRestore(loaded, options, context); }

    // Loads the folder's database and restores from it with the options in force.
    RunSummary loadAndRestore() {
        EXPECT_EQ(loadDatabase(), DatabaseLoadStatus::Loaded);
        return restore();
    }

    const Plan& plan() const { return loaded.plan; }

    // The names the file carries now, and the names the plan gives them, of the entries with
    // a verdict, in plan order.
    std::vector<std::string> sources(Verdict verdict) const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < plan().size(); ++i) {
            if (plan().entry(i).verdict == verdict) {
                out.push_back(plan().sourceName(i));
            }
        }
        return out;
    }
    std::vector<std::string> targets(Verdict verdict) const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < plan().size(); ++i) {
            if (plan().entry(i).verdict == verdict) {
                out.push_back(plan().targetName(i));
            }
        }
        return out;
    }
    // The entry whose file carries the name now.
    const PlanEntry& entryOf(const std::string& source) const {
        for (std::size_t i = 0; i < plan().size(); ++i) {
            if (plan().sourceName(i) == source) {
                return plan().entry(i);
            }
        }
        ADD_FAILURE() << "no entry for " << source;
        static const PlanEntry none;
        return none;
    }

    TempFolder folder;
    PosixFileSystem real;
    FaultyFileSystem fs{real};
    Options options;
    RecordingEvents events;
    ScriptedPrompter prompter;
    RunContext context{prompter, events};
    LoadedNames loaded;
};

}  // namespace orvanta::test
