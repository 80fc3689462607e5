#pragma once

#include <string>

#include "engine/Prompter.h"

namespace orvanta {

// Speaks for one folder of a tree: every message and question starts with the folder's path,
// so that the user knows which of many folders it is about, and the last error told is kept
// to say why the folder was left as it is.
class TreePrompter final : public Prompter {
public:
    TreePrompter(Prompter& inner, std::string folderPath);

    bool ask(std::string_view text) override;
    void tell(std::string_view text, MessageKind kind) override;

    // The last error told, without the folder's path; empty when none was.
    const std::string& lastError() const { return m_lastError; }
    // Whether a question was answered no.
    bool declined() const { return m_declined; }

private:
    Prompter& m_inner;
    std::string m_folder;
    std::string m_lastError;
    bool m_declined = false;
};

}  // namespace orvanta
