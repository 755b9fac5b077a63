// SPDX-License-Identifier: GPL-3.0-or-later
// Registers the compiled-in bundle.
#include "resources.h"

#include <QtGlobal>

void initResources()
{
    // Q_INIT_RESOURCE must be used outside any namespace; it is idempotent.
    Q_INIT_RESOURCE(vl940);
}
