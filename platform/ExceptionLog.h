#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace orvanta {

// The log of failures that reached the event loop: a plain-text file, appended to across
// runs and never cut, with one entry per failure:
//   program name TAB date and time TAB address TAB failure text CR
// The date is the locale's short date and the time its long time, left out at exactly
// midnight; the address is 8 upper-case hexadecimal digits; the failure text is the message
// with a final "." added when it lacks one, cut to 260 characters. An entry ends with a
// carriage return alone. The file is written in the locale's character set.
class ExceptionLog final {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // path: the log file ("" or blanks: the executable's path with ".log"); programName: the
    // executable's file name; localeName: the locale whose date, time and character set are
    // used ("" for the user's own).
    ExceptionLog(std::string path, std::string programName, std::string localeName = {});

    void setClock(Clock clock) { m_clock = std::move(clock); }

    // The entry for a failure, as UTF-8 text.
    std::string entry(std::uint32_t address, std::string_view message) const;

    // Appends the entry to the file, creating the file and its folder when missing. A
    // symbolic link in the file's place is replaced by a new file, never written through.
    // Never throws: false when the entry could not be written.
    bool append(std::uint32_t address, std::string_view message) const noexcept;

    // The file the entries go to.
    std::string path() const;

    static constexpr std::size_t kMaxFailureText = 260;

    // Field 7: the message, "." added unless empty or already there, at most 260 characters.
    static std::string FailureText(std::string_view message);

    // Field 3: the date and time in the named locale ("" for the user's own).
    static std::string FormatTime(std::chrono::system_clock::time_point time,
                                  const std::string& localeName);

private:
    std::string m_path;
    std::string m_programName;
    std::string m_localeName;
    Clock m_clock;
};

}  // namespace orvanta
