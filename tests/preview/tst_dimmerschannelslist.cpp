// SPDX-License-Identifier: GPL-3.0-or-later
// Channel list: rebuild, placement colours, selection in step with the plan, drag data, dropping failing dimmers.
#include "previewtest.h"

#include "channelitem.h"
#include "dimmerschannelslistwidget.h"
#include "graphicpreviewview.h"
#include "resources.h"

#include <QGraphicsScene>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

using namespace PreviewTest;

namespace {

// A and B are plain IPv4 addresses; the tests also look dimmers up in the "::ffff:" form to show
// that both forms find the same entry.
const QString A = QStringLiteral("192.168.0.50");
const QString B = QStringLiteral("192.168.0.51");
// Channel entries are expected in Green once the plan has an item for that channel and in Red
// while it has none.
const QColor Green(67, 179, 37);
const QColor Red(189, 31, 17);

// The list with its protected slots in reach.
class List : public DimmersChannelsListWidget
{
public:
    using DimmersChannelsListWidget::deviceInfo;
    using DimmersChannelsListWidget::devicesFound;
    using DimmersChannelsListWidget::slotConnectionError;
    using DimmersChannelsListWidget::slotRemoveConnection;
};

// List and plan wired to each other as on the graphic page.
struct Page
{
    // f is declared before view because view is built from f.environment(), and members are built
    // in declaration order.
    PlanFixture f;
    PlanView view{nullptr, f.environment()};
    List list;

    // The list is given the plan before any dimmers arrive, so a rebuild can colour each channel
    // by whether the plan already holds it. The two connections carry selections in both
    // directions.
    Page()
    {
        list.setPreviewView(&view);
        QObject::connect(&list, &DimmersChannelsListWidget::selectionChanged, &view,
                         &GraphicPreviewView::slotSelectionChanged);
        QObject::connect(&view, &GraphicPreviewView::selectionChanged, &list,
                         &DimmersChannelsListWidget::slotSelectionChanged);
    }
};

// The colour of an entry is the foreground of its first column.
QColor colour(const QTreeWidgetItem *entry)
{
    return entry->foreground(0).color();
}

// Keys come out in the order the channels are given, and each is built with Preview::channelKey,
// just as the list builds them.
QList<ChannelKey> keys(const QString &address, std::initializer_list<int> channels)
{
    QList<ChannelKey> list;
    for (int ch : channels)
        list << Preview::channelKey(QHostAddress(address), ch);
    return list;
}

} // namespace

class TestDimmersChannelsList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void rebuildShowsDimmersAndPlacement();
    void placementFollowsThePlan();
    void selectionFromTheList();
    void selectionBothWaysWithoutLoops();
    void dragCarriesOneChannel();
    void eleventhErrorDropsDimmer();
    void removeConnection();
};

// QtTest runs this once, before the first test function.
void TestDimmersChannelsList::initTestCase()
{
    initResources();
}

// Channel 1 of A is placed on the plan before the list is built, so among the three children of
// "Left" only child(1) is Green. The child texts count from 1, so child(2), which is channel 2,
// reads "Channel 3". A dimmer with 0 channels gets an entry with no children.
void TestDimmersChannelsList::rebuildShowsDimmersAndPlacement()
{
    Page p;
    p.view.addChannelItem(QHostAddress(A), 1, QPointF());
    p.list.devicesFound({dimmer(QStringLiteral("Left"), A, 3), dimmer(QStringLiteral("Spare"), B, 0)});

    QCOMPARE(p.list.topLevelItemCount(), 2);
    const QTreeWidgetItem *left = p.list.topLevelItem(0);
    QCOMPARE(left->text(0), QStringLiteral("Left [192.168.0.50]"));
    QCOMPARE(left->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    QCOMPARE(left->childCount(), 3);
    QCOMPARE(left->child(2)->text(0), QStringLiteral("Channel 3"));
    QCOMPARE(left->child(2)->flags(), Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled);
    QCOMPARE(colour(left->child(0)), Red);
    QCOMPARE(colour(left->child(1)), Green);
    QCOMPARE(p.list.topLevelItem(1)->text(0), QStringLiteral("Spare [192.168.0.51]"));
    QCOMPARE(p.list.topLevelItem(1)->childCount(), 0);
    // A lookup with the mapped form of B finds the entry that was built from the plain form.
    QCOMPARE(p.list.dimmerEntry(QHostAddress(QStringLiteral("::ffff:192.168.0.51"))), p.list.topLevelItem(1));
    QCOMPARE(p.list.channelEntry(QHostAddress(A), 2), left->child(2));

    // Dimmers connected later (a password retry, a dimmer back from a reboot) replace their own
    // entries in place and keep the others; a dimmer listed twice appears once.
    p.list.devicesFound({dimmer(QStringLiteral("Old"), B, 4), dimmer(QStringLiteral("Right"), B, 2)});
    // B is listed twice, first with 4 channels and then with 2. Only one entry remains, and it
    // takes the last listing: the name "Right" and 2 channels, so channel 3 of B no longer exists.
    QCOMPARE(p.list.topLevelItemCount(), 2);
    QCOMPARE(p.list.topLevelItem(0), left);
    QCOMPARE(p.list.topLevelItem(1)->text(0), QStringLiteral("Right [192.168.0.51]"));
    QCOMPARE(p.list.channelEntry(QHostAddress(A), 1), left->child(1));
    QVERIFY(!p.list.channelEntry(QHostAddress(B), 3));
    QCOMPARE(p.list.channelEntry(QHostAddress(B), 1), p.list.topLevelItem(1)->child(1));
    // This list names only A, yet B's entry stays. A is rebuilt in place with 2 channels, and its
    // channel 1 is still Green because the plan item added at the start remains.
    p.list.devicesFound({dimmer(QStringLiteral("Left again"), A, 2)});
    QCOMPARE(p.list.topLevelItem(0)->text(0), QStringLiteral("Left again [192.168.0.50]"));
    QCOMPARE(p.list.topLevelItem(0)->childCount(), 2);
    QCOMPARE(colour(p.list.topLevelItem(0)->child(1)), Green);
    QVERIFY(!p.list.channelEntry(QHostAddress(A), 2));
    QCOMPARE(p.list.topLevelItem(1)->text(0), QStringLiteral("Right [192.168.0.51]"));
}

// The colour of an entry follows the plan's add and remove calls directly, with no new list from
// the network in between.
void TestDimmersChannelsList::placementFollowsThePlan()
{
    Page p;
    p.list.devicesFound({dimmer(QStringLiteral("Left"), A, 4)});
    const QTreeWidgetItem *entry = p.list.channelEntry(QHostAddress(A), 3);
    QCOMPARE(colour(entry), Red);
    p.view.addChannelItem(QHostAddress(A), 3, QPointF());
    QCOMPARE(colour(entry), Green);
    p.view.removeChannelItem(QHostAddress(A), 3);
    QCOMPARE(colour(entry), Red);
    // Channels of dimmers not in the list change nothing.
    p.view.addChannelItem(QHostAddress(B), 0, QPointF());
    // Channel 30 lies beyond A's four channels, so, like a dimmer missing from the list, it leaves
    // the list as it was.
    p.view.addChannelItem(QHostAddress(A), 30, QPointF());
    QCOMPARE(p.list.topLevelItemCount(), 1);
}

void TestDimmersChannelsList::selectionFromTheList()
{
    Page p;
    p.list.devicesFound({dimmer(QStringLiteral("Left"), A, 3), dimmer(QStringLiteral("Right"), B, 2)});
    // Only the last emission matters here; earlier ones come from the single selections made along
    // the way.
    QSignalSpy spy(&p.list, &DimmersChannelsListWidget::selectionChanged);

    // A dimmer and one of its channels: each key once, the dimmer's in order first.
    p.list.channelEntry(QHostAddress(A), 1)->setSelected(true);
    p.list.channelEntry(QHostAddress(B), 1)->setSelected(true);
    p.list.dimmerEntry(QHostAddress(A))->setSelected(true);
    QVERIFY(!spy.isEmpty());
    // Selecting dimmer A stands for all three of its channels. A's channel 1, which was also
    // selected on its own, appears only once, and A's keys come before B's.
    QCOMPARE(spy.last().at(0).value<QList<ChannelKey>>(), keys(A, {0, 1, 2}) + keys(B, {1}));
}

// Four items are spread across the plan so that each channel can be selected on its own.
void TestDimmersChannelsList::selectionBothWaysWithoutLoops()
{
    Page p;
    p.list.devicesFound({dimmer(QStringLiteral("Left"), A, 4)});
    for (int ch = 0; ch < 4; ++ch)
        p.view.addChannelItem(QHostAddress(A), ch, QPointF(ch * 0.2, 0));
    QSignalSpy fromList(&p.list, &DimmersChannelsListWidget::selectionChanged);
    QSignalSpy fromView(&p.view, &GraphicPreviewView::selectionChanged);

    // Plan to list: the list follows and sends nothing back.
    p.list.dimmerEntry(QHostAddress(A))->setSelected(true);
    // Selecting the dimmer entry reached the plan as a selection of all its channels, including
    // the last one.
    QVERIFY(p.view.channelItem(QHostAddress(A), 3)->isSelected());
    // Clearing the scene also empties the list, so the next step starts with nothing selected on
    // either side.
    p.view.scene()->clearSelection();
    QVERIFY(p.list.selectedItems().isEmpty());
    // The spies are emptied so that only the next single selection is counted.
    fromList.clear();
    fromView.clear();
    p.view.channelItem(QHostAddress(A), 2)->setSelected(true);
    QCOMPARE(fromView.size(), 1);
    QCOMPARE(fromList.size(), 0);
    QCOMPARE(p.list.selectedItems(), QList<QTreeWidgetItem *>{p.list.channelEntry(QHostAddress(A), 2)});

    // List to plan: the plan follows and sends nothing back.
    fromView.clear();
    // The list entry for channel 2, selected from the plan a moment ago, stays selected. The plan
    // therefore ends with channels 0 and 2, while channel 1 stays unselected.
    p.list.channelEntry(QHostAddress(A), 0)->setSelected(true);
    QCOMPARE(fromList.size(), 1);
    QCOMPARE(fromView.size(), 0);
    QVERIFY(p.view.channelItem(QHostAddress(A), 0)->isSelected());
    QVERIFY(p.view.channelItem(QHostAddress(A), 2)->isSelected());
    QVERIFY(!p.view.channelItem(QHostAddress(A), 1)->isSelected());

    // Selecting the dimmer selects all its channels on the plan.
    p.list.dimmerEntry(QHostAddress(A))->setSelected(true);
    for (int ch = 0; ch < 4; ++ch)
        QVERIFY(p.view.channelItem(QHostAddress(A), ch)->isSelected());
    QCOMPARE(fromView.size(), 0);
}

// A single channel entry gives a drag payload of the mapped address, a space and the zero-based
// channel number, so the entry shown as "Channel 3" carries 2.
void TestDimmersChannelsList::dragCarriesOneChannel()
{
    Page p;
    p.list.devicesFound({dimmer(QStringLiteral("Left"), A, 4)});
    p.list.channelEntry(QHostAddress(A), 2)->setSelected(true);
    QScopedPointer<QMimeData> data(p.list.dragData());
    QVERIFY(data);
    QCOMPARE(data->formats(), QStringList{QStringLiteral("DimmerChannelData")});
    QCOMPARE(data->data(QStringLiteral("DimmerChannelData")), QByteArray("::ffff:192.168.0.50 2"));

    // The plan reads what the list writes.
    ChannelKey key;
    // Preview::parseDragText is the same parser the plan uses for drops, so the list's format and
    // the plan's reading stay in step.
    QVERIFY(Preview::parseDragText(data->data(QStringLiteral("DimmerChannelData")), &key));
    QCOMPARE(key, Preview::channelKey(QHostAddress(A), 2));

    // Two entries, or a dimmer: no drag.
    p.list.channelEntry(QHostAddress(A), 3)->setSelected(true);
    QVERIFY(!p.list.dragData());
    p.list.clearSelection();
    // A dimmer entry selected on its own also gives null.
    p.list.dimmerEntry(QHostAddress(A))->setSelected(true);
    QVERIFY(!p.list.dragData());
}

// Both dimmers are listed so the test can show that dropping A leaves B in place.
void TestDimmersChannelsList::eleventhErrorDropsDimmer()
{
    Page p;
    const QList<DeviceInfo> devs{dimmer(QStringLiteral("Left"), A, 2), dimmer(QStringLiteral("Right"), B, 2)};
    p.list.devicesFound(devs);

    for (int i = 0; i < 10; ++i)
        p.list.slotConnectionError(QHostAddress(A), QAbstractSocket::SocketTimeoutError);
    QVERIFY(p.list.dimmerEntry(QHostAddress(A)));
    // Ten errors in a row leave the entry in place, and the count reads 10.
    QCOMPARE(p.list.errorCount(QHostAddress(A)), 10);
    // A report starts the count again.
    p.list.deviceInfo(QHostAddress(QStringLiteral("::ffff:192.168.0.50")), StatusInfo());
    // The report comes from the mapped form of A, yet it resets the count kept for the plain form,
    // which reads -1 afterwards.
    QCOMPARE(p.list.errorCount(QHostAddress(A)), -1);
    for (int i = 0; i < 10; ++i)
        p.list.slotConnectionError(QHostAddress(A), QAbstractSocket::NetworkError);
    QVERIFY(p.list.dimmerEntry(QHostAddress(A)));

    // The count survives a new list; the next error drops the dimmer.
    p.list.devicesFound(devs);
    p.list.slotConnectionError(QHostAddress(A), QAbstractSocket::SocketTimeoutError);
    QVERIFY(!p.list.dimmerEntry(QHostAddress(A)));
    QVERIFY(!p.list.channelEntry(QHostAddress(A), 0));
    QCOMPARE(p.list.topLevelItemCount(), 1);
    // After A is dropped its error count can still be read, and it reads 10.
    QCOMPARE(p.list.errorCount(QHostAddress(A)), 10);
    QVERIFY(p.list.dimmerEntry(QHostAddress(B)));
}

// Removing an address that is not listed changes nothing. Removing by the mapped form of A takes
// away A's entry and its channels.
void TestDimmersChannelsList::removeConnection()
{
    Page p;
    p.list.devicesFound({dimmer(QStringLiteral("Left"), A, 2), dimmer(QStringLiteral("Right"), B, 2)});
    p.list.slotRemoveConnection(QHostAddress(QStringLiteral("10.9.9.9")));
    QCOMPARE(p.list.topLevelItemCount(), 2);
    p.list.slotRemoveConnection(QHostAddress(QStringLiteral("::ffff:192.168.0.50")));
    QCOMPARE(p.list.topLevelItemCount(), 1);
    QVERIFY(!p.list.channelEntry(QHostAddress(A), 1));
    QCOMPARE(p.list.topLevelItem(0)->text(0), QStringLiteral("Right [192.168.0.51]"));
}

QTEST_MAIN(TestDimmersChannelsList)
#include "tst_dimmerschannelslist.moc"
