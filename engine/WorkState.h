#pragma once

#include <cstdint>
#include <string>

#include "engine/Options.h"

namespace orvanta {

enum class WorkMode : std::uint8_t { Conversion = 0, Restore = 1 };

// What the desktop program keeps between commands: the mode, what is loaded and the options
// in force. The engine itself works on plans (see Plan) and takes its options per run.
struct WorkState {
    WorkMode workMode = WorkMode::Conversion;
    std::string workingFolder;  // canonical absolute path of what is loaded, ends with "/"
    std::string productName = "Orvanta";
    std::string databasePath;  // the database a restore was loaded from

    bool listPending = false;       // a loaded list waits for its run
    std::int32_t pendingCount = 0;  // names still to rename

    Options options;
};

}  // namespace orvanta
