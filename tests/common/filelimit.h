// SPDX-License-Identifier: GPL-3.0-or-later
// Rigs of hundreds of simulated dimmers hold two sockets per dimmer: more than the usual
// soft limit of 1024 open files.
#pragma once

#include <sys/resource.h>

// Raises this process's soft limit of open files to its hard limit; false when it stays
// below `needed`.
inline bool raiseOpenFileLimit(rlim_t needed)
{
    rlimit limit = {};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return false;
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
        getrlimit(RLIMIT_NOFILE, &limit);
    }
    return limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= needed;
}
