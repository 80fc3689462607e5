/*
 * The engine is built over the shared WorkState and the interfaces through which it shows things
 * and touches files. Alongside it live the helpers every pass uses: splitting a name at its last
 * dot, checking that a name is plain, keeping the pending count and its display in step, showing
 * errors, refusing files that are in use, and asking before a file is replaced.
 */
#include "engine/Engine.h"

#include "platform/NumberFormat.h"
#include "texts/TextFormat.h"
#include "texts/Texts.h"

namespace orvanta {

Engine::Engine(WorkState& state, FileSystem& fs, ResultView& view, ProgressSink& progress,
               Prompter& prompter, EngineEnvironment environment)
    : m_state(state),
      m_fs(fs),
      m_view(view),
      m_progress(progress),
      m_prompter(prompter),
      m_environment(std::move(environment)) {}

void SplitFileName(std::string_view name, std::string_view& base, std::string_view& extension,
                   bool& hasExtension) {
    // Examples: "a.b.c" gives base "a.b" and extension "c". ".profile" has its dot at 0, so it
    // gives an empty base and extension "profile". "a." ends with its dot, so it keeps the whole
    // name as base.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot + 1 == name.size()) {
        base = name;
        extension = {};
        hasExtension = false;
        return;
    }
    base = name.substr(0, dot);
    extension = name.substr(dot + 1);
    hasExtension = true;
}

bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

void Engine::ShowPendingCount() {
    m_view.setPendingCount(m_state.pendingCount);
}

void Engine::PendingCountUp() {
    ++m_state.pendingCount;
    ShowPendingCount();
}

void Engine::PendingCountDown() {
    --m_state.pendingCount;
    ShowPendingCount();
}

void Engine::ShowError(std::string_view text) {
    m_prompter.messageDialogAt(text, MessageKind::Error);
}

// Returns true, after showing a message, when the check itself fails or the file is in use. The
// message is the file name (or the full path), then a CR, then the reason.
bool Engine::CheckFileInUse(const std::string& path, bool fullPathInMessage) {
    bool inUse = false;
    const SysError error = m_fs.checkInUse(path, inUse);
    if (error == 0 && !inUse) {
        return false;
    }
    std::string text;
    if (fullPathInMessage) {
        text = path;
    } else {
        const std::size_t slash = path.rfind('/');
        text = slash == std::string::npos ? path : path.substr(slash + 1);
    }
    text += '\r';
    text += inUse ? std::string(Tr(texts::FileLocked)) : SystemErrorText(error);
    ShowError(text);
    return true;
}

// Callers treat a false answer as a refusal and end the run before anything is written.
bool Engine::AskReplace(const char* argument, const char* extension) {
    return m_prompter.messageDialogAt(
        FormatText(Tr(texts::FileExistsQuestion), {argument, extension}), MessageKind::Question);
}

}  // namespace orvanta
