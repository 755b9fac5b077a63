// SPDX-License-Identifier: GPL-3.0-or-later
// Summary panel: boxes per dimmer, selector entries and filter, statuses, errors, removal, clearing.
#include "channelswidget.h"
#include "connectionmanager.h"
#include "devicewidget.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

class TestChannelsWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void createsBoxesAndEntries();
    void ownSelectorWhenNoneHanded();
    void handedSelectorLaterTakesEntries();
    void selectorFilters();
    void statusReachesBoxAndRenames_data();
    void statusReachesBoxAndRenames();
    void unknownAddressesChangeNothing();
    void connectionErrorsThenRemoval();
    void removeButtonRemovesBox();
    void removingFilteredDimmerShowsAll();
    void sameAddressAgainReplacesBox();
    void mappedAddressFindsBox();
    void clearDevices();
    void managerSignalsReachPanel();
    void boxesOutOfViewFollowOnceScrolledIn();
};

namespace {

// These three addresses are used throughout; three() pairs them with Left, Right and FOH in that
// order.
const QHostAddress A(QStringLiteral("10.0.0.1"));
const QHostAddress B(QStringLiteral("10.0.0.2"));
const QHostAddress C(QStringLiteral("10.0.0.3"));

// Builds a device description carrying only a name and an address.
DeviceInfo dimmer(const QString &name, const QHostAddress &addr)
{
    DeviceInfo dev;
    dev.name = name;
    dev.address = addr;
    return dev;
}

QList<DeviceInfo> three()
{
    return {dimmer(QStringLiteral("Left"), A), dimmer(QStringLiteral("Right"), B), dimmer(QStringLiteral("FOH"), C)};
}

// A status report whose only set field is the dimmer's name; every other field keeps its default.
StatusInfo status(const QString &name)
{
    StatusInfo info;
    info.setName(name);
    return info;
}

// Reads every entry's text in order, the "All devices" entry at index 0 included.
QStringList entries(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

QStringList names(const QList<DeviceInfo> &devs)
{
    QStringList list;
    for (const DeviceInfo &dev : devs)
        list << dev.name;
    return list;
}

// A shown panel with a selector of its creator's, as the preview tool bar hands it.
struct Panel
{
    QWidget window;
    // Declared before w, so the selector already exists when the panel's constructor receives it;
    // swapping the two lines would hand over an uninitialized pointer. Both are children of window
    // and are deleted with it.
    QComboBox *combo = new QComboBox(&window);
    ChannelsWidget *w = new ChannelsWidget(combo, &window);
    Panel()
    {
        window.resize(1200, 800);
        // Showing the window lets isVisibleTo report what the filter hides.
        window.show();
    }
    // Checks for a box first, so a removed dimmer counts as not visible instead of dereferencing
    // nullptr.
    bool visible(const QHostAddress &addr) { return w->deviceWidget(addr) && w->deviceWidget(addr)->isVisibleTo(w); }
};

} // namespace

void TestChannelsWidget::initTestCase()
{
    // The panel and its boxes wire themselves to the one connection manager; it opens no socket.
    QVERIFY(ConnectionManager::instance());
}

void TestChannelsWidget::createsBoxesAndEntries()
{
    Panel p;
    // Before any dimmer the selector holds only "All devices" at index 0.
    QCOMPARE(entries(p.combo), QStringList{"All devices"});
    QVERIFY(!p.w->hasDevices());
    QVERIFY(p.w->connectedDevices().isEmpty());

    p.w->createDeviceWidgets(three());
    // Each dimmer adds "name (address)" in the order given, so a dimmer's entry index is its list
    // position plus one.
    QCOMPARE(entries(p.combo),
             (QStringList{"All devices", "Left (10.0.0.1)", "Right (10.0.0.2)", "FOH (10.0.0.3)"}));
    // The entry's data holds the address as text.
    QCOMPARE(p.combo->itemData(2).toString(), QStringLiteral("10.0.0.2"));
    QCOMPARE(p.combo->currentIndex(), 0);
    QVERIFY(p.w->hasDevices());
    QCOMPARE(names(p.w->connectedDevices()), (QStringList{"Left", "Right", "FOH"}));
    QCOMPARE(p.w->connectedDevices().at(1).address, B);
    QVERIFY(p.visible(A) && p.visible(B) && p.visible(C));
    QCOMPARE(p.w->deviceWidget(B)->title(), QStringLiteral("Right"));
    QCOMPARE(p.w->selector(), p.combo);
    // The handed selector is a child of the window, not of the panel, so finding none under the
    // panel shows it made no second one.
    QVERIFY(!p.w->findChild<QComboBox *>());   // no selector of its own beside the handed one
}

void TestChannelsWidget::ownSelectorWhenNoneHanded()
{
    // Without a handed selector the panel makes its own as a child and fills it the same way.
    ChannelsWidget w;
    QComboBox *own = w.selector();
    QVERIFY(own);
    QCOMPARE(own->parentWidget(), &w);
    QCOMPARE(entries(own), QStringList{"All devices"});
    w.createDeviceWidgets(three());
    QCOMPARE(own->count(), 4);
}

void TestChannelsWidget::handedSelectorLaterTakesEntries()
{
    ChannelsWidget w;
    w.createDeviceWidgets(three());
    // QPointer turns null when the panel deletes its own selector on being handed another.
    QPointer<QComboBox> own = w.selector();

    QComboBox toolBarChoice;
    // The handed selector receives all current entries at once, not only those added later.
    w.setSelector(&toolBarChoice);
    QVERIFY(own.isNull());
    QCOMPARE(entries(&toolBarChoice),
             (QStringList{"All devices", "Left (10.0.0.1)", "Right (10.0.0.2)", "FOH (10.0.0.3)"}));

    // The handed selector filters from now on.
    w.show();
    // Index 3 is FOH, so only C's box stays visible.
    toolBarChoice.setCurrentIndex(3);
    QVERIFY(w.deviceWidget(C)->isVisibleTo(&w));
    QVERIFY(!w.deviceWidget(A)->isVisibleTo(&w));

    // Handing it back leaves it empty and gives the panel its own again, showing all.
    w.setSelector(nullptr);
    // Handing back nullptr empties the old selector, builds a fresh one of the panel's own with
    // all four entries, and shows every box again.
    QCOMPARE(toolBarChoice.count(), 0);
    QVERIFY(w.selector() && w.selector() != &toolBarChoice);
    QCOMPARE(w.selector()->count(), 4);
    QVERIFY(w.deviceWidget(A)->isVisibleTo(&w));
}

void TestChannelsWidget::selectorFilters()
{
    Panel p;
    p.w->createDeviceWidgets(three());

    // Index 2 is Right, the second dimmer, so only B's box stays visible.
    p.combo->setCurrentIndex(2);
    QVERIFY(!p.visible(A));
    QVERIFY(p.visible(B));
    QVERIFY(!p.visible(C));

    p.combo->setCurrentIndex(1);
    QVERIFY(p.visible(A));
    QVERIFY(!p.visible(B));

    p.combo->setCurrentIndex(0);
    QVERIFY(p.visible(A) && p.visible(B) && p.visible(C));

    // New dimmers return the choice to all of them.
    p.combo->setCurrentIndex(1);
    // Adding any dimmer resets the choice to index 0, so the box the filter had hidden reappears.
    p.w->createDeviceWidgets({dimmer(QStringLiteral("Spare"), QHostAddress(QStringLiteral("10.0.0.9")))});
    QCOMPARE(p.combo->currentIndex(), 0);
    QVERIFY(p.visible(B));
}

void TestChannelsWidget::statusReachesBoxAndRenames_data()
{
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("entry");

    QTest::newRow("same name") << "Right" << "Right (10.0.0.2)";
    QTest::newRow("renamed") << "Dimmer rack 2" << "Dimmer rack 2 (10.0.0.2)";
    // The old text contains the new name, yet the entry and the box must agree.
    QTest::newRow("shortened") << "Righ" << "Righ (10.0.0.2)";
    // The name goes into the entry and the title as plain text, tags included.
    QTest::newRow("markup shown as typed") << "<b>R</b>" << "<b>R</b> (10.0.0.2)";
}

void TestChannelsWidget::statusReachesBoxAndRenames()
{
    QFETCH(QString, newName);
    QFETCH(QString, entry);

    Panel p;
    p.w->createDeviceWidgets(three());
    StatusInfo info = status(newName);
    // 500 shows as "50.0 Hz", one decimal of the value divided by ten.
    info.setFrequency(500);
    p.w->deviceInfo(B, info);

    DeviceWidget *box = p.w->deviceWidget(B);
    QCOMPARE(box->findChild<QLabel *>(QStringLiteral("lFrequency"))->text(), QStringLiteral("50.0 Hz"));
    QCOMPARE(box->title(), newName);
    QCOMPARE(p.combo->itemText(2), entry);
    QCOMPARE(p.w->connectedDevices().at(1).name, newName);
    QCOMPARE(p.combo->itemText(1), QStringLiteral("Left (10.0.0.1)"));
    // Only B's box received the report, so A's frequency label stays empty.
    QCOMPARE(p.w->deviceWidget(A)->findChild<QLabel *>(QStringLiteral("lFrequency"))->text(), QString());

    // Filtering and removal still find the renamed dimmer.
    p.combo->setCurrentIndex(2);
    QVERIFY(p.visible(B) && !p.visible(A));
    p.w->removeDevice(B);
    QCOMPARE(p.combo->count(), 3);
    QVERIFY(!entries(p.combo).contains(entry));
}

void TestChannelsWidget::unknownAddressesChangeNothing()
{
    Panel p;
    p.w->createDeviceWidgets(three());
    const QHostAddress stranger(QStringLiteral("10.0.0.77"));
    // A report, a timeout and a removal for an address with no box are all ignored, leaving four
    // entries and the same three dimmers.
    p.w->deviceInfo(stranger, status(QStringLiteral("Ghost")));
    p.w->informationTimeout(stranger, QAbstractSocket::SocketTimeoutError);
    p.w->removeDevice(stranger);
    QCOMPARE(p.combo->count(), 4);
    QCOMPARE(names(p.w->connectedDevices()), (QStringList{"Left", "Right", "FOH"}));
}

void TestChannelsWidget::connectionErrorsThenRemoval()
{
    Panel p;
    p.w->createDeviceWidgets(three());
    QPointer<DeviceWidget> box = p.w->deviceWidget(B);
    QLabel *text = box->findChild<QLabel *>(QStringLiteral("lDeviceInfo"));

    // Each of the first ten timeouts shows "TIMEOUT" with the running count beneath it, and the
    // box stays.
    for (int i = 1; i <= 10; ++i) {
        p.w->informationTimeout(B, QAbstractSocket::SocketTimeoutError);
        QCOMPARE(text->text(), QStringLiteral("TIMEOUT\n%1").arg(i));
    }
    QCOMPARE(p.combo->count(), 4);

    // The eleventh timeout removes the box, its entry and the dimmer from the connected list.
    p.w->informationTimeout(B, QAbstractSocket::SocketTimeoutError);
    QCOMPARE(p.w->deviceWidget(B), nullptr);
    QCOMPARE(entries(p.combo), (QStringList{"All devices", "Left (10.0.0.1)", "FOH (10.0.0.3)"}));
    QCOMPARE(names(p.w->connectedDevices()), (QStringList{"Left", "FOH"}));
    // The box itself may go only once events run, so QTRY_VERIFY waits for the QPointer to clear.
    QTRY_VERIFY(box.isNull());

    // Later errors and reports for it are ignored.
    p.w->informationTimeout(B, QAbstractSocket::SocketTimeoutError);
    p.w->deviceInfo(B, status(QStringLiteral("Right")));
    // A report for a removed address does not bring its box or entry back.
    QCOMPARE(p.combo->count(), 3);
}

void TestChannelsWidget::removeButtonRemovesBox()
{
    Panel p;
    p.w->createDeviceWidgets(three());
    DeviceWidget *box = p.w->deviceWidget(A);
    // After a refused connection, clicking the box's remove button takes out both the box and its
    // entry.
    p.w->informationTimeout(A, QAbstractSocket::ConnectionRefusedError);
    QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("pBRemoveDevice")), Qt::LeftButton);
    QCOMPARE(p.w->deviceWidget(A), nullptr);
    QCOMPARE(entries(p.combo), (QStringList{"All devices", "Right (10.0.0.2)", "FOH (10.0.0.3)"}));
}

void TestChannelsWidget::removingFilteredDimmerShowsAll()
{
    Panel p;
    p.w->createDeviceWidgets(three());
    p.combo->setCurrentIndex(2);
    // Removing the dimmer the selector shows returns the choice to all, so the others become
    // visible.
    p.w->removeDevice(B);
    QCOMPARE(p.combo->currentIndex(), 0);
    QVERIFY(p.visible(A) && p.visible(C));
}

void TestChannelsWidget::sameAddressAgainReplacesBox()
{
    Panel p;
    p.w->createDeviceWidgets(three());
    QPointer<DeviceWidget> old = p.w->deviceWidget(B);
    // A second create for a known address replaces the box. The old entry leaves its place and the
    // new one is appended at the end, and the connected list is reordered the same way.
    p.w->createDeviceWidgets({dimmer(QStringLiteral("Right again"), B)});
    QVERIFY(p.w->deviceWidget(B) != old);
    QCOMPARE(entries(p.combo),
             (QStringList{"All devices", "Left (10.0.0.1)", "FOH (10.0.0.3)", "Right again (10.0.0.2)"}));
    QCOMPARE(names(p.w->connectedDevices()), (QStringList{"Left", "FOH", "Right again"}));
    // The old box is deleted only once events run.
    QTRY_VERIFY(old.isNull());
}

void TestChannelsWidget::mappedAddressFindsBox()
{
    Panel p;
    p.w->createDeviceWidgets(three());
    // The IPv4-mapped form of C's address must reach the box made for plain C, and the entry keeps
    // the plain address text.
    const QHostAddress mapped(QStringLiteral("::ffff:10.0.0.3"));
    p.w->deviceInfo(mapped, status(QStringLiteral("FOH 2")));
    QCOMPARE(p.w->deviceWidget(C)->title(), QStringLiteral("FOH 2"));
    QCOMPARE(p.combo->itemText(3), QStringLiteral("FOH 2 (10.0.0.3)"));
}

void TestChannelsWidget::clearDevices()
{
    Panel p;
    p.w->createDeviceWidgets(three());
    // A filter is chosen first, so clear must also reset the selector to the lone "All devices"
    // entry.
    p.combo->setCurrentIndex(3);
    QPointer<DeviceWidget> box = p.w->deviceWidget(A);
    p.w->clear();
    // Boxes are gone as soon as clear returns, without waiting for events as single removals do.
    QVERIFY(box.isNull());
    QVERIFY(!p.w->hasDevices());
    QVERIFY(p.w->connectedDevices().isEmpty());
    QCOMPARE(entries(p.combo), QStringList{"All devices"});
    QVERIFY(p.w->findChildren<DeviceWidget *>().isEmpty());

    // After clearing, the panel takes new dimmers as before.
    p.w->createDeviceWidgets({dimmer(QStringLiteral("Left"), A)});
    QCOMPARE(p.combo->count(), 2);
    QVERIFY(p.visible(A));
}

void TestChannelsWidget::managerSignalsReachPanel()
{
    Panel p;
    p.w->createDeviceWidgets(three());
    ConnectionManager *manager = ConnectionManager::instance();

    // The panel follows the singleton's signals directly: a default report shows the fan as OFF,
    // an error is counted once, and removeConnection drops the box.
    emit manager->deviceStatus(A, status(QStringLiteral("Left")));
    QCOMPARE(p.w->deviceWidget(A)->findChild<QLabel *>(QStringLiteral("lFan1"))->text(), QStringLiteral("OFF"));
    emit manager->connectionError(A, QAbstractSocket::NetworkError);
    QCOMPARE(p.w->deviceWidget(A)->errorCount(), 1);
    emit manager->removeConnection(A);
    QCOMPARE(p.w->deviceWidget(A), nullptr);
    QCOMPARE(p.combo->count(), 3);

    // The spy sits on B's box because A's was removed just above.
    QSignalSpy clearRequests(p.w->deviceWidget(B), &DeviceWidget::clearErrorsInfo);
    // A report with error flag 1 set, built in place by an immediately called lambda.
    p.w->deviceWidget(B)->setStatus([] {
        StatusInfo info;
        StatusErrors errors;
        errors.setErrorFlag(1);
        info.setErrors(errors);
        return info;
    }());
    // The error button is clicked before the clear button, and the clear request must be sent
    // exactly once.
    QTest::mouseClick(p.w->deviceWidget(B)->findChild<QPushButton *>(QStringLiteral("pBError")), Qt::LeftButton);
    QTest::mouseClick(p.w->deviceWidget(B)->findChild<QPushButton *>(QStringLiteral("pBClearErrors")), Qt::LeftButton);
    QCOMPARE(clearRequests.count(), 1);
}

void TestChannelsWidget::boxesOutOfViewFollowOnceScrolledIn()
{
    // With eight boxes in a 1100 by 400 panel, the later boxes start outside the scroll area's
    // view.
    ChannelsWidget panel;
    panel.resize(1100, 400);
    panel.show();
    // Waiting for exposure and then processing events lets the layout place the boxes before
    // visibility is judged.
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QList<DeviceInfo> devs;
    for (int i = 0; i < 8; ++i)
        devs << dimmer(QStringLiteral("D%1").arg(i), QHostAddress(quint32(0x0A000101 + i)));
    panel.createDeviceWidgets(devs);
    QApplication::processEvents();

    for (const DeviceInfo &dev : devs)
        panel.deviceInfo(dev.address, status(dev.name + QStringLiteral(" live")));
    DeviceWidget *first = panel.deviceWidget(devs.first().address);
    DeviceWidget *last = panel.deviceWidget(devs.last().address);
    // Every box holds its report; only those in view repaint at once.
    QCOMPARE(last->title(), QStringLiteral("D7 live"));
    // updatesEnabled separates boxes that repaint at once from those that only store their report.
    QVERIFY(first->updatesEnabled());
    QVERIFY(!last->updatesEnabled());

    QScrollBar *bar = panel.findChild<QScrollArea *>()->verticalScrollBar();
    // Scrolling to the bottom brings the last box into view; the change takes effect after events
    // run, hence QTRY_VERIFY.
    bar->setValue(bar->maximum());
    QTRY_VERIFY(last->updatesEnabled());

    // In view again it follows the next report at once, the box now out of view does not.
    panel.deviceInfo(devs.last().address, status(QStringLiteral("D7 again")));
    panel.deviceInfo(devs.first().address, status(QStringLiteral("D0 again")));
    QVERIFY(last->updatesEnabled());
    QVERIFY(!first->updatesEnabled());
    // The box now out of view still took its new title even with repainting off.
    QCOMPARE(first->title(), QStringLiteral("D0 again"));

    // Chosen alone in the selector, a box out of view moves up into it.
    bar->setValue(0);
    // Scrolled back to the top, the last box stores a new report without repainting.
    panel.deviceInfo(devs.last().address, status(QStringLiteral("D7 third")));
    QVERIFY(!last->updatesEnabled());
    // Entry devs.size() belongs to the last dimmer, because "All devices" sits at index 0.
    panel.selector()->setCurrentIndex(devs.size());
    QTRY_VERIFY(last->updatesEnabled());

    // A hidden panel repaints nothing; shown again, the boxes in view follow once more.
    panel.selector()->setCurrentIndex(0);
    // Hiding the panel stops repainting even for the top box; showing it again restores repainting
    // once events run.
    panel.hide();
    panel.deviceInfo(devs.first().address, status(QStringLiteral("D0 hidden")));
    QVERIFY(!first->updatesEnabled());
    panel.show();
    QTRY_VERIFY(first->updatesEnabled());
}

QTEST_MAIN(TestChannelsWidget)
#include "tst_channelswidget.moc"
