#pragma once

#include <string>
#include <vector>

namespace zentrova::platform {

// The program's own fontconfig configuration, made in memory and made current before Qt reads
// any font. It finds the same fonts as the system configuration, from every font directory that
// the system and the user configure, so that any script typed into a box still finds a font with
// its glyphs; but it holds only the few rules by which the windows were drawn (slight hinting,
// grey antialiasing, synthetic bold and oblique, no bitmap fonts, the generic family names),
// instead of the several dozen rule files that fontconfig would otherwise parse at every start.
//
// Nothing is changed when the user points fontconfig at a configuration of their own
// (FONTCONFIG_FILE, FONTCONFIG_PATH or FONTCONFIG_SYSROOT). Returns whether the private
// configuration is now the current one.
bool UsePrivateFontConfig();

// The configuration as text, with the <dir> and <cachedir> elements found in configText (the
// contents of the system's and the user's configuration files); the fontconfig defaults when
// they name none.
std::string PrivateFontConfigText(const std::vector<std::string>& configTexts);

}  // namespace zentrova::platform
