// SPDX-License-Identifier: GPL-3.0-or-later
// The History page: filters, pages of events, live events, the trend with its marks, the link
// from a status box, and a damaged history file in the running window.
#include "channelswidget.h"
#include "devicewidget.h"
#include "historyeventmodel.h"
#include "historyfixture.h"
#include "historypage.h"
#include "historytrendview.h"
#include "mainwindow.h"
#include "version.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QMessageBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtCharts/QChart>
#include <QtTest>

using namespace HistoryFixture;

namespace {

// Collects the display text of one column for every row the model has loaded so far, from top to
// bottom. Rows a paged model has not fetched yet are left out.
QStringList column(const HistoryEventModel *model, int col)
{
    QStringList out;
    for (int row = 0; row < model->rowCount(); ++row)
        out << model->index(row, col).data().toString();
    return out;
}

MinuteSample minute(qint64 index, double volts, double tenthsC)
{
    MinuteSample m;
    m.address = QStringLiteral("127.0.0.2");
    // Minutes are counted in whole minutes since the epoch. T0 is in milliseconds, so it is
    // divided by 60000 before the index is added.
    m.minute = T0 / 60000 + index;
    m.count = 20;
    for (int q = 0; q < MinuteSample::QuantityCount; ++q)
        m.min[q] = m.mean[q] = m.max[q] = 1;
    for (int q : {MinuteSample::Voltage1, MinuteSample::Voltage2, MinuteSample::Voltage3}) {
        m.min[q] = volts - 4;
        m.mean[q] = volts;
        m.max[q] = volts + 3;
    }
    m.mean[MinuteSample::Temperature1] = tenthsC;
    return m;
}

} // namespace

class TestHistoryPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void filters_data();
    void filters();
    void pagesAndLiveEvents();
    void trendMarksTheDimmersEvents();
    void longRangesAreThinnedKeepingExtremes();
    void statusBoxLinkOpensTheDimmersHistory();
    void damagedFileIsToldOnceAndMonitoringGoesOn();

private:
    // The history file sits inside the temporary folder of the current test, so each test reads
    // only a file it wrote itself.
    QString path() const { return m_dir->filePath("history.sqlite"); }
    QScopedPointer<QTemporaryDir> m_dir;
};

// Set once, before any page or window exists. The settings and standard locations that Qt derives
// depend on these names.
void TestHistoryPage::initTestCase()
{
    QCoreApplication::setApplicationName(QLatin1String(Version::ApplicationName));
    QCoreApplication::setOrganizationName(QLatin1String(Version::OrganizationName));
}

// Each test function gets a fresh temporary folder. reset deletes the previous folder and the
// history file inside it.
void TestHistoryPage::init()
{
    m_dir.reset(new QTemporaryDir);
}

// Each column holds an entry index of a combo box, not its text. The expected list is the kind
// column, newest event first. The first row, with entry 0 in both choices and Everything, expects
// all thirteen events of rig().
void TestHistoryPage::filters_data()
{
    QTest::addColumn<int>("dimmer");  // entry of the dimmer choice
    QTest::addColumn<int>("kind");    // entry of the kind choice
    QTest::addColumn<int>("range");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("everything, newest first")
        << 0 << 0 << int(HistoryPage::Everything)
        << QStringList{"Removed", "Transfer failed", "Configuration sent", "Error gone", "Errors cleared",
                       "Fan stopped", "Connection back", "Connection lost", "Warning", "Error", "Configuration read",
                       "Connected", "Connected"};
    QTest::newRow("second dimmer, errors") << 2 << 1 << int(HistoryPage::Everything) << QStringList{"Error gone", "Error"};
    QTest::newRow("warnings") << 0 << 2 << int(HistoryPage::Everything) << QStringList{"Warning"};
    QTest::newRow("connection") << 1 << 4 << int(HistoryPage::Everything) << QStringList{"Removed", "Connected"};
    // The page's clock stands at T0 + 11 minutes: the last hour holds all, the last of them
    // through the "Last hour" choice too.
    QTest::newRow("last hour, configuration") << 0 << 6 << int(HistoryPage::LastHour)
                                              << QStringList{"Transfer failed", "Configuration sent", "Configuration read"};
}

// Writes rig() to a new file and opens a page on it with a fixed clock, then sets the three
// choices. The kind column must equal the row's list, and the status label must count the same
// number of events.
void TestHistoryPage::filters()
{
    QFETCH(int, dimmer);
    QFETCH(int, kind);
    QFETCH(int, range);
    QFETCH(QStringList, expected);
    write(path(), rig());
    HistoryPage page(path());
    // A fixed clock keeps range choices such as Last hour independent of the real time.
    page.setClock([] { return T0 + 11 * 60'000; });
    page.show();
    auto *dimmers = page.findChild<QComboBox *>("cBDimmer");
    // Three entries are expected. Entry 1 shows the dimmer's name, its quoted label and its
    // address in brackets.
    QCOMPARE(dimmers->count(), 3);
    QCOMPARE(dimmers->itemText(1), QStringLiteral("Stage left, \"A\" (127.0.0.2)"));
    dimmers->setCurrentIndex(dimmer);
    page.findChild<QComboBox *>("cBKind")->setCurrentIndex(kind);
    page.findChild<QComboBox *>("cBRange")->setCurrentIndex(range);
    QCOMPARE(column(page.eventModel(), HistoryEventModel::KindColumn), expected);
    QCOMPARE(page.findChild<QLabel *>("lStatus")->text(), QStringLiteral("%1 event(s)").arg(expected.size()));
}

void TestHistoryPage::pagesAndLiveEvents()
{
    QVector<HistoryEvent> many;
    // 1200 events, one second apart from T0 to T0 + 1199 s. That is more than one page, so the
    // first load stops at PageSize rows while totalCount reports all 1200.
    for (int i = 0; i < 1200; ++i)
        many << HistoryFixture::event(i * 1000, "127.0.0.4", "Rack", HistoryEvent::Kind::ConnectionBack);
    write(path(), many);
    HistoryPage page(path());
    page.setClock([] { return T0 + 3'600'000; });
    page.show();
    page.findChild<QComboBox *>("cBRange")->setCurrentIndex(HistoryPage::Everything);
    HistoryEventModel *model = page.eventModel();
    QCOMPARE(model->rowCount(), HistoryEventModel::PageSize);
    QCOMPARE(model->totalCount(), 1200);
    // Calling fetchMore until canFetchMore is false loads the remaining pages. The newest event
    // ends at row 0 and the oldest, T0, at row 1199.
    while (model->canFetchMore(QModelIndex()))
        model->fetchMore(QModelIndex());
    QCOMPARE(model->rowCount(), 1200);
    QCOMPARE(model->event(0).timeMs, T0 + 1'199'000);
    QCOMPARE(model->event(1199).timeMs, T0);

    // New events come on top; one the file already gave is not shown twice; the filter holds.
    page.findChild<QComboBox *>("cBKind")->setCurrentIndex(1);  // errors
    QCOMPARE(model->rowCount(), 0);
    const HistoryEvent e1 = HistoryFixture::event(2'000'000, "127.0.0.4", "Rack", HistoryEvent::Kind::ErrorOn, "phase-loss", 2);
    const HistoryEvent w = HistoryFixture::event(2'000'000, "127.0.0.4", "Rack", HistoryEvent::Kind::WarningOn, "overload", 1);
    const HistoryEvent e2 = HistoryFixture::event(2'003'000, "127.0.0.4", "Rack", HistoryEvent::Kind::ErrorOff, "phase-loss", 2);
    // e1 and w arrive live first. The file is then rewritten with e1, w and e2 and reloaded, and
    // e2 arrives live afterwards. The check expects exactly two rows, so each error appears once
    // even though it came from both the file and the live path, and the warning w stays filtered
    // out.
    page.addLiveEvents({e1, w});
    write(path(), {e1, w, e2});
    page.refresh();
    page.addLiveEvents({e2});
    // The detail "phase-loss" with value 2 shows as "Phase 2 loss".
    QCOMPARE(column(model, HistoryEventModel::DetailColumn), (QStringList{"Phase 2 loss", "Phase 2 loss"}));
    QCOMPARE(column(model, HistoryEventModel::KindColumn), (QStringList{"Error gone", "Error"}));
    // Row 1 is the older event, the Error. Its kind cell is checked for a foreground colour.
    QCOMPARE(model->index(1, HistoryEventModel::KindColumn).data(Qt::ForegroundRole).value<QColor>(), QColor("#D20C16"));
}

void TestHistoryPage::trendMarksTheDimmersEvents()
{
    QVector<MinuteSample> minutes;
    // Eleven minutes starting at T0. Minute 4 sags to a 205 V mean (min 201); the others hold 230
    // V. Temperature rises by 10 tenths each minute, starting at 400.
    for (int i = 0; i < 11; ++i)
        minutes << minute(i, i == 4 ? 205 : 230, 400 + 10 * i);
    // Dropping index 7 leaves ten samples with a gap after minute 6.
    minutes.removeAt(7);  // a minute without reports
    write(path(), rig(), minutes);
    HistoryPage page(path());
    page.setClock([] { return T0 + 11 * 60'000; });
    page.resize(900, 700);
    page.show();
    HistoryTrendView *trend = page.trendView();
    // Until a dimmer is chosen, the chart has a title and no series. After the choice, the title
    // is empty.
    QVERIFY(!trend->chart()->title().isEmpty());  // no dimmer chosen yet
    QCOMPARE(trend->chart()->series().size(), 0);

    auto *dimmers = page.findChild<QComboBox *>("cBDimmer");
    // Picks the dimmer by its item data, the address, so the test does not depend on its position
    // in the list.
    dimmers->setCurrentIndex(dimmers->findData("127.0.0.2"));
    page.findChild<QComboBox *>("cBTrend")->setCurrentIndex(int(HistoryTrendModel::Group::Voltages));
    QVERIFY(trend->chart()->title().isEmpty());
    // Six events of this dimmer on the time axis, each with its text.
    QCOMPARE(trend->markedEvents(), 6);
    QVERIFY2(trend->markText(T0 + 241'000).contains("Fan stopped: Fan 1"), qPrintable(trend->markText(T0 + 241'000)));
    // Three phases, each a band and a line, broken where a minute is missing; plus marks.
    int lines = 0;
    // Only line series are counted. The expected 3 * 2 matches three phases, each split in two at
    // the missing minute, which is the split checked on the model below.
    for (QtCharts::QAbstractSeries *s : trend->chart()->series())
        lines += s->type() == QtCharts::QAbstractSeries::SeriesTypeLine ? 1 : 0;
    QCOMPARE(lines, 3 * 2);
    // The sag of minute 4 reaches the plot's range.
    const QVector<TrendLine> model = HistoryTrendModel::lines(minutes, HistoryTrendModel::Group::Voltages);
    QCOMPARE(model.first().min.first().at(4).y(), 201.0);
    // Phase 1's mean comes in two pieces because minute 7 is missing.
    QCOMPARE(model.first().mean.size(), 2);
}

void TestHistoryPage::longRangesAreThinnedKeepingExtremes()
{
    // Three days of minutes: too many points to draw, merged into steps that keep each sag.
    QVector<MinuteSample> minutes;
    // 4320 minutes. Even minutes have 30 reports with a Voltage1 mean of 240; odd minutes have 10
    // reports with a mean of 220. Minute 1000 alone drops Voltage1's min to 12.
    for (int i = 0; i < 3 * 1440; ++i) {
        MinuteSample m = minute(i, 230, 400);
        m.count = i % 2 ? 10 : 30;
        m.mean[MinuteSample::Voltage1] = i % 2 ? 220 : 240;  // weighted: (220*10 + 240*30) / 40 = 235
        if (i == 1000)
            m.min[MinuteSample::Voltage1] = 12;
        minutes << m;
    }
    const QVector<TrendLine> lines = HistoryTrendModel::lines(minutes, HistoryTrendModel::Group::Voltages);
    QCOMPARE(lines.size(), 3);
    const TrendLine &phase1 = lines.first();
    // A single piece, since no minute is missing. Thinning leaves between MaxPoints / 2 and
    // MaxPoints points.
    QCOMPARE(phase1.mean.size(), 1);  // no gaps
    QVERIFY(phase1.mean.first().size() <= HistoryTrendModel::MaxPoints);
    QVERIFY(phase1.mean.first().size() >= HistoryTrendModel::MaxPoints / 2);
    // The lowest point of the min band must still be 12, so thinning keeps each step's minimum
    // instead of averaging it away.
    double lowest = 1e9;
    for (const QPointF &p : phase1.min.first())
        lowest = qMin(lowest, p.y());
    QCOMPARE(lowest, 12.0);
    // Merged minutes weigh by their reports; the steps start at whole multiples of their size.
    QCOMPARE(T0 / 60000 % 2, 0);
    // Thinning four minutes with step 2 gives two merged samples. Each adds 30 + 10 = 40 reports,
    // weighs the mean as 235, and keeps the lower min, 226 (230 - 4).
    const QVector<MinuteSample> pairs = HistoryTrendModel::thin(minutes.mid(0, 4), 2);
    QCOMPARE(pairs.size(), 2);
    QCOMPARE(pairs.first().count, 40);
    QCOMPARE(pairs.first().mean[MinuteSample::Voltage1], 235.0);
    QCOMPARE(pairs.first().min[MinuteSample::Voltage1], 226.0);
    // A range in tenths comes out in units: 400 tenths of a degree are 40 degrees.
    const QVector<TrendLine> temps = HistoryTrendModel::lines(minutes.mid(0, 10), HistoryTrendModel::Group::Temperatures);
    QCOMPARE(temps.first().mean.first().first().y(), 40.0);
    QCOMPARE(temps.first().label, QStringLiteral("Sensor 1"));
}

void TestHistoryPage::statusBoxLinkOpensTheDimmersHistory()
{
    // Removes any earlier file at the default path before writing rig() there, so the window opens
    // the fixture's history.
    QFile::remove(HistoryDatabase::defaultPath());
    write(HistoryDatabase::defaultPath(), rig());
    MainWindow window;
    window.show();
    DeviceInfo dev;
    dev.name = QStringLiteral("FOH");
    dev.address = QHostAddress(QStringLiteral("127.0.0.3"));
    window.channelsWidget()->createDeviceWidgets({dev});
    auto *box = window.channelsWidget()->findChild<DeviceWidget *>();
    QVERIFY(box);
    auto *link = box->findChild<QToolButton *>("tBHistory");
    QVERIFY(link);
    link->click();
    auto *tabs = window.findChild<QTabWidget *>("tabWidget");
    QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("tabHistory"));
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("History"));
    HistoryPage *page = window.historyPage();
    QCOMPARE(page->findChild<QComboBox *>("cBDimmer")->currentData().toString(), QStringLiteral("127.0.0.3"));
    QCOMPARE(page->currentFilter().addresses, QStringList{"127.0.0.3"});
}

void TestHistoryPage::damagedFileIsToldOnceAndMonitoringGoesOn()
{
    // Creates the default file's folder and overwrites the file with 8192 bytes of one value. The
    // window is expected to report this file as damaged.
    QVERIFY(QDir().mkpath(QFileInfo(HistoryDatabase::defaultPath()).absolutePath()));
    QFile::remove(HistoryDatabase::defaultPath());
    QFile file(HistoryDatabase::defaultPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(8192, '\x01'));
    file.close();

    MainWindow window;
    window.show();
    QMessageBox *box = nullptr;
    // The message can appear after start-up, so the test polls for up to 10 s. The box must be
    // non-modal so the window stays usable, and the History page must show the same reason in its
    // recording-off label.
    QTRY_VERIFY_WITH_TIMEOUT((box = window.findChild<QMessageBox *>()) && box->isVisible(), 10000);
    QVERIFY2(box->text().contains("is damaged"), qPrintable(box->text()));
    QVERIFY(!box->isModal());
    auto *off = window.historyPage()->findChild<QLabel *>("lRecordingOff");
    QVERIFY(off->isVisibleTo(window.historyPage()));
    QVERIFY(off->text().contains("is damaged"));

    // The status panel keeps taking reports; nothing more is said about the history.
    DeviceInfo dev;
    dev.name = QStringLiteral("Rack");
    dev.address = QHostAddress(QStringLiteral("127.0.0.2"));
    // After the failure, a device box and a status report. 300 ms later there must still be
    // exactly one message box, and the device box must exist.
    window.channelsWidget()->createDeviceWidgets({dev});
    StatusInfo info;
    info.setName(QStringLiteral("Rack"));
    info.setFrequency(500);
    window.channelsWidget()->deviceInfo(dev.address, info);
    QTest::qWait(300);
    QCOMPARE(window.findChildren<QMessageBox *>().size(), 1);
    QVERIFY(window.channelsWidget()->findChild<DeviceWidget *>());
}

QTEST_MAIN(TestHistoryPage)
#include "tst_historypage.moc"
