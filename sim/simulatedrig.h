// SPDX-License-Identifier: GPL-3.0-or-later
// A rig of simulated VL940 dimmers on loopback addresses, served from a thread of its own.
#pragma once

#include <QHostAddress>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class DimmerConfig;
class StatusInfo;
class QThread;
class RigCore;

// Misbehaviours of one simulated dimmer, for trying the tool's failure handling.
struct DimmerFaults
{
    // Random: bytes of any length instead of the reply; Truncated: the header and half the
    // payload, then nothing; Oversized: the reply followed by 64 KiB of noise.
    enum class Reply { None, WrongCode, WrongLength, Refusal, Random, Truncated, Oversized };
    enum class Discovery { None, Silent, BadChecksum, WrongLength, CommandOne, Short };

    bool refuseConnections = false;  // the TCP port is closed: connections are refused
    bool refuseLogin = false;        // every password is refused
    int closeAfterFrames = 0;        // close a connection after answering this many frames (0: never)

    // Reply faults; faultCode limits them to frames of that code (0: every frame).
    int faultCode = 0;
    bool silent = false;             // read frames, never answer
    int replyPieces = 1;             // write each reply in this many TCP pieces ...
    int piecePauseMs = 150;          // ... with this pause between them (one piece per byte: a slow drip)
    int replyDelayMs = 0;            // wait this long before replying (1300: after the tool's deadline)
    Reply reply = Reply::None;

    Discovery discovery = Discovery::None;
};

// Error and warning conditions a dimmer reports in its device status.
enum class StatusFault {
    Overload,             // per channel, 24
    OutputShorted,        // per channel
    FuseMissing,          // per channel
    OpenCircuit,          // per channel
    TriacShorted,         // per channel
    TemperatureWarning,   // per sensor, 2
    PhaseLoss,            // per phase, 3
    ModuleNotResponding,  // per module, 3
    PhaseError,           // per phase
    ThermistorMissing,    // per sensor
    ThermistorShorted     // per sensor
};

struct RigOptions
{
    int dimmers = 4;
    QHostAddress firstAddress = QHostAddress(QStringLiteral("127.0.0.2"));  // dimmer i serves first + i
    QSet<int> passwordProtected;                   // 0-based indices of dimmers with passwords
    QString password = QStringLiteral("1234");     // admin, user and expert password of those
    bool discovery = true;                         // bind the shared discovery socket 0.0.0.0:6667
};

// Every dimmer listens on ADDR:6666 and answers discovery from ADDR:6667; ADDR stays
// inside 127.0.0.0/8. All members may be called from any thread; dimmer indices are 0-based
// and an index out of range is ignored (getters return empty values).
class SimulatedRig
{
public:
    explicit SimulatedRig(const RigOptions &options = RigOptions());
    ~SimulatedRig();  // stops the rig

    SimulatedRig(const SimulatedRig &) = delete;
    SimulatedRig &operator=(const SimulatedRig &) = delete;

    // Binds every socket and starts the thread. On failure returns false, describes the
    // reason in error and leaves nothing running.
    bool start(QString *error = nullptr);
    // Closes every socket and joins the thread. Safe to call twice.
    void stop();
    bool isRunning() const;

    int count() const;
    // The address the dimmer serves now (it changes when an upload moves it).
    QHostAddress address(int i) const;
    int indexOf(const QHostAddress &address) const;  // -1 when no dimmer serves it

    // The dimmer's stored configuration: block fields, scenes, program and curves.
    DimmerConfig config(int i) const;
    // Replaces the stored configuration; the serving address stays as it is.
    void setConfig(int i, const DimmerConfig &config);
    // The label set by the description command; empty when none was set.
    QString label(int i) const;
    // The status the dimmer reports at this moment.
    StatusInfo status(int i) const;

    DimmerFaults faults(int i) const;
    void setFaults(int i, const DimmerFaults &faults);
    // index: channel 0..23, sensor 0..1, phase or module 0..2 (an index out of range is ignored).
    void setStatusFault(int i, StatusFault kind, int index, bool on = true);
    // What the clear-errors command does.
    void clearStatusFaults(int i);

    // A power cycle of one dimmer, in two steps: stopDimmer ends its connections and stops
    // it answering (connections are refused, discovery gets no answer); startDimmer brings
    // it back at its address with its stored configuration. False when it cannot listen.
    void stopDimmer(int i);
    bool startDimmer(int i, QString *error = nullptr);

    // Counters, for tests and benchmarks.
    int discoveryAnswersSent() const;
    int framesReceived(int i) const;
    // Frames that write a part of the configuration (block, scenes, program, curve).
    int configWritesReceived(int i) const;
    int openConnections(int i) const;

    // Names of the fault kinds on the command line, e.g. "overload", "phase-loss".
    static bool parseStatusFault(const QString &name, StatusFault *kind);
    static QStringList statusFaultNames();
    // Number of entries of a status fault's list (24, 3 or 2).
    static int statusFaultSize(StatusFault kind);

private:
    void runInRig(const std::function<void()> &job) const;

    RigOptions m_options;
    QThread *m_thread = nullptr;
    RigCore *m_core = nullptr;
};
