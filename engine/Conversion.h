#pragma once

#include <cstddef>

#include "engine/Run.h"
#include "engine/Sources.h"

namespace orvanta {

// Works out, for each loaded name in the order the run takes them, its new name and whether
// renaming it will succeed: a new name taken by a file that stays, two names that convert to
// the same new name, a name the database cannot record while it is on, a name too long for
// the file system, a file that is gone. Changes nothing on disk.
void PreviewConversion(LoadedNames& loaded, bool backup, RunContext& context);

// How many records go to the name database with one write, before the renames of their
// files. A run killed at any moment leaves at most this many stray records, all at the end:
// records of files it had not renamed yet, which a restore finds already under their names.
constexpr std::size_t kRecordsPerWrite = 64;

// Renames the previewed names in their order, each one's record written to the name database
// before its rename, and writes the report, as the options say. Every name is tried; none
// replaces a file. The database and the report name recordedFolder (the folder's own path
// when empty): a tree's subfolder records the path it will have once the folders above it
// have their former names back, and only a database written for that path hands its records
// over.
RunSummary RunConversion(LoadedNames& loaded, const Options& options, RunContext& context,
                         const std::string& recordedFolder = {});

// Whether a run of the previewed names would begin; when not, tells why as the run would.
// With the name database on, a run stops before anything changes when a database already in
// the folder cannot be handed on whole, or when the folder's path or the extensions are too
// long for a database. Only reads the folder: a preview says so before it is run.
bool ConversionWouldStart(const LoadedNames& loaded, const Options& options, RunContext& context);

}  // namespace orvanta
