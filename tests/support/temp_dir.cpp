/*
 * Ties a temporary directory to an object's lifetime, so that leaving the scope, by an exception
 * too, restores the previous current directory.
 */
#include "support/temp_dir.h"

#include "platform/files.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace bridge::test {

ScopedTempDir::ScopedTempDir() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "bridgedraw-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the real name.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    std::filesystem::current_path(path_);
}

ScopedTempDir::~ScopedTempDir() {
    std::error_code error;
    // Step out before removing; the error_code overloads keep the destructor from throwing.
    std::filesystem::current_path(previous_, error);
    // A test may have taken permissions from the directory; without them its entries could not be
    // removed.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(path_, error);
}

void RunInTempDir(const std::function<void(const std::filesystem::path&)>& body) {
    ScopedTempDir dir;
    body(dir.Path());
}

void WriteFile(const std::string& gbkName, const std::string& bytes) {
    std::ofstream(platform::PathFromGbk(gbkName), std::ios::binary) << bytes;
}

}  // namespace bridge::test
