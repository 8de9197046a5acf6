// The members of a zip archive (an .xlsx workbook is one), read and written through minizip, as
// a reader of the saved file that is not the workbook layer's own check.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace bridge::test {

// Each member's name and inflated bytes, in the archive's order.
using ZipMembers = std::vector<std::pair<std::string, std::string>>;

// Empty when the archive cannot be opened or a member not read to its end with its CRC.
ZipMembers ReadZipMembers(const std::filesystem::path& path);

// A new archive of `members`, each deflated, with its own correct CRC. False on any failure.
bool WriteZipMembers(const std::filesystem::path& path, const ZipMembers& members);

// A workbook's parts but docProps/core.xml, which holds the time of the save: two saves of the
// same book differ only there.
ZipMembers WorkbookPartsButSaveTime(const std::filesystem::path& path);

}  // namespace bridge::test
