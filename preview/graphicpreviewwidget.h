// SPDX-License-Identifier: GPL-3.0-or-later
// The Summary tab: a tool bar switching between the status panel and the stage plan with its channel list.
#pragma once

#include "previewenvironment.h"

#include <QWidget>

class ChannelsWidget;
class DimmersChannelsListWidget;
class GraphicPreviewView;
class QAction;
class QComboBox;
class QSplitter;
class QStackedWidget;
class QToolBar;

class GraphicPreviewWidget : public QWidget
{
    Q_OBJECT
public:
    // Page numbers for showPage; the two values are distinct so that each of the two views the
    // tool bar switches between has its own number.
    static constexpr int SlidersPage = 0;
    static constexpr int GraphicPage = 1;
    static constexpr int ChoiceMaxWidth = 350;

    // env goes to the plan (settings, layout folder, dialogs); the Background command uses its
    // open-file dialog too.
    explicit GraphicPreviewWidget(QWidget *parent = nullptr, const PreviewEnvironment &env = {});

    // Each accessor returns its member as it stands. Every member starts as nullptr, so a call
    // made before the constructor has built that child gets null.
    ChannelsWidget *channelsWidget() const { return m_channels; }
    GraphicPreviewView *view() const { return m_view; }
    DimmersChannelsListWidget *list() const { return m_list; }
    QComboBox *dimmerChoice() const { return m_choice; }
    QToolBar *toolBar() const { return m_toolBar; }
    QStackedWidget *pages() const { return m_pages; }
    QSplitter *splitter() const { return m_splitter; }

    // The tool bar actions are handed out in the same way. Callers can connect to or trigger them
    // without going through the widget's slots.
    QAction *slidersAction() const { return m_sliders; }
    QAction *graphicViewAction() const { return m_graphicView; }
    QAction *choiceAction() const { return m_choiceAction; }
    QAction *openLayoutAction() const { return m_openLayout; }
    QAction *saveLayoutAction() const { return m_saveLayout; }
    QAction *backgroundAction() const { return m_background; }
    QAction *lockAction() const { return m_lock; }
    QAction *fullScreenAction() const { return m_fullScreen; }

signals:
    void fullScreenReleased();

public slots:
    void saveLayout();
    void readLayout();

protected slots:
    void slotSize();
    void switchToSliders();
    void switchToGraphicView();

private:
    // Private helpers called by the slots. Page switching goes through showPage with one of the
    // page numbers above.
    void lockChanged(bool locked);
    void showPage(int page);

    // All pointers are initialised to nullptr here, so a partly built widget never exposes an
    // indeterminate pointer through the accessors.
    QStackedWidget *m_pages = nullptr;
    ChannelsWidget *m_channels = nullptr;
    GraphicPreviewView *m_view = nullptr;
    DimmersChannelsListWidget *m_list = nullptr;
    QComboBox *m_choice = nullptr;
    QAction *m_choiceAction = nullptr;
    QAction *m_sliders = nullptr;
    QAction *m_graphicView = nullptr;
    QAction *m_openLayout = nullptr;
    QAction *m_saveLayout = nullptr;
    QAction *m_background = nullptr;
    QAction *m_lock = nullptr;
    // Owned by the tool bar.
    QAction *m_fullScreen = nullptr;
    QToolBar *m_toolBar = nullptr;
    QSplitter *m_splitter = nullptr;
};
