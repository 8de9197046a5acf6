// Runs test code in a fresh, empty temporary directory made the current directory, and puts
// files there by the names the system gives them.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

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

// Writes `bytes` to the file of that GBK name (relative to the current directory, where a name
// has a folder part), replacing what was there.
void WriteFile(const std::string& gbkName, const std::string& bytes);

}  // namespace bridge::test
