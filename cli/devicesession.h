// SPDX-License-Identifier: GPL-3.0-or-later
// The connection manager in its worker thread, driven through its slots and signals, with
// one blocking call per operation for the command line.
#pragma once

#include "connectionmanager.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QThread;

// Each call queues one slot of the connection manager, waits in a local event loop until the
// slot has run to its end in the worker thread (and every signal it emitted has arrived
// here), and reads the outcome from those signals. No call waits longer than its deadline.
// Only one session can exist at a time: the connection manager is a single instance.
class DeviceSession
{
    Q_DECLARE_TR_FUNCTIONS(DeviceSession)
public:
    // Generous limits: a download takes about 2 s, a search about 3 s, a poll comes every 3 s.
    static constexpr int OperationTimeoutMs = 30000;
    static constexpr int SearchTimeoutMs = 20000;
    static constexpr int StatusTimeoutMs = 10000;
    static constexpr int ShutdownTimeoutMs = 10000;
    static constexpr int PollIntervalMs = 10;

    DeviceSession();
    // Closes every connection and stops the worker thread. A thread that does not stop in
    // time (an exchange hangs) is left running: see workerLeftRunning.
    ~DeviceSession();

    DeviceSession(const DeviceSession &) = delete;
    DeviceSession &operator=(const DeviceSession &) = delete;

    // True after a session whose worker thread could not be stopped; the process must then
    // end with _exit, since the thread still uses the connection manager.
    static bool workerLeftRunning();

    // Receives every wait text of the connection manager ("Connecting. Please wait." ...).
    void setProgressHandler(std::function<void(const QString &)> handler);

    // The error text of the last failed call.
    QString errorText() const { return m_error; }

    // One discovery search, as the window's Discover.
    bool search(QList<DeviceInfo> *found);

    // Checks on a connection of its own that the dimmer's port answers and, when no password
    // will be given, whether the dimmer asks for one; false with the reason in errorText().
    bool probe(const QHostAddress &address, bool withoutPassword);
    // "ADDRESS asks for a password: give -p PASSWORD or VL940_PASSWORD."
    static QString passwordNeededText(const QHostAddress &address);

    enum class ConnectResult { Connected, WrongPassword, Failed };
    // Connects to one dimmer, logging in with password when device.passwordProtected is set.
    ConnectResult connectTo(const DeviceInfo &device, const QString &password);

    bool download(const QHostAddress &address, DimmerConfig *config);

    // Uploads config. When its ip differs from address, the connection manager moves the
    // connection; confirmMoved then checks that the dimmer answers at its new address.
    // An upload, once started, is finished despite one interrupt (onFirstInterrupt is called
    // when it comes, or at once if one came before); a second interrupt abandons the wait.
    bool upload(const QHostAddress &address, const DimmerConfig &config,
                const std::function<void()> &onFirstInterrupt = {});
    bool confirmMoved(const QHostAddress &newAddress);

    bool clearErrors(const QHostAddress &address);
    bool setLabel(const QHostAddress &address, const QString &text);
    void disconnectFrom(const QHostAddress &address);

    // The next status report of the dimmer that arrives from now on. onError (optional) sees
    // each connection error of that dimmer while waiting. timeoutMs < 0 waits until interrupted.
    bool nextStatus(const QHostAddress &address, StatusInfo *info, int timeoutMs,
                    const std::function<void(QAbstractSocket::SocketError)> &onError = {});

    // The next status report that arrives from any of addresses; *from tells whose it is.
    // onError (optional) sees each connection error of those dimmers while waiting.
    using SocketErrorHandler = std::function<void(const QHostAddress &, QAbstractSocket::SocketError)>;
    bool nextStatus(const QList<QHostAddress> &addresses, QHostAddress *from, StatusInfo *info, int timeoutMs,
                    const SocketErrorHandler &onError = {});

private:
    struct Event
    {
        enum Type {
            ShowWait,
            HideWait,
            DevicesFound,
            ErrorOccured,
            CreateInfoWidgets,
            AppendConfig,
            DeviceStatus,
            ConnectionError,
            RemoveConnection
        };
        Type type;
        QString text;
        QHostAddress address;
        QVariant value;
        bool flag = false;
    };
    // Filled in this (the main) thread by the queued signals; shared with the barrier's
    // reply so that a late reply never touches a destroyed session.
    struct State
    {
        QList<Event> events;
        int barrierReached = 0;
        int eventsBeforeBarrier = 0;  // events that arrived before the last barrier's reply
        std::function<void(const QString &)> progress;
    };

    template<typename F>
    void queue(F f);
    // Waits until everything queued to the worker before this call has run and its signals
    // have arrived here.
    bool barrier(int timeoutMs);
    bool waitUntil(const std::function<bool()> &done, int timeoutMs);
    // Sets the error text for a wait that ended early; false in every case.
    bool waitFailed(const QString &what);
    // Waits until the queued operation has ended; false, with its error text, when it failed.
    bool awaitOperation(const QHostAddress &address);
    QList<Event> eventsOf(Event::Type type) const;
    void record();

    QThread *m_thread = nullptr;
    ConnectionManager *m_manager = nullptr;
    QObject *m_receiver = nullptr;
    std::shared_ptr<State> m_state;
    int m_barrierCount = 0;
    QString m_error;
    int m_interruptsToAbort = 1;  // interrupts that end a wait
    bool m_abandoned = false;     // an upload was left running in the worker
    std::function<void()> m_onFirstInterrupt;

    static bool s_workerLeftRunning;
};
