#pragma once

#include <string>

#include "engine/Options.h"

namespace orvanta {

// The settings file: the interface language, the six options and the folder dialog's
// "Include subfolders" choice, in section "Parameters" of an initialization file beside the
// executable. It is read once at start-up and written
// only when the user changes a setting; nothing is written at load or at exit.

// Reads the eight settings. The options get the values of the file (each missing or
// unreadable value its default); the stored language setting gets Language, unless the
// system's code pages cannot show Russian, in which case it stays English (the file keeps
// what it holds). LanguageIndex() then follows the stored language setting.
void LoadSettings(Options& options);
// The same with the code-page test already made.
void LoadSettings(Options& options, bool cyrillicCodePage);

// The stored language setting: false English, true Russian.
bool LanguageSetting();

// Takes language as the stored language setting, then writes Language to the file. A
// refused write throws SettingsWriteError; the setting keeps its new value.
void SaveLanguageSetting(bool language);

// The folder dialog's "Include subfolders" choice as stored (key Subfolders, off unless set).
bool IncludeSubfoldersSetting();
// Takes the choice, then writes Subfolders to the file. A refused write throws
// SettingsWriteError; the choice keeps its new value for the run.
void SaveIncludeSubfoldersSetting(bool include);

// Writes Beep, Line, Clear, Report, Backup and Delete, in this order, each by itself: a
// refused write throws SettingsWriteError and leaves the keys before it written.
void SaveOptions(const Options& options);

// The settings file: worked out on first use (see SettingsFileLocation) and kept for the run.
const std::string& SettingsFilePath();
// Puts the settings file elsewhere (tests; a later LoadSettings keeps it).
void SetSettingsFilePath(std::string path);

}  // namespace orvanta
