// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl+C and SIGTERM as a request that the waits of vl940ctl notice and end on.
#include "interrupt.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t requested = 0;

extern "C" void onInterrupt(int)
{
    // Counts up to a small bound: the only question is whether a second one came.
    if (requested < 100)
        requested = requested + 1;
}

} // namespace

void installInterruptHandler()
{
    struct sigaction action = {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool interruptRequested()
{
    return requested != 0;
}

int interruptCount()
{
    return int(requested);
}
