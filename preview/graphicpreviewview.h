// SPDX-License-Identifier: GPL-3.0-or-later
// The stage plan: a background picture with one live-coloured square per placed dimmer channel.
#pragma once

#include "channelitem.h"
#include "channelkey.h"
#include "discovery.h"
#include "previewenvironment.h"
#include "statusinfo.h"

#include <QAbstractSocket>
#include <QColor>
#include <QGraphicsView>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QPixmap>
#include <QPointF>
#include <QRectF>

class QGraphicsPixmapItem;
class QGraphicsRectItem;
class QGraphicsScene;
class QMimeData;
class QPushButton;

class GraphicPreviewView : public QGraphicsView
{
    Q_OBJECT
    // The Background command fits the new picture through slotCenter.
    friend class GraphicPreviewWidget;

public:
    // Scene pixels per plan unit at start and after a reset.
    static constexpr float DefaultZoom = 100.0f;
    // Zoom never leaves this range, so that repeated zooming keeps the plan finite and visible.
    static constexpr float MinZoom = 0.01f;
    static constexpr float MaxZoom = 100000.0f;
    static constexpr double ZoomStep = 1.05;
    // One notch of the mouse wheel (120 eighths of a degree) zooms by this factor.
    static constexpr double WheelZoomStep = 1.15;
    // A pan step is this share of the viewport's smaller side.
    static constexpr double PanShare = 0.05;
    // A fitted background fills this share of the view's width or height.
    static constexpr double FitShare = 0.75;
    static constexpr int NavButtonSize = 25;

    // Settings key of the layout last saved or opened.
    static constexpr char LastLayoutKey[] = "lastLayout";
    static constexpr char LayoutFilter[] = "*.lay940";
    static constexpr char LayoutExtension[] = "lay940";

    // Channel states: fill and outline colours.
    static const QColor NoDataFill;       // the toolkit's gray
    static const QColor NoDataOutline;
    static const QColor NormalOutline;
    static const QColor WarningFill;
    static const QColor WarningOutline;
    static const QColor ErrorFill;
    static const QColor ErrorOutline;
    static const QColor SceneBackground;  // the toolkit's light gray

    // env: settings, layout folder and dialogs; empty members take the defaults. The view opens
    // the layout named by "lastLayout" at once.
    explicit GraphicPreviewView(QWidget *parent = nullptr, const PreviewEnvironment &env = {});
    ~GraphicPreviewView() override;

    // True when the plan has an item for channel of the dimmer at address, in any address form.
    bool hasChannelItem(QHostAddress address, int channel) const;
    ChannelItem *channelItem(const QHostAddress &address, int channel) const;
    QList<ChannelKey> channelKeys() const;
    // An item's centre in plan coordinates.
    QPointF planPosition(const ChannelItem *item) const;

    bool isLocked() const { return m_locked; }
    float zoom() const { return m_zoom; }
    QPointF offset() const { return QPointF(m_offsetX, m_offsetY); }
    // The background rectangle in plan coordinates.
    QRectF planRect() const;
    QPixmap backgroundSource() const { return m_backgroundSource; }
    void setBackgroundSource(const QPixmap &picture);
    QGraphicsRectItem *backgroundFrame() const { return m_frame; }
    QGraphicsPixmapItem *backgroundPicture() const { return m_picture; }
    bool isCentrePending() const { return m_centrePending; }
    QList<DeviceInfo> connectedDevices() const { return m_devices; }
    const PreviewEnvironment &environment() const { return m_env; }

    // Name of the dimmer (or its stored label), dotted address and "channel: n", one per line.
    QString channelToolTipHeader(QHostAddress address, int channel) const;
    // The tool tip of a square: the header, then "No data" or its last report with its
    // warnings and errors. Built when it is shown, not at every poll.
    QString channelToolTip(const ChannelItem *item) const;
    // The tool tip as it is shown: a text whose first line looks like markup (a dimmer named
    // "<b>x</b>") is shown as typed instead of being rendered.
    static QString toolTipForDisplay(const QString &toolTip);

    // Shows label on the item, shortened to fit; the item keeps it whole for tool tip and layout.
    void setDimmerLabel(ChannelItem *item, const QString &label);

    // True when the plan differs from the layout last opened or saved (or from the empty plan
    // at start): a channel placed, moved or deleted, or another background.
    bool isModified() const;

public slots:
    void saveLayout();
    void readLayout();
    void setRect(QRectF rect);
    void addChannelItem(QHostAddress address, int channelNo, QPointF pos, QString dimmerName);
    void addChannelItem(QHostAddress address, int channelNo, QPointF pos);
    void removeChannelItem(QHostAddress address, int channelNo);
    void setLocked(bool locked);
    void slotSelectionChanged(QList<QPair<QHostAddress, int>> selectedChennels);
    void slotDeleteItems();

signals:
    void lockedChanged(bool locked);
    void selectionChanged(QList<QPair<QHostAddress, int>> selected);
    void channelAdded(QPair<QHostAddress, int> key);
    void channelRemoved(QPair<QHostAddress, int> key);

protected slots:
    void readLayoutFromFile(QString fileName);
    void slotSceneSelectionChanged();
    void setOffsetZoom(QPointF offset, float zoom);
    float getOffsetFactor();
    void slotUp();
    void slotDown();
    void slotLeft();
    void slotRight();
    void slotZoomIn();
    void slotZoomOut();
    void slotCenter();
    void devicesFound(QList<DeviceInfo> _devs);
    void slotRemoveConnection(QHostAddress addr);
    void deviceInfo(QHostAddress addr, StatusInfo info);
    void slotConnectionError(QHostAddress addr, QAbstractSocket::SocketError error);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    enum Button { ZoomIn, Up, ZoomOut, Left, Centre, Right, Down, ButtonCount };

    // What a layout file keeps of the plan, in plan coordinates; labels follow the dimmers.
    struct PlanState
    {
        QRectF rect;
        qint64 background = 0;
        QHash<ChannelKey, QPointF> positions;
    };
    PlanState planState() const;
    void markUnmodified();

    void createButtons();
    void placeButtons();
    // Labels, tool tip names and the No data state from the list of connected dimmers.
    void showConnectedDevices();
    void setNoData(ChannelItem *item);
    void applyLabel(ChannelItem *item, const QHash<QHostAddress, QString> &names);
    void zoomBy(double factor);
    // Zooms by factor keeping the plan point under viewPos (viewport pixels) in its place.
    void zoomAt(const QPoint &viewPos, double factor);
    bool acceptsDrag(const QMimeData *data) const;
    QSettings *settings();
    // Reads the layout in fileName; on failure shows why (adding note to the details) and
    // leaves the plan as it was.
    bool loadLayout(const QString &fileName, const QString &note = QString());
    // Start folder of the layout dialogs: the last layout's, or the user's documents.
    QString layoutFolder();

    PreviewEnvironment m_env;
    ChannelTextCache m_textCache;
    QSettings *m_ownSettings = nullptr;

    QGraphicsScene *m_scene = nullptr;
    QHash<ChannelKey, ChannelItem *> m_items;
    QGraphicsRectItem *m_frame = nullptr;
    QGraphicsPixmapItem *m_picture = nullptr;
    QPixmap m_backgroundSource;
    QRectF m_planRect;
    bool m_locked = false;
    double m_offsetX = 0.0;
    double m_offsetY = 0.0;
    float m_zoom = DefaultZoom;
    QPushButton *m_buttons[ButtonCount] = {};
    QList<DeviceInfo> m_devices;
    // Normalised address -> name of the first connected dimmer with it, for tool tips.
    QHash<QHostAddress, QString> m_deviceNames;
    bool m_centrePending = false;
    // Where the middle button last dragged the plan to, while it is held.
    QPoint m_panFrom;
    bool m_panning = false;
    PlanState m_savedState;
};
