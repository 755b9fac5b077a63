// SPDX-License-Identifier: GPL-3.0-or-later
// One backup of a whole rig: reads each dimmer's configuration in turn through the connection
// manager and writes it into a folder as a file of its own; keeps what came of each dimmer.
#pragma once

#include "dimmerconfig.h"
#include "discovery.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

class BackupRun : public QObject
{
    Q_OBJECT
public:
    // What came of one dimmer.
    struct Result
    {
        enum State { Pending, Written, Failed, Cancelled };
        DeviceInfo device;
        State state = Pending;
        QString path;   // the file written
        QString error;  // why it failed
        DimmerConfig config;  // as read, when it was read
        bool read = false;
    };

    BackupRun(const QList<DeviceInfo> &devices, const QString &folder, QObject *parent = nullptr);

    // Asks for the first configuration; the others follow one at a time, as each arrives.
    void start();
    // Reads nothing more; what is being read still comes and is written. The dimmers not
    // read yet end as Cancelled.
    void cancel();

    QString folder() const { return m_folder; }
    const QList<Result> &results() const { return m_results; }
    int count(Result::State state) const;
    bool isFinished() const { return m_finished; }

    // A request number no other fetch of this program uses.
    static int nextRequest();

signals:
    // To ConnectionManager::fetchConfig.
    void fetchConfig(QHostAddress addr, int request);
    // Dimmer index (from 0) of total is being read now.
    void reading(int index, int total, const DeviceInfo &device);
    void finished();

public slots:
    // From ConnectionManager::configFetched; answers to other requests are left alone.
    void configFetched(int request, QHostAddress addr, DimmerConfig config, QString error);

private:
    void next();
    void finish();

    QString m_folder;
    QList<Result> m_results;
    int m_current = -1;
    int m_request = 0;
    bool m_cancelled = false;
    bool m_finished = false;
};
