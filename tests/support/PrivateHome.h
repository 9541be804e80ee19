// A home folder of the test process's own: HOME and the XDG folders point into a fresh temporary
// folder for as long as the object lives, so nothing a window framework reads or keeps there
// (a file dialog's last folder, caches, settings) comes from the user or outlives the process.
// Make it before the application object, and let it go after.
#pragma once

#include "tests/support/TempFolder.h"

#include <filesystem>

namespace vrektest {

class PrivateHome {
public:
    PrivateHome();
    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;

    const std::filesystem::path& Path() const { return folder_.Path(); }

private:
    TempFolder folder_;
};

} // namespace vrektest
