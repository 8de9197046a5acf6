// Runs test code in a fresh, empty temporary directory made the current directory.
#pragma once

#include <filesystem>
#include <functional>

namespace bridge::test {

// Creates the directory and changes into it; on destruction changes back and removes it.
class ScopedTempDir {
public:
    ScopedTempDir();
    ~ScopedTempDir();
    ScopedTempDir(const ScopedTempDir&) = delete;
    ScopedTempDir& operator=(const ScopedTempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

void RunInTempDir(const std::function<void(const std::filesystem::path&)>& body);

}  // namespace bridge::test
