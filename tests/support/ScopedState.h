/*
 * Two guards that put process-wide state back when a test's scope ends: one restores a single
 * environment variable, the other the language texts are shown in. Neither can be copied, so each
 * saved value is restored exactly once.
 */
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

#include "texts/TextPair.h"

namespace orvanta::test {

// Puts one environment variable back as it was when the test ends.
class ScopedEnvironment final {
public:
    // Reads the variable once, here. If it was unset, m_had stays false and the destructor removes
    // the variable instead of setting it to an empty value. m_name keeps the caller's pointer, not
    // a copy, so the name must outlive the guard.
    explicit ScopedEnvironment(const char* name) : m_name(name) {
        if (const char* value = std::getenv(name)) {
            m_saved = value;
            m_had = true;
        }
    }
    ScopedEnvironment(const char* name, const std::string& value) : ScopedEnvironment(name) {
        set(value);
    }
    ~ScopedEnvironment() {
        if (m_had) {
            ::setenv(m_name, m_saved.c_str(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    void set(const std::string& value) { ::setenv(m_name, value.c_str(), 1); }
    void unset() { ::unsetenv(m_name); }

private:
    const char* m_name;
    std::string m_saved;
    bool m_had = false;
};

// Shows texts in one language until the test ends.
class ScopedLanguage final {
public:
    explicit ScopedLanguage(std::uint8_t index) : m_saved(LanguageIndex()) {
        SetLanguageIndex(index);
    }
    ~ScopedLanguage() { SetLanguageIndex(m_saved); }
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;

private:
    std::uint8_t m_saved;
};

}  // namespace orvanta::test
