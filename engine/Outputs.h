#pragma once

// The files a run writes beside the names it renames: the name database and the report.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Folder.h"
#include "engine/Prompter.h"

namespace orvanta {

// Tells the user and returns true when the folder's run lock could not be taken.
bool TellIfBusy(SysError lockError, const Folder& folder, Prompter& prompter);

// The start of every run, once its lock is taken: false (after telling the user) when the
// lock could not be taken; otherwise removes what a killed run left of its outputs (the
// hidden ".part" files seen when the folder was listed, or found by listing it now).
bool StartRun(SysError lockError, const Folder& folder, bool& partFilesKnown,
              std::vector<std::string>& partFiles, const std::vector<std::string>& outputs,
              Prompter& prompter);

// Tells the user and returns true when the file exists and cannot be used: another process
// holds it, or it cannot be opened.
bool TellIfInUse(const Folder& folder, const std::string& name, Prompter& prompter);

// Makes way for an output before anything changes: the file must not be in use, and a file
// of that name is replaced only when the user agrees. replacing receives which file the
// user agreed to replace (none when there was none). False when the run must stop.
bool ClearOutputName(const Folder& folder, const std::string& name, const char* argument,
                     const char* dotExtension, Prompter& prompter,
                     std::optional<FileIdentity>& replacing);

// Writes a whole output under a private name and puts it in place, replacing only the file
// the user agreed to replace (or none).
SysError WriteOutput(const Folder& folder, const std::string& name, std::string_view data,
                     std::optional<FileIdentity> replacing);

// Whether name is the private file of an output under construction ("." + output + "." +
// eight letters or digits + ".part").
bool IsPrivateOutputName(std::string_view name, const std::vector<std::string>& outputs);

// Removes those of the candidates that are private output files a killed run left. Call only
// while holding the folder's run lock: then no other run can be writing one.
void RemoveLeftovers(const Folder& folder, const std::vector<std::string>& candidates,
                     const std::vector<std::string>& outputs);
// Lists the folder to find such leftovers.
std::vector<std::string> FindLeftovers(const Folder& folder,
                                       const std::vector<std::string>& outputs);

}  // namespace orvanta
