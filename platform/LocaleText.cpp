#include "platform/LocaleText.h"

#include <iconv.h>

#include "platform/CodePage.h"
#include "platform/Utf8.h"

namespace orvanta {

namespace {

bool IsUtf8OrAscii(const std::string& codeset) {
    const CodePages pages = CodePagesOfCodeset(codeset);
    return codeset.empty() || pages.ansi == 65001 || pages.ansi == 20127;
}

// Valid UTF-8 with every stray byte replaced by '?'.
std::string CleanUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t start = pos;
        char32_t cp;
        if (utf8::Decode(utf8, pos, cp)) {
            out.append(utf8.substr(start, pos - start));
        } else {
            out += '?';
            pos = start + 1;
        }
    }
    return out;
}

// Converts one unit (a character or a byte) at a time, so that one that cannot be converted
// costs only itself.
class Converter final {
public:
    Converter(const std::string& to, const std::string& from)
        : m_handle(::iconv_open(to.c_str(), from.c_str())) {}
    ~Converter() {
        if (ok()) {
            ::iconv_close(m_handle);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool ok() const { return m_handle != reinterpret_cast<iconv_t>(-1); }

    // Appends the converted text to out; false (out unchanged) when any of it fails.
    bool convert(std::string_view text, std::string& out) {
        std::string buffer(text.size() * 4 + 16, '\0');
        char* in = const_cast<char*>(text.data());
        std::size_t inLeft = text.size();
        char* result = buffer.data();
        std::size_t outLeft = buffer.size();
        ::iconv(m_handle, nullptr, nullptr, nullptr, nullptr);
        if (::iconv(m_handle, &in, &inLeft, &result, &outLeft) == static_cast<std::size_t>(-1) ||
            inLeft != 0) {
            return false;
        }
        // Close any shift state the set may have.
        ::iconv(m_handle, nullptr, nullptr, &result, &outLeft);
        out.append(buffer.data(), static_cast<std::size_t>(result - buffer.data()));
        return true;
    }

private:
    iconv_t m_handle;
};

}  // namespace

std::string CutToCharacters(std::string_view utf8, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t taken = 0; taken < count && pos < utf8.size(); ++taken) {
        const std::size_t start = pos;
        char32_t cp;
        if (!utf8::Decode(utf8, pos, cp)) {
            pos = start + 1;
        }
    }
    return std::string(utf8.substr(0, pos));
}

std::string Utf8ToCodeset(std::string_view utf8, const std::string& codeset) {
    const std::string clean = CleanUtf8(utf8);
    if (IsUtf8OrAscii(codeset)) {
        return clean;
    }
    Converter converter(codeset, "UTF-8");
    if (!converter.ok()) {
        return clean;
    }
    std::string out;
    out.reserve(clean.size());
    std::size_t pos = 0;
    while (pos < clean.size()) {
        const std::size_t start = pos;
        char32_t cp;
        utf8::Decode(clean, pos, cp);
        if (!converter.convert(std::string_view(clean).substr(start, pos - start), out)) {
            out += '?';
        }
    }
    return out;
}

std::string CodesetToUtf8(std::string_view text, const std::string& codeset) {
    if (IsUtf8OrAscii(codeset)) {
        return CleanUtf8(text);
    }
    Converter converter("UTF-8", codeset);
    if (!converter.ok()) {
        return CleanUtf8(text);
    }
    std::string out;
    if (converter.convert(text, out)) {
        return out;
    }
    // Something in it cannot be read: keep what can be, a byte at a time.
    for (const char c : text) {
        if (!converter.convert(std::string_view(&c, 1), out)) {
            out += '?';
        }
    }
    return out;
}

}  // namespace orvanta
