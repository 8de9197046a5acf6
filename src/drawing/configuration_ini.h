// The INI reader behind the configuration, and the typed reads of its settings.
//
// The packaged SimpleIni is used header-only: its default converter wants a header that Debian
// does not ship, and its template bodies sit behind SI_IMPLEMENTATION. This is the one header
// that includes it.
#pragma once

#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include "drawing/configuration.h"
#include "drawing/configuration_lines.h"

#include <optional>
#include <string>

namespace bridge {

// Decimal or "0x"/"0X" hexadecimal, the whole text; clamped to the 32-bit range (the reader
// returns a 64-bit long here). Nothing when missing or not an integer.
std::optional<int> ReadIntegerSetting(const CSimpleIniA& ini, const char* section, const char* key);

// A decimal number, the whole text, finite. Nothing for "nan", "inf", hexadecimal floats and
// values that overflow, as for a missing or malformed value.
std::optional<double> ReadNumberSetting(const CSimpleIniA& ini, const char* section, const char* key);

// The text as it stands, or `fallback` when the key is missing.
std::string ReadTextSetting(const CSimpleIniA& ini, const char* section, const char* key,
                            const std::string& fallback);

// The start-up sequence after the load: settings, then everything built from them. Each line of
// `lines` that the reader could not take or that repeats a key, and then each setting that is
// missing, not a number as a whole or a font name that names no font, is reported on standard
// output here, once per load, unless the file was not loaded or holds none of the known sections
// (the message of ReportUnreadConfiguration then covers every setting).
StartupGlobals BuildGlobals(const CSimpleIniA& ini, int loadStatus, const ConfigurationLines& lines = {});

}  // namespace bridge
