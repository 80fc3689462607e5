#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/FolderListing.h"
#include "platform/PosixFileSystem.h"
#include "support/RecordingFakes.h"
#include "support/TempFolder.h"

namespace orvanta::test {

// A real temporary folder with the engine wired to recording fakes.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() {
        state.workingFolder = folder.path();
        environment.today = [] { return ReportDate{4, 3, 1, 2012}; };
        engine = std::make_unique<Engine>(state, fs, view, progress, prompter, environment);
    }

    // Loads every file of the folder and builds the preview, as the folder command does.
    void loadFolder() {
        view.clearList();
        ListFolderFiles(fs, state.workingFolder, state.sourceNames);
        engine->BuildPreview();
    }

    // Loads the given names in the given order and builds the preview.
    void loadNames(const std::vector<std::string>& names) {
        view.clearList();
        state.sourceNames.clear();
        for (const auto& name : names) {
            state.sourceNames.push_back({name, 0});
        }
        engine->BuildPreview();
    }

    RunOutcome convert() { return engine->RunConversion(); }

    LoadStatus loadDatabase(const std::string& name = "Orvanta.vesk") {
        view.clearList();
        state.workMode = WorkMode::Restore;
        state.databasePath = state.workingFolder + name;
        return engine->LoadDatabase();
    }

    RunOutcome restore() { return engine->RunRestore(); }

    TempFolder folder;
    PosixFileSystem fs;
    WorkState state;
    RecordingView view;
    RecordingProgress progress;
    ScriptedPrompter prompter;
    EngineEnvironment environment;
    std::unique_ptr<Engine> engine;
};

}  // namespace orvanta::test
