// SPDX-License-Identifier: GPL-3.0-or-later
// Guard for tests that open sockets: they run only inside scripts/private-net.
#pragma once

#include <QNetworkInterface>
#include <QString>
#include <QtTest>

// Why this process must not open sockets, or an empty text when it is inside the
// private network namespace: the marker set by scripts/private-net is present and
// every interface is loopback, so no datagram can leave the machine.
inline QString privateNetworkProblem()
{
    if (qgetenv("VL940_PRIVATE_NET") != "1")
        return QStringLiteral("not started through scripts/private-net (VL940_PRIVATE_NET is not 1)");
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : interfaces) {
        if (!iface.flags().testFlag(QNetworkInterface::IsLoopBack))
            return QStringLiteral("interface %1 is not loopback").arg(iface.name());
    }
    return QString();
}

// Fails the calling test function, and returns from it, unless the process is inside
// the private network. In initTestCase it keeps every test function from running.
#define REQUIRE_PRIVATE_NETWORK()                                                      \
    do {                                                                               \
        const QString problem_ = privateNetworkProblem();                              \
        if (!problem_.isEmpty())                                                       \
            QFAIL(qPrintable(QStringLiteral("refusing to open sockets: ") + problem_)); \
    } while (false)

// The same for helpers that cannot return from the test function: aborts the process.
inline void requirePrivateNetwork()
{
    const QString problem = privateNetworkProblem();
    if (!problem.isEmpty())
        qFatal("refusing to open sockets: %s", qPrintable(problem));
}
