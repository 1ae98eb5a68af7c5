#pragma once

#include "corex/language/font_desc.h"
#include "platform/glyphs/typeface.h"

#include <memory>

/// Whether two descriptions ask for the same glyphs. Precision, quality and pitch do not count.
bool SameTypeface(const LOGFONTW& a, const LOGFONTW& b);

/// The typeface whose em is lfHeight pixels. The most recently used ones are kept.
std::shared_ptr<const platform::typeface_t> GetTypeface(const LOGFONTW& lf);

void ClearTypefaceCache();
