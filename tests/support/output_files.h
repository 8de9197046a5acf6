// The files a run leaves in a folder, for telling whether two runs wrote the same bytes.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace bridge::test {

// Every regular file under `dir` by its path relative to it; a workbook (.xlsx) as its parts,
// "<path>:<part>", with the time of the save in its properties masked, since two runs need not
// share it. Nothing for a folder that does not exist.
std::map<std::string, std::string> FilesIn(const std::filesystem::path& dir);

// The names of the files missing, added or different in `actual`, each with what is wrong.
std::vector<std::string> DifferingFiles(const std::map<std::string, std::string>& expected,
                                        const std::map<std::string, std::string>& actual);

}  // namespace bridge::test
