#pragma once

#include <string>
#include <string_view>

#include "platform/FileSystem.h"

namespace orvanta {

// The full path of the running executable ("" when the system does not tell).
std::string ExecutablePath();

// The path with the extension of its file name replaced ("/opt/orvanta/orvanta.bin" ->
// "/opt/orvanta/orvanta.ini"); a name without an extension gets it appended. A dot that
// starts the name or lies in a folder name is not an extension.
std::string WithExtension(std::string_view path, std::string_view extension);

// The folder part of a path ("/opt/orvanta/orvanta" -> "/opt/orvanta"; "orvanta" -> ".").
std::string FolderOf(std::string_view path);

// The last part of a path ("/opt/orvanta/orvanta" -> "orvanta").
std::string FileNameOf(std::string_view path);

// Where a per-user file named like besideExecutable lives: besideExecutable itself when it
// exists or its folder is writable, otherwise the file of that name in fallbackFolder.
std::string ChooseFileLocation(const std::string& besideExecutable,
                               const std::string& fallbackFolder);

// The program's own folder under an XDG base folder: $<variable>/orvanta when the variable
// holds an absolute path, otherwise $HOME/<underHome>/orvanta.
std::string XdgProgramFolder(const char* variable, std::string_view underHome);

// The settings file: the executable's path with ".ini", or the file of that name in
// $XDG_CONFIG_HOME/orvanta (~/.config/orvanta) when the executable's folder is not writable
// and the file does not exist there.
std::string SettingsFileLocation(const std::string& executablePath);

// The exception log, likewise with ".log" and $XDG_STATE_HOME/orvanta (~/.local/state/orvanta).
std::string LogFileLocation(const std::string& executablePath);

// Creates the folder and any missing parents (private to the user, 0700). 0 when it exists.
SysError MakeFolders(const std::string& folder);

}  // namespace orvanta
