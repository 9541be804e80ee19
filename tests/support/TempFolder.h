// A fresh folder under the system's temporary directory, made for one use and removed with
// everything in it when the object goes; and the working directory moved into a folder for a
// while. Its name tells which test made it, so a folder left by a killed run is known.
#pragma once

#include <filesystem>
#include <string>

namespace vrektest {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path File(const std::string& name) const { return path_ / name; }
    // Writes the bytes exactly as given (no line-end translation) and returns the file's path.
    std::string Write(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path path_;
};

// Makes the folder the working directory while it lives, so relative names land in it.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::filesystem::path& folder);
    ~WorkingDirectory();
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    std::filesystem::path previous_;
};

} // namespace vrektest
