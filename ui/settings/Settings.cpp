/*
 * Keeps the settings in one section of an initialization file. The six options go into the
 * caller's Options; the language and subfolders choices stay in file-scope variables for the run.
 * Both getters return false until LoadSettings has run. Each save sets the value in memory first
 * and then writes, so a failed write leaves the new value in memory. The file path is worked out
 * once, on first use, unless SetSettingsFilePath has already set it.
 */
#include "ui/settings/Settings.h"

#include <optional>

#include "platform/CodePage.h"
#include "platform/ProfileFile.h"
#include "platform/ProgramLocations.h"
#include "texts/SettingsTexts.h"
#include "texts/TextFormat.h"
#include "texts/TextPair.h"
#include "ui/settings/SettingsWriteError.h"

namespace orvanta {

namespace {

constexpr const char* kSection = "Parameters";

bool g_language = false;
bool g_subfolders = false;
std::optional<std::string> g_settingsFilePath;

void Write(ProfileFile& file, const char* key, bool value) {
    // Any nonzero result from writeBool counts as a refused write, and the thrown message carries
    // the file's path.
    if (file.writeBool(kSection, key, value) != 0) {
        throw SettingsWriteError(FormatText(Tr(texts::UnableToWrite), {file.path()}));
    }
}

}  // namespace

const std::string& SettingsFilePath() {
    // The first call without an earlier SetSettingsFilePath fixes the location from the
    // executable's path; later calls reuse it.
    if (!g_settingsFilePath) {
        g_settingsFilePath = SettingsFileLocation(ExecutablePath());
    }
    return *g_settingsFilePath;
}

void SetSettingsFilePath(std::string path) {
    g_settingsFilePath = std::move(path);
}

void LoadSettings(Options& options) {
    LoadSettings(options, CyrillicCodePage());
}

void LoadSettings(Options& options, bool cyrillicCodePage) {
    const ProfileFile file(SettingsFilePath());
    const Options defaults;
    // Language is read from the file before the code-page test, and only the value in memory is
    // overridden; nothing is written back here.
    bool language = file.readBool(kSection, "Language", false);
    options.beep = file.readBool(kSection, "Beep", defaults.beep);
    options.line = file.readBool(kSection, "Line", defaults.line);
    options.clear = file.readBool(kSection, "Clear", defaults.clear);
    options.report = file.readBool(kSection, "Report", defaults.report);
    options.backup = file.readBool(kSection, "Backup", defaults.backup);
    options.deleteAfterRestore = file.readBool(kSection, "Delete", defaults.deleteAfterRestore);
    g_subfolders = file.readBool(kSection, "Subfolders", false);
    if (!cyrillicCodePage) {
        language = false;
    }
    g_language = language;
    SetLanguageIndex(language ? 1 : 0);
}

bool LanguageSetting() {
    return g_language;
}

void SaveLanguageSetting(bool language) {
    g_language = language;
    ProfileFile file(SettingsFilePath());
    Write(file, "Language", language);
}

bool IncludeSubfoldersSetting() {
    return g_subfolders;
}

void SaveIncludeSubfoldersSetting(bool include) {
    g_subfolders = include;
    ProfileFile file(SettingsFilePath());
    Write(file, "Subfolders", include);
}

void SaveOptions(const Options& options) {
    ProfileFile file(SettingsFilePath());
    Write(file, "Beep", options.beep);
    Write(file, "Line", options.line);
    Write(file, "Clear", options.clear);
    Write(file, "Report", options.report);
    Write(file, "Backup", options.backup);
    Write(file, "Delete", options.deleteAfterRestore);
}

}  // namespace orvanta
