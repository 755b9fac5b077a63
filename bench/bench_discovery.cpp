// SPDX-License-Identifier: GPL-3.0-or-later
// Discovery against simulated rigs of 200, 500 and 1000 dimmers, and the request/reply rate
// of the protocol layer against a bare socket client. Run through scripts/private-net.
#include "discovery.h"
#include "filelimit.h"
#include "privatenet.h"
#include "protocol.h"
#include "rawclient.h"
#include "simulatedrig.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QTcpSocket>
#include <QUdpSocket>

#include <cstdio>
#include <memory>

namespace {

// Discovery is measured once per size, each against a fresh rig.
const int RigSizes[] = {200, 500, 1000};
constexpr int ExchangeRigSize = 1;
constexpr int Exchanges = 3000;
constexpr int Rounds = 3;
// Checked before each exchange, so one slow exchange can run past it.
constexpr qint64 TimeLimitMs = 20000;  // each exchange loop stops here even if unfinished

struct Rate
{
    int done = 0;
    qint64 ms = 0;
    // Exchanges per second, or 0 when no time was measured: 3000 done in 1500 ms gives 2000/s.
    double perSecond() const { return ms > 0 ? done * 1000.0 / ms : 0.0; }
};

Rate protocolExchanges(const QHostAddress &address)
{
    Rate rate;
    QTcpSocket socket;
    socket.connectToHost(address, Protocol::DevicePort);
    // On a failed connection within 2 s, done and ms stay 0.
    if (!socket.waitForConnected(2000))
        return rate;
    Packet packet;
    packet.code = Protocol::CodeChannelStatus;
    packet.operation = Protocol::OpRead;
    packet.length = Protocol::HeaderSize;
    QByteArray payload;
    QElapsedTimer clock;
    clock.start();
    // Ends after Exchanges replies, at the time limit, or at the first failed or wrong-sized
    // reply. Any early end leaves done below Exchanges, which makes main fail.
    while (rate.done < Exchanges && clock.elapsed() < TimeLimitMs) {
        if (!Protocol::request(&socket, packet, payload) || payload.size() != Protocol::ChannelStatusSize)
            break;
        ++rate.done;
    }
    rate.ms = clock.elapsed();
    return rate;
}

// The floor: a blocking POSIX socket that writes the request and reads the known reply size.
Rate rawExchanges(const QHostAddress &address)
{
    Rate rate;
    const int fd = rawConnect(address);
    if (fd < 0)
        return rate;
    QElapsedTimer clock;
    clock.start();
    // Same three ways out as protocolExchanges, so both sides are bounded alike.
    while (rate.done < Exchanges && clock.elapsed() < TimeLimitMs) {
        if (!rawExchange(fd, Protocol::CodeChannelStatus, Protocol::ChannelStatusSize))
            break;
        ++rate.done;
    }
    rate.ms = clock.elapsed();
    ::close(fd);
    return rate;
}

// A running rig of that many dimmers, or nullptr after saying why not.
std::unique_ptr<SimulatedRig> startRig(int dimmers, bool discovery)
{
    RigOptions options;
    options.dimmers = dimmers;
    options.discovery = discovery;
    auto rig = std::make_unique<SimulatedRig>(options);
    QString error;
    if (!rig->start(&error)) {
        std::fprintf(stderr, "bench_discovery: %s\n", qPrintable(error));
        return nullptr;
    }
    return rig;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString problem = privateNetworkProblem();
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "bench_discovery: refusing to open sockets: %s\n", qPrintable(problem));
        return 1;
    }

    // Room for two descriptors per dimmer of the largest rig plus 64 spare (2 × 1000 + 64 = 2064).
    // Failing only warns and the run goes on.
    if (!raiseOpenFileLimit(2 * RigSizes[2] + 64))
        std::fprintf(stderr, "bench_discovery: the limit of open files may be too low for %d dimmers\n", RigSizes[2]);

    {
        // Bound to any free port only to report how much of the asked receive buffer the system
        // grants.
        QUdpSocket probe;
        probe.bind(QHostAddress(QHostAddress::AnyIPv4), 0);
        std::printf("discovery receive buffer: %d bytes asked for, %d granted\n", Discovery::ReceiveBufferBytes,
                    Discovery::enlargeReceiveBuffer(&probe, Discovery::ReceiveBufferBytes));
    }
    bool allFound = true;
    for (const int size : RigSizes) {
        // The rig lives only for this iteration, so its sockets are gone before the next size
        // starts.
        const std::unique_ptr<SimulatedRig> rig = startRig(size, true);
        if (!rig)
            return 1;
        QElapsedTimer clock;
        clock.start();
        const QList<DeviceInfo> found = Discovery::search();
        const qint64 searchMs = clock.elapsed();
        // Counted by address, since one dimmer's several answers would otherwise count more than
        // once. The printed number of answers read is the raw count.
        QSet<QString> distinct;
        for (const DeviceInfo &info : found)
            distinct.insert(info.address.toString());
        const int sent = rig->discoveryAnswersSent();
        std::printf("discovery: %d simulated dimmers, found/sent %d/%d (%d answers read), %lld ms\n", size,
                    int(distinct.size()), sent, int(found.size()), static_cast<long long>(searchMs));
        // Passes only when every simulated dimmer was found, no more and no fewer.
        allFound = allFound && distinct.size() == size;
    }

    const std::unique_ptr<SimulatedRig> rig = startRig(ExchangeRigSize, false);
    if (!rig)
        return 1;

    // Alternating rounds, best of each: other load on the machine hits both sides alike.
    Rate viaProtocol, raw;
    for (int round = 0; round < Rounds; ++round) {
        const Rate p = protocolExchanges(rig->address(0));
        const Rate r = rawExchanges(rig->address(0));
        // Round 0 is always taken, then a later round replaces it only with a strictly higher
        // rate.
        if (round == 0 || p.perSecond() > viaProtocol.perSecond())
            viaProtocol = p;
        if (round == 0 || r.perSecond() > raw.perSecond())
            raw = r;
    }
    std::printf("channel status exchanges, best of %d rounds: Protocol::request %d in %lld ms = %.0f/s; bare socket %d in %lld ms = %.0f/s\n",
                Rounds, viaProtocol.done, static_cast<long long>(viaProtocol.ms), viaProtocol.perSecond(), raw.done,
                static_cast<long long>(raw.ms), raw.perSecond());
    // No ratio when the bare socket managed nothing, which avoids dividing by zero.
    if (raw.perSecond() > 0)
        std::printf("ratio Protocol::request / bare socket: %.2f\n", viaProtocol.perSecond() / raw.perSecond());
    rig->stop();
    // Exit status 0 only if every rig size was fully found and both exchange loops completed all
    // Exchanges.
    return allFound && viaProtocol.done == Exchanges && raw.done == Exchanges ? 0 : 1;
}
