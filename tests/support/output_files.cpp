/*
 * Turns a folder into a map from names to contents and compares two such maps. Workbooks are split
 * into their parts on the way, so a difference is reported for the part concerned and the time of
 * saving can be masked.
 */
#include "support/output_files.h"

#include "support/dxf_reader.h"
#include "support/workbook_dump.h"

#include <regex>

namespace bridge::test {

std::map<std::string, std::string> FilesIn(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    const std::regex saveTime("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ");
    std::map<std::string, std::string> files;
    // Iterating over a missing folder would throw.
    if (!fs::is_directory(dir)) return files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = fs::relative(entry.path(), dir).string();
        if (entry.path().extension() != ".xlsx") {
            files[name] = ReadFileBytes(entry.path());
            continue;
        }
        const std::map<std::string, std::string> parts = ReadWorkbookParts(entry.path());
        // A workbook that yields no parts still gets an entry under its plain name, so a broken
        // file shows up in the comparison instead of vanishing.
        if (parts.empty()) files[name] = "(not a whole workbook)";
        for (const auto& [part, bytes] : parts) {
            files[name + ":" + part] =
                part == "docProps/core.xml" ? std::regex_replace(bytes, saveTime, "(time)") : bytes;
        }
    }
    return files;
}

std::vector<std::string> DifferingFiles(const std::map<std::string, std::string>& expected,
                                        const std::map<std::string, std::string>& actual) {
    std::vector<std::string> differences;
    for (const auto& [name, bytes] : expected) {
        const auto found = actual.find(name);
        if (found == actual.end()) {
            differences.push_back(name + " missing");
        } else if (found->second != bytes) {
            differences.push_back(name + " differs");
        }
    }
    // The loop above sees only expected names; this one finds the rest, so additions come last in
    // the list.
    for (const auto& entry : actual) {
        if (expected.count(entry.first) == 0) differences.push_back(entry.first + " added");
    }
    return differences;
}

}  // namespace bridge::test
