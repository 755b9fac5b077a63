// SPDX-License-Identifier: GPL-3.0-or-later
// The stage plan: a background picture with one live-coloured square per placed dimmer channel.
#include "graphicpreviewview.h"

#include "channelitem.h"
#include "channelwidget.h"
#include "connectionmanager.h"
#include "layoutfile.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QHelpEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QSaveFile>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

// The fill and outline of each state a square can show; the normal and error outlines reuse the
// list's placed and unplaced colours.
const QColor GraphicPreviewView::NoDataFill(Qt::gray);
const QColor GraphicPreviewView::NoDataOutline(Qt::black);
const QColor GraphicPreviewView::NormalOutline(Preview::PlacedColour);
const QColor GraphicPreviewView::WarningFill(208, 149, 19);
const QColor GraphicPreviewView::WarningOutline(240, 236, 86);
const QColor GraphicPreviewView::ErrorFill(76, 11, 11);
const QColor GraphicPreviewView::ErrorOutline(Preview::UnplacedColour);
const QColor GraphicPreviewView::SceneBackground(Qt::lightGray);

namespace {

// The five fault flags of a channel, in the order their texts are listed.
enum Fault : unsigned {
    // These bits live only in ChannelItem::shownFlags, where they are compared and tested.
    OutputShorted = 1u << 0,
    TriacShorted = 1u << 1,
    Overload = 1u << 2,
    FuseMissing = 1u << 3,
    OpenCircuit = 1u << 4,
};
// Either short is an error and wins over any warning in the square's colours, though the tool tip
// lists both kinds.
constexpr unsigned ErrorFaults = OutputShorted | TriacShorted;
constexpr unsigned WarningFaults = Overload | FuseMissing | OpenCircuit;

struct FaultText
{
    Fault fault;
    const char *text;
};
// The order of this table is the order of the texts inside each group of the tool tip.
const FaultText FaultTexts[] = {
    {OutputShorted, QT_TRANSLATE_NOOP("GraphicPreviewView", "OUTPUT SHORTED")},
    {TriacShorted, QT_TRANSLATE_NOOP("GraphicPreviewView", "TRIAC SHORTED")},
    {Overload, QT_TRANSLATE_NOOP("GraphicPreviewView", "OVERLOAD")},
    {FuseMissing, QT_TRANSLATE_NOOP("GraphicPreviewView", "FUSE MISSING")},
    {OpenCircuit, QT_TRANSLATE_NOOP("GraphicPreviewView", "OPEN CIRCUT")},
};

// A flag vector shorter than the channel list counts the missing channels as free of that fault.
bool flagSet(const QVector<quint8> &flags, int channel)
{
    return channel < flags.size() && flags.at(channel) != 0;
}

// Every field a square or its tool tip shows is compared, so an unchanged report with unchanged
// flags skips all drawing.
bool sameReport(const ChannelInfo &a, const ChannelInfo &b)
{
    return a.output() == b.output() && a.inputValue() == b.inputValue() && a.fuseOk() == b.fuseOk()
        && a.spare() == b.spare() && a.source() == b.source() && a.inputs() == b.inputs();
}

} // namespace

GraphicPreviewView::GraphicPreviewView(QWidget *parent, const PreviewEnvironment &env)
    : QGraphicsView(parent)
    , m_env(env.completed())
{
    // Keys are emitted to the list in selection and add or remove signals, so their meta types are
    // registered here as well.
    Preview::registerMetaTypes();

    m_scene = new QGraphicsScene(this);
    // Every square changes colour at every poll. A tree index takes each square whose outline
    // changes out and puts it back, which costs more than finding the squares in view by
    // looking at each of a few thousand.
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    setScene(m_scene);
    // The squares set every painter property they use.
    setOptimizationFlag(QGraphicsView::DontSavePainterState);
    connect(m_scene, &QGraphicsScene::selectionChanged, this, &GraphicPreviewView::slotSceneSelectionChanged);

    // A white frame at z -2 with the picture at z -1 above it; channel squares stay at the default
    // z of 0, above both.
    m_frame = new QGraphicsRectItem;
    m_frame->setZValue(-2);
    m_frame->setPen(QPen(QBrush(Qt::black), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    m_frame->setBrush(QBrush(Qt::white, Qt::SolidPattern));
    m_frame->setFlag(QGraphicsItem::ItemIsSelectable, false);
    m_picture = new QGraphicsPixmapItem;
    m_picture->setZValue(-1);
    m_picture->setFlag(QGraphicsItem::ItemIsSelectable, false);
    // FastTransformation draws the scaled picture with nearest-neighbour sampling.
    m_picture->setTransformationMode(Qt::FastTransformation);
    m_scene->addItem(m_frame);
    m_scene->addItem(m_picture);
    m_scene->setBackgroundBrush(QBrush(SceneBackground, Qt::SolidPattern));

    ConnectionManager *manager = ConnectionManager::instance();
    connect(manager, &ConnectionManager::createInfoWidgets, this, &GraphicPreviewView::devicesFound);
    connect(manager, &ConnectionManager::deviceStatus, this, &GraphicPreviewView::deviceInfo);
    connect(manager, &ConnectionManager::removeConnection, this, &GraphicPreviewView::slotRemoveConnection);
    connect(manager, &ConnectionManager::connectionError, this, &GraphicPreviewView::slotConnectionError);

    createButtons();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);

    // An empty plan first, so that a last layout that cannot be read leaves a usable one.
    m_backgroundSource = QPixmap();
    // A 1 by 1 plan gives the frame a non-zero size, so slotCenter computes a finite zoom even
    // with no layout.
    setRect(QRectF(0, 0, 1, 1));
    // While no ancestor is visible, slotCenter sets the default zoom and defers the fit to
    // showEvent.
    slotCenter();

    // A last layout that cannot be read is forgotten, so that its message does not come back
    // at every start.
    const QString last = settings()->value(QLatin1String(LastLayoutKey)).toString();
    // loadLayout runs only for a path naming an existing file; an empty path, a missing file or a
    // failed load each remove the remembered key, and loadLayout shows its failure with the note.
    if (last.isEmpty() || !QFileInfo(last).isFile()
        || !loadLayout(last, tr("This was the last layout; it will not be opened at the next start.")))
        settings()->remove(QLatin1String(LastLayoutKey));
    // Whatever was loaded, or the empty plan, becomes the saved state, so a fresh start has no
    // unsaved changes.
    markUnmodified();
}

GraphicPreviewView::PlanState GraphicPreviewView::planState() const
{
    PlanState state;
    state.rect = m_planRect;
    // The cache key changes with a new picture but not with pan or zoom, which leave the source
    // pixmap untouched.
    state.background = m_backgroundSource.cacheKey();
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it)
        state.positions.insert(it.key(), planPosition(it.value()));
    return state;
}

void GraphicPreviewView::markUnmodified()
{
    m_savedState = planState();
}

bool GraphicPreviewView::isModified() const
{
    // Panning and zooming move the items in float steps: a plan position is the same within
    // a small share of the background, far below what a drag can move.
    constexpr double Tolerance = 1e-4;
    // The tolerance is absolute below 1 and relative above: b = 500 allows a difference of 0.05, b
    // = 0.2 allows 0.0001.
    const auto near = [](double a, double b) { return std::abs(a - b) <= Tolerance * std::max(1.0, std::abs(b)); };
    const PlanState now = planState();
    // A different picture, item count or plan rectangle marks the plan modified before any
    // position is compared.
    if (now.background != m_savedState.background || now.positions.size() != m_savedState.positions.size()
        || !near(now.rect.x(), m_savedState.rect.x()) || !near(now.rect.y(), m_savedState.rect.y())
        || !near(now.rect.width(), m_savedState.rect.width())
        || !near(now.rect.height(), m_savedState.rect.height()))
        return true;
    for (auto it = now.positions.cbegin(); it != now.positions.cend(); ++it) {
        const auto saved = m_savedState.positions.constFind(it.key());
        // The counts are equal here, so finding every current key among the saved ones means the
        // key sets are the same.
        if (saved == m_savedState.positions.cend() || !near(it->x(), saved->x()) || !near(it->y(), saved->y()))
            return true;
    }
    return false;
}

GraphicPreviewView::~GraphicPreviewView()
{
    // The scene outlives this destructor: the selection changes of its dying items must not
    // reach a half-destroyed view.
    disconnect(m_scene, nullptr, this, nullptr);
}

QSettings *GraphicPreviewView::settings()
{
    // The environment's settings are used when given; otherwise the view creates its own once and
    // parents it to itself.
    if (m_env.settings)
        return m_env.settings;
    if (!m_ownSettings)
        m_ownSettings = new QSettings(this);
    return m_ownSettings;
}

void GraphicPreviewView::createButtons()
{
    struct NavButton
    {
        Button button;
        const char *icon;
        void (GraphicPreviewView::*slot)();
        const char *toolTip;
    };
    const NavButton navButtons[] = {
        {ZoomIn, ":/graphics/nav_zoomin.png", &GraphicPreviewView::slotZoomIn, QT_TR_NOOP("Zoom in (+ or the mouse wheel)")},
        {Up, ":/graphics/nav_up.png", &GraphicPreviewView::slotUp, QT_TR_NOOP("Move the plan up (Up arrow)")},
        {ZoomOut, ":/graphics/nav_zoomout.png", &GraphicPreviewView::slotZoomOut, QT_TR_NOOP("Zoom out (- or the mouse wheel)")},
        {Left, ":/graphics/nav_lt.png", &GraphicPreviewView::slotLeft, QT_TR_NOOP("Move the plan left (Left arrow)")},
        {Centre, ":/graphics/nav_center.png", &GraphicPreviewView::slotCenter, QT_TR_NOOP("Fit the plan into the view")},
        {Right, ":/graphics/nav_rt.png", &GraphicPreviewView::slotRight, QT_TR_NOOP("Move the plan right (Right arrow)")},
        {Down, ":/graphics/nav_dn.png", &GraphicPreviewView::slotDown, QT_TR_NOOP("Move the plan down (Down arrow)")},
    };
    for (const NavButton &nav : navButtons) {
        auto *button = new QPushButton(this);
        button->setIcon(QIcon(QLatin1String(nav.icon)));
        button->setFixedSize(NavButtonSize, NavButtonSize);
        // Held buttons repeat, so pressing pans or zooms continuously; Centre fits once per click.
        button->setAutoRepeat(nav.button != Centre);
        // Keys keep reaching the plan after a button was clicked.
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolTip(tr(nav.toolTip));
        connect(button, &QPushButton::clicked, this, nav.slot);
        // m_buttons is indexed by the Button value, so the names and placing below reach each
        // button directly.
        m_buttons[nav.button] = button;
    }
    m_buttons[ZoomIn]->setObjectName(QStringLiteral("pBZoomIn"));
    m_buttons[Up]->setObjectName(QStringLiteral("pBUp"));
    m_buttons[ZoomOut]->setObjectName(QStringLiteral("pBZoomOut"));
    m_buttons[Left]->setObjectName(QStringLiteral("pBLeft"));
    m_buttons[Centre]->setObjectName(QStringLiteral("pBCenter"));
    m_buttons[Right]->setObjectName(QStringLiteral("pBRight"));
    m_buttons[Down]->setObjectName(QStringLiteral("pBDown"));
    placeButtons();
}

void GraphicPreviewView::placeButtons()
{
    // The pad is anchored to the right edge: columns at w-100, w-70 and w-40, rows at 15, 45 and
    // 75; resizeEvent calls this again.
    const int w = width();
    m_buttons[ZoomIn]->move(w - 100, 15);
    m_buttons[Up]->move(w - 70, 15);
    m_buttons[ZoomOut]->move(w - 40, 15);
    m_buttons[Left]->move(w - 100, 45);
    m_buttons[Centre]->move(w - 70, 45);
    m_buttons[Right]->move(w - 40, 45);
    m_buttons[Down]->move(w - 70, 75);
}

// ---- Items ---------------------------------------------------------------------------

bool GraphicPreviewView::hasChannelItem(QHostAddress address, int channel) const
{
    // Keys hold only normalised addresses, so the plain, mapped and normalised forms of an
    // address all lead to the same key.
    return m_items.contains(Preview::channelKey(address, channel));
}

ChannelItem *GraphicPreviewView::channelItem(const QHostAddress &address, int channel) const
{
    // A null result means the channel is not on the plan.
    return m_items.value(Preview::channelKey(address, channel), nullptr);
}

QList<ChannelKey> GraphicPreviewView::channelKeys() const
{
    return m_items.keys();
}

QPointF GraphicPreviewView::planPosition(const ChannelItem *item) const
{
    const QPointF p = item->pos();
    // Inverse of scene = (plan + offset) * zoom: at zoom 2 and offset x 10, scene x 60 gives plan
    // x 60 / 2 - 10 = 20.
    return QPointF(p.x() / m_zoom - m_offsetX, p.y() / m_zoom - m_offsetY);
}

QString GraphicPreviewView::channelToolTipHeader(QHostAddress address, int channel) const
{
    const QHostAddress normalized = Preview::normalizedAddress(address);
    // The name of the first connected dimmer listed with the address is used; otherwise the
    // square's full label.
    QString name = m_deviceNames.value(normalized);
    if (name.isEmpty()) {
        if (const ChannelItem *item = m_items.value(ChannelKey(normalized, channel), nullptr))
            name = item->label();
    }
    QStringList lines;
    if (!name.isEmpty())
        lines << name;
    // Channels are counted from 0 in keys and shown from 1.
    lines << Preview::dottedAddress(address) << tr("channel: %1").arg(channel + 1);
    return lines.join(QLatin1Char('\n'));
}

QString GraphicPreviewView::toolTipForDisplay(const QString &toolTip)
{
    // Text that Qt could take for rich text is turned into HTML with whitespace kept, so a name
    // with angle brackets shows as typed.
    return Qt::mightBeRichText(toolTip) ? Qt::convertFromPlainText(toolTip, Qt::WhiteSpacePre) : toolTip;
}

QString GraphicPreviewView::channelToolTip(const ChannelItem *item) const
{
    const ChannelKey key = item->key();
    QString toolTip = channelToolTipHeader(key.first, key.second) + QLatin1String("\n\n");
    // A square without a report gives only its header and the No data line.
    if (!item->hasReport)
        return toolTip + tr("No data");

    toolTip += ChannelWidget::toolTipFor(item->shownInfo);
    QStringList errorTexts, warningTexts;
    for (const FaultText &ft : FaultTexts) {
        if (item->shownFlags & ft.fault)
            ((ft.fault & ErrorFaults) ? errorTexts : warningTexts) << tr(ft.text);
    }
    // Warnings are listed before errors.
    if (!warningTexts.isEmpty())
        toolTip += tr("\n\nWARNINGS:\n") + warningTexts.join(QLatin1Char('\n'));
    if (!errorTexts.isEmpty())
        toolTip += tr("\n\nERRORS:\n") + errorTexts.join(QLatin1Char('\n'));
    return toolTip;
}

void GraphicPreviewView::setDimmerLabel(ChannelItem *item, const QString &label)
{
    item->setLabel(label);
}

void GraphicPreviewView::addChannelItem(QHostAddress address, int channelNo, QPointF pos)
{
    addChannelItem(address, channelNo, pos, QString());
}

void GraphicPreviewView::addChannelItem(QHostAddress address, int channelNo, QPointF pos, QString dimmerName)
{
    // Adding an existing channel changes nothing and emits no signal.
    if (hasChannelItem(address, channelNo))
        return;
    const ChannelKey key = Preview::channelKey(address, channelNo);

    auto *item = new ChannelItem(key, &m_textCache);
    // The plan position is mapped to the scene with the current offset and zoom.
    item->setPos((pos.x() + m_offsetX) * m_zoom, (pos.y() + m_offsetY) * m_zoom);
    // A new square shows No data until the first report for its dimmer arrives.
    item->setColours(NoDataFill, NoDataOutline);
    item->setFlag(QGraphicsItem::ItemIsSelectable, true);
    // The square can be dragged unless the plan is locked.
    item->setFlag(QGraphicsItem::ItemIsMovable, !m_locked);
    // The given name, or the dotted address when it is empty, is the starting label.
    setDimmerLabel(item, dimmerName.isEmpty() ? Preview::dottedAddress(key.first) : dimmerName);
    m_items.insert(key, item);
    m_scene->addItem(item);

    // The connected list is unchanged, so only the new item can take a name from it; the
    // other items already show what it gives them.
    QHash<QHostAddress, QString> names;
    // insert overwrites, so the last dimmer listed with an address gives the name, as in
    // showConnectedDevices.
    for (const DeviceInfo &dev : qAsConst(m_devices))
        names.insert(Preview::normalizedAddress(dev.address), dev.name);
    applyLabel(item, names);

    // Emitted after the item is in m_items, so hasChannelItem already reports it to receivers.
    emit channelAdded(key);
}

void GraphicPreviewView::removeChannelItem(QHostAddress address, int channelNo)
{
    if (!hasChannelItem(address, channelNo))
        return;
    const ChannelKey key = Preview::channelKey(address, channelNo);
    // The item leaves the map and the scene before deletion, and the signal follows, so receivers
    // no longer find it.
    ChannelItem *item = m_items.take(key);
    m_scene->removeItem(item);
    delete item;
    emit channelRemoved(key);
}

void GraphicPreviewView::setNoData(ChannelItem *item)
{
    // Clearing hasReport makes the next report repaint the square even if it equals the last one
    // shown.
    item->setLevelText(QString());
    item->setColours(NoDataFill, NoDataOutline);
    item->setTextColour(Qt::black);
    item->hasReport = false;
}

void GraphicPreviewView::applyLabel(ChannelItem *item, const QHash<QHostAddress, QString> &names)
{
    // A connected dimmer's name wins; otherwise the label is kept unless nothing of it is shown,
    // which brings back the dotted address.
    const QString name = names.value(item->key().first);
    if (!name.isEmpty())
        setDimmerLabel(item, name);
    else if (item->text(ChannelItem::LabelText).isEmpty())
        setDimmerLabel(item, Preview::dottedAddress(item->key().first));
}

// ---- Connected dimmers and status ------------------------------------------------------

void GraphicPreviewView::devicesFound(QList<DeviceInfo> _devs)
{
    // Dimmers just connected join those connected before, each in place of an earlier listing
    // of its address; a new search takes the others away one by one beforehand.
    for (const DeviceInfo &dev : qAsConst(_devs)) {
        const QHostAddress normalized = Preview::normalizedAddress(dev.address);
        // Earlier entries with the same normalised address are erased before the whole list is
        // appended; two entries for one address within _devs both stay.
        m_devices.erase(std::remove_if(m_devices.begin(), m_devices.end(),
                                       [&](const DeviceInfo &known) {
                                           return Preview::normalizedAddress(known.address) == normalized;
                                       }),
                        m_devices.end());
    }
    m_devices += _devs;
    showConnectedDevices();
}

void GraphicPreviewView::showConnectedDevices()
{
    // m_deviceNames keeps the first name per address for tool tips, names the last for labels.
    m_deviceNames.clear();
    // Labels take the last dimmer listed with an address, tool tips the first.
    QHash<QHostAddress, QString> names;
    for (const DeviceInfo &dev : qAsConst(m_devices)) {
        const QHostAddress normalized = Preview::normalizedAddress(dev.address);
        if (!m_deviceNames.contains(normalized))
            m_deviceNames.insert(normalized, dev.name);
        names.insert(normalized, dev.name);
    }
    // Squares whose dimmer is no longer connected are labelled and put into No data.
    for (ChannelItem *item : qAsConst(m_items)) {
        applyLabel(item, names);
        if (!names.contains(item->key().first))
            setNoData(item);
    }
}

void GraphicPreviewView::slotRemoveConnection(QHostAddress addr)
{
    const QHostAddress normalized = Preview::normalizedAddress(addr);
    // Only the first entry with the address is removed before the squares are redone.
    for (int i = 0; i < m_devices.size(); ++i) {
        if (Preview::normalizedAddress(m_devices.at(i).address) == normalized) {
            m_devices.removeAt(i);
            break;
        }
    }
    showConnectedDevices();
}

void GraphicPreviewView::deviceInfo(QHostAddress addr, StatusInfo info)
{
    const QHostAddress normalized = Preview::normalizedAddress(addr);
    // Report channels are indexed from 0, matching the channel part of the keys.
    const QVector<ChannelInfo> channels = info.channels();
    const StatusErrors errors = info.errors();
    const QVector<quint8> outputShorted = errors.outputShorted();
    const QVector<quint8> triacShorted = errors.triacShorted();
    const QVector<quint8> overload = errors.overload();
    const QVector<quint8> fuseMissing = errors.fuseMissing();
    const QVector<quint8> openCircuit = errors.openCircuit();

    for (int i = 0; i < channels.size(); ++i) {
        // Channels without a square are skipped; squares for channels beyond the report keep what
        // they show.
        ChannelItem *item = m_items.value(ChannelKey(normalized, i), nullptr);
        if (!item)
            continue;
        const ChannelInfo &channel = channels.at(i);
        unsigned faults = 0;
        if (flagSet(outputShorted, i))
            faults |= OutputShorted;
        if (flagSet(triacShorted, i))
            faults |= TriacShorted;
        if (flagSet(overload, i))
            faults |= Overload;
        if (flagSet(fuseMissing, i))
            faults |= FuseMissing;
        if (flagSet(openCircuit, i))
            faults |= OpenCircuit;
        // An unchanged report with unchanged faults costs no drawing at all.
        if (item->hasReport && item->shownFlags == faults && sameReport(item->shownInfo, channel))
            continue;

        QColor fill, outline;
        double lightness = 0.0;
        // A short picks the error colours even when warnings are also set.
        if (faults & ErrorFaults) {
            fill = ErrorFill;
            outline = ErrorOutline;
        } else if (faults & WarningFaults) {
            fill = WarningFill;
            outline = WarningOutline;
        } else {
            // A level beyond 100 % is shown as it came but painted white.
            const double grey = std::min<int>(channel.output(), 1000) / 1000.0;
            fill = QColor::fromRgbF(grey, grey, grey);
            outline = NormalOutline;
            lightness = grey;
        }
        // With faults the text contrasts with the fill's lightness: warning fill (208,149,19) has
        // (208+19)/2/255 ≈ 0.45 and error fill ≈ 0.17, so both get white text.
        if (faults)
            lightness = fill.lightnessF();
        item->setColours(fill, outline);
        // A faulty square shows no level, only its colours.
        item->setLevelText(faults ? QString() : QString::number(channel.output() / 10) + QLatin1Char('%'));
        item->setTextColour(lightness > 0.5 ? Qt::black : Qt::white);

        // The report is recorded so that the next identical one is skipped and the tool tip can be
        // built from it.
        item->hasReport = true;
        item->shownFlags = faults;
        item->shownInfo = channel;
    }
}

void GraphicPreviewView::slotConnectionError(QHostAddress addr, QAbstractSocket::SocketError error)
{
    Q_UNUSED(error)
    const QHostAddress normalized = Preview::normalizedAddress(addr);
    // A connection error puts all squares of that dimmer into No data; their labels stay.
    for (ChannelItem *item : qAsConst(m_items)) {
        if (item->key().first == normalized)
            setNoData(item);
    }
}

// ---- Plan geometry -----------------------------------------------------------------------

QRectF GraphicPreviewView::planRect() const
{
    return m_planRect;
}

void GraphicPreviewView::setBackgroundSource(const QPixmap &picture)
{
    m_backgroundSource = picture;
    // setRect reapplies the current geometry, now with the new picture.
    setRect(m_planRect);
}

void GraphicPreviewView::setRect(QRectF rect)
{
    m_planRect = rect;
    // The plan rectangle mapped to the scene with the same formula as the items.
    const QRectF scene((rect.x() + m_offsetX) * m_zoom, (rect.y() + m_offsetY) * m_zoom, rect.width() * m_zoom,
                       rect.height() * m_zoom);
    m_frame->setRect(scene);
    m_picture->setPos(scene.topLeft());

    // The picture is drawn scaled rather than scaled in memory: deep zooms would otherwise
    // allocate pictures of many gigapixels.
    const double width = std::round(scene.width());
    const double height = std::round(scene.height());
    if (m_backgroundSource.isNull() || width <= 0 || height <= 0) {
        m_picture->setPixmap(QPixmap());
        m_picture->setTransform(QTransform());
        return;
    }
    // The pixmap is replaced only for a new picture; pans and zooms change only the transform.
    if (m_picture->pixmap().cacheKey() != m_backgroundSource.cacheKey())
        m_picture->setPixmap(m_backgroundSource);
    m_picture->setTransform(QTransform::fromScale(width / m_backgroundSource.width(),
                                                  height / m_backgroundSource.height()));
}

void GraphicPreviewView::setOffsetZoom(QPointF offset, float zoom)
{
    // A non-finite zoom falls back to the default before clamping.
    if (!std::isfinite(zoom))
        zoom = DefaultZoom;
    zoom = std::clamp(zoom, MinZoom, MaxZoom);
    // A zoom of 0 is treated as the default, so the item positions can be divided by it.
    const double z0 = m_zoom == 0 ? DefaultZoom : m_zoom;
    const double ox = m_offsetX;
    const double oy = m_offsetY;
    m_offsetX = offset.x();
    m_offsetY = offset.y();
    m_zoom = zoom;

    setRect(m_planRect);
    for (ChannelItem *item : qAsConst(m_items)) {
        const QPointF p = item->pos();
        // Each item goes back to plan coordinates with the old offset and zoom, then forward with
        // the new: at old zoom 1 and offset 0, x 100 with new offset 10 and zoom 2 becomes 220.
        item->setPos((p.x() / z0 - ox + m_offsetX) * m_zoom, (p.y() / z0 - oy + m_offsetY) * m_zoom);
    }
}

float GraphicPreviewView::getOffsetFactor()
{
    // PanShare of the shorter viewport side, in plan units, so one step moves the plan the same
    // distance on screen at any zoom.
    return float(PanShare * std::min(viewport()->width(), viewport()->height()) / m_zoom);
}

void GraphicPreviewView::slotUp()
{
    // A smaller y offset gives every scene y a smaller value, so the plan moves up.
    setOffsetZoom(QPointF(m_offsetX, m_offsetY - getOffsetFactor()), m_zoom);
}

void GraphicPreviewView::slotDown()
{
    setOffsetZoom(QPointF(m_offsetX, m_offsetY + getOffsetFactor()), m_zoom);
}

void GraphicPreviewView::slotLeft()
{
    setOffsetZoom(QPointF(m_offsetX - getOffsetFactor(), m_offsetY), m_zoom);
}

void GraphicPreviewView::slotRight()
{
    setOffsetZoom(QPointF(m_offsetX + getOffsetFactor(), m_offsetY), m_zoom);
}

void GraphicPreviewView::zoomBy(double factor)
{
    const double z = m_zoom;
    const double target = std::clamp(z * factor, double(MinZoom), double(MaxZoom));
    // Compared as float, the type of m_zoom, so at a limit the call does nothing.
    if (float(target) == m_zoom)
        return;
    // At a limit the last step is shorter; the centre keeps its place as for a full step.
    const QPointF c = m_frame->rect().center();
    if (target > z) {
        const double step = target / z - 1.0;
        // The offset moves by the relative growth times the centre in plan units: at zoom 1 going
        // to 1.5 with the centre at x 400, step is 0.5 and the offset x drops by 200.
        setOffsetZoom(QPointF(m_offsetX - step * c.x() / z, m_offsetY - step * c.y() / z), float(target));
    } else {
        // Zooming out mirrors this with the relative shrink, and the offset grows.
        const double step = z / target - 1.0;
        setOffsetZoom(QPointF(m_offsetX + step * c.x() / z, m_offsetY + step * c.y() / z), float(target));
    }
}

void GraphicPreviewView::zoomAt(const QPoint &viewPos, double factor)
{
    const double z = m_zoom;
    const float target = float(std::clamp(z * factor, double(MinZoom), double(MaxZoom)));
    if (target == m_zoom)
        return;
    // The plan point P under the cursor sits at S = (P + offset) * zoom before and after.
    const QPointF s = mapToScene(viewPos);
    // Solving (P + o') z' = S with P = S / z - o gives o' = o + S (1/z' - 1/z): at z 1 going to 2
    // with S x 100, the offset x drops by 50 and the point stays at 100.
    const double shrink = 1.0 / double(target) - 1.0 / z;
    setOffsetZoom(QPointF(m_offsetX + s.x() * shrink, m_offsetY + s.y() * shrink), target);
}

void GraphicPreviewView::slotZoomIn()
{
    zoomBy(ZoomStep);
}

void GraphicPreviewView::slotZoomOut()
{
    zoomBy(1.0 / ZoomStep);
}

void GraphicPreviewView::slotCenter()
{
    // Before any zoom is set, the default is applied so the frame sizes below are defined.
    if (m_zoom == 0)
        setOffsetZoom(QPointF(0, 0), DefaultZoom);
    // The frame size divided by the zoom is the plan size in plan units.
    const double bw = m_frame->rect().width() / m_zoom;
    const double bh = m_frame->rect().height() / m_zoom;

    const QWidget *shown = this;
    // The nearest visible ancestor gives the room to fit into; with none visible the fit is left
    // for showEvent.
    while (shown && !shown->isVisible())
        shown = shown->parentWidget();
    if (!shown) {
        setOffsetZoom(QPointF(0, 0), DefaultZoom);
        m_centrePending = true;
        return;
    }
    // A view 1000 by 600 and a plan 2000 by 800 give 0.5 and 0.75; the smaller, times FitShare,
    // fits the whole plan.
    const double zw = bw > 0 ? shown->width() / bw : DefaultZoom;
    const double zh = bh > 0 ? shown->height() / bh : DefaultZoom;
    setOffsetZoom(QPointF(0, 0), float(FitShare * std::min(zw, zh)));
    // The scene rectangle is fixed to the frame here, so later pans and zooms do not change the
    // scene extent the view works with.
    m_scene->setSceneRect(m_frame->rect());
    m_centrePending = false;
}

// ---- Lock, selection, deletion -------------------------------------------------------------

void GraphicPreviewView::setLocked(bool locked)
{
    // Setting the current state again emits nothing.
    if (locked == m_locked)
        return;
    m_locked = locked;
    // Existing squares change here; squares added later take the flag in addChannelItem.
    for (ChannelItem *item : qAsConst(m_items))
        item->setFlag(QGraphicsItem::ItemIsMovable, !locked);
    emit lockedChanged(locked);
}

void GraphicPreviewView::slotSceneSelectionChanged()
{
    QList<ChannelKey> keys;
    const QList<QGraphicsItem *> selected = m_scene->selectedItems();
    for (QGraphicsItem *item : selected) {
        // Only channel squares have keys; the type check makes the cast sound.
        if (item->type() == ChannelItem::Type)
            keys << static_cast<ChannelItem *>(item)->key();
    }
    emit selectionChanged(keys);
}

void GraphicPreviewView::slotSelectionChanged(QList<QPair<QHostAddress, int>> selectedChennels)
{
    QSet<ChannelKey> wanted;
    // Keys are normalised, so keys in either address form select the right squares.
    for (const ChannelKey &key : qAsConst(selectedChennels))
        wanted.insert(Preview::channelKey(key.first, key.second));

    // Nothing goes back to the list that sent this selection; nor is the scene's selection
    // read again for every single item.
    const QSignalBlocker blocker(this);
    // Blocking the scene stops its selectionChanged from firing per square and from reaching
    // slotSceneSelectionChanged.
    const QSignalBlocker sceneBlocker(m_scene);
    for (ChannelItem *item : qAsConst(m_items))
        item->setSelected(wanted.contains(item->key()));
}

void GraphicPreviewView::slotDeleteItems()
{
    // A locked plan deletes nothing.
    if (m_locked)
        return;
    QList<ChannelKey> keys;
    const QList<QGraphicsItem *> selected = m_scene->selectedItems();
    for (QGraphicsItem *item : selected) {
        if (item->type() == ChannelItem::Type)
            keys << static_cast<ChannelItem *>(item)->key();
    }
    // With no square selected the question is not asked.
    if (keys.isEmpty())
        return;
    if (!m_env.question(this, tr("Delete items"), tr("Do you want to delete selected items?")))
        return;
    // Keys are collected first because removing squares changes the scene's selection while it is
    // read.
    for (const ChannelKey &key : qAsConst(keys))
        removeChannelItem(key.first, key.second);
}

// ---- Layout file ---------------------------------------------------------------------------

namespace {

// The busy cursor while a large layout is encoded, decoded or written.
struct BusyCursor
{
    // The override cursor is set for the object's lifetime and restored on every way out of its
    // scope.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

QString fileDetail(const QString &fileName)
{
    // The file name is shown with the platform's separators.
    return GraphicPreviewView::tr("File: %1").arg(QDir::toNativeSeparators(fileName));
}

} // namespace

QString GraphicPreviewView::layoutFolder()
{
    // The environment's folder wins, then the last layout's folder if it exists, then the
    // documents folder, then the home folder.
    if (!m_env.layoutDirectory.isEmpty())
        return m_env.layoutDirectory;
    const QString last = settings()->value(QLatin1String(LastLayoutKey)).toString();
    if (!last.isEmpty() && QFileInfo(last).absoluteDir().exists())
        return QFileInfo(last).absolutePath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void GraphicPreviewView::saveLayout()
{
    // The proposed name is the folder with the default file name appended.
    QString fileName = m_env.saveFileName(this, tr("Save layout"), layoutFolder() + tr("/layout.lay940"),
                                          QLatin1String(LayoutFilter));
    if (fileName.isEmpty())
        return;
    // The extension is added only when there is no suffix at all.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QLatin1Char('.') + QLatin1String(LayoutExtension);
    const BusyCursor busy;

    QJsonObject root;
    // The plan rectangle is stored in plan units, independent of pan and zoom.
    root.insert(QStringLiteral("top"), m_planRect.y());
    root.insert(QStringLiteral("left"), m_planRect.x());
    root.insert(QStringLiteral("width"), m_planRect.width());
    root.insert(QStringLiteral("height"), m_planRect.height());
    QByteArray png;
    // With no picture the background is stored as an empty string.
    if (!m_backgroundSource.isNull()) {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        m_backgroundSource.save(&buffer, "PNG");
    }
    root.insert(QStringLiteral("background"), QString::fromLatin1(png.toBase64()));

    // Sorted, so that saving the same plan twice writes the same file.
    QList<ChannelKey> keys = m_items.keys();
    // Keys are ordered by address text, then channel number.
    std::sort(keys.begin(), keys.end(), [](const ChannelKey &a, const ChannelKey &b) {
        const QString ta = a.first.toString();
        const QString tb = b.first.toString();
        return ta != tb ? ta < tb : a.second < b.second;
    });
    QJsonArray channels;
    for (const ChannelKey &key : qAsConst(keys)) {
        const ChannelItem *item = m_items.value(key);
        // Positions are stored in plan coordinates.
        const QPointF plan = planPosition(item);
        QJsonObject channel;
        channel.insert(QStringLiteral("address"), key.first.toString());
        channel.insert(QStringLiteral("channel"), key.second);
        channel.insert(QStringLiteral("x"), plan.x());
        channel.insert(QStringLiteral("y"), plan.y());
        // The full label is stored, not the shortened text the square shows.
        channel.insert(QStringLiteral("dimmerLabel"), item->label());
        channels.append(channel);
    }
    root.insert(QStringLiteral("channels"), channels);

    // Written aside and renamed over the old file only when complete.
    QSaveFile file(fileName);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        const QByteArray text = QJsonDocument(root).toJson(QJsonDocument::Indented);
        // A short write or a failed commit counts as failure; without a commit the old file stays
        // as it was.
        written = file.write(text) == text.size() && file.commit();
    }
    if (!written) {
        m_env.failure(this, tr("Error"),
                      tr("The layout could not be saved to %1:\n%2")
                          .arg(QDir::toNativeSeparators(fileName), file.errorString()),
                      QString());
        return;
    }
    // Only a saved file becomes the last layout, and only then is the plan marked unmodified.
    settings()->setValue(QLatin1String(LastLayoutKey), fileName);
    markUnmodified();
}

void GraphicPreviewView::readLayout()
{
    // With no unsaved changes the file dialog opens directly.
    if (isModified()) {
        switch (m_env.unsaved(this, tr("Unsaved changes"),
                              tr("The stage plan has unsaved changes. Save them before opening another layout?"))) {
        case PreviewEnvironment::Unsaved::Save:
            saveLayout();
            // Cancelled or failed: the plan stays as it is, and nothing is opened over it.
            if (isModified())
                return;
            break;
        case PreviewEnvironment::Unsaved::Discard:
            break;
        case PreviewEnvironment::Unsaved::Cancel:
            return;
        }
    }
    // An empty name means the dialog was cancelled and nothing is read.
    const QString fileName = m_env.openFileName(this, tr("Open file"), layoutFolder(), QLatin1String(LayoutFilter));
    if (!fileName.isEmpty())
        readLayoutFromFile(fileName);
}

void GraphicPreviewView::readLayoutFromFile(QString fileName)
{
    if (fileName.isEmpty())
        return;
    loadLayout(fileName);
}

bool GraphicPreviewView::loadLayout(const QString &fileName, const QString &note)
{
    // Everything is checked before the plan is touched: a failure leaves it as it was.
    Layout layout;
    LayoutFile::ReadResult read;
    {
        // The busy cursor ends with this block, so any failure message shows with the normal
        // cursor.
        const BusyCursor busy;
        read = LayoutFile::read(fileName, &layout);
    }
    if (!read.ok) {
        QString details = fileDetail(fileName);
        // The place in the file, when reported, and the caller's note are added below the file
        // name.
        if (!read.place.isEmpty())
            details += QLatin1Char('\n') + tr("Place: %1").arg(read.place);
        if (!note.isEmpty())
            details += QLatin1Char('\n') + note;
        m_env.failure(this, tr("Error"), read.error, details);
        return false;
    }

    // Every square is removed through removeChannelItem, so the list hears of each removal and
    // recolours its entries.
    const QList<ChannelKey> keys = m_items.keys();
    for (const ChannelKey &key : keys)
        removeChannelItem(key.first, key.second);
    m_backgroundSource = QPixmap::fromImage(layout.picture);
    // The image is dropped once converted, so the picture is not held twice.
    layout.picture = QImage();
    setRect(layout.rect);
    // addChannelItem skips duplicates, so the first entry for a key wins.
    for (const LayoutChannel &c : qAsConst(layout.channels))
        addChannelItem(c.address, c.channel, c.position, c.label);

    settings()->setValue(QLatin1String(LastLayoutKey), fileName);
    // A loaded plan starts locked, so its squares cannot be moved by accident.
    setLocked(true);
    slotCenter();
    // The saved state is taken after centring; positions are in plan coordinates, so the fit does
    // not count as a change.
    markUnmodified();
    return true;
}

// ---- Events ----------------------------------------------------------------------------------

void GraphicPreviewView::keyPressEvent(QKeyEvent *event)
{
    // Arrow keys pan, plus and minus zoom, Delete removes the selected squares.
    switch (event->key()) {
    case Qt::Key_Up:
        slotUp();
        break;
    case Qt::Key_Down:
        slotDown();
        break;
    case Qt::Key_Left:
        slotLeft();
        break;
    case Qt::Key_Right:
        slotRight();
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:  // "+" without Shift on most keyboards
        slotZoomIn();
        break;
    case Qt::Key_Minus:
        slotZoomOut();
        break;
    case Qt::Key_Delete:
        slotDeleteItems();
        break;
    default:
        break;
    }
    // Every key still goes to the base class, handled here or not, and from there to the scene.
    QGraphicsView::keyPressEvent(event);
}

void GraphicPreviewView::wheelEvent(QWheelEvent *event)
{
    // Only vertical wheel movement zooms; anything else goes to the base class.
    const int delta = event->angleDelta().y();
    if (delta == 0) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    // Touch pads send small deltas; they zoom by a share of a notch.
    zoomAt(event->position().toPoint(), std::pow(WheelZoomStep, delta / 120.0));
    event->accept();
}

void GraphicPreviewView::mousePressEvent(QMouseEvent *event)
{
    // The middle button pans; other buttons go to the base class for selecting and moving squares.
    if (event->button() == Qt::MiddleButton) {
        m_panning = true;
        m_panFrom = event->pos();
        viewport()->setCursor(Qt::ClosedHandCursor);
        event->accept();
        return;
    }
    QGraphicsView::mousePressEvent(event);
}

void GraphicPreviewView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_panning) {
        // Viewport pixels are scene pixels (the view is never transformed): the plan follows the hand.
        const QPoint moved = event->pos() - m_panFrom;
        m_panFrom = event->pos();
        // At zoom 2 a move of 10 pixels adds 5 plan units to the offset, which moves the plan 10
        // pixels.
        setOffsetZoom(QPointF(m_offsetX + moved.x() / double(m_zoom), m_offsetY + moved.y() / double(m_zoom)), m_zoom);
        event->accept();
        return;
    }
    QGraphicsView::mouseMoveEvent(event);
}

void GraphicPreviewView::mouseReleaseEvent(QMouseEvent *event)
{
    // Only the release of the middle button ends a pan.
    if (m_panning && event->button() == Qt::MiddleButton) {
        m_panning = false;
        viewport()->unsetCursor();
        event->accept();
        return;
    }
    QGraphicsView::mouseReleaseEvent(event);
}

void GraphicPreviewView::resizeEvent(QResizeEvent *event)
{
    // The buttons follow the right edge on every resize.
    placeButtons();
    QGraphicsView::resizeEvent(event);
}

bool GraphicPreviewView::acceptsDrag(const QMimeData *data) const
{
    // A locked plan refuses channel drops.
    return data && data->hasFormat(QLatin1String(Preview::DragFormat)) && !m_locked;
}

void GraphicPreviewView::dragEnterEvent(QDragEnterEvent *event)
{
    if (acceptsDrag(event->mimeData()))
        event->acceptProposedAction();
    else
        QGraphicsView::dragEnterEvent(event);
}

void GraphicPreviewView::dragMoveEvent(QDragMoveEvent *event)
{
    if (acceptsDrag(event->mimeData()))
        event->acceptProposedAction();
    else
        QGraphicsView::dragMoveEvent(event);
}

void GraphicPreviewView::dropEvent(QDropEvent *event)
{
    if (!acceptsDrag(event->mimeData())) {
        QGraphicsView::dropEvent(event);
        return;
    }
    ChannelKey key;
    // Data in the channel format that cannot be read is refused.
    if (!Preview::parseDragText(event->mimeData()->data(QLatin1String(Preview::DragFormat)), &key)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();

    const QPointF scenePos = mapToScene(event->posF().toPoint());
    // The drop point is mapped back to plan coordinates with the same inverse as planPosition.
    const QPointF plan(scenePos.x() / m_zoom - m_offsetX, scenePos.y() / m_zoom - m_offsetY);
    // Dropping a channel already on the plan replaces its square only after the question is
    // answered yes.
    if (hasChannelItem(key.first, key.second)) {
        if (!m_env.question(this, tr("Item exists"),
                            tr("Item for given IP address and channel number already exists. Overwrite?")))
            return;
        removeChannelItem(key.first, key.second);
    }
    // An empty name gives the dotted address, which a connected dimmer's name then replaces in
    // addChannelItem.
    addChannelItem(key.first, key.second, plan, QString());
}

void GraphicPreviewView::showEvent(QShowEvent *event)
{
    // A fit deferred while no ancestor was visible is done once the view shows.
    if (m_centrePending) {
        slotCenter();
        m_centrePending = false;
    }
    QGraphicsView::showEvent(event);
}

bool GraphicPreviewView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        // items lists the topmost first, so the tool tip is the one for the uppermost square under
        // the cursor.
        const QList<QGraphicsItem *> under = items(help->pos());
        for (const QGraphicsItem *item : under) {
            if (item->type() != ChannelItem::Type)
                continue;
            const QString text = channelToolTip(static_cast<const ChannelItem *>(item));
            // The text is shown at once and the event is consumed, so the base class shows no
            // other tip.
            QToolTip::showText(help->globalPos(), toolTipForDisplay(text), viewport());
            return true;
        }
    }
    return QGraphicsView::viewportEvent(event);
}
