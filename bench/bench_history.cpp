// SPDX-License-Identifier: GPL-3.0-or-later
// Rig history: what recording costs each thread during polls of 100 dimmers, the size of one
// day of a 100-dimmer rig (28,800 polls), and how long the History page takes to open that day.
#include "historydatabase.h"
#include "historyeventmodel.h"
#include "historypage.h"
#include "historyrecorder.h"
#include "historytrendview.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace {

constexpr int Dimmers = 100;
constexpr int PollMs = 3000;
constexpr int PollsPerDay = 24 * 3600 * 1000 / PollMs;  // 28,800
constexpr qint64 T0 = 1'764'979'200'000;                 // a midnight, UTC

double threadCpuMs()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

QHostAddress dimmerAddress(int i)
{
    return QHostAddress(QHostAddress(QStringLiteral("127.0.0.2")).toIPv4Address() + quint32(i));
}

// Poll `poll` of dimmer i: mains that wander a little, and faults that come and go: every
// dimmer has an overload for a minute every 10 minutes, one in ten a phase that sags, one in
// twenty a fan that stops for a minute every hour.
StatusInfo report(int i, int poll)
{
    StatusInfo info;
    info.setName(QStringLiteral("VL940 Rack %1").arg(i + 1));
    const int wobble = (poll * 7 + i * 13) % 9 - 4;
    info.setFrequency(quint16(500 + wobble % 2));
    info.setPhaseVoltages({quint16(230 + wobble), quint16(229 - wobble), quint16(231 + wobble / 2)});
    info.setTemperatures({quint16(400 + (poll / 20 + i) % 150), quint16(380 + (poll / 30 + i) % 120)});
    info.setCurrent(quint16(800 + (poll + i) % 200));
    const int minute = poll / 20;
    info.setFans({1, quint8((i % 20 == 0 && minute % 60 == 5) ? 0 : 1)});
    StatusErrors errors;
    QVector<quint8> overload(24, 0);
    if ((minute + i) % 10 == 0)
        overload[i % 24] = 1;
    errors.setOverload(overload);
    QVector<quint8> phaseLoss(3, 0);
    if (i % 10 == 0 && (minute + i) % 30 == 0)
        phaseLoss[1] = 1;
    errors.setPhaseLoss(phaseLoss);
    errors.setErrorFlag(phaseLoss[1]);
    info.setErrors(errors);
    return info;
}

// Emits reports from its own thread, as the connection manager does.
class Poller : public QObject
{
    Q_OBJECT
signals:
    void deviceStatus(QHostAddress addr, StatusInfo info);

public:
    double cpuMs = 0;
    void poll(int number)
    {
        const double start = threadCpuMs();
        for (int i = 0; i < Dimmers; ++i)
            emit deviceStatus(dimmerAddress(i), report(i, number));
        cpuMs += threadCpuMs() - start;
    }
};

// Runs f in obj's thread and waits for it.
template<typename F>
void inThread(QObject *obj, F f)
{
    QMetaObject::invokeMethod(obj, f, Qt::BlockingQueuedConnection);
}

void recordingCost(const QString &dir, bool pageShown)
{
    static constexpr int polls = 100;
    static constexpr int paceMs = 50;  // faster than the tool's 3000 ms, so the run takes seconds

    QThread workerThread, historyThread;
    Poller poller;
    poller.moveToThread(&workerThread);
    const QString path = dir + (pageShown ? QStringLiteral("/shown.sqlite") : QStringLiteral("/hidden.sqlite"));
    auto *recorder = new HistoryRecorder(path);
    recorder->moveToThread(&historyThread);
    QObject::connect(&historyThread, &QThread::started, recorder, &HistoryRecorder::open);
    QObject::connect(&poller, &Poller::deviceStatus, recorder, &HistoryRecorder::recordStatus);
    workerThread.start();
    historyThread.start();

    // The window's side: the History page, fed as the main window feeds it; shown, or hidden
    // behind another tab as while the technician watches the Summary.
    HistoryPage page(path);
    page.resize(900, 700);
    if (pageShown)
        page.show();
    QObject::connect(recorder, &HistoryRecorder::eventsRecorded, &page, &HistoryPage::addLiveEvents);
    QObject::connect(recorder, &HistoryRecorder::minutesRecorded, &page, &HistoryPage::minutesRecorded);

    // The same time of an idle window first, for comparison.
    auto runLoop = [](int ms) {
        const double start = threadCpuMs();
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
        return threadCpuMs() - start;
    };
    const double idleUi = runLoop(polls * paceMs + 2500);

    double recorderStart = 0;
    inThread(recorder, [&] { recorderStart = threadCpuMs(); });
    const double uiStart = threadCpuMs();
    // The polls are paced in the poller's own thread: the UI thread only runs its event loop.
    QMetaObject::invokeMethod(&poller, [&poller] {
        for (int n = 0; n < polls; ++n) {
            poller.poll(n * 20);  // one minute apart in the faults' pattern
            QThread::msleep(paceMs);
        }
    });
    QEventLoop loop;
    QTimer::singleShot(polls * paceMs + 2500, &loop, &QEventLoop::quit);  // past the last batch
    loop.exec();
    const double uiMs = threadCpuMs() - uiStart;
    double recorderMs = 0;
    inThread(recorder, [&] { recorderMs = threadCpuMs() - recorderStart; recorder->finish(); });
    double workerMs = 0;
    inThread(&poller, [&] { workerMs = poller.cpuMs; });

    std::printf("Recording polls of %d dimmers, History page %s (%d polls, each a minute apart, faults changing):\n",
                Dimmers, pageShown ? "shown" : "hidden", polls);
    std::printf("  connection manager's thread: %8.3f ms per poll (emitting the reports)\n", workerMs / polls);
    std::printf("  recorder's thread:           %8.3f ms per poll (detection, minutes, batched writes)\n", recorderMs / polls);
    std::printf("  user interface thread:       %8.3f ms per poll (%.3f ms idle for the same time)\n", uiMs / polls,
                idleUi / polls);

    historyThread.quit();
    historyThread.wait();
    delete recorder;
    workerThread.quit();
    workerThread.wait();
}

void dayOfRig(const QString &path)
{
    qint64 now = T0;
    HistoryRecorder recorder(path, 90, [&now] { return now; });
    QElapsedTimer timer;
    timer.start();
    recorder.open();
    QList<DeviceInfo> devs;
    for (int i = 0; i < Dimmers; ++i) {
        DeviceInfo dev;
        dev.name = QStringLiteral("VL940 Rack %1").arg(i + 1);
        dev.address = dimmerAddress(i);
        devs << dev;
    }
    recorder.recordConnected(devs);
    double recorderMs = 0;
    for (int poll = 0; poll < PollsPerDay; ++poll) {
        now = T0 + qint64(poll) * PollMs;
        const double start = threadCpuMs();
        for (int i = 0; i < Dimmers; ++i)
            recorder.recordStatus(dimmerAddress(i), report(i, poll));
        recorder.flush();  // the recorder's batch timer runs every 2 s: at least once per poll
        recorderMs += threadCpuMs() - start;
    }
    recorder.finish();
    const double seconds = timer.elapsed() / 1000.0;

    HistoryQuery query(path);
    int events = 0;
    query.countEvents(EventFilter(), &events);
    const double mb = QFileInfo(path).size() / 1e6;
    std::printf("One day of %d dimmers: %d polls, %d events, %d minutes of measurements\n", Dimmers, PollsPerDay,
                events, Dimmers * 1440);
    std::printf("  database: %.1f MB (limit 200 MB); recorder %.3f ms per poll; %.1f s for the day\n", mb,
                recorderMs / PollsPerDay, seconds);
}

void openDay(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    HistoryPage page(path);
    page.setClock([] { return T0 + 24 * 3600 * 1000LL; });
    page.resize(900, 700);
    page.findChild<QComboBox *>("cBRange")->setCurrentIndex(HistoryPage::Last24Hours);
    page.show();
    QApplication::processEvents();
    const double openMs = timer.nsecsElapsed() / 1e6;
    const int rows = page.eventModel()->rowCount();
    const int total = page.eventModel()->totalCount();

    timer.restart();
    auto *dimmer = page.findChild<QComboBox *>("cBDimmer");
    dimmer->setCurrentIndex(1);
    QApplication::processEvents();
    const double dimmerMs = timer.nsecsElapsed() / 1e6;
    std::printf("History page on that day (Last 24 hours):\n");
    std::printf("  opens all %d events' table (first %d rows read) with the dimmer list in %.1f ms (limit 200 ms)\n",
                total, rows, openMs);
    std::printf("  one dimmer's %d events and its day-long trend (%d marks) in %.1f ms\n",
                page.eventModel()->totalCount(), page.trendView()->markedEvents(), dimmerMs);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    recordingCost(dir.path(), false);
    recordingCost(dir.path(), true);
    const QString day = dir.filePath(QStringLiteral("day.sqlite"));
    dayOfRig(day);
    openDay(day);
    return 0;
}

#include "bench_history.moc"
