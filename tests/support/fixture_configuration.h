// Configurations for tests: a fixture where every key has a value of its own (so a swapped key
// shows), and the configuration of a missing file.
#pragma once

#include <string>

namespace bridge::test {

// The fixture as INI text (GBK). Its values are listed in fixture_configuration.cpp.
std::string FixtureConfigurationText();

// The fixture with its line "<key>=…" of [<section>] replaced by `line`, or taken out when
// `line` is empty.
std::string FixtureConfigurationWithLine(const std::string& section, const std::string& key,
                                         const std::string& line);

// Replace the installed start-up globals.
void InstallFixtureConfiguration();
void InstallMissingConfiguration();  // load status −3, every setting 0, default font

}  // namespace bridge::test
