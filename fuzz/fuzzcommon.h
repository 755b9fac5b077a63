// SPDX-License-Identifier: GPL-3.0-or-later
// What every fuzz target shares: the application object Qt expects, quiet diagnostics,
// and a check that stops the run like a crash.
#pragma once

#include <QByteArray>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace Fuzz {

inline void dropMessage(QtMsgType, const QMessageLogContext &, const QString &) {}

// Called once from LLVMFuzzerInitialize: Qt's text and image code wants an application.
inline void start(int *argc, char ***argv)
{
    qInstallMessageHandler(dropMessage);
    static QCoreApplication app(*argc, *argv);
}

// The input as bytes, without copying them.
inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
}

// A broken promise of the code under test counts as a finding.
inline void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

} // namespace Fuzz

#define FUZZ_INIT                                                                                                      \
    extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)                                                       \
    {                                                                                                                  \
        Fuzz::start(argc, argv);                                                                                       \
        return 0;                                                                                                      \
    }
