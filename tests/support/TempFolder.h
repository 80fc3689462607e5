#pragma once

#include <string>
#include <vector>

namespace orvanta::test {

// A fresh folder under the system's temporary folder, removed with everything in it when
// the object goes. path() ends with "/" and is canonical.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return m_path; }

    // Creates (or replaces) a file with the given contents; names may hold "/" for subfolders
    // that already exist.
    void write(const std::string& name, const std::string& contents = {}) const;
    void makeFolder(const std::string& name) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;
    // Names directly inside the folder, sorted.
    std::vector<std::string> names() const;

private:
    std::string m_path;
};

}  // namespace orvanta::test
