/*
 * Builds entries for the failure log and appends them to its file. entry assembles the fields in
 * UTF-8, taking the time from a replaceable clock and formatting it through a private locale
 * wrapper. append converts the entry to the locale's character set, opens the file for appending
 * with its own recovery steps and writes every byte. A failure at any step gives false rather than
 * an exception.
 */
#include "platform/ExceptionLog.h"

#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "platform/LocaleText.h"
#include "platform/ProgramLocations.h"

namespace orvanta {

namespace {

// The locale of the date, time and character set; "C" when the one asked for is missing.
class Locale final {
public:
    explicit Locale(const std::string& name)
        : m_handle(::newlocale(LC_CTYPE_MASK | LC_TIME_MASK, name.c_str(),
                               static_cast<locale_t>(nullptr))) {
        // Falls back to the C locale when the named one cannot be made; if even that fails, the
        // handle stays null and the methods below use their own defaults.
        if (m_handle == static_cast<locale_t>(nullptr)) {
            m_handle =
                ::newlocale(LC_CTYPE_MASK | LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
        }
    }
    ~Locale() {
        if (m_handle != static_cast<locale_t>(nullptr)) {
            ::freelocale(m_handle);
        }
    }
    Locale(const Locale&) = delete;
    Locale& operator=(const Locale&) = delete;

    std::string codeset() const {
        return m_handle != static_cast<locale_t>(nullptr) ? ::nl_langinfo_l(CODESET, m_handle)
                                                          : "UTF-8";
    }

    std::string format(const char* pattern, const std::tm& time) const {
        char buffer[256];
        // A zero from strftime, meaning an empty result or a buffer too small, gives an empty
        // string.
        const std::size_t n = m_handle != static_cast<locale_t>(nullptr)
                                  ? ::strftime_l(buffer, sizeof buffer, pattern, &time, m_handle)
                                  : std::strftime(buffer, sizeof buffer, pattern, &time);
        return std::string(buffer, n);
    }

private:
    locale_t m_handle;
};

bool IsBlankText(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

bool WriteAll(int fd, std::string_view data) {
    // Loops because write may take fewer bytes than asked; an interrupted call is retried, and any
    // other error ends the write.
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

int OpenForAppending(const std::string& path) {
    // O_NOFOLLOW makes open fail with ELOOP when the last part of the path is a symbolic link,
    // which is handled below.
    constexpr int kFlags = O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(path.c_str(), kFlags, 0666);
    // A missing folder is created, then the open is tried once more.
    if (fd < 0 && errno == ENOENT && MakeFolders(FolderOf(path)) == 0) {
        fd = ::open(path.c_str(), kFlags, 0666);
    }
    if (fd < 0 && errno == ELOOP) {
        // A symbolic link in the log's place: replace the link, never write through it.
        if (::unlink(path.c_str()) == 0) {
            // O_EXCL refuses the open if something took the path again between unlink and open.
            fd = ::open(path.c_str(), kFlags | O_EXCL, 0666);
        }
    }
    return fd;
}

}  // namespace

ExceptionLog::ExceptionLog(std::string path, std::string programName, std::string localeName)
    : m_path(std::move(path)),
      m_programName(std::move(programName)),
      m_localeName(std::move(localeName)),
      m_clock([] { return std::chrono::system_clock::now(); }) {}

std::string ExceptionLog::path() const {
    if (IsBlankText(m_path)) {
        return WithExtension(ExecutablePath(), ".log");
    }
    return m_path;
}

std::string ExceptionLog::FailureText(std::string_view message) {
    std::string text(message);
    // For example "Disk full" becomes "Disk full.", while an empty message stays empty.
    if (!text.empty() && text.back() != '.') {
        text += '.';
    }
    return CutToCharacters(text, kMaxFailureText);
}

std::string ExceptionLog::FormatTime(std::chrono::system_clock::time_point time,
                                     const std::string& localeName) {
    using namespace std::chrono;
    // Splits the time into whole seconds and leftover milliseconds; the milliseconds matter only
    // to the midnight test below.
    const auto seconds = floor<std::chrono::seconds>(time);
    const auto milliseconds = duration_cast<std::chrono::milliseconds>(time - seconds).count();
    const std::time_t whole = system_clock::to_time_t(seconds);
    std::tm local{};
    ::localtime_r(&whole, &local);

    const Locale locale(localeName);
    std::string text = locale.format("%x", local);
    const bool midnight =
        local.tm_hour == 0 && local.tm_min == 0 && local.tm_sec == 0 && milliseconds == 0;
    if (!midnight) {
        text += ' ';
        text += locale.format("%X", local);
    }
    // strftime_l writes in the locale's own character set, so the text is converted to UTF-8 here.
    return CodesetToUtf8(text, locale.codeset());
}

std::string ExceptionLog::entry(std::uint32_t address, std::string_view message) const {
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08X", static_cast<unsigned>(address));
    std::string out = CodesetToUtf8(m_programName, "UTF-8");
    out += '\t';
    out += FormatTime(m_clock(), m_localeName);
    out += '\t';
    out += hex;
    out += '\t';
    out += FailureText(message);
    out += '\r';
    return out;
}

bool ExceptionLog::append(std::uint32_t address, std::string_view message) const noexcept {
    try {
        // The entry is built in UTF-8 and converted to the locale's set only for writing.
        const std::string bytes =
            Utf8ToCodeset(entry(address, message), Locale(m_localeName).codeset());
        const int fd = OpenForAppending(path());
        if (fd < 0) {
            return false;
        }
        const bool written = WriteAll(fd, bytes);
        // The file is closed even when writing failed, and a failed close also counts as failure.
        const bool closed = ::close(fd) == 0;
        return written && closed;
    } catch (...) {
        // The handler of failures must not fail itself.
        return false;
    }
}

}  // namespace orvanta
