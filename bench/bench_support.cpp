#include "bench_support.h"

#include <errno.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

namespace bridge::bench {
namespace {

namespace fs = std::filesystem;

fs::path& Directory() {
    static fs::path dir;
    return dir;
}

}  // namespace

const fs::path& MakeWorkDir(const std::string& prefix) {
    std::string work = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(work.data()) == nullptr) Fail("cannot create a temporary directory");
    Directory() = work;
    return Directory();
}

const fs::path& WorkDir() { return Directory(); }

void Fail(const std::string& message) {
    std::cerr << program_invocation_short_name << ": " << message << std::endl;
    if (!Directory().empty()) {
        std::error_code ignored;
        fs::current_path(fs::temp_directory_path(), ignored);
        fs::remove_all(Directory(), ignored);
    }
    std::exit(1);
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("cannot read " + path.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out.flush()) Fail("cannot write " + path.string());
}

Stats Summarise(std::vector<double> seconds) {
    std::sort(seconds.begin(), seconds.end());
    return {seconds.front(), seconds[seconds.size() / 2], seconds.back()};
}

}  // namespace bridge::bench
