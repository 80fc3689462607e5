/*
 * Guards and writes the files a run produces beside the names it renames. A run first calls
 * StartRun under its folder lock. StartRun reports a lock failure, or else deletes hidden ".part"
 * files that a killed run left, using the names from the earlier listing when known and listing
 * the folder otherwise. Before writing, ClearOutputName checks that each output is not in use and
 * asks before replacing an existing file, passing the agreed file's identity on. WriteOutput then
 * creates a private file, appends, syncs and commits it with that identity.
 */
#include "engine/Outputs.h"

#include <cerrno>

#include "texts/TextFormat.h"
#include "texts/Texts.h"

namespace orvanta {

bool TellIfBusy(SysError lockError, const Folder& folder, Prompter& prompter) {
    if (lockError == 0) {
        return false;
    }
    // EWOULDBLOCK gets the busy text; any other error gets the open-failure text with the system's
    // message.
    prompter.tell(
        lockError == EWOULDBLOCK
            ? FormatText(Tr(texts::FolderBusy), {folder.path()})
            : FormatText(Tr(texts::FolderOpenFailed), {folder.path(), SystemErrorText(lockError)}),
        MessageKind::Error);
    return true;
}

bool StartRun(SysError lockError, const Folder& folder, bool& partFilesKnown,
              std::vector<std::string>& partFiles, const std::vector<std::string>& outputs,
              Prompter& prompter) {
    if (TellIfBusy(lockError, folder, prompter)) {
        return false;
    }
    // A known list may be stale, so RemoveLeftovers checks each name's pattern again and confirms
    // it is still a regular file before deleting it.
    RemoveLeftovers(folder, partFilesKnown ? partFiles : FindLeftovers(folder, outputs), outputs);
    // What the listing saw is used up: a second run in the same load lists again.
    partFiles.clear();
    partFilesKnown = false;
    return true;
}

bool TellIfInUse(const Folder& folder, const std::string& name, Prompter& prompter) {
    bool inUse = false;
    const SysError error = folder.fs().checkInUse(folder.handle(), name, inUse);
    if (error == 0 && !inUse) {
        return false;
    }
    // A held file wins over an error: the system's text shows only when the file was not found in
    // use.
    prompter.tell(NoLineBreaks(name) + '\r' +
                      (inUse ? std::string(Tr(texts::FileLocked)) : SystemErrorText(error)),
                  MessageKind::Error);
    return true;
}

bool ClearOutputName(const Folder& folder, const std::string& name, const char* argument,
                     const char* dotExtension, Prompter& prompter,
                     std::optional<FileIdentity>& replacing) {
    // Cleared first, so every false return, and a name with no file, leave no identity to replace.
    replacing.reset();
    if (TellIfInUse(folder, name, prompter)) {
        return false;
    }
    FileStatus status;
    if (const SysError error = folder.fs().status(folder.handle(), name, status); error != 0) {
        prompter.tell(NoLineBreaks(name) + '\r' + SystemErrorText(error), MessageKind::Error);
        return false;
    }
    if (!status.exists) {
        return true;
    }
    if (status.isDirectory) {
        prompter.tell(NoLineBreaks(name) + '\r' + SystemErrorText(EISDIR), MessageKind::Error);
        return false;
    }
    if (!prompter.ask(FormatText(Tr(texts::FileExistsQuestion), {argument, dotExtension}))) {
        return false;
    }
    // Only here is an identity kept, so the commit may replace just this file.
    replacing = status.identity;
    return true;
}

SysError WriteOutput(const Folder& folder, const std::string& name, std::string_view data,
                     std::optional<FileIdentity> replacing) {
    std::unique_ptr<OutputFile> file;
    SysError error = folder.fs().createOutput(folder.handle(), name, false, file);
    // Each step runs only after the previous one succeeded, and the first error is the one
    // returned.
    if (error == 0) {
        error = file->append(data);
    }
    if (error == 0) {
        error = file->sync();
    }
    if (error == 0) {
        error = file->commit(replacing);
    }
    return error;
}

bool IsPrivateOutputName(std::string_view name, const std::vector<std::string>& outputs) {
    constexpr std::string_view kSuffix = ".part";
    for (const std::string& output : outputs) {
        // "." + output + "." + 8 + ".part"
        if (name.size() != 1 + output.size() + 1 + 8 + kSuffix.size() || name[0] != '.' ||
            name.substr(1, output.size()) != output || name[1 + output.size()] != '.' ||
            name.substr(name.size() - kSuffix.size()) != kSuffix) {
            continue;
        }
        bool letters = true;
        // Only lowercase letters and digits pass; a name that fails here is still tried against
        // the remaining outputs.
        for (const char c : name.substr(2 + output.size(), 8)) {
            letters = letters && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'));
        }
        if (letters) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> FindLeftovers(const Folder& folder,
                                       const std::vector<std::string>& outputs) {
    std::vector<std::string> found;
    folder.fs().listFolder(
        folder.handle(),
        [&](const FolderEntry& entry) {
            if (!entry.name.empty() && entry.name[0] == '.' &&
                IsPrivateOutputName(entry.name, outputs)) {
                found.emplace_back(entry.name);
            }
        },
        false);
    return found;
}

void RemoveLeftovers(const Folder& folder, const std::vector<std::string>& candidates,
                     const std::vector<std::string>& outputs) {
    for (const std::string& name : candidates) {
        if (!IsPrivateOutputName(name, outputs)) {
            continue;
        }
        FileStatus status;
        if (folder.fs().status(folder.handle(), name, status) == 0 && status.isRegular) {
            folder.fs().removeFile(folder.handle(), name);
        }
    }
}

}  // namespace orvanta
