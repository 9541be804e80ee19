// The C library's character encoding switched to ISO 8859-1 while the object lives, from a locale
// built in a temporary folder, so no machine has to carry one. Made before the window opens and
// gone after it closes, since other threads read the locale too.
#pragma once

#include "tests/support/TempFolder.h"

#include <optional>
#include <string>

namespace apptest {

class Latin1Locale {
public:
    Latin1Locale();
    ~Latin1Locale();
    Latin1Locale(const Latin1Locale&) = delete;
    Latin1Locale& operator=(const Latin1Locale&) = delete;

    // False where the locale could not be built (no localedef or no locale sources).
    bool InForce() const { return inForce_; }

private:
    vrektest::TempFolder folder_;
    std::string previous_;
    std::optional<std::string> previousPath_;
    bool inForce_ = false;
};

} // namespace apptest
