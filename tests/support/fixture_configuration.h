// Configurations for tests: a fixture where every key has a value of its own (so a swapped key
// shows), and the configuration of a missing file.
#pragma once

#include <string>

namespace bridge::test {

// The fixture as INI text (GBK). Its values are listed in fixture_configuration.cpp.
std::string FixtureConfigurationText();

// Replace the installed start-up globals.
void InstallFixtureConfiguration();
void InstallMissingConfiguration();  // load status −3, every setting 0, default font

}  // namespace bridge::test
