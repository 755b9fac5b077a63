// SPDX-License-Identifier: GPL-3.0-or-later
// Stage plan: channel keys, live states and tool tips, labels, lock, drag and drop, pan, zoom, centre, selection.
#include "previewtest.h"

#include "channelitem.h"
#include "graphicpreviewview.h"
#include "imagecompare.h"
#include "resources.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QMimeData>
#include <QPainter>
#include <QStaticText>
#include <QPushButton>
#include <QToolTip>
#include <QWheelEvent>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>

using namespace PreviewTest;

namespace {

// Mapped is the IPv4-mapped IPv6 form of Dimmer. The tests pass either form to show that both
// reach the same item.
const QString Dimmer = QStringLiteral("192.168.0.50");
const QString Mapped = QStringLiteral("::ffff:192.168.0.50");
const QString Other = QStringLiteral("192.168.0.51");

QString lastPart(const QString &toolTip)
{
    return toolTip.section(QStringLiteral("\n\n"), 1);
}

// Shows the plan at 600 × 400 pixels; false when it did not appear.
bool shown(PlanView &view)
{
    view.resize(600, 400);
    view.show();
    // Returns false when the window is not exposed within the QTest timeout. Tests that map view
    // points or deliver mouse and drop events check this first.
    return QTest::qWaitForWindowExposed(&view);
}

// A drop of text at view point pos, as the list's drag delivers it.
void dropText(PlanView &view, const QByteArray &text, const QPoint &pos)
{
    // The QMimeData stays on the stack, which is enough because sendEvent delivers each event
    // before returning. The enter is sent before the drop, in the order a real drag delivers them,
    // so the view has the drag announced when the drop arrives.
    QMimeData data;
    data.setData(QLatin1String(Preview::DragFormat), text);
    QDragEnterEvent enter(pos, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &enter);
    QDropEvent event(pos, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &event);
}

} // namespace

class TestGraphicPreviewView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void addressFormsAreOneKey();
    void newItemShowsNoData();
    void states_data();
    void states();
    void unchangedReportKeepsLook();
    void toolTipShownOnHover();
    void shortReportLeavesTheRest();
    void connectionErrorAndRemovalGreyItems();
    void connectedNameReplacesLabel();
    void longLabelIsShortenedButKept();
    void squareDrawsItsTexts_data();
    void squareDrawsItsTexts();
    void labelsAreShownAsTyped_data();
    void labelsAreShownAsTyped();
    void lockRefusesMoveDropDelete();
    void deleteAsks_data();
    void deleteAsks();
    void drop_data();
    void drop();
    void dropOnExistingItemAsks_data();
    void dropOnExistingItemAsks();
    void panAndZoomKeepPlanPositions();
    void zoomStaysWithinLimits();
    void keys();
    void wheelZoomsAroundTheCursor_data();
    void wheelZoomsAroundTheCursor();
    void middleButtonDragPans();
    void centreFitsOrWaitsForShow();
    void backgroundPictureCoversFrame();
    void selectionBothWays();
    void navigationButtons();
};

void TestGraphicPreviewView::initTestCase()
{
    initResources();
}

// The same dimmer and channel are added twice, once in each address form, with a different
// position and label the second time.
void TestGraphicPreviewView::addressFormsAreOneKey()
{
    PlanFixture f;
    PlanView view(nullptr, f.environment());
    QSignalSpy added(&view, &GraphicPreviewView::channelAdded);
    QSignalSpy removed(&view, &GraphicPreviewView::channelRemoved);

    view.addChannelItem(QHostAddress(Dimmer), 2, QPointF(0.5, 0.5));
    view.addChannelItem(QHostAddress(Mapped), 2, QPointF(0.1, 0.1), QStringLiteral("Other"));
    // The second add, in mapped form, is ignored: one key and one channelAdded.
    QCOMPARE(view.channelKeys().size(), 1);
    QCOMPARE(added.size(), 1);
    const ChannelKey key = added.at(0).at(0).value<ChannelKey>();
    // The key is stored in the mapped form even though the first add used the plain address.
    QCOMPARE(key.first.toString(), Mapped);
    QCOMPARE(key.second, 2);
    QVERIFY(view.hasChannelItem(QHostAddress(Dimmer), 2));
    QVERIFY(view.hasChannelItem(QHostAddress(Mapped), 2));
    QVERIFY(!view.hasChannelItem(QHostAddress(Dimmer), 3));
    // The first item stays where it was put.
    QCOMPARE(view.planPosition(view.channelItem(QHostAddress(Dimmer), 2)), QPointF(0.5, 0.5));

    // Removing a channel on another dimmer, or another channel on the same dimmer, emits nothing.
    view.removeChannelItem(QHostAddress(Other), 2);
    view.removeChannelItem(QHostAddress(Dimmer), 3);
    QCOMPARE(removed.size(), 0);
    view.removeChannelItem(QHostAddress(Dimmer), 2);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.at(0).at(0).value<ChannelKey>(), key);
    QVERIFY(view.channelKeys().isEmpty());
}

void TestGraphicPreviewView::newItemShowsNoData()
{
    PlanFixture f;
    PlanView view(nullptr, f.environment());
    view.addChannelItem(QHostAddress(Dimmer), 4, QPointF(0.2, 0.3));
    const ChannelItem *item = view.channelItem(QHostAddress(Dimmer), 4);
    QVERIFY(item);

    // The item is a 47 × 47 square centred on its position, so its rect starts at -23.5 on each
    // axis. Its outline is 3 wide.
    QCOMPARE(item->rect(), QRectF(-23.5, -23.5, 47, 47));
    QCOMPARE(item->brush().color(), QColor(0xA0, 0xA0, 0xA4));
    QCOMPARE(item->pen().color(), QColor(Qt::black));
    QCOMPARE(item->pen().widthF(), 3.0);
    QVERIFY(item->flags() & QGraphicsItem::ItemIsSelectable);
    QVERIFY(item->flags() & QGraphicsItem::ItemIsMovable);
    // The dotted address is too wide for the square: it shows shortened.
    QVERIFY(Dimmer.startsWith(plainText(item, ChannelItem::LabelText)));
    QCOMPARE(item->label(), Dimmer);
    // Channel numbers are shown counting from 1, so channel 4 reads "5".
    QCOMPARE(plainText(item, ChannelItem::NumberText), QStringLiteral("5"));
    // An item without data shows no level text.
    QCOMPARE(plainText(item, ChannelItem::LevelText), QString());
    QCOMPARE(item->textColour(), QColor(Qt::black));
    QCOMPARE(ChannelItem::textTop(ChannelItem::NumberText), -13.5);
    QCOMPARE(ChannelItem::textFont(ChannelItem::NumberText).pixelSize(), 12);
    QCOMPARE(ChannelItem::textFont(ChannelItem::LevelText).pixelSize(), 12);
    QCOMPARE(ChannelItem::textFont(ChannelItem::LabelText).pixelSize(), 8);
    // Not connected and labelled with its address: the name line is the stored label.
    QCOMPARE(view.channelToolTip(item), Dimmer + QStringLiteral("\n") + Dimmer + QStringLiteral("\nchannel: 5\n\nNo data"));
}

// Levels are in tenths of a percent. 300 gives "30%" with a fill of 0.3 grey, and 805 gives "80%",
// so the level text is truncated rather than rounded.
void TestGraphicPreviewView::states_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<Faults>("faults");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("outline");
    QTest::addColumn<QString>("levelText");
    QTest::addColumn<QColor>("textColour");
    QTest::addColumn<QString>("faultLines");

    const QColor normal(67, 179, 37);
    QTest::newRow("off") << 0 << Faults() << QColor(0, 0, 0) << normal << "0%" << QColor(Qt::white) << QString();
    QTest::newRow("30 %") << 300 << Faults() << QColor::fromRgbF(0.3, 0.3, 0.3) << normal << "30%"
                          << QColor(Qt::white) << QString();
    QTest::newRow("half is still dark") << 500 << Faults() << QColor::fromRgbF(0.5, 0.5, 0.5) << normal << "50%"
                                        << QColor(Qt::white) << QString();
    // The text turns black somewhere between 50% and 80.5%. At 50% the fill is still dark enough
    // for white text.
    QTest::newRow("80.5 %") << 805 << Faults() << QColor::fromRgbF(0.805, 0.805, 0.805) << normal << "80%"
                            << QColor(Qt::black) << QString();
    QTest::newRow("full") << 1000 << Faults() << QColor(255, 255, 255) << normal << "100%" << QColor(Qt::black)
                          << QString();
    // Above full the fill stays white, while the level text still shows the reported 120%.
    QTest::newRow("beyond full") << 1200 << Faults() << QColor(255, 255, 255) << normal << "120%"
                                 << QColor(Qt::black) << QString();

    // Faults on the channel itself change the fill and outline, hide the level text, and add lines
    // to the tool tip. Warnings are listed first, then errors.
    Faults warning;
    warning.overload = {3};
    warning.openCircuit = {3};
    QTest::newRow("warning") << 700 << warning << QColor(208, 149, 19) << QColor(240, 236, 86) << QString()
                             << QColor(Qt::white) << "\n\nWARNINGS:\nOVERLOAD\nOPEN CIRCUT";
    Faults both;
    both.fuseMissing = {3};
    both.triacShorted = {3};
    both.outputShorted = {3};
    QTest::newRow("warning and error") << 700 << both << QColor(76, 11, 11) << QColor(189, 31, 17) << QString()
                                       << QColor(Qt::white)
                                       << "\n\nWARNINGS:\nFUSE MISSING\n\nERRORS:\nOUTPUT SHORTED\nTRIAC SHORTED";
    // Faults on channels 2 and 4 leave channel 3 looking like an ordinary full channel.
    Faults elsewhere;
    elsewhere.outputShorted = {2, 4};
    QTest::newRow("fault on a neighbour") << 1000 << elsewhere << QColor(255, 255, 255) << normal << "100%"
                                          << QColor(Qt::black) << QString();
}

void TestGraphicPreviewView::states()
{
    QFETCH(int, level);
    QFETCH(Faults, faults);
    QFETCH(QColor, fill);
    QFETCH(QColor, outline);
    QFETCH(QString, levelText);
    QFETCH(QColor, textColour);
    QFETCH(QString, faultLines);

    PlanFixture f;
    PlanView view(nullptr, f.environment());
    view.addChannelItem(QHostAddress(Mapped), 3, QPointF());
    // All 24 levels are sent so that index 3 exists; every other channel reports 0.
    QVector<int> levels(24, 0);
    levels[3] = level;
    const StatusInfo info = report(levels, faults);
    // Reports come with the socket's plain IPv4 address.
    view.deviceInfo(QHostAddress(Dimmer), info);

    const ChannelItem *item = view.channelItem(QHostAddress(Dimmer), 3);
    QCOMPARE(item->brush().color(), fill);
    QCOMPARE(item->pen().color(), outline);
    QCOMPARE(item->pen().widthF(), 3.0);
    QCOMPARE(plainText(item, ChannelItem::LevelText), levelText);
    QCOMPARE(item->textColour(), textColour);
    // The tool tip is built from a label line, an address line, the one-based channel line, a
    // blank line, the channel widget's own text for this channel, and then the fault lines.
    const QString expected = Dimmer + QStringLiteral("\n") + Dimmer + QStringLiteral("\nchannel: 4\n\n")
        + ChannelWidget::toolTipFor(info.channels().at(3)) + faultLines;
    QCOMPARE(view.channelToolTip(item), expected);
}

void TestGraphicPreviewView::unchangedReportKeepsLook()
{
    // The same report twice, then a connection error, then the same report again: the last
    // report must show again although it did not change.
    PlanFixture f;
    PlanView view(nullptr, f.environment());
    view.addChannelItem(QHostAddress(Dimmer), 0, QPointF());
    const StatusInfo info = report({1000});
    view.deviceInfo(QHostAddress(Dimmer), info);
    view.deviceInfo(QHostAddress(Dimmer), info);
    const ChannelItem *item = view.channelItem(QHostAddress(Dimmer), 0);
    QCOMPARE(plainText(item, ChannelItem::LevelText), QStringLiteral("100%"));
    view.slotConnectionError(QHostAddress(Dimmer), QAbstractSocket::SocketTimeoutError);
    // After a connection error the item takes the no-data fill, even though a report arrived
    // before.
    QCOMPARE(item->brush().color(), GraphicPreviewView::NoDataFill);
    // The report is the same one as before, so the view must not skip it as unchanged after the
    // error.
    view.deviceInfo(QHostAddress(Dimmer), info);
    QCOMPARE(item->brush().color(), QColor(Qt::white));
    QCOMPARE(plainText(item, ChannelItem::LevelText), QStringLiteral("100%"));
}

// The dimmer's name contains markup, so the test can check that the shown tool tip treats it as
// plain text.
void TestGraphicPreviewView::toolTipShownOnHover()
{
    PlanFixture f;
    PlanView view(nullptr, f.environment());
    QVERIFY(shown(view));
    view.devicesFound({dimmer(QStringLiteral("<b>Rack</b>"), Dimmer)});
    view.addChannelItem(QHostAddress(Dimmer), 0, QPointF(0.5, 0.5));
    Faults faults;
    faults.overload = {0};
    view.deviceInfo(QHostAddress(Dimmer), report({400}, faults));
    const ChannelItem *item = view.channelItem(QHostAddress(Dimmer), 0);

    const QPoint at = view.mapFromScene(item->pos());
    // The help event is delivered to the viewport at the item's centre, just as a hover would
    // deliver it.
    QHelpEvent help(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(view.viewport(), &help);
    // QTRY_VERIFY polls, so the test also passes if the tool tip appears after the event returns.
    QTRY_VERIFY(QToolTip::isVisible());
    // The name reads as typed; the report and its warning follow.
    QTextDocument shown;
    shown.setHtml(QToolTip::text());
    // The tool tip is read back through QTextDocument. If the tags had been taken as markup, the
    // plain text would not start with them.
    QVERIFY2(shown.toPlainText().startsWith(QStringLiteral("<b>Rack</b>")), qPrintable(shown.toPlainText()));
    QVERIFY(view.channelToolTip(item).endsWith(QStringLiteral("\n\nWARNINGS:\nOVERLOAD")));
    QCOMPARE(QToolTip::text(), GraphicPreviewView::toolTipForDisplay(view.channelToolTip(item)));
    // The tool tip is hidden so that it cannot affect later tests.
    QToolTip::hideText();
}

// A four-channel report is followed by a two-channel report.
void TestGraphicPreviewView::shortReportLeavesTheRest()
{
    PlanFixture f;
    PlanView view(nullptr, f.environment());
    for (int ch = 0; ch < 4; ++ch)
        view.addChannelItem(QHostAddress(Dimmer), ch, QPointF(ch * 0.1, 0));
    view.deviceInfo(QHostAddress(Dimmer), report({1000, 1000, 1000, 1000}));
    view.deviceInfo(QHostAddress(Dimmer), report({0, 0}));

    // Only channels 0 and 1 take the new levels; channels 2 and 3 keep the values from the earlier
    // report.
    QCOMPARE(plainText(view.channelItem(QHostAddress(Dimmer), 0), ChannelItem::LevelText), QStringLiteral("0%"));
    QCOMPARE(plainText(view.channelItem(QHostAddress(Dimmer), 1), ChannelItem::LevelText), QStringLiteral("0%"));
    QCOMPARE(plainText(view.channelItem(QHostAddress(Dimmer), 2), ChannelItem::LevelText), QStringLiteral("100%"));
    QCOMPARE(view.channelItem(QHostAddress(Dimmer), 3)->brush().color(), QColor(Qt::white));
}

// The two dimmers are listed first, so their names become the items' labels.
void TestGraphicPreviewView::connectionErrorAndRemovalGreyItems()
{
    PlanFixture f;
    PlanView view(nullptr, f.environment());
    view.devicesFound({dimmer(QStringLiteral("Left"), Dimmer), dimmer(QStringLiteral("Right"), Other)});
    view.addChannelItem(QHostAddress(Dimmer), 0, QPointF());
    view.addChannelItem(QHostAddress(Dimmer), 1, QPointF());
    view.addChannelItem(QHostAddress(Other), 0, QPointF());
    view.deviceInfo(QHostAddress(Dimmer), report({1000, 1000}));
    view.deviceInfo(QHostAddress(Other), report({1000}));

    // The error names the dimmer in mapped form; its items go grey, the other dimmer's stay.
    view.slotConnectionError(QHostAddress(Mapped), QAbstractSocket::NetworkError);
    for (int ch = 0; ch < 2; ++ch) {
        const ChannelItem *item = view.channelItem(QHostAddress(Dimmer), ch);
        // Grey here is Qt::gray, set by a connection error. The NoDataFill of a new item is a
        // different colour.
        QCOMPARE(item->brush().color(), QColor(Qt::gray));
        QCOMPARE(item->pen().color(), QColor(Qt::black));
        QCOMPARE(plainText(item, ChannelItem::LevelText), QString());
        QCOMPARE(item->textColour(), QColor(Qt::black));
        QCOMPARE(view.channelToolTip(item), QStringLiteral("Left\n192.168.0.50\nchannel: %1\n\nNo data").arg(ch + 1));
    }
    const ChannelItem *other = view.channelItem(QHostAddress(Other), 0);
    QCOMPARE(other->brush().color(), QColor(Qt::white));

    // Dropping the other dimmer from the connected list greys its items too.
    view.slotRemoveConnection(QHostAddress(Other));
    QCOMPARE(view.connectedDevices().size(), 1);
    QCOMPARE(other->brush().color(), QColor(Qt::gray));
    QCOMPARE(lastPart(view.channelToolTip(other)), QStringLiteral("No data"));
    // Its name stays the label; the tool tip falls back to it.
    QCOMPARE(plainText(other, ChannelItem::LabelText), QStringLiteral("Right"));
    QVERIFY(view.channelToolTip(other).startsWith(QStringLiteral("Right\n192.168.0.51\n")));

    // The dimmer connected again (a password retry, a dimmer back from a reboot) joins the list:
    // the dimmers connected before keep their names and their last colours.
    view.deviceInfo(QHostAddress(Dimmer), report({1000, 1000}));
    view.devicesFound({dimmer(QStringLiteral("Right again"), Other)});
    QCOMPARE(view.connectedDevices().size(), 2);
    const ChannelItem *left = view.channelItem(QHostAddress(Dimmer), 0);
    QCOMPARE(left->brush().color(), QColor(Qt::white));
    QVERIFY(view.channelToolTip(left).startsWith(QStringLiteral("Left\n192.168.0.50\n")));
    // The newly reported name replaces the label of the existing item.
    QCOMPARE(other->label(), QStringLiteral("Right again"));
    view.deviceInfo(QHostAddress(Other), report({1000}));
    QCOMPARE(other->brush().color(), QColor(Qt::white));
}

// A label given when the item is added holds only until a connected dimmer brings a name that is
// not empty.
void TestGraphicPreviewView::connectedNameReplacesLabel()
{
    PlanFixture f;
    PlanView view(nullptr, f.environment());
    view.addChannelItem(QHostAddress(Dimmer), 0, QPointF(), QStringLiteral("Old"));
    const ChannelItem *item = view.channelItem(QHostAddress(Dimmer), 0);
    QCOMPARE(item->label(), QStringLiteral("Old"));

    // Connected without a name: the label stays.
    view.devicesFound({dimmer(QString(), Dimmer)});
    QCOMPARE(item->label(), QStringLiteral("Old"));
    view.devicesFound({dimmer(QStringLiteral("FOH"), Dimmer)});
    QCOMPARE(item->label(), QStringLiteral("FOH"));
    QCOMPARE(plainText(item, ChannelItem::LabelText), QStringLiteral("FOH"));

    // An item added while its dimmer is connected takes the name at once.
    view.addChannelItem(QHostAddress(Dimmer), 5, QPointF(), QStringLiteral("From file"));
    QCOMPARE(view.channelItem(QHostAddress(Dimmer), 5)->label(), QStringLiteral("FOH"));
    QVERIFY(view.channelToolTip(view.channelItem(QHostAddress(Dimmer), 5)).startsWith(QStringLiteral("FOH\n")));
}

// The label is cut to the longest prefix whose width is under 0.85 of the 47-wide square, about
// 39.95, in the label font.
void TestGraphicPreviewView::longLabelIsShortenedButKept()
{
    PlanFixture f;
    PlanView view(nullptr, f.environment());
    const QString label = QStringLiteral("Dimmer rack stage left, upper truss");
    view.addChannelItem(QHostAddress(Dimmer), 0, QPointF(), label);
    const ChannelItem *item = view.channelItem(QHostAddress(Dimmer), 0);

    const QString shown = plainText(item, ChannelItem::LabelText);
    QVERIFY(!shown.isEmpty());
    QVERIFY(shown.size() < label.size());
    QVERIFY(label.startsWith(shown));
    const QFontMetricsF metrics(ChannelItem::textFont(ChannelItem::LabelText));
    QVERIFY(metrics.horizontalAdvance(shown) < 0.85 * 47);
    // One character more would not have fitted.
    QVERIFY(metrics.horizontalAdvance(label.left(shown.size() + 1)) >= 0.85 * 47);
    // Only the shown text is cut. label() and the tool tip keep the full name.
    QCOMPARE(item->label(), label);
    QVERIFY(view.channelToolTip(item).startsWith(label + QLatin1Char('\n')));
}

// The positions cover a whole pixel, a point between pixels, and an exact half pixel. The "dark"
// fill of 77 is 0.3 × 255 = 76.5, rounded.
void TestGraphicPreviewView::squareDrawsItsTexts_data()
{
    QTest::addColumn<QPointF>("pos");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("text");
    QTest::newRow("no data") << QPointF(40, 40) << QString() << GraphicPreviewView::NoDataFill << QColor(Qt::black);
    QTest::newRow("dark, between pixels") << QPointF(40.3, 39.6) << QStringLiteral("30%") << QColor(77, 77, 77)
                                          << QColor(Qt::white);
    QTest::newRow("light, half a pixel off") << QPointF(40.5, 40.5) << QStringLiteral("100%") << QColor(Qt::white)
                                             << QColor(Qt::black);
}

// The texts of a square are pictures laid at whole pixels: they show as the same texts drawn
// there glyph by glyph, within the rounding of their anti-aliased edges.
void TestGraphicPreviewView::squareDrawsItsTexts()
{
    QFETCH(QPointF, pos);
    QFETCH(QString, level);
    QFETCH(QColor, fill);
    QFETCH(QColor, text);
    // cache is declared before scene, so the scene and the item it owns are destroyed first. The
    // item keeps a pointer to the cache.
    ChannelTextCache cache;
    QGraphicsScene scene;
    // The scene takes ownership of the item when it is added, so no delete is needed.
    auto *item = new ChannelItem(Preview::channelKey(QHostAddress(Dimmer), 11), &cache);
    item->setLabel(QStringLiteral("Stage left"));
    item->setLevelText(level);
    item->setColours(fill, GraphicPreviewView::NormalOutline);
    item->setTextColour(text);
    item->setPos(pos);
    scene.addItem(item);
    // The source and target rectangles are the same, so the scene renders at scale 1 with no
    // offset.
    const QRectF area(0, 0, 80, 80);

    QImage drawn(80, 80, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::lightGray);
    {
        QPainter painter(&drawn);
        scene.render(&painter, area, area);
    }

    QImage expected(drawn.size(), drawn.format());
    expected.fill(Qt::lightGray);
    {
        QPainter painter(&expected);
        painter.translate(pos);
        const QRectF square = item->rect();
        const double half = ChannelItem::OutlineWidth / 2;
        // The outline is filled as the square grown by half the outline width, and the fill as the
        // square shrunk by half. Together they form a ring OutlineWidth wide, centred on the
        // square's edge.
        painter.fillRect(square.adjusted(-half, -half, half, half), GraphicPreviewView::NormalOutline);
        painter.fillRect(square.adjusted(half, half, -half, -half), fill);
        painter.resetTransform();
        painter.setPen(text);
        for (int n = 0; n < ChannelItem::TextCount; ++n) {
            QStaticText glyphs(item->text(n));
            glyphs.setTextFormat(Qt::PlainText);
            glyphs.prepare(QTransform(), ChannelItem::textFont(n));
            // Each text is centred across the item's position and starts TextMargin below its
            // textTop. The origin is rounded to whole pixels, as the item lays its texts.
            const QPointF origin = pos + QPointF(-glyphs.size().width() / 2, ChannelItem::textTop(n) + ChannelItem::TextMargin);
            painter.setFont(ChannelItem::textFont(n));
            painter.drawStaticText(QPointF(std::round(origin.x()), std::round(origin.y())), glyphs);
        }
    }
    // Anti-aliased edges may differ a little, so up to 3 is allowed. Beyond that, both images are
    // saved to the temporary folder for inspection.
    const int largest = largestDifference(drawn, expected);
    if (largest > 3) {
        drawn.save(QDir::temp().filePath(QStringLiteral("tst_graphicpreviewview-drawn.png")));
        expected.save(QDir::temp().filePath(QStringLiteral("tst_graphicpreviewview-expected.png")));
        QFAIL(qPrintable(QStringLiteral("largest difference %1; both pictures are in the temporary folder").arg(largest)));
    }
}

// The rows are a tag, an image reference and an entity, each of which would change if read as
// HTML.
void TestGraphicPreviewView::labelsAreShownAsTyped_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("bold") << QStringLiteral("<b>x</b>");
    QTest::newRow("image") << QStringLiteral("<img src=\"x.png\">");
    QTest::newRow("entity") << QStringLiteral("&amp;");
}

void TestGraphicPreviewView::labelsAreShownAsTyped()
{
    QFETCH(QString, name);
    PlanFixture f;
    PlanView view(nullptr, f.environment());
    view.devicesFound({dimmer(name, Dimmer)});
    view.addChannelItem(QHostAddress(Dimmer), 0, QPointF());
    const ChannelItem *item = view.channelItem(QHostAddress(Dimmer), 0);

    // Shortened maybe, but never interpreted as markup.
    const QString shown = plainText(item, ChannelItem::LabelText);
    // The shown label must keep at least 3 characters and remain a prefix of the name, with no
    // tags removed and no entity decoded.
    QVERIFY2(shown.size() >= 3 && name.startsWith(shown), qPrintable(shown));
    QCOMPARE(item->label(), name);
    QVERIFY(view.channelToolTip(item).startsWith(name + QLatin1Char('\n')));
    // A tool tip that would be taken for markup is shown as plain text.
    const QString display = GraphicPreviewView::toolTipForDisplay(view.channelToolTip(item));
    // toolTipForDisplay changes the text only when Qt might take it for rich text. In that case
    // the rendered plain text must still start with the name; otherwise the text must be
    // unchanged.
    if (Qt::mightBeRichText(display)) {
        QTextDocument doc;
        doc.setHtml(display);
        QVERIFY2(doc.toPlainText().startsWith(name), qPrintable(doc.toPlainText()));
    } else {
        QCOMPARE(display, view.channelToolTip(item));
    }
    // An ordinary tool tip with no markup passes through unchanged.
    QCOMPARE(GraphicPreviewView::toolTipForDisplay(QStringLiteral("Left\n1.2.3.4")), QStringLiteral("Left\n1.2.3.4"));
}

void TestGraphicPreviewView::lockRefusesMoveDropDelete()
{
    PlanFixture f;
    PlanView view(nullptr, f.environment());
    QVERIFY(shown(view));
    view.addChannelItem(QHostAddress(Dimmer), 0, QPointF(0.5, 0.5));
    QSignalSpy lockSpy(&view, &GraphicPreviewView::lockedChanged);

    // Locking twice emits lockedChanged only once, so the signal reports only real changes.
    view.setLocked(true);
    view.setLocked(true);
    QCOMPARE(lockSpy.size(), 1);
    QCOMPARE(lockSpy.at(0).at(0).toBool(), true);
    ChannelItem *item = view.channelItem(QHostAddress(Dimmer), 0);
    QVERIFY(!(item->flags() & QGraphicsItem::ItemIsMovable));

    // Selection still works; delete neither asks nor deletes.
    item->setSelected(true);
    // The item is selected, yet while locked no question is asked and nothing is deleted.
    view.slotDeleteItems();
    QVERIFY(f.dialogs.questions.isEmpty());
    QVERIFY(view.hasChannelItem(QHostAddress(Dimmer), 0));
    // Drops are refused.
    dropText(view, "::ffff:192.168.0.50 7", QPoint(100, 100));
    QVERIFY(!view.hasChannelItem(QHostAddress(Dimmer), 7));
    // An item added while locked is not movable either.
    view.addChannelItem(QHostAddress(Dimmer), 1, QPointF());
    QVERIFY(!(view.channelItem(QHostAddress(Dimmer), 1)->flags() & QGraphicsItem::ItemIsMovable));

    // Pan, zoom and centre still work.
    const QPointF offset = view.offset();
    view.slotRight();
    QVERIFY(view.offset().x() > offset.x());
    const float zoom = view.zoom();
    view.slotZoomIn();
    QVERIFY(view.zoom() > zoom);
    view.slotCenter();
    QCOMPARE(view.offset(), QPointF(0, 0));

    // Unlocking makes items movable again, including the item that was first added while unlocked.
    view.setLocked(false);
    QCOMPARE(lockSpy.size(), 2);
    QVERIFY(item->flags() & QGraphicsItem::ItemIsMovable);
}

void TestGraphicPreviewView::deleteAsks_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

// Three items are added, and the first and last are selected, so the test shows that only selected
// items go.
void TestGraphicPreviewView::deleteAsks()
{
    QFETCH(bool, yes);
    PlanFixture f;
    PlanView view(nullptr, f.environment());
    view.addChannelItem(QHostAddress(Dimmer), 0, QPointF());
    view.addChannelItem(QHostAddress(Dimmer), 1, QPointF());
    view.addChannelItem(QHostAddress(Dimmer), 2, QPointF());
    QSignalSpy removed(&view, &GraphicPreviewView::channelRemoved);

    // Nothing selected: no question.
    view.slotDeleteItems();
    QVERIFY(f.dialogs.questions.isEmpty());

    view.channelItem(QHostAddress(Dimmer), 0)->setSelected(true);
    view.channelItem(QHostAddress(Dimmer), 2)->setSelected(true);
    // The answer is queued before the call because the dialog hook takes it while the delete is
    // running.
    f.dialogs.questionAnswers << yes;
    view.slotDeleteItems();
    QCOMPARE(f.dialogs.questions,
             QStringList{QStringLiteral("Delete items|Do you want to delete selected items?")});
    QCOMPARE(removed.size(), yes ? 2 : 0);
    QCOMPARE(view.hasChannelItem(QHostAddress(Dimmer), 0), !yes);
    QVERIFY(view.hasChannelItem(QHostAddress(Dimmer), 1));
    QCOMPARE(view.hasChannelItem(QHostAddress(Dimmer), 2), !yes);
}

// Drop text is an address, one space and a non-negative channel number. Plain IPv4 is accepted and
// stored in the mapped form; every other shape in the rows adds nothing.
void TestGraphicPreviewView::drop_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("added");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("channel");

    QTest::newRow("mapped") << QByteArray("::ffff:192.168.0.50 2") << true << Mapped << 2;
    QTest::newRow("plain") << QByteArray("192.168.0.50 23") << true << Mapped << 23;
    QTest::newRow("address only") << QByteArray("192.168.0.50") << false << QString() << 0;
    QTest::newRow("no number") << QByteArray("192.168.0.50 x") << false << QString() << 0;
    QTest::newRow("negative") << QByteArray("192.168.0.50 -1") << false << QString() << 0;
    QTest::newRow("not an address") << QByteArray("dimmer 2") << false << QString() << 0;
    QTest::newRow("three parts") << QByteArray("192.168.0.50 2 3") << false << QString() << 0;
    QTest::newRow("two spaces") << QByteArray("192.168.0.50  2") << false << QString() << 0;
    QTest::newRow("empty") << QByteArray() << false << QString() << 0;
}

void TestGraphicPreviewView::drop()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, added);
    QFETCH(QString, address);
    QFETCH(int, channel);

    PlanFixture f;
    PlanView view(nullptr, f.environment());
    QVERIFY(shown(view));
    QSignalSpy addedSpy(&view, &GraphicPreviewView::channelAdded);

    const QPoint at(200, 150);
    dropText(view, text, at);
    QCOMPARE(addedSpy.size(), added ? 1 : 0);
    // A drop on an empty spot never asks a question, whether or not it is accepted.
    QVERIFY(f.dialogs.questions.isEmpty());
    if (!added)
        return;
    const ChannelItem *item = view.channelItem(QHostAddress(address), channel);
    QVERIFY(item);
    // The item's centre lies under the drop point.
    QCOMPARE(view.mapFromScene(item->pos()), at);
    const QPointF scene = view.mapToScene(at);
    QCOMPARE(view.planPosition(item), QPointF(scene.x() / view.zoom(), scene.y() / view.zoom()));
}

void TestGraphicPreviewView::dropOnExistingItemAsks_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("overwrite") << true;
    QTest::newRow("keep") << false;
}

// An item already exists for channel 2, and the drop names the same key, so the view must ask
// before replacing it.
void TestGraphicPreviewView::dropOnExistingItemAsks()
{
    QFETCH(bool, yes);
    PlanFixture f;
    PlanView view(nullptr, f.environment());
    QVERIFY(shown(view));
    view.addChannelItem(QHostAddress(Dimmer), 2, QPointF(0.1, 0.1), QStringLiteral("Kept"));
    QSignalSpy added(&view, &GraphicPreviewView::channelAdded);
    QSignalSpy removed(&view, &GraphicPreviewView::channelRemoved);

    f.dialogs.questionAnswers << yes;
    dropText(view, "::ffff:192.168.0.50 2", QPoint(300, 200));
    QCOMPARE(f.dialogs.questions,
             QStringList{QStringLiteral(
                 "Item exists|Item for given IP address and channel number already exists. Overwrite?")});
    // Overwriting removes the old item and then adds a new one, each once. Keeping emits neither
    // signal.
    QCOMPARE(removed.size(), yes ? 1 : 0);
    QCOMPARE(added.size(), yes ? 1 : 0);
    const ChannelItem *item = view.channelItem(QHostAddress(Dimmer), 2);
    if (yes) {
        QCOMPARE(view.mapFromScene(item->pos()), QPoint(300, 200));
        // The new item takes the drop point and the address as its label, so the old label "Kept"
        // is lost.
        QCOMPARE(item->label(), Dimmer);
    } else {
        QCOMPARE(view.planPosition(item), QPointF(0.1, 0.1));
        QCOMPARE(item->label(), QStringLiteral("Kept"));
    }
}

void TestGraphicPreviewView::panAndZoomKeepPlanPositions()
{
    PlanFixture f;
    PlanView view(nullptr, f.environment());
    QVERIFY(shown(view));
    view.setRect(QRectF(0, 0, 1.5, 1));
    view.slotCenter();
    view.addChannelItem(QHostAddress(Dimmer), 0, QPointF(0.25, 0.75));
    ChannelItem *item = view.channelItem(QHostAddress(Dimmer), 0);

    const float zoom = view.zoom();
    const double step = view.getOffsetFactor();
    // One pan step is 5% of the viewport height, in plan units. For a viewport 400 high at zoom
    // 300 this is 20 / 300, about 0.067.
    QCOMPARE(float(step), float(0.05 * view.viewport()->height() / zoom));
    const QPointF before = item->pos();
    view.slotRight();
    QCOMPARE(view.offset(), QPointF(step, 0));
    // Panning right by one step moves the item by step × zoom scene units.
    QCOMPARE(item->pos().x(), before.x() + step * zoom);
    view.slotDown();
    view.slotLeft();
    view.slotUp();
    // Four steps that cancel each other bring the offset back to zero, within floating-point
    // rounding.
    QVERIFY(qAbs(view.offset().x()) < 1e-9 && qAbs(view.offset().y()) < 1e-9);

    // A zoom step scales around the picture's centre.
    const QPointF centre = view.backgroundFrame()->rect().center();
    view.slotZoomOut();
    // Each zoom step multiplies or divides the zoom by 1.05.
    QCOMPARE(view.zoom(), float(zoom / 1.05));
    QVERIFY(qAbs(view.backgroundFrame()->rect().center().x() - centre.x()) < 1e-3);
    for (int i = 0; i < 7; ++i)
        view.slotZoomIn();
    view.slotLeft();

    // Whatever the pan and zoom, the plan is unchanged.
    QVERIFY(qAbs(view.planPosition(item).x() - 0.25) < 1e-9);
    QVERIFY(qAbs(view.planPosition(item).y() - 0.75) < 1e-9);
    QVERIFY(qAbs(view.planRect().width() - 1.5) < 1e-9);
    const QRectF frame = view.backgroundFrame()->rect();
    // The frame is the plan rect scaled by the zoom and shifted by the offset times the zoom.
    QVERIFY(qAbs(frame.width() - 1.5 * view.zoom()) < 1e-3);
    QVERIFY(qAbs(frame.x() - view.offset().x() * view.zoom()) < 1e-3);
    // Items keep their size.
    QCOMPARE(item->rect().size(), QSizeF(47, 47));
}

void TestGraphicPreviewView::zoomStaysWithinLimits()
{
    PlanFixture f;
    PlanView view(nullptr, f.environment());
    view.addChannelItem(QHostAddress(Dimmer), 0, QPointF(0.5, 0.5));
    const ChannelItem *item = view.channelItem(QHostAddress(Dimmer), 0);

    // A thousand steps in reach the upper limit and stop there, and positions stay finite and on
    // the plan.
    for (int i = 0; i < 1000; ++i)
        view.slotZoomIn();
    QCOMPARE(view.zoom(), GraphicPreviewView::MaxZoom);
    QVERIFY(std::isfinite(item->pos().x()) && std::isfinite(view.offset().x()));
    QVERIFY(qAbs(view.planPosition(item).x() - 0.5) < 1e-6);

    for (int i = 0; i < 2000; ++i)
        view.slotZoomOut();
    QCOMPARE(view.zoom(), GraphicPreviewView::MinZoom);
    QVERIFY(std::isfinite(item->pos().x()) && std::isfinite(view.offset().x()));
    QVERIFY(qAbs(view.planPosition(item).x() - 0.5) < 1e-6);

    // Asked for directly, zero, huge and non-finite zooms are kept inside the range as well.
    view.setOffsetZoom(QPointF(), 0.0f);
    QCOMPARE(view.zoom(), GraphicPreviewView::MinZoom);
    view.setOffsetZoom(QPointF(), 1e30f);
    QCOMPARE(view.zoom(), GraphicPreviewView::MaxZoom);
    view.setOffsetZoom(QPointF(), std::nanf(""));
    QCOMPARE(view.zoom(), GraphicPreviewView::DefaultZoom);
    QVERIFY(qAbs(view.planPosition(item).x() - 0.5) < 1e-6);
}

void TestGraphicPreviewView::keys()
{
    PlanFixture f;
    PlanView view(nullptr, f.environment());
    QVERIFY(shown(view));
    const double step = view.getOffsetFactor();

    // Up lowers the offset's y and Right raises its x, each by one pan step.
    QTest::keyClick(&view, Qt::Key_Up);
    QCOMPARE(view.offset(), QPointF(0, -step));
    QTest::keyClick(&view, Qt::Key_Right);
    QCOMPARE(view.offset(), QPointF(step, -step));
    QTest::keyClick(&view, Qt::Key_Down);
    QTest::keyClick(&view, Qt::Key_Left);
    QCOMPARE(view.offset(), QPointF(0, 0));
    const float zoom = view.zoom();
    QTest::keyClick(&view, Qt::Key_Plus);
    QCOMPARE(view.zoom(), float(zoom * 1.05));
    // Plus and Minus multiply and divide by 1.05. Because the zoom is a float, the result comes
    // back only within 1e-3.
    QTest::keyClick(&view, Qt::Key_Minus);
    QVERIFY(qAbs(view.zoom() - zoom) < 1e-3);
    // "=" is "+" without Shift.
    QTest::keyClick(&view, Qt::Key_Equal);
    QCOMPARE(view.zoom(), float(zoom * 1.05));
    QTest::keyClick(&view, Qt::Key_Minus);

    view.addChannelItem(QHostAddress(Dimmer), 0, QPointF());
    view.channelItem(QHostAddress(Dimmer), 0)->setSelected(true);
    // Delete asks the question once. With no answer queued it is answered No, so the item stays.
    QTest::keyClick(&view, Qt::Key_Delete);
    QCOMPARE(f.dialogs.questions.size(), 1);
}

void TestGraphicPreviewView::wheelZoomsAroundTheCursor_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<double>("factor");
    // The rows fit a factor of 1.15 raised to delta / 120, so a finer touch-pad delta zooms by a
    // fraction of a notch step.
    QTest::newRow("notch forward") << 120 << 1.15;
    QTest::newRow("two notches back") << -240 << 1.0 / (1.15 * 1.15);
    QTest::newRow("touch pad, a third of a notch") << 40 << std::pow(1.15, 1.0 / 3);
}

void TestGraphicPreviewView::wheelZoomsAroundTheCursor()
{
    QFETCH(int, delta);
    QFETCH(double, factor);
    PlanFixture f;
    PlanView view(nullptr, f.environment());
    QVERIFY(shown(view));
    view.setRect(QRectF(0, 0, 1.5, 1));
    view.slotCenter();
    // Under the cursor a channel away from the centre, which a zoom around the centre would move.
    view.addChannelItem(QHostAddress(Dimmer), 0, QPointF(0.2, 0.3));
    ChannelItem *item = view.channelItem(QHostAddress(Dimmer), 0);
    const QPoint cursor = view.mapFromScene(item->pos());
    const float zoom = view.zoom();

    // Only the angle delta is set; the pixel delta is empty.
    QWheelEvent wheel(QPointF(cursor), QPointF(view.viewport()->mapToGlobal(cursor)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &wheel);
    QVERIFY(qAbs(view.zoom() / zoom - factor) < 1e-5);
    // Up to 1 pixel of drift is allowed for rounding of the new offset.
    QVERIFY2((view.mapFromScene(item->pos()) - cursor).manhattanLength() <= 1, "the point under the cursor moved");
    QVERIFY(qAbs(view.planPosition(item).x() - 0.2) < 1e-9 && qAbs(view.planPosition(item).y() - 0.3) < 1e-9);
}

void TestGraphicPreviewView::middleButtonDragPans()
{
    PlanFixture f;
    PlanView view(nullptr, f.environment());
    QVERIFY(shown(view));
    // Locked, as it starts in the window: panning still works.
    view.setLocked(true);
    view.addChannelItem(QHostAddress(Dimmer), 0, QPointF(0.5, 0.5));
    ChannelItem *item = view.channelItem(QHostAddress(Dimmer), 0);
    const QPointF before = item->pos();
    const QPoint start(100, 100);
    // QTest's mouseMove only moves the cursor; the plan needs the events.
    const auto send = [&view](QEvent::Type type, const QPoint &at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), QPointF(view.viewport()->mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
    };
    send(QEvent::MouseButtonPress, start, Qt::MiddleButton, Qt::MiddleButton);
    send(QEvent::MouseMove, start + QPoint(30, 20), Qt::NoButton, Qt::MiddleButton);
    send(QEvent::MouseMove, start + QPoint(50, -10), Qt::NoButton, Qt::MiddleButton);
    send(QEvent::MouseButtonRelease, start + QPoint(50, -10), Qt::MiddleButton, Qt::NoButton);
    // The item moves by the total travel of the mouse, (50, -10), through the middle point. Its
    // plan position does not change, because only the view pans.
    QCOMPARE(item->pos(), before + QPointF(50, -10));
    QVERIFY(qAbs(view.planPosition(item).x() - 0.5) < 1e-9 && qAbs(view.planPosition(item).y() - 0.5) < 1e-9);
    QVERIFY(!item->isSelected());
    // Released: moving the mouse no longer pans.
    send(QEvent::MouseMove, start, Qt::NoButton, Qt::NoButton);
    QCOMPARE(item->pos(), before + QPointF(50, -10));
}

// The view is never shown before centring, so the fit must wait for the window to appear.
void TestGraphicPreviewView::centreFitsOrWaitsForShow()
{
    PlanFixture f;
    PlanView view(nullptr, f.environment());
    view.resize(800, 400);
    view.setRect(QRectF(0, 0, 2, 1));
    view.slotZoomIn();
    view.slotRight();

    // Hidden: back to the default zoom, fitted when shown.
    view.slotCenter();
    QCOMPARE(view.zoom(), GraphicPreviewView::DefaultZoom);
    QCOMPARE(view.offset(), QPointF(0, 0));
    // While hidden, centring resets the zoom and offset and leaves the fit pending until the view
    // is shown.
    QVERIFY(view.isCentrePending());

    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(!view.isCentrePending());
    // 2 x 1 in 800 x 400: both sides limit alike; three quarters of the view.
    QCOMPARE(view.zoom(), 0.75f * 400);
    const QRectF frame = view.backgroundFrame()->rect();
    QCOMPARE(frame, QRectF(0, 0, 600, 300));
    // The scene rect is set to the frame exactly.
    QCOMPARE(view.scene()->sceneRect(), frame);
    // The fitted picture sits in the middle of the view.
    QVERIFY((view.mapFromScene(frame.center()) - QPoint(400, 200)).manhattanLength() <= 2);

    // At 1000 × 400 the height still limits: min(500, 400) = 400. At 800 × 800 the width limits:
    // min(400, 800) = 400. Both give 300.
    view.resize(1000, 400);
    view.slotCenter();
    QCOMPARE(view.zoom(), 0.75f * 400);
    view.resize(800, 800);
    view.slotCenter();
    QCOMPARE(view.zoom(), 0.75f * 800 / 2);
}

void TestGraphicPreviewView::backgroundPictureCoversFrame()
{
    PlanFixture f;
    PlanView view(nullptr, f.environment());
    QImage image(160, 90, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    view.setBackgroundSource(QPixmap::fromImage(image));
    // The plan rect is 16:9, the same shape as the 160 × 90 picture. The expected frame shows the
    // default zoom scaling it by 100.
    view.setRect(QRectF(0.5, 0.25, 16.0 / 9, 1));

    const QRectF frame = view.backgroundFrame()->rect();
    QCOMPARE(frame, QRectF(50, 25, 100 * 16.0 / 9, 100));
    const QRectF picture = view.backgroundPicture()->sceneBoundingRect();
    QCOMPARE(picture.topLeft(), frame.topLeft());
    // The picture is scaled to the frame, so its width comes out as the frame width rounded to
    // whole pixels.
    QCOMPARE(picture.width(), std::round(frame.width()));
    QCOMPARE(picture.height(), 100.0);
    // The picture lies above the white frame, and both lie below the channel items.
    QCOMPARE(view.backgroundPicture()->zValue(), -1.0);
    QCOMPARE(view.backgroundFrame()->zValue(), -2.0);
    QCOMPARE(view.backgroundFrame()->brush().color(), QColor(Qt::white));
    QCOMPARE(view.scene()->backgroundBrush().color(), QColor(Qt::lightGray));

    // Deep zoom draws the picture larger without making a picture that large.
    for (int i = 0; i < 300; ++i)
        view.slotZoomIn();
    // After 300 zoom steps the pixmap is still the source's 160 × 90, and the enlargement is left
    // to the item's transform.
    QCOMPARE(view.backgroundPicture()->pixmap().size(), QSize(160, 90));
    QCOMPARE(view.backgroundPicture()->sceneBoundingRect().topLeft(), view.backgroundFrame()->rect().topLeft());

    // An empty source clears the picture.
    view.setBackgroundSource(QPixmap());
    QVERIFY(view.backgroundPicture()->pixmap().isNull());
}

void TestGraphicPreviewView::selectionBothWays()
{
    PlanFixture f;
    PlanView view(nullptr, f.environment());
    for (int ch = 0; ch < 3; ++ch)
        view.addChannelItem(QHostAddress(Dimmer), ch, QPointF(ch * 0.2, 0));
    view.addChannelItem(QHostAddress(Other), 0, QPointF());
    QSignalSpy spy(&view, &GraphicPreviewView::selectionChanged);

    view.channelItem(QHostAddress(Dimmer), 1)->setSelected(true);
    // One selection on the plan emits exactly one selectionChanged, carrying just that key.
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).value<QList<ChannelKey>>(),
             QList<ChannelKey>{Preview::channelKey(QHostAddress(Dimmer), 1)});

    // From the list, in plain form: exactly those selected, nothing sent back.
    spy.clear();
    // Keys in plain form still select the items, which are stored under the mapped form. Exactly
    // those keys are selected, and nothing is emitted.
    view.slotSelectionChanged({ChannelKey(QHostAddress(Dimmer), 0), ChannelKey(QHostAddress(Other), 0)});
    QCOMPARE(spy.size(), 0);
    QVERIFY(view.channelItem(QHostAddress(Dimmer), 0)->isSelected());
    QVERIFY(!view.channelItem(QHostAddress(Dimmer), 1)->isSelected());
    QVERIFY(!view.channelItem(QHostAddress(Dimmer), 2)->isSelected());
    QVERIFY(view.channelItem(QHostAddress(Other), 0)->isSelected());
    QCOMPARE(view.scene()->selectedItems().size(), 2);

    // The view reports again afterwards.
    view.slotSelectionChanged({});
    view.channelItem(QHostAddress(Dimmer), 2)->setSelected(true);
    QCOMPARE(spy.size(), 1);
}

void TestGraphicPreviewView::navigationButtons()
{
    PlanFixture f;
    PlanView view(nullptr, f.environment());
    view.resize(640, 480);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    struct Expected
    {
        const char *name;
        QPoint at;
        bool repeats;
    };
    // The buttons form a three-by-three block with corners empty, 30 pixels apart, aligned to the
    // right edge. At a width of 640 the zoom-out button sits at x 600, and at 700 it sits at 660.
    // Every button except centre repeats while held.
    const Expected expected[] = {
        {"pBZoomIn", {540, 15}, true}, {"pBUp", {570, 15}, true},      {"pBZoomOut", {600, 15}, true},
        {"pBLeft", {540, 45}, true},   {"pBCenter", {570, 45}, false}, {"pBRight", {600, 45}, true},
        {"pBDown", {570, 75}, true},
    };
    for (const Expected &e : expected) {
        auto *button = view.findChild<QPushButton *>(QLatin1String(e.name));
        QVERIFY2(button, e.name);
        QCOMPARE(button->pos(), e.at);
        QCOMPARE(button->size(), QSize(25, 25));
        QCOMPARE(button->autoRepeat(), e.repeats);
        QVERIFY(!button->icon().isNull());
        QVERIFY2(!button->toolTip().isEmpty(), e.name);
    }
    view.resize(700, 480);
    QCOMPARE(view.findChild<QPushButton *>(QStringLiteral("pBZoomOut"))->pos(), QPoint(660, 15));

    // The buttons drive the same slots as the keys.
    const double step = view.getOffsetFactor();
    // The down button pans by one step, the same as Key_Down, and the centre button brings the
    // offset back to zero.
    view.findChild<QPushButton *>(QStringLiteral("pBDown"))->click();
    QCOMPARE(view.offset(), QPointF(0, step));
    view.findChild<QPushButton *>(QStringLiteral("pBCenter"))->click();
    QCOMPARE(view.offset(), QPointF(0, 0));
}

QTEST_MAIN(TestGraphicPreviewView)
#include "tst_graphicpreviewview.moc"
