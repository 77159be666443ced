// An environment variable changed for as long as the object lives, then put back as it was
// (unset where it was unset), so a test that moves HOME leaves the next test the environment
// it found, also when it ends early on a failed assertion.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace testsupport {

class ScopedEnvironment {
public:
    // `value` null: the variable is unset meanwhile.
    ScopedEnvironment(const char* name, const char* value) : m_name(name) {
        if (const char* saved = std::getenv(name); saved != nullptr)
            m_saved = saved;
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnvironment() {
        if (m_saved)
            ::setenv(m_name.c_str(), m_saved->c_str(), 1);
        else
            ::unsetenv(m_name.c_str());
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_saved;
};

}  // namespace testsupport
