// SPDX-License-Identifier: GPL-3.0-or-later
// Layout files: round trip at any pan and zoom, defaults for missing keys, failures, "lastLayout".
#include "previewtest.h"

#include "channelitem.h"
#include "graphicpreviewview.h"
#include "resources.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtEndian>
#include <QtTest>

using namespace PreviewTest;

namespace {

// Plain dotted form of the address most tests place channels at. Mapped below is the same address
// in IPv4-mapped IPv6 form, and the saved files are expected to hold that form.
const QString Dimmer = QStringLiteral("192.168.0.50");
const QString Mapped = QStringLiteral("::ffff:192.168.0.50");

// Draws a fixed 64 by 36 picture so the round trip can compare pixels exactly. The transparent
// fill and the semi-transparent pen mean that alpha is part of what must survive saving and
// reading.
QImage stagePicture()
{
    QImage image(64, 36, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(4, 20, 56, 12, QColor(90, 60, 30));
    painter.setPen(QColor(200, 200, 200, 180));
    painter.drawLine(0, 5, 63, 5);
    painter.drawLine(0, 12, 63, 12);
    return image;
}

// A PNG file of that size without its pixel data: signature, header, an empty data chunk
// and the end. Enough for a reader to tell the size, not to decode it.
QByteArray pngHeader(quint32 width, quint32 height)
{
    // Each PNG chunk ends with a checksum over its type and data. The inner loop works one bit at
    // a time: 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
    // constant is XORed in only for set bits.
    auto crc32 = [](const QByteArray &bytes) {
        quint32 crc = 0xFFFFFFFFu;
        for (const char c : bytes) {
            crc ^= quint8(c);
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return ~crc;
    };
    // Chunk lengths and checksums are written most significant byte first, as PNG stores them.
    auto be32 = [](quint32 v) {
        QByteArray b(4, 0);
        qToBigEndian(v, b.data());
        return b;
    };
    // Builds length, type, data and checksum. The length counts only the data, while the checksum
    // covers type plus data.
    auto chunk = [&](const QByteArray &type, const QByteArray &data) {
        const QByteArray body = type + data;
        return be32(quint32(data.size())) + body + be32(crc32(body));
    };
    // Only the width and height passed in vary; every other byte is the same for each call.
    return QByteArray("\x89PNG\r\n\x1a\n", 8)
           + chunk("IHDR", be32(width) + be32(height) + QByteArray("\x08\x06\x00\x00\x00", 5))
           + chunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + chunk("IEND", QByteArray());
}

// True only when the file opened and every byte went out. Opening write-only truncates, so an
// existing file is replaced, not merged. Callers also pass raw string literals, which convert to
// QByteArray.
bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Gives an empty object when the file can't be opened, doesn't parse or holds a top-level array,
// so checks on its keys then fail instead of crashing.
QJsonObject readJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// One placed channel in a form that can be compared across two views: the address as text, the
// channel, the position in plan coordinates and the label.
struct Placed
{
    QString address;
    int channel;
    QPointF at;
    QString label;
};

QList<Placed> placed(const GraphicPreviewView &view)
{
    QList<Placed> list;
    for (const ChannelKey &key : view.channelKeys()) {
        const ChannelItem *item = view.channelItem(key.first, key.second);
        list << Placed{key.first.toString(), key.second, view.planPosition(item), item->label()};
    }
    std::sort(list.begin(), list.end(), [](const Placed &a, const Placed &b) {
        return a.address != b.address ? a.address < b.address : a.channel < b.channel;
    });
    return list;
}

} // namespace

// Each test slot builds its own PlanFixture, so no test depends on files, settings or dialog
// answers left behind by another.
class TestLayoutFile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void roundTripAtAnyPanAndZoom();
    void plainAndMappedAddressesReadAlike();
    void duplicateElementsGiveOneItem();
    void missingAndMistypedKeys_data();
    void missingAndMistypedKeys();
    void readingLocksAndReplacesEverything();
    void unreadableFiles_data();
    void unreadableFiles();
    void failedSaveSaysSoAndKeepsOldFile();
    void saveDialogAndExtension();
    void cancelledDialogsDoNothing();
    void changedPlanIsSavedBeforeAnotherOpens();
    void startOpensLastLayout();
};

void TestLayoutFile::initTestCase()
{
    initResources();
}

void TestLayoutFile::roundTripAtAnyPanAndZoom()
{
    PlanFixture f;
    PlanView view(nullptr, f.environment());
    view.resize(640, 400);
    view.setLocked(false);
    view.setBackgroundSource(QPixmap::fromImage(stagePicture()));
    // The plan rectangle is in plan units, not pixels: left 0.125, top -0.25, width 16/9 (about
    // 1.778) and height 1. A position outside it, like (-0.5, 3.25) below, is kept too.
    view.setRect(QRectF(0.125, -0.25, 16.0 / 9, 1));
    view.addChannelItem(QHostAddress(Dimmer), 0, QPointF(0.1, 0.2), QStringLiteral("Stage left rack, truss 1"));
    // No label is given here. After reading, this channel's label is the plain address text, which
    // is checked as after.at(2).
    view.addChannelItem(QHostAddress(Dimmer), 23, QPointF(1.7, 0.95));
    view.addChannelItem(QHostAddress(QStringLiteral("10.1.2.3")), 5, QPointF(-0.5, 3.25), QStringLiteral("FOH"));
    // Zooming and panning change only the view. The file must still hold the same plan
    // coordinates, which the second view checks after panning and zooming differently.
    view.slotZoomIn();
    view.slotZoomIn();
    view.slotRight();
    view.slotUp();
    view.slotZoomOut();
    const QList<Placed> before = placed(view);

    const QString file = f.path(QStringLiteral("show.lay940"));
    // The save dialog answers with this path.
    f.dialogs.saveAnswers << file;
    view.saveLayout();
    QVERIFY(f.dialogs.failures.isEmpty());
    // The dialog is recorded as title, proposed name and filter joined by '|'. With no earlier
    // layout, it proposes layout.lay940 in the fixture's folder.
    QCOMPARE(f.dialogs.fileDialogs,
             QStringList{QStringLiteral("Save layout|%1/layout.lay940|*.lay940").arg(f.dir.path())});
    // A successful save records the file as the last layout.
    QCOMPARE(f.settings.value(QStringLiteral("lastLayout")).toString(), file);

    const QJsonObject json = readJson(file);
    // These comparisons are exact: the rectangle is written as numbers, so 0.125 and -0.25 come
    // back bit for bit.
    QCOMPARE(json.value(QStringLiteral("left")).toDouble(), 0.125);
    QCOMPARE(json.value(QStringLiteral("top")).toDouble(), -0.25);
    const QJsonObject first = json.value(QStringLiteral("channels")).toArray().at(0).toObject();
    // QJsonObject keeps its keys sorted, so this list is in alphabetical order. The element must
    // have exactly these five keys and no others.
    QCOMPARE(first.keys(), (QStringList{QStringLiteral("address"), QStringLiteral("channel"),
                                        QStringLiteral("dimmerLabel"), QStringLiteral("x"), QStringLiteral("y")}));
    // Addresses are saved in mapped form even when they were placed as plain dotted addresses.
    QVERIFY(first.value(QStringLiteral("address")).toString().startsWith(QStringLiteral("::ffff:")));

    // Read by a view at another zoom and pan.
    PlanFixture g;
    PlanView other(nullptr, g.environment());
    other.resize(900, 500);
    other.slotZoomOut();
    other.slotLeft();
    other.readLayoutFromFile(file);
    QVERIFY(g.dialogs.failures.isEmpty());

    // The loaded picture is converted to ARGB32 so that the comparison with the newly drawn one
    // doesn't depend on the format the pixmap comes back in.
    QCOMPARE(other.backgroundSource().toImage().convertToFormat(QImage::Format_ARGB32), stagePicture());
    const QRectF rect = other.planRect();
    QCOMPARE(rect.x(), 0.125);
    QCOMPARE(rect.y(), -0.25);
    // QCOMPARE on doubles is fuzzy, so 16.0 / 9 still matches after a write and a read.
    QCOMPARE(rect.width(), 16.0 / 9);
    QCOMPARE(rect.height(), 1.0);
    const QList<Placed> after = placed(other);
    QCOMPARE(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i) {
        QCOMPARE(after.at(i).address, before.at(i).address);
        QCOMPARE(after.at(i).channel, before.at(i).channel);
        QCOMPARE(after.at(i).label, before.at(i).label);
        // Positions are compared within 1e-9 rather than exactly, since they pass through two
        // views with different transforms.
        QVERIFY(qAbs(after.at(i).at.x() - before.at(i).at.x()) < 1e-9);
        QVERIFY(qAbs(after.at(i).at.y() - before.at(i).at.y()) < 1e-9);
    }
    QCOMPARE(after.at(0).label, QStringLiteral("FOH"));
    QCOMPARE(after.at(1).label, QStringLiteral("Stage left rack, truss 1"));
    QCOMPARE(after.at(2).label, Dimmer);

    // Saving the read plan gives the same file.
    const QString again = g.path(QStringLiteral("again.lay940"));
    g.dialogs.saveAnswers << again;
    other.saveLayout();
    const QJsonObject json2 = readJson(again);
    // The picture that was read back is written as the same text, so the background survives a
    // second round trip unchanged.
    QCOMPARE(json2.value(QStringLiteral("background")), json.value(QStringLiteral("background")));
    QCOMPARE(json2.value(QStringLiteral("channels")).toArray().size(), 3);
}

void TestLayoutFile::plainAndMappedAddressesReadAlike()
{
    PlanFixture f;
    const QString plain = f.path(QStringLiteral("plain.lay940"));
    QVERIFY(writeFile(plain, R"({"channels":[{"address":"192.168.0.50","channel":3,"x":0.5,"y":0.25}]})"));
    PlanView view(nullptr, f.environment());
    view.readLayoutFromFile(plain);
    // A plain dotted address in the file ends up under the mapped key, and it is the only key.
    QCOMPARE(view.channelKeys(), QList<ChannelKey>{ChannelKey(QHostAddress(Mapped), 3)});
    QCOMPARE(view.planPosition(view.channelItem(QHostAddress(Mapped), 3)), QPointF(0.5, 0.25));
}

void TestLayoutFile::duplicateElementsGiveOneItem()
{
    PlanFixture f;
    const QString path = f.path(QStringLiteral("twice.lay940"));
    QVERIFY(writeFile(path, R"({"channels":[
        {"address":"::ffff:192.168.0.50","channel":1,"x":0.1,"y":0.1,"dimmerLabel":"First"},
        {"address":"192.168.0.50","channel":1,"x":0.9,"y":0.9,"dimmerLabel":"Second"}]})"));
    PlanView view(nullptr, f.environment());
    QSignalSpy added(&view, &GraphicPreviewView::channelAdded);
    view.readLayoutFromFile(path);
    // Two elements that differ only in address form name the same channel. The first one read
    // wins, with its label and position, and channelAdded fires once.
    QCOMPARE(added.size(), 1);
    // Looking up with the plain form finds the item stored under the mapped key.
    const ChannelItem *item = view.channelItem(QHostAddress(Dimmer), 1);
    QCOMPARE(item->label(), QStringLiteral("First"));
    QCOMPARE(view.planPosition(item), QPointF(0.1, 0.1));
}

void TestLayoutFile::missingAndMistypedKeys_data()
{
    // Each row is a file that reads without a failure, with the rectangle, item count, position
    // and label it should give. Missing width and height default to 1 and missing left or top to
    // 0. A mistyped channel, x or y becomes 0, and a missing or mistyped label becomes the address
    // text.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<int>("items");
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QString>("label");

    QTest::newRow("no size") << QByteArray(R"({"left":2,"top":3,"channels":[]})") << QRectF(2, 3, 1, 1) << 0
                             << QPointF() << QString();
    QTest::newRow("only channels") << QByteArray(R"({"channels":[]})") << QRectF(0, 0, 1, 1) << 0 << QPointF()
                                   << QString();
    QTest::newRow("bare channel") << QByteArray(R"({"channels":[{"address":"10.0.0.1"}]})") << QRectF(0, 0, 1, 1)
                                  << 1 << QPointF(0, 0) << QStringLiteral("10.0.0.1");
    QTest::newRow("mistyped channel") << QByteArray(R"({"channels":[{"address":"10.0.0.1","channel":"4",
                                          "x":"1","y":0.5,"dimmerLabel":7}]})")
                                      << QRectF(0, 0, 1, 1) << 1 << QPointF(0, 0.5) << QStringLiteral("10.0.0.1");
    // Elements that are not objects are skipped, so only the third one makes an item.
    QTest::newRow("element not an object") << QByteArray(R"({"channels":[5,"x",{"address":"10.0.0.1"}]})")
                                           << QRectF(0, 0, 1, 1) << 1 << QPointF() << QStringLiteral("10.0.0.1");
    // An empty background text clears the picture, while width 3 and height 2 still apply.
    QTest::newRow("empty background") << QByteArray(R"({"background":"","width":3,"height":2,"channels":[]})")
                                      << QRectF(0, 0, 3, 2) << 0 << QPointF() << QString();
}

void TestLayoutFile::missingAndMistypedKeys()
{
    QFETCH(QByteArray, json);
    QFETCH(QRectF, rect);
    QFETCH(int, items);
    QFETCH(QPointF, at);
    QFETCH(QString, label);

    PlanFixture f;
    const QString path = f.path(QStringLiteral("odd.lay940"));
    QVERIFY(writeFile(path, json));
    PlanView view(nullptr, f.environment());
    // A picture is set before reading. The null check below then shows that each of these files,
    // none of which carries a picture, removes it.
    view.setBackgroundSource(QPixmap::fromImage(stagePicture()));
    view.readLayoutFromFile(path);

    QVERIFY(f.dialogs.failures.isEmpty());
    QCOMPARE(view.planRect(), rect);
    QVERIFY(view.backgroundSource().isNull());
    QCOMPARE(view.channelKeys().size(), items);
    // Items are looked up at channel 0, which is also where the mistyped "4" row lands.
    if (items) {
        const ChannelItem *item = view.channelItem(QHostAddress(QStringLiteral("10.0.0.1")), 0);
        QVERIFY(item);
        QCOMPARE(view.planPosition(item), at);
        QCOMPARE(item->label(), label);
    }
    // Reading succeeded, so the plan ends up locked.
    QVERIFY(view.isLocked());
}

void TestLayoutFile::readingLocksAndReplacesEverything()
{
    PlanFixture f;
    const QString path = f.path(QStringLiteral("new.lay940"));
    QVERIFY(writeFile(path, R"({"channels":[{"address":"192.168.0.50","channel":0,"x":0.3,"y":0.3}]})"));
    PlanView view(nullptr, f.environment());
    // Channel 0 exists before the read at (0.9, 0.9), and the file places it again at (0.3, 0.3).
    view.addChannelItem(QHostAddress(Dimmer), 0, QPointF(0.9, 0.9));
    view.addChannelItem(QHostAddress(Dimmer), 1, QPointF());
    QVERIFY(!view.isLocked());
    QSignalSpy removed(&view, &GraphicPreviewView::channelRemoved);
    QSignalSpy added(&view, &GraphicPreviewView::channelAdded);
    QSignalSpy locked(&view, &GraphicPreviewView::lockedChanged);

    view.readLayoutFromFile(path);
    // Both old items go, even the one that the file places again.
    QCOMPARE(removed.size(), 2);
    QCOMPARE(added.size(), 1);
    QCOMPARE(view.channelKeys().size(), 1);
    QCOMPARE(view.planPosition(view.channelItem(QHostAddress(Dimmer), 0)), QPointF(0.3, 0.3));
    QVERIFY(view.isLocked());
    // lockedChanged fires once, as the plan goes from unlocked to locked.
    QCOMPARE(locked.size(), 1);
    // In a locked plan, the items are not movable.
    QVERIFY(!(view.channelItem(QHostAddress(Dimmer), 0)->flags() & QGraphicsItem::ItemIsMovable));
    QCOMPARE(f.settings.value(QStringLiteral("lastLayout")).toString(), path);
}

void TestLayoutFile::unreadableFiles_data()
{
    // Each row is a file that must fail with one message starting with the given text. The plan,
    // its picture and lastLayout must stay as they were.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("failure");

    // A null QByteArray means no file is written. The "empty file" row below passes a non-null
    // empty array, so a zero-length file is created.
    QTest::newRow("missing") << QStringLiteral("missing.lay940") << QByteArray()
                             << QStringLiteral("Error|There was an error while opening file.");
    // "." resolves to the fixture's own folder, which is a directory where a file is expected.
    QTest::newRow("folder") << QStringLiteral(".") << QByteArray()
                            << QStringLiteral("Error|There was an error while opening file.");
    // These 12 characters stop after the comma, so the parser reports column 13, one past the end.
    // unreadableFiles checks this.
    QTest::newRow("not JSON") << QStringLiteral("broken.lay940") << QByteArray("{\"width\": 2,")
                              << QStringLiteral("Error|");
    QTest::newRow("empty file") << QStringLiteral("empty.lay940") << QByteArray("") << QStringLiteral("Error|");
    // Other JSON files: reading them would empty the plan.
    const QString notLayout = QStringLiteral("Error|This file is not a layout");
    QTest::newRow("empty object") << QStringLiteral("o.lay940") << QByteArray("{}") << notLayout;
    QTest::newRow("top level array") << QStringLiteral("a.lay940") << QByteArray(R"([{"address":"10.0.0.1"}])")
                                     << notLayout;
    QTest::newRow("channels not an array") << QStringLiteral("c.lay940")
                                           << QByteArray(R"({"width":2,"channels":{"address":"10.0.0.1"}})") << notLayout;
    // Rectangle keys of the wrong JSON type reject the file. Mistyped channel fields, by contrast,
    // only fall back to defaults.
    QTest::newRow("mistyped rectangle") << QStringLiteral("r.lay940")
                                        << QByteArray(R"({"left":"2","top":null,"width":true,"channels":[]})") << notLayout;
    QTest::newRow("background a number") << QStringLiteral("b.lay940") << QByteArray(R"({"background":5,"channels":[]})")
                                         << notLayout;
    QTest::newRow("a configuration file") << QStringLiteral("dimmer.lay940")
                                          << QByteArray(R"({"drivertype":"VL940","channels":[{"merge":3,"curve":1}]})")
                                          << notLayout;
    // An element without an address rejects the whole file, while the missing keys in
    // missingAndMistypedKeys only take defaults.
    QTest::newRow("channel without address") << QStringLiteral("n.lay940")
                                             << QByteArray(R"({"channels":[{"channel":1,"x":0.5,"y":0.5}]})") << notLayout;
    // Pictures that cannot be used: the plan keeps its own.
    const QString badPicture = QStringLiteral("Error|The layout's picture can not be used");
    // The text is valid base64, but its bytes are not a picture.
    QTest::newRow("background not a picture")
        << QStringLiteral("p.lay940") << QByteArray(R"({"background":"bm90IGEgcGljdHVyZQ==","channels":[]})") << badPicture;
    // Only the header is present. The reader learns the size without decoding, and the details
    // must name 30000 × 30000.
    QTest::newRow("picture of 30000 x 30000")
        << QStringLiteral("huge.lay940")
        << QByteArray(R"({"background":")") + pngHeader(30000, 30000).toBase64() + R"(","channels":[]})" << badPicture;
}

void TestLayoutFile::unreadableFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, failure);

    PlanFixture f;
    const QString path = f.path(name);
    // Rows with null content leave the path without a file.
    if (!content.isNull())
        QVERIFY(writeFile(path, content));
    PlanView view(nullptr, f.environment());
    // These values are set before the read, and each is checked afterwards to be untouched:
    // lastLayout, an 8 by 8 red picture, a 2 by 1 rectangle and one channel, with the plan
    // unlocked.
    f.settings.setValue(QStringLiteral("lastLayout"), QStringLiteral("/before"));
    QPixmap kept(8, 8);
    kept.fill(Qt::red);
    view.setBackgroundSource(kept);
    view.setRect(QRectF(0, 0, 2, 1));
    view.addChannelItem(QHostAddress(Dimmer), 0, QPointF(0.5, 0.5));

    view.readLayoutFromFile(path);
    QCOMPARE(f.dialogs.failures.size(), 1);
    QVERIFY2(f.dialogs.failures.first().startsWith(failure), qPrintable(f.dialogs.failures.first()));
    // The parser's own words follow the title.
    QVERIFY(f.dialogs.failures.first().size() > QStringLiteral("Error|").size());
    QCOMPARE(view.planRect(), QRectF(0, 0, 2, 1));
    QCOMPARE(view.channelKeys().size(), 1);
    QVERIFY(!view.isLocked());
    QCOMPARE(view.backgroundSource().size(), QSize(8, 8));
    QCOMPARE(f.settings.value(QStringLiteral("lastLayout")).toString(), QStringLiteral("/before"));
    // The details say which file, and for a parse error where in it.
    QVERIFY2(f.dialogs.failureDetails.first().startsWith(QStringLiteral("File: ") + path),
             qPrintable(f.dialogs.failureDetails.first()));
    if (name == QLatin1String("broken.lay940"))
        QVERIFY2(f.dialogs.failureDetails.first().endsWith(QStringLiteral("Place: line 1, column 13")),
                 qPrintable(f.dialogs.failureDetails.first()));
    if (name == QLatin1String("huge.lay940"))
        QVERIFY2(f.dialogs.failureDetails.first().contains(QStringLiteral("30000 × 30000")),
                 qPrintable(f.dialogs.failureDetails.first()));
}

void TestLayoutFile::failedSaveSaysSoAndKeepsOldFile()
{
    PlanFixture f;
    PlanView view(nullptr, f.environment());
    view.addChannelItem(QHostAddress(Dimmer), 0, QPointF());

    // A file that cannot be written: a folder that does not exist.
    f.dialogs.saveAnswers << f.path(QStringLiteral("no/such/folder/show.lay940"));
    view.saveLayout();
    QCOMPARE(f.dialogs.failures.size(), 1);
    // A failed save gives one failure starting with this text, and lastLayout stays unset.
    QVERIFY(f.dialogs.failures.first().startsWith(QStringLiteral("Error|The layout could not be saved to ")));
    QVERIFY(!f.settings.contains(QStringLiteral("lastLayout")));

    // A folder in the file's place: nothing is written and the folder stays.
    const QString folder = f.path(QStringLiteral("taken.lay940"));
    QVERIFY(QDir().mkdir(folder));
    f.dialogs.saveAnswers << folder;
    view.saveLayout();
    QCOMPARE(f.dialogs.failures.size(), 2);
    // The folder that sits in the file's place is left as a folder.
    QVERIFY(QFileInfo(folder).isDir());

    // A good save replaces an old file whole.
    const QString file = f.path(QStringLiteral("show.lay940"));
    // 4096 bytes of 'x' fill the target first. If any were left after the save, the JSON wouldn't
    // parse, readJson would give an empty object and the channel count would be 0.
    QVERIFY(writeFile(file, QByteArray(4096, 'x')));
    f.dialogs.saveAnswers << file;
    view.saveLayout();
    // The count is still two, because the good save adds no failure.
    QCOMPARE(f.dialogs.failures.size(), 2);
    QCOMPARE(readJson(file).value(QStringLiteral("channels")).toArray().size(), 1);
    // No picture: an empty text.
    QCOMPARE(readJson(file).value(QStringLiteral("background")), QJsonValue(QString()));
    QCOMPARE(f.settings.value(QStringLiteral("lastLayout")).toString(), file);
}

void TestLayoutFile::saveDialogAndExtension()
{
    PlanFixture f;
    // No folder handed in: the dialogs start in the user's documents, then in the last layout's folder.
    PreviewEnvironment env = f.environment();
    // An empty layoutDirectory makes the first dialog start in the documents folder.
    env.layoutDirectory.clear();
    PlanView view(nullptr, env);
    view.addChannelItem(QHostAddress(Dimmer), 0, QPointF());
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // When the documents location isn't a directory, the home folder is expected instead.
    if (!QFileInfo(documents).isDir())
        documents = QDir::homePath();
    // No answer is queued for this dialog; only the path it proposes is checked.
    view.saveLayout();
    QCOMPARE(f.dialogs.fileDialogs.last(), QStringLiteral("Save layout|%1/layout.lay940|*.lay940").arg(documents));

    QVERIFY(QDir().mkpath(f.path(QStringLiteral("shows"))));
    // A name without an extension gets ".lay940" appended, so shows/plan becomes
    // shows/plan.lay940.
    f.dialogs.saveAnswers << f.path(QStringLiteral("shows/plan"));
    view.saveLayout();
    QVERIFY(QFileInfo::exists(f.path(QStringLiteral("shows/plan.lay940"))));
    QCOMPARE(f.settings.value(QStringLiteral("lastLayout")).toString(), f.path(QStringLiteral("shows/plan.lay940")));
    // A name with an extension of its own is kept as it is.
    f.dialogs.saveAnswers << f.path(QStringLiteral("shows/plan.backup"));
    view.saveLayout();
    QVERIFY(QFileInfo::exists(f.path(QStringLiteral("shows/plan.backup"))));

    // The open dialog now starts in shows, the folder of the last saved layout. No open answer is
    // queued, so only that folder is checked.
    view.readLayout();
    QCOMPARE(f.dialogs.fileDialogs.last(), QStringLiteral("Open file|%1|*.lay940").arg(f.path(QStringLiteral("shows"))));
    QVERIFY(f.dialogs.failures.isEmpty());
}

void TestLayoutFile::cancelledDialogsDoNothing()
{
    PlanFixture f;
    PlanView view(nullptr, f.environment());
    view.addChannelItem(QHostAddress(Dimmer), 0, QPointF());
    // This save dialog gets no answer, so the plan keeps its unsaved channel.
    view.saveLayout();
    // The unsaved plan is asked about first; Cancel opens nothing.
    view.readLayout();
    // No unsaved answer is queued, and this acts as Cancel: the question is recorded, but no open
    // dialog follows, as the count of 1 shows.
    QCOMPARE(f.dialogs.unsavedQuestions,
             QStringList{"Unsaved changes|The stage plan has unsaved changes. Save them before opening another layout?"});
    QCOMPARE(f.dialogs.fileDialogs.size(), 1);
    // Discard goes on to the open dialog, which starts in the fixture folder. With no path chosen,
    // the plan keeps its channel and lastLayout stays unset.
    f.dialogs.unsavedAnswers << PreviewEnvironment::Unsaved::Discard;
    view.readLayout();
    QCOMPARE(f.dialogs.fileDialogs.size(), 2);
    QCOMPARE(f.dialogs.fileDialogs.at(1), QStringLiteral("Open file|%1|*.lay940").arg(f.dir.path()));
    QVERIFY(f.dialogs.failures.isEmpty());
    QCOMPARE(view.channelKeys().size(), 1);
    QVERIFY(!f.settings.contains(QStringLiteral("lastLayout")));

    // readLayout reads what the dialog chose.
    const QString path = f.path(QStringLiteral("chosen.lay940"));
    QVERIFY(writeFile(path, R"({"channels":[]})"));
    f.dialogs.unsavedAnswers << PreviewEnvironment::Unsaved::Discard;
    f.dialogs.openAnswers << path;
    // The chosen file has an empty channel list. Reading it removes the plan's channel and records
    // the file as lastLayout.
    view.readLayout();
    QVERIFY(view.channelKeys().isEmpty());
    QCOMPARE(f.settings.value(QStringLiteral("lastLayout")).toString(), path);
}

// A plan differs from its layout file when channels are placed, moved or deleted, not when
// it is panned or zoomed. Opening a layout over it offers to save it first.
void TestLayoutFile::changedPlanIsSavedBeforeAnotherOpens()
{
    PlanFixture f;
    PlanView view(nullptr, f.environment());
    view.resize(640, 400);
    view.setLocked(false);
    // A new view starts out not modified.
    QVERIFY(!view.isModified());
    view.addChannelItem(QHostAddress(Dimmer), 0, QPointF(0.2, 0.3));
    QVERIFY(view.isModified());
    const QString file = f.path(QStringLiteral("plan.lay940"));
    f.dialogs.saveAnswers << file;
    view.saveLayout();
    // A successful save clears the modified state.
    QVERIFY(!view.isModified());
    // Forty zoom steps in, twenty-five out and some panning change only the view, so the plan
    // stays unmodified.
    for (int i = 0; i < 40; ++i)
        view.slotZoomIn();
    view.slotLeft();
    view.slotDown();
    for (int i = 0; i < 25; ++i)
        view.slotZoomOut();
    QVERIFY(!view.isModified());

    // moveBy shifts the item by 12 in its parent's coordinates. This changes its plan position and
    // marks the plan modified.
    view.channelItem(QHostAddress(Dimmer), 0)->moveBy(12, 0);
    QVERIFY(view.isModified());
    // This position is kept to check that the one saved on the second attempt reads back.
    const QPointF moved = view.planPosition(view.channelItem(QHostAddress(Dimmer), 0));
    // Save…, and the save dialog cancelled: nothing is opened over the plan.
    f.dialogs.unsavedAnswers << PreviewEnvironment::Unsaved::Save;
    const int dialogsBefore = f.dialogs.fileDialogs.size();
    view.readLayout();
    // Exactly one more dialog appears, and it is the save one. With no save answer queued, the
    // read stops there and no open dialog follows.
    QCOMPARE(f.dialogs.fileDialogs.size(), dialogsBefore + 1);
    QVERIFY(f.dialogs.fileDialogs.last().startsWith(QStringLiteral("Save layout|")));
    QVERIFY(view.isModified());
    // Save… again: the plan is written, then the chosen layout opens.
    f.dialogs.unsavedAnswers << PreviewEnvironment::Unsaved::Save;
    // Both dialogs answer with the same file, so the plan is written and then read back from it.
    f.dialogs.saveAnswers << file;
    f.dialogs.openAnswers << file;
    view.readLayout();
    QCOMPARE(f.dialogs.unsavedQuestions.size(), 2);
    // Reading the file that was just saved leaves the plan unmodified.
    QVERIFY(!view.isModified());
    const QPointF reopened = view.planPosition(view.channelItem(QHostAddress(Dimmer), 0));
    // The tolerance is 1e-6 because the moved position went through scene pixels, plan units and
    // JSON.
    QVERIFY(qAbs(reopened.x() - moved.x()) < 1e-6 && qAbs(reopened.y() - moved.y()) < 1e-6);

    // Removing a channel also marks the plan modified.
    view.removeChannelItem(QHostAddress(Dimmer), 0);
    QVERIFY(view.isModified());
}

void TestLayoutFile::startOpensLastLayout()
{
    PlanFixture f;
    const QString path = f.path(QStringLiteral("last.lay940"));
    QVERIFY(writeFile(path, R"({"width":2,"channels":[{"address":"10.0.0.9","channel":2,"x":1,"y":0.5}]})"));
    // lastLayout is read when the view is constructed, so the file must exist and the setting must
    // be set first.
    f.settings.setValue(QStringLiteral("lastLayout"), path);
    {
        // The block is scoped so the first view is gone before the next one is built from the same
        // fixture.
        PlanView view(nullptr, f.environment());
        // The width comes from the file as 2, and the missing height defaults to 1.
        QCOMPARE(view.planRect(), QRectF(0, 0, 2, 1));
        QVERIFY(view.hasChannelItem(QHostAddress(QStringLiteral("10.0.0.9")), 2));
        QVERIFY(view.isLocked());
        // After reading at start, the test expects a centring to be pending.
        QVERIFY(view.isCentrePending());
    }

    // A last layout that cannot be read says so once, naming the file, and is forgotten.
    QVERIFY(writeFile(path, R"({"width":2,"channels":[)"));
    {
        PlanView view(nullptr, f.environment());
        // Construction gives one failure. Its details name the file and end with the note that it
        // won't be opened again.
        QCOMPARE(f.dialogs.failures.size(), 1);
        QVERIFY(f.dialogs.failureDetails.first().startsWith(QStringLiteral("File: ") + path));
        QVERIFY(f.dialogs.failureDetails.first().endsWith(QStringLiteral("it will not be opened at the next start.")));
        QVERIFY(!f.settings.contains(QStringLiteral("lastLayout")));
        QVERIFY(view.channelKeys().isEmpty());
    }
    // The setting is put back so the next case starts with it present.
    f.settings.setValue(QStringLiteral("lastLayout"), path);

    // A last layout that is gone: the setting goes too, and the plan starts empty and unlocked.
    QVERIFY(QFile::remove(path));
    PlanView view(nullptr, f.environment());
    // The setting is dropped, and the plan starts as a new one: a 1 by 1 rectangle, no channels,
    // unlocked and with no picture.
    QVERIFY(!f.settings.contains(QStringLiteral("lastLayout")));
    QCOMPARE(view.planRect(), QRectF(0, 0, 1, 1));
    QVERIFY(view.channelKeys().isEmpty());
    QVERIFY(!view.isLocked());
    QVERIFY(view.backgroundSource().isNull());
}

// QTEST_MAIN supplies main(). The .moc include after it is needed because the Q_OBJECT class is
// declared in this .cpp.
QTEST_MAIN(TestLayoutFile)
#include "tst_layoutfile.moc"
