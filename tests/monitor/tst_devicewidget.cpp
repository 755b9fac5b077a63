// SPDX-License-Identifier: GPL-3.0-or-later
// Status box of one dimmer: alarm and blinking, pages, connection errors, error list, value labels.
#include "channelwidget.h"
#include "devicewidget.h"
#include "errorviewdelegate.h"

#include <QAbstractItemView>
#include <QFrame>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QPainter>
#include <QStackedWidget>
#include <QStringListModel>
#include <QtTest>

// Most cases build a Box so that the visibility of parts can be checked; those that read only
// text, style sheets or signals use a bare DeviceWidget.
class TestDeviceWidget : public QObject
{
    Q_OBJECT
private slots:
    void construction();
    void channelCountBounded();
    void alarmOnAndOff();
    void informationPageKeptWhileErrorFlagSet();
    void clearErrorsAsksForAddress();
    void connectionErrors_data();
    void connectionErrors();
    void eleventhErrorRemoves();
    void goodStatusEndsConnectionError();
    void errorList_data();
    void errorList();
    void valueLabels();
    void labelLevels_data();
    void labelLevels();
    void channelsFollowStatus();
    void renamedAtStatus();
    void delegateColours_data();
    void delegateColours();
    void delegatePaints();
};

namespace {

// The default 24 channels match the number of channel reports a status carries, so every report
// has an indicator.
DeviceInfo dimmer(const QString &name = QStringLiteral("Stage left"), int channels = 24)
{
    DeviceInfo dev;
    dev.name = name;
    dev.address = QHostAddress(QStringLiteral("192.168.0.40"));
    dev.channelCount = channels;
    return dev;
}

// Only the name and the error flag are set, and the error flag alone decides whether the box goes
// into alarm.
StatusInfo status(bool alarm = false, const QString &name = QStringLiteral("Stage left"))
{
    StatusInfo info;
    info.setName(name);
    StatusErrors errors;
    errors.setErrorFlag(alarm ? 1 : 0);
    info.setErrors(errors);
    return info;
}

// Builds count zeros with 1 at each index in set; for example, flags(3, {2}) gives 0, 0, 1.
QVector<quint8> flags(int count, std::initializer_list<int> set)
{
    QVector<quint8> list(count, 0);
    for (int i : set)
        list[i] = 1;
    return list;
}

// A shown box, so that visibility of its parts can be asked for.
struct Box
{
    DeviceWidget w;
    explicit Box(const DeviceInfo &dev = dimmer())
        : w(dev)
    {
        w.resize(1100, 320);
        // Showing the box lets the mouse clicks below reach its buttons and lets grab() render it
        // at the size given.
        w.show();
    }
    template<typename T>
    T *part(const char *name) { return w.findChild<T *>(QLatin1String(name)); }
    QPushButton *button(const char *name) { return part<QPushButton>(name); }
    QStackedWidget *pages() { return part<QStackedWidget>("stackedWidget"); }
    // The current page is compared by object name; any page other than infoPage counts as the
    // channel page.
    bool onInfoPage() { return pages()->currentWidget()->objectName() == QLatin1String("infoPage"); }
    // Shown once its page is shown: hidden only when hidden on purpose.
    bool shown(const char *name) { return !part<QWidget>(name)->isHidden(); }
};

// The colour of the box's left border, half way down.
QString borderColour(DeviceWidget &w)
{
    // Renders the box into a pixmap and reads the pixel at x 0, the outer edge, so only the border
    // colour is measured.
    return w.grab().toImage().pixelColor(0, w.height() / 2).name();
}

} // namespace

void TestDeviceWidget::construction()
{
    Box box;
    QCOMPARE(box.w.title(), QStringLiteral("Stage left"));
    QCOMPARE(box.w.font().pointSize(), DeviceWidget::TitlePointSize);
    QCOMPARE(box.w.channelWidgets().size(), 24);
    QCOMPARE(box.w.channelWidgets().first()->channel(), 0);
    QCOMPARE(box.w.channelWidgets().last()->channel(), 23);
    QVERIFY(!box.onInfoPage());
    QVERIFY(!box.shown("pBError"));
    QVERIFY(!box.shown("pBRemoveDevice"));
    QVERIFY(box.shown("fInfo"));
    QVERIFY(!box.w.isBlinking());
    QCOMPARE(box.w.errorCount(), 0);
    // The error list draws its lines through ErrorViewDelegate, which turns the #E and #W markers
    // into colours.
    QVERIFY(qobject_cast<ErrorViewDelegate *>(box.part<QListView>("lVErrors")->itemDelegate()));
    QCOMPARE(box.button("pBClearErrors")->text(), QStringLiteral("CLEAR ERRORS"));
    QCOMPARE(box.button("pBRemoveDevice")->text(), QStringLiteral("REMOVE"));

    // A name with '&' shows as typed, not as a shortcut marker.
    DeviceWidget amp(dimmer(QStringLiteral("Light & Sound")));
    // The title doubles the ampersand so that it is not taken as a shortcut marker, while device()
    // keeps the name exactly as given.
    QCOMPARE(amp.title(), QStringLiteral("Light && Sound"));
    QCOMPARE(amp.device().name, QStringLiteral("Light & Sound"));
}

void TestDeviceWidget::channelCountBounded()
{
    // A bogus discovery answer must not make thousands of indicators; a status carries 24.
    DeviceWidget huge(dimmer(QStringLiteral("x"), 65535));
    // A count of 65535 is clamped to MaxChannels, and a negative count gives no indicators at all.
    QCOMPARE(huge.channelWidgets().size(), DeviceWidget::MaxChannels);
    DeviceWidget small(dimmer(QStringLiteral("x"), 12));
    QCOMPARE(small.channelWidgets().size(), 12);
    // These setStatus calls pass only if reports beyond the last indicator are ignored without
    // failing.
    small.setStatus(status());   // 24 channel reports for 12 indicators
    DeviceWidget none(dimmer(QStringLiteral("x"), -3));
    QCOMPARE(none.channelWidgets().size(), 0);
    none.setStatus(status());
}

void TestDeviceWidget::alarmOnAndOff()
{
    Box box;
    box.w.setStatus(status(true));
    QVERIFY(box.w.isBlinking());
    QVERIFY(box.shown("pBError"));
    QVERIFY(box.shown("pBClearErrors"));
    QVERIFY(box.shown("lVErrors"));
    QVERIFY(!box.onInfoPage());

    // The border alternates red and blue at each blink.
    QCOMPARE(borderColour(box.w), QStringLiteral("#52b1ee"));
    QTRY_VERIFY_WITH_TIMEOUT(box.w.hasAlarmBorder(), 3000);
    QCOMPARE(borderColour(box.w), QStringLiteral("#d20c16"));
    QTRY_VERIFY_WITH_TIMEOUT(!box.w.hasAlarmBorder(), 3000);
    QCOMPARE(borderColour(box.w), QStringLiteral("#52b1ee"));
    QTRY_VERIFY_WITH_TIMEOUT(box.w.hasAlarmBorder(), 3000);

    // A second alarm report does not restart the blinking.
    box.w.setStatus(status(true));
    QVERIFY(box.w.isBlinking());

    // Cleared while red: blinking stops with the blue border, the buttons go.
    box.w.setStatus(status(false));
    QVERIFY(!box.w.isBlinking());
    QVERIFY(!box.w.hasAlarmBorder());
    QCOMPARE(borderColour(box.w), QStringLiteral("#52b1ee"));
    QVERIFY(!box.shown("pBError"));
    QVERIFY(!box.shown("pBClearErrors"));
    // Waiting a little longer than one blink interval shows that the timer has stopped, not just
    // that the border was caught between two toggles.
    QTest::qWait(DeviceWidget::BlinkIntervalMs + 200);
    QVERIFY(!box.w.hasAlarmBorder());
}

void TestDeviceWidget::informationPageKeptWhileErrorFlagSet()
{
    Box box;
    box.w.setStatus(status(true));
    QPushButton *info = box.button("pBError");
    // asBack is false while the button leads to the information page, and true once it leads back
    // to the channels.
    QCOMPARE(info->property("asBack").toBool(), false);

    QTest::mouseClick(info, Qt::LeftButton);
    QVERIFY(box.onInfoPage());
    QCOMPARE(info->property("asBack").toBool(), true);
    // When the user opens the page, it shows no connection text.
    QVERIFY(!box.shown("lDeviceInfo"));

    // Kept through further reports while the dimmer still reports errors.
    box.w.setStatus(status(true));
    box.w.setStatus(status(true));
    QVERIFY(box.onInfoPage());
    QCOMPARE(info->property("asBack").toBool(), true);

    // The back button returns to the channels.
    QTest::mouseClick(info, Qt::LeftButton);
    QVERIFY(!box.onInfoPage());
    QCOMPARE(info->property("asBack").toBool(), false);
    box.w.setStatus(status(true));
    QVERIFY(!box.onInfoPage());

    // Opened again, then the errors are cleared: back to the channels, the button a warning again.
    QTest::mouseClick(info, Qt::LeftButton);
    QVERIFY(box.onInfoPage());
    // A clear status alone resets both the page and the button.
    box.w.setStatus(status(false));
    QVERIFY(!box.onInfoPage());
    QCOMPARE(info->property("asBack").toBool(), false);

    // A new alarm does not bring the information page back by itself.
    box.w.setStatus(status(true));
    QVERIFY(!box.onInfoPage());
}

void TestDeviceWidget::clearErrorsAsksForAddress()
{
    Box box;
    box.w.setStatus(status(true));
    QTest::mouseClick(box.button("pBError"), Qt::LeftButton);
    // The spy is created after the page is opened, so only the clear click is counted.
    QSignalSpy spy(&box.w, &DeviceWidget::clearErrorsInfo);
    QTest::mouseClick(box.button("pBClearErrors"), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    // The request carries the address that the box got from its DeviceInfo.
    QCOMPARE(spy.at(0).at(0).value<QHostAddress>(), QHostAddress(QStringLiteral("192.168.0.40")));
    // Only the request goes out; the box keeps its alarm until a clear report arrives.
    QVERIFY(box.w.isBlinking());
}

void TestDeviceWidget::connectionErrors_data()
{
    // Each row gives the label text after one and after two errors of the same kind.
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");

    // Errors after which the connection is made again say so until a good status.
    QTest::newRow("refused") << int(QAbstractSocket::ConnectionRefusedError)
                             << QStringLiteral("CONNECTION REFUESD\n1\nTRYING TO RECONNECT")
                             << QStringLiteral("CONNECTION REFUESD\n2\nTRYING TO RECONNECT");
    // The closed-connection text carries no count, so both texts are the same.
    QTest::newRow("closed") << int(QAbstractSocket::RemoteHostClosedError)
                            << QStringLiteral("REMOTE HOST CLOSED CONNECTION.\nTRYING TO RECONNECT")
                            << QStringLiteral("REMOTE HOST CLOSED CONNECTION.\nTRYING TO RECONNECT");
    // A timeout shows a count but no reconnect line.
    QTest::newRow("timeout") << int(QAbstractSocket::SocketTimeoutError)
                             << QStringLiteral("TIMEOUT\n1") << QStringLiteral("TIMEOUT\n2");
    QTest::newRow("network") << int(QAbstractSocket::NetworkError)
                             << QStringLiteral("NETWORK ERROR\n1\nTRYING TO RECONNECT")
                             << QStringLiteral("NETWORK ERROR\n2\nTRYING TO RECONNECT");
    // An unknown error leaves the label as it was, empty on a new box, but it still counts as an
    // error.
    QTest::newRow("unknown keeps text") << int(QAbstractSocket::UnknownSocketError) << QString() << QString();
}

void TestDeviceWidget::connectionErrors()
{
    QFETCH(int, error);
    QFETCH(QString, first);
    QFETCH(QString, second);

    Box box;
    // A connection error takes over the information page by itself: the error list, its clear
    // button and fInfo are hidden, and REMOVE appears.
    box.w.setStatus(status(true));
    const auto err = QAbstractSocket::SocketError(error);
    box.w.setConnectionError(err);
    QCOMPARE(box.part<QLabel>("lDeviceInfo")->text(), first);
    QCOMPARE(box.w.errorCount(), 1);
    QVERIFY(box.onInfoPage());
    QVERIFY(box.shown("lDeviceInfo"));
    QVERIFY(box.shown("pBRemoveDevice"));
    QVERIFY(!box.shown("lVErrors"));
    QVERIFY(!box.shown("pBClearErrors"));
    QVERIFY(!box.shown("fInfo"));

    // A second error of the same kind raises the count in the label from 1 to 2.
    box.w.setConnectionError(err);
    QCOMPARE(box.part<QLabel>("lDeviceInfo")->text(), second);
    QCOMPARE(box.w.errorCount(), 2);
}

void TestDeviceWidget::eleventhErrorRemoves()
{
    Box box;
    QSignalSpy lost(&box.w, &DeviceWidget::connectionLost);
    QSignalSpy removal(&box.w, &DeviceWidget::removeConnection);
    // The count covers every connection error of any kind: after one closed error, the refused
    // errors show 2, 3 and so on up to MaxConnectionErrors.
    box.w.setConnectionError(QAbstractSocket::RemoteHostClosedError);
    for (int i = 2; i <= DeviceWidget::MaxConnectionErrors; ++i) {
        box.w.setConnectionError(QAbstractSocket::ConnectionRefusedError);
        QCOMPARE(box.part<QLabel>("lDeviceInfo")->text(),
                 QStringLiteral("CONNECTION REFUESD\n%1\nTRYING TO RECONNECT").arg(i));
        QCOMPARE(lost.count(), 0);
    }
    // The eleventh drops the box; the dimmer is not removed from the connection manager,
    // which goes on looking for it.
    box.w.setConnectionError(QAbstractSocket::ConnectionRefusedError);
    QCOMPARE(lost.count(), 1);
    QCOMPARE(lost.at(0).at(0).value<QHostAddress>(), QHostAddress(QStringLiteral("192.168.0.40")));
    QCOMPARE(removal.count(), 0);
    // The label still shows the count of the last error before the drop; the error that drops the
    // box does not update it.
    QCOMPARE(box.part<QLabel>("lDeviceInfo")->text(), QStringLiteral("CONNECTION REFUESD\n10\nTRYING TO RECONNECT"));

    // Pressing REMOVE is the user's removal.
    QTest::mouseClick(box.button("pBRemoveDevice"), Qt::LeftButton);
    // Only the click emits removeConnection, and connectionLost is not sent again.
    QCOMPARE(removal.count(), 1);
    QCOMPARE(lost.count(), 1);
}

void TestDeviceWidget::goodStatusEndsConnectionError()
{
    Box box;
    for (int i = 0; i < 9; ++i)
        box.w.setConnectionError(QAbstractSocket::SocketTimeoutError);
    box.w.setStatus(status(false));
    // A status after connection errors resets the count to zero, leaves the information page,
    // hides REMOVE and shows fInfo again.
    QCOMPARE(box.w.errorCount(), 0);
    QVERIFY(!box.onInfoPage());
    QVERIFY(!box.shown("pBRemoveDevice"));
    QVERIFY(box.shown("fInfo"));

    // The count starts again: ten more errors are shown before removal.
    QSignalSpy removal(&box.w, &DeviceWidget::connectionLost);
    for (int i = 0; i < DeviceWidget::MaxConnectionErrors; ++i)
        box.w.setConnectionError(QAbstractSocket::SocketTimeoutError);
    // Had the count not restarted, the nine earlier errors plus these would have passed the limit
    // and sent connectionLost.
    QCOMPARE(removal.count(), 0);

    // With the user on the information page and errors still reported, the page stays but
    // the stale connection text and REMOVE go.
    box.w.setStatus(status(true));
    QTest::mouseClick(box.button("pBError"), Qt::LeftButton);
    box.w.setConnectionError(QAbstractSocket::NetworkError);
    box.w.setStatus(status(true));
    QVERIFY(box.onInfoPage());
    // The alarm status keeps the page the user opened but hides the stale connection text and
    // REMOVE, bringing back the error list and its clear button.
    QVERIFY(!box.shown("lDeviceInfo"));
    QVERIFY(!box.shown("pBRemoveDevice"));
    QVERIFY(box.shown("lVErrors"));
    QVERIFY(box.shown("pBClearErrors"));
    QVERIFY(box.shown("fInfo"));
}

void TestDeviceWidget::errorList_data()
{
    // Each row lists the flags to set and the error lines expected, in order.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("expected");
    // Rows name the flags set as "list:index" pairs.
    QTest::newRow("none") << QStringList() << QStringList();
    // Within one channel, errors marked #E come first (output shorted, triac shorted), then
    // warnings marked #W (overload, fuse missing, open circuit), all under a "CHANNEL: n" header
    // where n is the index plus one.
    QTest::newRow("first channel, every kind")
        << QStringList{"openCircuit:0", "overload:0", "triacShorted:0", "fuseMissing:0", "outputShorted:0"}
        << QStringList{"CHANNEL: 1", "#E:\tOUTPUT SHORTED", "#E:\tTRIAC SHORTED", "#W:\tOVERLOAD",
                       "#W:\tFUSE MISSING", "#W:\tOPEN CIRCUT"};
    // Channels are listed by ascending index, whatever order the flags come in, so index 4 comes
    // before 23.
    QTest::newRow("channels in order")
        << QStringList{"overload:23", "fuseMissing:4"}
        << QStringList{"CHANNEL: 5", "#W:\tFUSE MISSING", "CHANNEL: 24", "#W:\tOVERLOAD"};
    // Device lines follow all channel lines, in the order phase loss, phase error, thermistor
    // missing, thermistor shorted and module not responding, numbered one above the index with no
    // tab after the marker; the temperature warning adds no line.
    QTest::newRow("device conditions after channels")
        << QStringList{"moduleNotResponding:2", "thermistorShorted:0", "thermistorMissing:1", "phaseError:0",
                       "phaseLoss:2", "temperatureWarning:0", "outputShorted:9"}
        << QStringList{"CHANNEL: 10", "#E:\tOUTPUT SHORTED", "#E:PHASE 3 LOSS", "#E:PHASE 1 ERROR 1",
                       "#E:TERMISTOR 2 MISSING", "#E:TERMISTOR 1 SHORTED", "#E:MODULE 3 NOT RESPONDING"};
}

void TestDeviceWidget::errorList()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);

    // The sizes match a status: 24 per-channel flags, three for phases and modules, and two for
    // the temperature sensors.
    QHash<QString, QVector<quint8>> lists{
        {"overload", QVector<quint8>(24)},      {"outputShorted", QVector<quint8>(24)},
        {"fuseMissing", QVector<quint8>(24)},   {"openCircuit", QVector<quint8>(24)},
        {"triacShorted", QVector<quint8>(24)},  {"temperatureWarning", QVector<quint8>(2)},
        {"phaseLoss", QVector<quint8>(3)},      {"moduleNotResponding", QVector<quint8>(3)},
        {"phaseError", QVector<quint8>(3)},     {"thermistorMissing", QVector<quint8>(2)},
        {"thermistorShorted", QVector<quint8>(2)},
    };
    for (const QString &line : lines) {
        const QStringList parts = line.split(QLatin1Char(':'));
        // Each "list:index" pair sets one flag to 1.
        lists[parts[0]][parts[1].toInt()] = 1;
    }
    StatusErrors errors;
    errors.setOverload(lists["overload"]);
    errors.setOutputShorted(lists["outputShorted"]);
    errors.setFuseMissing(lists["fuseMissing"]);
    errors.setOpenCircuit(lists["openCircuit"]);
    errors.setTriacShorted(lists["triacShorted"]);
    errors.setTemperatureWarning(lists["temperatureWarning"]);
    errors.setPhaseLoss(lists["phaseLoss"]);
    errors.setModuleNotResponding(lists["moduleNotResponding"]);
    errors.setPhaseError(lists["phaseError"]);
    errors.setThermistorMissing(lists["thermistorMissing"]);
    errors.setThermistorShorted(lists["thermistorShorted"]);
    errors.setErrorFlag(1);

    StatusInfo info = status(true);
    info.setErrors(errors);
    DeviceWidget box(dimmer());
    box.setStatus(info);
    // The list model holds exactly the lines that errorLines() returns, so its row count matches
    // as well.
    QCOMPARE(box.errorLines(), expected);
    QCOMPARE(box.findChild<QListView *>(QStringLiteral("lVErrors"))->model()->rowCount(), expected.size());
}

void TestDeviceWidget::valueLabels()
{
    StatusInfo info = status();
    // Frequency, current and temperature arrive scaled by ten, so 499 reads 49.9 Hz, 1234 reads
    // 123.4 A and 215 reads 21.5°C; voltages show as they come.
    info.setFrequency(499);
    info.setCurrent(1234);
    info.setTemperatures({215, 0});
    info.setPhaseVoltages({230, 229, 0});
    // Fan 1, with value 1, reads ON, and fan 2, with value 2, reads OFF.
    info.setFans({1, 2});

    DeviceWidget box(dimmer());
    box.setStatus(info);
    auto text = [&box](const char *name) { return box.findChild<QLabel *>(QLatin1String(name))->text(); };
    QCOMPARE(text("lFrequency"), QStringLiteral("49.9 Hz"));
    QCOMPARE(text("lCurrent"), QStringLiteral("123.4 A"));
    QCOMPARE(text("lTemp1"), QStringLiteral("21.5\u00B0C"));
    QCOMPARE(text("lTemp2"), QStringLiteral("0.0\u00B0C"));
    QCOMPARE(text("lPV1"), QStringLiteral("230 V"));
    QCOMPARE(text("lPV2"), QStringLiteral("229 V"));
    QCOMPARE(text("lPV3"), QStringLiteral("0 V"));
    QCOMPARE(text("lFan1"), QStringLiteral("ON"));
    QCOMPARE(text("lFan2"), QStringLiteral("OFF"));

    // Short measurement lists read as zero rather than failing.
    StatusInfo shortInfo = status();
    // A missing voltage, second temperature or fan reads as 0 V, 0.0°C or OFF.
    shortInfo.setPhaseVoltages({});
    shortInfo.setTemperatures({100});
    shortInfo.setFans({});
    box.setStatus(shortInfo);
    QCOMPARE(text("lPV1"), QStringLiteral("0 V"));
    QCOMPARE(text("lTemp2"), QStringLiteral("0.0\u00B0C"));
    QCOMPARE(text("lFan1"), QStringLiteral("OFF"));
}

void TestDeviceWidget::labelLevels_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("level");

    // Each row sets one sensor flag at index and names the label that must change colour, where
    // index 0 is lTemp1 or lPV1; level 1 is the warning colour and 2 the error colour.
    QTest::newRow("temperature warning") << "temperatureWarning" << 0 << "lTemp1" << 1;
    QTest::newRow("thermistor missing") << "thermistorMissing" << 1 << "lTemp2" << 2;
    QTest::newRow("thermistor shorted") << "thermistorShorted" << 0 << "lTemp1" << 2;
    QTest::newRow("phase loss") << "phaseLoss" << 2 << "lPV3" << 2;
    QTest::newRow("phase error") << "phaseError" << 1 << "lPV2" << 2;
}

void TestDeviceWidget::labelLevels()
{
    QFETCH(QString, flag);
    QFETCH(int, index);
    QFETCH(QString, label);
    QFETCH(int, level);

    DeviceWidget box(dimmer());
    QLabel *target = box.findChild<QLabel *>(label);
    box.setStatus(status());
    // With no flags set, the label has the normal style.
    QCOMPARE(target->styleSheet(), QString(DeviceWidget::LevelStyles[0]));

    StatusErrors errors;
    // Phase flags come in threes and temperature flags in twos.
    QVector<quint8> set = flags(flag.startsWith(QLatin1String("phase")) ? 3 : 2, {index});
    if (flag == QLatin1String("temperatureWarning"))
        errors.setTemperatureWarning(set);
    else if (flag == QLatin1String("thermistorMissing"))
        errors.setThermistorMissing(set);
    else if (flag == QLatin1String("thermistorShorted"))
        errors.setThermistorShorted(set);
    else if (flag == QLatin1String("phaseLoss"))
        errors.setPhaseLoss(set);
    else
        errors.setPhaseError(set);
    StatusInfo info = status();
    info.setErrors(errors);
    box.setStatus(info);
    QCOMPARE(target->styleSheet(), QString(DeviceWidget::LevelStyles[level]));
    // Fixes the two colour styles so that the levels in the data rows stand for warning and error.
    QCOMPARE(QString(DeviceWidget::LevelStyles[level]),
             QString(level == 1 ? "color: #FF7E22;" : "color: #D20C16;"));

    // Missing beats warning on the same sensor; the other labels stay normal.
    if (flag == QLatin1String("thermistorMissing")) {
        // With both missing and warning set on the same sensor, the label keeps the error level.
        errors.setTemperatureWarning(flags(2, {index}));
        info.setErrors(errors);
        box.setStatus(info);
        QCOMPARE(target->styleSheet(), QString(DeviceWidget::LevelStyles[2]));
    }
    for (const char *other : {"lTemp1", "lTemp2", "lPV1", "lPV2", "lPV3"}) {
        // Labels without a flag keep the plain grey style.
        if (label != QLatin1String(other))
            QCOMPARE(box.findChild<QLabel *>(QLatin1String(other))->styleSheet(), QString("color: #c8c8c8;"));
    }

    // A status without flags brings the target back to the normal style.
    box.setStatus(status());
    QCOMPARE(target->styleSheet(), QString(DeviceWidget::LevelStyles[0]));
}

void TestDeviceWidget::channelsFollowStatus()
{
    StatusInfo info = status(true);
    // A default StatusInfo already carries channel reports, and indexes 0 and 5 are changed in
    // place.
    QVector<ChannelInfo> channels = info.channels();
    channels[0].setOutput(0);
    channels[5].setOutput(420);
    info.setChannels(channels);
    StatusErrors errors = info.errors();
    // Fuse missing counts as a warning for channel 0 and triac shorted as an error for channel 5;
    // channel 1, with no flags, stays at level 0.
    errors.setFuseMissing(flags(24, {0}));
    errors.setTriacShorted(flags(24, {5}));
    info.setErrors(errors);

    DeviceWidget box(dimmer());
    box.setStatus(info);
    ChannelWidget *first = box.channelWidgets().at(0);
    ChannelWidget *sixth = box.channelWidgets().at(5);
    QCOMPARE(first->errorLevel(), uchar(1));
    QCOMPARE(sixth->errorLevel(), uchar(2));
    QCOMPARE(box.channelWidgets().at(1)->errorLevel(), uchar(0));
    QCOMPARE(sixth->findChild<QProgressBar *>()->value(), 420);
    // Channel 0 at output 0 gets the whole-bar warning style and channel 5 at 420 the chunk error
    // style; 420 reads 42% in its tip.
    QCOMPARE(first->findChild<QProgressBar *>()->styleSheet(), QString(ChannelWidget::WarningEmptyStyle));
    QCOMPARE(sixth->findChild<QProgressBar *>()->styleSheet(), QString(ChannelWidget::ErrorChunkStyle));
    QVERIFY(sixth->toolTipText().startsWith(QStringLiteral("Channel output:\t42%")));
}

void TestDeviceWidget::renamedAtStatus()
{
    DeviceWidget box(dimmer(QStringLiteral("Old")));
    // A status that carries a new name renames the box.
    box.setStatus(status(false, QStringLiteral("FOH <truss> & co")));
    // Only the ampersand is doubled in the title; the angle brackets stay, and the address is the
    // one the box started with.
    QCOMPARE(box.title(), QStringLiteral("FOH <truss> && co"));
    QCOMPARE(box.device().name, QStringLiteral("FOH <truss> & co"));
    QCOMPARE(box.device().address, QHostAddress(QStringLiteral("192.168.0.40")));
}

void TestDeviceWidget::delegateColours_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("shown");

    // Each row gives the colour chosen for a line and the text drawn once its marker is dropped.
    QTest::newRow("error") << "#E:\tTRIAC SHORTED" << "#d20c16" << "\tTRIAC SHORTED";
    QTest::newRow("warning") << "#W:\tOVERLOAD" << "#ff7e22" << "\tOVERLOAD";
    QTest::newRow("header") << "CHANNEL: 3" << "#c8c8c8" << "CHANNEL: 3";
    // A marker counts only at the very start of a line; elsewhere the line is plain and drawn
    // whole.
    QTest::newRow("marker only further in") << "X#E:" << "#c8c8c8" << "X#E:";
}

void TestDeviceWidget::delegateColours()
{
    QFETCH(QString, line);
    QFETCH(QString, colour);
    QFETCH(QString, shown);
    QCOMPARE(ErrorViewDelegate::colorOf(line).name(), colour);
    QCOMPARE(ErrorViewDelegate::shownText(line), shown);
}

void TestDeviceWidget::delegatePaints()
{
    // The three lines share the same text and differ only in marker, so their drawn glyphs can be
    // compared.
    QStringListModel model({QStringLiteral("#E:OVERLOAD"), QStringLiteral("#W:OVERLOAD"), QStringLiteral("OVERLOAD")});
    ErrorViewDelegate delegate;
    auto paint = [&](int row) {
        QImage image(200, 24, QImage::Format_RGB32);
        // The black background makes every drawn pixel stand out.
        image.fill(Qt::black);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = image.rect();
        delegate.paint(&painter, option, model.index(row));
        painter.end();
        return image;
    };
    // Where text is drawn, and the brightest colour it is drawn in.
    auto analyse = [](const QImage &image, QColor *brightest) {
        QVector<bool> mask;
        int best = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                mask.append(c != Qt::black);
                // The brightest pixel is taken as the text colour, because anti-aliased edges
                // blend into the black background and come out darker.
                if (c.red() + c.green() + c.blue() > best) {
                    best = c.red() + c.green() + c.blue();
                    *brightest = c;
                }
            }
        }
        return mask;
    };
    QColor error, warning, plain;
    const QVector<bool> errorMask = analyse(paint(0), &error);
    const QVector<bool> warningMask = analyse(paint(1), &warning);
    const QVector<bool> plainMask = analyse(paint(2), &plain);
    // The plain row must draw something; otherwise empty masks would compare equal without testing
    // anything.
    QVERIFY(plainMask.contains(true));
    // The marker is not drawn: the same glyphs in the same places.
    QCOMPARE(errorMask, plainMask);
    QCOMPARE(warningMask, plainMask);
    QCOMPARE(error.name(), QStringLiteral("#d20c16"));
    QCOMPARE(warning.name(), QStringLiteral("#ff7e22"));
    QCOMPARE(plain.name(), QStringLiteral("#c8c8c8"));
}

// QTEST_MAIN creates the QApplication that the widgets need and runs every private slot.
QTEST_MAIN(TestDeviceWidget)
#include "tst_devicewidget.moc"
