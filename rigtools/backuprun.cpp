// SPDX-License-Identifier: GPL-3.0-or-later
// One backup of a whole rig.
#include "backuprun.h"

#include "rigbackup.h"

#include <QAtomicInt>
#include <QDateTime>

BackupRun::BackupRun(const QList<DeviceInfo> &devices, const QString &folder, QObject *parent)
    : QObject(parent)
    , m_folder(folder)
{
    // One Pending result per device, in the given order; next() walks them by index, so the
    // dimmers are read in this order.
    for (const DeviceInfo &device : devices) {
        Result result;
        result.device = device;
        m_results.append(result);
    }
}

int BackupRun::nextRequest()
{
    // The counter is shared by every run in the program, and the atomic add keeps numbers
    // distinct; the first call returns 1, so 0 never names a request and can mean "nothing under
    // way".
    static QAtomicInt last;
    return last.fetchAndAddRelaxed(1) + 1;
}

void BackupRun::start()
{
    // m_current stays -1 until next() has run once, so only the first start() reads anything.
    if (m_current < 0)
        next();
}

void BackupRun::cancel()
{
    m_cancelled = true;
    // Nothing under way: end now; otherwise when the read under way has come.
    if (m_request == 0 && !m_finished)
        finish();
}

int BackupRun::count(Result::State state) const
{
    int n = 0;
    for (const Result &result : m_results) {
        if (result.state == state)
            ++n;
    }
    return n;
}

void BackupRun::next()
{
    // With 3 devices m_current goes 0, 1, 2, and the step to 3 ends the run.
    ++m_current;
    if (m_cancelled || m_current >= m_results.size()) {
        finish();
        return;
    }
    const DeviceInfo &device = m_results.at(m_current).device;
    // A fresh number for each read, so a late answer to an earlier read fails the check in
    // configFetched.
    m_request = nextRequest();
    emit reading(m_current, m_results.size(), device);
    emit fetchConfig(device.address, m_request);
}

void BackupRun::configFetched(int request, QHostAddress, DimmerConfig config, QString error)
{
    if (m_finished || request != m_request)
        return;
    // next() gives the following read a new number, so a repeated answer carrying this number is
    // ignored.
    m_request = 0;
    Result &result = m_results[m_current];
    if (!error.isEmpty()) {
        result.state = Result::Failed;
        result.error = error;
    } else {
        result.config = config;
        result.read = true;
        // Named after what the dimmer calls itself now, at the time it was read.
        const QString name =
            RigBackup::fileName(config.name, result.device.address, QDateTime::currentDateTime());
        // writeNew fills in either the path or the error; a configuration that was read but not
        // written stays read, so the summary still names it as read.
        if (RigBackup::writeNew(m_folder, name, config, &result.path, &result.error))
            result.state = Result::Written;
        else
            result.state = Result::Failed;
    }
    next();
}

void BackupRun::finish()
{
    // Only dimmers that never got an answer are still Pending here.
    for (Result &result : m_results) {
        if (result.state == Result::Pending)
            result.state = Result::Cancelled;
    }
    m_finished = true;
    emit finished();
}
