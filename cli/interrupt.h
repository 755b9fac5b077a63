// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl+C and SIGTERM as a request that the waits of vl940ctl notice and end on.
#pragma once

// Replaces the default action of SIGINT and SIGTERM (ending the process at once) by a flag,
// so that a command stops between steps: files are never left half-written and the
// connections are closed.
void installInterruptHandler();

bool interruptRequested();
// How many interrupts came: an upload goes on after the first and is abandoned at the second.
int interruptCount();
