#pragma once

namespace orvanta {

// The six on/off options in force. The engine reads Report, Backup, Delete and Clear.
struct Options {
    bool beep = false;               // start-up sound
    bool line = true;                // highlighted source rows
    bool clear = true;               // clear the list after a run
    bool report = false;             // a conversion writes the report
    bool backup = true;              // a conversion writes the name database
    bool deleteAfterRestore = true;  // a full restore deletes the report and the database
};

}  // namespace orvanta
