/*
 * Reads and writes INI-style settings files made of [section] headers and key=value lines,
 * matching names without regard to ASCII case. Every call reads the whole file again through
 * PosixFileSystem::readFile, up to kMaxFileBytes, and splits it into Line views over that content.
 * Find then locates the first section of the given name and the first matching key inside it.
 * writeString edits the line list, leaving other lines as read apart from a line end added before
 * new lines, and ReplaceFile writes the result to a private file and renames it over the path.
 */
#include "platform/ProfileFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <vector>

#include "platform/PosixFileSystem.h"
#include "platform/ProgramLocations.h"

namespace orvanta {

namespace {

// A settings file is a few hundred bytes; anything far larger is not one and is left alone.
// Reading one costs about 32 bytes per line of it.
constexpr std::uint64_t kMaxFileBytes = 256 * 1024;

// The UTF-8 byte order mark, which Classify skips at the start of the first line only.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A line of the file's content, or of texts made for it, which must outlive the line.
struct Line {
    std::string_view text;    // without its line end
    std::string_view ending;  // "\n", "\r\n", or "" for a last line without one
};

enum class LineKind { Other, Section, Key };

struct LineInfo {
    LineKind kind = LineKind::Other;
    std::string_view name;       // section or key name, trimmed
    std::string_view value;      // key value, trimmed
    // An offset into the untrimmed text, counting any byte order mark, so that writeString can
    // keep everything before the value, such as "key = ", unchanged.
    std::size_t valueStart = 0;  // where the value begins in the line's text
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Only ASCII letters are folded, so SameName compares every other byte, UTF-8 included, exactly.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

// Splits at '\n' only, recording a '\r' just before it in ending. "a\r\nb" gives {"a", "\r\n"} and
// {"b", ""}. Empty content gives no lines, and content ending in "\n" gets no empty last line.
std::vector<Line> SplitLines(std::string_view content) {
    std::vector<Line> lines;
    while (!content.empty()) {
        const std::size_t newline = content.find('\n');
        if (newline == std::string_view::npos) {
            lines.push_back({content, {}});
            break;
        }
        std::string_view text = content.substr(0, newline);
        const bool crlf = !text.empty() && text.back() == '\r';
        if (crlf) {
            text.remove_suffix(1);
        }
        lines.push_back({text, crlf ? std::string_view("\r\n") : std::string_view("\n")});
        content.remove_prefix(newline + 1);
    }
    return lines;
}

// Works on the line trimmed of blanks. An empty line or one starting with ';' or '#' is Other, '['
// makes a Section whose name runs to the first ']' or the end of the line, a line with '=' is a
// Key, and anything else is Other.
LineInfo Classify(std::string_view text, bool first) {
    LineInfo info;
    std::size_t offset = 0;
    if (first && text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        offset = kByteOrderMark.size();
    }
    const std::string_view body = Trim(text.substr(offset));
    if (body.empty() || body.front() == ';' || body.front() == '#') {
        return info;
    }
    if (body.front() == '[') {
        const std::size_t close = body.find(']');
        info.kind = LineKind::Section;
        // For "[ Main ]" close is 7, so the name is Trim(body.substr(1, 6)), which is "Main". With
        // no ']' the rest of the line is taken.
        info.name = Trim(body.substr(1, close == std::string_view::npos ? body.npos : close - 1));
        return info;
    }
    // The search runs over the untrimmed text from after any mark, so valueStart is an offset into
    // the line as stored. The first '=' splits the line, so "a=b=c" has key "a" and value "b=c".
    const std::size_t equals = text.find('=', offset);
    if (equals == std::string_view::npos) {
        return info;
    }
    info.kind = LineKind::Key;
    info.name = Trim(text.substr(offset, equals - offset));
    std::size_t start = equals + 1;
    while (start < text.size() && IsBlank(text[start])) {
        ++start;
    }
    info.valueStart = start;
    info.value = Trim(text.substr(start));
    return info;
}

// Where a key lives: the line of the section header and the line of the key (npos when
// missing), and the line after which a new key of the section goes.
struct Position {
    std::size_t section = std::string::npos;
    std::size_t key = std::string::npos;
    std::size_t lastKey = std::string::npos;
};

// A single scan from the top. Keys count only after the matching header, and the scan stops at the
// next header, so a later section of the same name and keys before any header are ignored. lastKey
// moves only on key lines: it stays on the header when the section has no keys, and trailing
// comments or blank lines come after it.
Position Find(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
    Position position;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LineInfo info = Classify(lines[i].text, i == 0);
        if (info.kind == LineKind::Section) {
            if (position.section != std::string::npos) {
                break;  // the end of the first section of that name
            }
            if (SameName(info.name, section)) {
                position.section = i;
                position.lastKey = i;
            }
        } else if (info.kind == LineKind::Key && position.section != std::string::npos) {
            position.lastKey = i;
            if (position.key == std::string::npos && SameName(info.name, key)) {
                position.key = i;
            }
        }
    }
    return position;
}

// AT_FDCWD resolves a relative path against the current directory. Any read failure, a missing
// file included, means no content.
std::optional<std::string> ReadContent(const std::string& path) {
    PosixFileSystem fileSystem;
    std::string content;
    if (fileSystem.readFile(AT_FDCWD, path, kMaxFileBytes, content) != 0) {
        return std::nullopt;
    }
    return content;
}

// Strips one pair of matching quotes: "'a b'" gives "a b", while "'a" stays as it is.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

bool Holds(std::string_view text, std::string_view characters) {
    return text.find_first_of(characters) != std::string_view::npos;
}

// Loops because write may take only part of the data. EINTR is retried, and any other error
// returns errno.
SysError WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

// Puts data in place of the file at path: written under a private name in the same folder,
// then renamed over the old name, which replaces a file or a symbolic link alike.
SysError ReplaceFile(const std::string& path, std::string_view data) {
    const std::string folder = FolderOf(path);
    if (const SysError error = MakeFolders(folder); error != 0) {
        return error;
    }
    struct stat old {};
    // Only an existing regular file passes its permission bits on. A link, or a path with no file
    // yet, gets its mode from 0666 and the umask.
    const bool keepMode = ::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);

    // The private names follow the same ".name.xxxxxxxx.part" pattern as PosixFileSystem's, with
    // up to 16 tries when a name is taken.
    static std::mt19937_64 generator{std::random_device{}()};
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string privatePath;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        privatePath = folder + "/." + FileNameOf(path) + ".";
        for (int i = 0; i < 8; ++i) {
            privatePath += kDigits[generator() % 36];
        }
        privatePath += ".part";
        fd =
            ::open(privatePath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        return errno;
    }
    // Each later step runs only while no error is set, but close always runs. On failure the first
    // error is returned and the private file is unlinked.
    SysError error = WriteAll(fd, data);
    if (error == 0 && keepMode && ::fchmod(fd, old.st_mode & 07777) != 0) {
        error = errno;
    }
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    // rename replaces the target in one step, so a reader sees either the old content or the new,
    // never a mix.
    if (error == 0 && ::rename(privatePath.c_str(), path.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(privatePath.c_str());
        return error;
    }
    // Make the rename itself durable; a folder that cannot be synced is no reason to fail.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    return 0;
}

}  // namespace

// Returns nullopt when the file cannot be read or the key is absent. A key with an empty value
// gives an empty string, taken from a fresh Classify of the key's line.
std::optional<std::string> ProfileFile::readString(std::string_view section,
                                                   std::string_view key) const {
    const std::optional<std::string> content = ReadContent(m_path);
    if (!content) {
        return std::nullopt;
    }
    const std::vector<Line> lines = SplitLines(*content);
    const Position position = Find(lines, section, key);
    if (position.key == std::string::npos) {
        return std::nullopt;
    }
    return std::string(Unquote(Classify(lines[position.key].text, position.key == 0).value));
}

// Accepts an optional sign followed by decimal or 0x hexadecimal digits, with no blanks. Any other
// character, no digits, or a value past the limit gives nullopt.
std::optional<std::int32_t> ProfileFile::ParseInteger(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // size() > 2 keeps a bare "0x" from counting as hex; it is then read as decimal and fails on
    // the 'x'.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    if (hex) {
        text.remove_prefix(2);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    // Hexadecimal takes all 32 bits (0xFFFFFFFF is -1); decimal must fit a signed value.
    const std::uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    std::uint64_t value = 0;
    for (const char c : text) {
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (hex && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (hex && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return std::nullopt;
        }
        value = value * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
        // The check runs after each digit, so the 64-bit value never gets past limit * 16 + 15 and
        // cannot overflow.
        if (value > limit) {
            return std::nullopt;
        }
    }
    auto result = static_cast<std::uint32_t>(value);
    if (negative) {
        // Negating in unsigned arithmetic makes "-2147483648" (magnitude 0x80000000) come out
        // right, and "-0x1" gives 0xFFFFFFFF, read as -1.
        result = 0u - result;
    }
    return static_cast<std::int32_t>(result);
}

// A missing key and a value that does not parse both give fallback.
std::int32_t ProfileFile::readInteger(std::string_view section, std::string_view key,
                                      std::int32_t fallback) const {
    const std::optional<std::string> text = readString(section, key);
    if (!text) {
        return fallback;
    }
    return ParseInteger(*text).value_or(fallback);
}

// Any nonzero integer is true. Words such as "true" do not parse, so they give fallback.
bool ProfileFile::readBool(std::string_view section, std::string_view key, bool fallback) const {
    return readInteger(section, key, fallback ? 1 : 0) != 0;
}

SysError ProfileFile::writeString(std::string_view section, std::string_view key,
                                  std::string_view value) {
    // Names are trimmed because Classify trims them when reading; the value is written as given.
    section = Trim(section);
    key = Trim(key);
    // Names and values that would read back as something else are refused.
    if (section.empty() || key.empty() || Holds(section, "]\r\n") || Holds(key, "=\r\n") ||
        key.front() == '[' || key.front() == ';' || key.front() == '#' || Holds(value, "\r\n")) {
        return EINVAL;
    }

    std::string content;
    PosixFileSystem fileSystem;
    if (const SysError error = fileSystem.readFile(AT_FDCWD, m_path, kMaxFileBytes, content);
        error != 0) {
        // A file that is there but cannot be read is never overwritten.
        if (error != ENOENT) {
            return error;
        }
        content.clear();
    }
    // A missing file starts from no lines, so the write creates a file holding just the section
    // header and the key.
    std::vector<Line> lines = SplitLines(content);
    // New lines end the way the file's lines already do.
    const std::string_view newline = !lines.empty() && !lines.front().ending.empty()
                                         ? lines.front().ending
                                         : std::string_view("\n");
    const Position position = Find(lines, section, key);
    const std::string keyLine = std::string(key) + "=" + std::string(value);
    const std::string sectionLine = "[" + std::string(section) + "]";
    std::string changedLine;

    // An existing key keeps its line up to valueStart, so the key's spelling and its spacing stay
    // and only the value changes: "Name = old" set to "new" becomes "Name = new".
    if (position.key != std::string::npos) {
        Line& line = lines[position.key];
        changedLine =
            std::string(line.text.substr(0, Classify(line.text, position.key == 0).valueStart)) +
            std::string(value);
        // The line now views changedLine, which lives until the output is built below.
        line.text = changedLine;
    } else if (position.section != std::string::npos) {
        // A known section that lacks the key gets it right after its last key line, or after the
        // header. A line without a line end gets one first, so the new line does not join it.
        Line& after = lines[position.lastKey];
        if (after.ending.empty()) {
            after.ending = newline;
        }
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(position.lastKey) + 1,
                     Line{keyLine, newline});
    } else {
        // A new section goes at the end. A last line without a line end gets one, and a blank line
        // separates the section from non-blank text before it.
        if (!lines.empty()) {
            if (lines.back().ending.empty()) {
                lines.back().ending = newline;
            }
            if (!Trim(lines.back().text).empty()) {
                lines.push_back({std::string_view(), newline});
            }
        }
        lines.push_back({sectionLine, newline});
        lines.push_back({keyLine, newline});
    }

    // Each line is rejoined with its own ending, so lines that were not touched come out as they
    // were read.
    std::string out;
    out.reserve(content.size() + keyLine.size() + section.size() + 8);
    for (const Line& line : lines) {
        out += line.text;
        out += line.ending;
    }
    return ReplaceFile(m_path, out);
}

// Stores "1" or "0", which readBool reads back through readInteger.
SysError ProfileFile::writeBool(std::string_view section, std::string_view key, bool value) {
    return writeString(section, key, value ? "1" : "0");
}

}  // namespace orvanta
