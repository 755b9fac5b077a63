// SPDX-License-Identifier: GPL-3.0-or-later
// Registers the compiled-in bundle (":/style.qss", ":/translations", ":/graphics").
#pragma once

// The bundle lives in a static library, whose registration code the linker would drop
// unless something calls it: every program and test that reads ":/" calls this first.
void initResources();
