#pragma once

#include <stdexcept>
#include <string>

namespace orvanta {

// The system refused a write of the settings file. Its message names the file.
class SettingsWriteError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace orvanta
