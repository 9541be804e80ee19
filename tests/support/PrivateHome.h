// A home folder of the test process's own: HOME and the XDG folders point into a fresh temporary
// folder for as long as the object lives, so nothing a window framework reads or keeps there
// (a file dialog's last folder, caches, settings) comes from the user or outlives the process.
// Make it before the application object, and let it go after.
#pragma once

#include <filesystem>

namespace vrektest {

class PrivateHome {
public:
    PrivateHome();
    ~PrivateHome();
    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace vrektest
