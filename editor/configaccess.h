// SPDX-License-Identifier: GPL-3.0-or-later
// How the editor pages reach the configuration selected in the main window's list.
#pragma once

#include "dimmerconfig.h"

#include <functional>

/// Returns the selected configuration, or nullptr when no entry is selected.
/// The pages keep no copy: every edit looks the configuration up again and changes it in place,
/// so edits land in whichever entry is selected at that moment.
using ConfigAccess = std::function<DimmerConfig *()>;
