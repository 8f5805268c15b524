#pragma once

namespace veldantis {

// Adds the program's own fontconfig rules (kai-outlines.conf) to the current
// fontconfig configuration. Call it before the first font is resolved; safe
// to call repeatedly. False when fontconfig refused the rules.
bool loadFontRules();

}  // namespace veldantis
