// SPDX-License-Identifier: GPL-3.0-or-later
// The Summary tab: a tool bar switching between the status panel and the stage plan with its channel list.
#include "graphicpreviewwidget.h"

#include "channelswidget.h"
#include "dimmerschannelslistwidget.h"
#include "graphicpreviewview.h"
#include "layoutfile.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QIcon>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Normal image, and a second one for hovering or for the checked state.
QIcon twoStateIcon(const char *normal, const char *second, bool checkedImage)
{
    // Each state is a separate image: the first always serves the normal, unchecked look, and the
    // second goes to the checked state or to the hovered look.
    QIcon icon;
    icon.addFile(QLatin1String(normal), QSize(), QIcon::Normal, QIcon::Off);
    // Checkable actions (Lock, Fullscreen) pass true so their second image marks On; the others
    // show it only while the pointer is over them.
    if (checkedImage)
        icon.addFile(QLatin1String(second), QSize(), QIcon::Normal, QIcon::On);
    else
        icon.addFile(QLatin1String(second), QSize(), QIcon::Active, QIcon::Off);
    return icon;
}

} // namespace

GraphicPreviewWidget::GraphicPreviewWidget(QWidget *parent, const PreviewEnvironment &env)
    : QWidget(parent)
{
    // The view gets no parent here; adding it to the splitter below reparents it, so it is not
    // leaked.
    m_view = new GraphicPreviewView(nullptr, env);
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("previewToolBar"));

    // Sliders and Graphic view switch pages; showPage hides whichever one leads to the page
    // already shown.
    m_sliders = m_toolBar->addAction(twoStateIcon(":/graphics/sliders.png", ":/graphics/sliders_n.png", false),
                                     tr("Sliders"));
    connect(m_sliders, &QAction::triggered, this, &GraphicPreviewWidget::switchToSliders);
    m_graphicView = m_toolBar->addAction(
        twoStateIcon(":/graphics/background.png", ":/graphics/background_n.png", false), tr("Graphic view"));
    connect(m_graphicView, &QAction::triggered, this, &GraphicPreviewWidget::switchToGraphicView);

    m_choice = new QComboBox;
    m_choice->setObjectName(QStringLiteral("cBDevices"));
    m_choice->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_choice->setMaximumWidth(ChoiceMaxWidth);
    // The combo box is kept as a tool bar action so that showPage can hide it on the plan page.
    m_choiceAction = m_toolBar->addWidget(m_choice);

    m_openLayout = m_toolBar->addAction(twoStateIcon(":/graphics/open.png", ":/graphics/open_n.png", false),
                                        tr("Open layout"));
    connect(m_openLayout, &QAction::triggered, this, &GraphicPreviewWidget::readLayout);
    m_saveLayout = m_toolBar->addAction(twoStateIcon(":/graphics/save.png", ":/graphics/save_n.png", false),
                                        tr("Save layout"));
    connect(m_saveLayout, &QAction::triggered, this, &GraphicPreviewWidget::saveLayout);
    m_background = m_toolBar->addAction(
        twoStateIcon(":/graphics/read_file.png", ":/graphics/read_file_n.png", false), tr("Background"));
    connect(m_background, &QAction::triggered, this, &GraphicPreviewWidget::slotSize);
    m_lock = m_toolBar->addAction(twoStateIcon(":/graphics/lock.png", ":/graphics/lock_n.png", true), tr("Lock"));
    m_lock->setCheckable(true);
    // A checkable action's triggered signal carries its new checked state, so toggling Lock passes
    // true or false straight to setLocked.
    connect(m_lock, &QAction::triggered, m_view, &GraphicPreviewView::setLocked);

    auto *spacer = new QWidget;
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolBar->addWidget(spacer);

    m_fullScreen = m_toolBar->addAction(
        twoStateIcon(":/graphics/fullscreen.png", ":/graphics/fullscreen_n.png", true), tr("Fullscreen"));
    m_fullScreen->setCheckable(true);
    connect(m_fullScreen, &QAction::triggered, this, &GraphicPreviewWidget::fullScreenReleased);

    // Read before the first trigger, so Background matches the view's starting lock state.
    m_background->setEnabled(!m_view->isLocked());
    // Connected before the trigger below, so the lock that trigger sets already reaches
    // lockChanged and disables Background.
    connect(m_view, &GraphicPreviewView::lockedChanged, this, &GraphicPreviewWidget::lockChanged);
    // The plan is locked, and Lock shows it, whenever the widget starts.
    m_lock->trigger();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    m_pages = new QStackedWidget(this);
    layout->addWidget(m_pages);

    m_list = new DimmersChannelsListWidget;
    m_list->setColumnCount(1);
    m_list->header()->hide();
    // Qt falls back to a default family when this font is missing, keeping the 12-point size.
    QFont font(QStringLiteral("Segoe UI"));
    font.setPointSize(12);
    m_list->setFont(font);
    m_list->setPreviewView(m_view);

    m_splitter = new QSplitter(Qt::Horizontal);
    m_splitter->addWidget(m_list);
    m_splitter->addWidget(m_view);
    // Starting widths for the channel list and the plan, in a ratio of about one to three.
    m_splitter->setSizes({100, 300});

    m_channels = new ChannelsWidget(m_choice);
    m_pages->addWidget(m_channels);
    m_pages->addWidget(m_splitter);
    m_pages->setCurrentIndex(SlidersPage);

    connect(m_list, &DimmersChannelsListWidget::selectionChanged, m_view, &GraphicPreviewView::slotSelectionChanged);
    connect(m_view, &GraphicPreviewView::selectionChanged, m_list, &DimmersChannelsListWidget::slotSelectionChanged);

    // Triggering, rather than only setting the page, also runs showPage, so the tool bar starts
    // with the sliders page's actions.
    m_sliders->trigger();
}

void GraphicPreviewWidget::lockChanged(bool locked)
{
    // Whatever locked the view, Lock ends checked: unchecking first lets trigger toggle it back on
    // and emit the usual signal.
    if (locked) {
        // Lock ends checked and sends setLocked(true) again, which changes nothing.
        m_lock->setChecked(false);
        m_lock->trigger();
    }
    // A new background needs an unlocked plan, so the command follows the lock both ways.
    m_background->setEnabled(!locked);
}

void GraphicPreviewWidget::saveLayout()
{
    m_view->saveLayout();
}

void GraphicPreviewWidget::readLayout()
{
    m_view->readLayout();
}

void GraphicPreviewWidget::slotSize()
{
    // Lock also disables the action, but the slot can still be called directly.
    if (m_view->isLocked())
        return;
    const QString fileName = m_view->environment().openFileName(this, tr("Open background image"), QString(), QString());
    if (fileName.isEmpty())
        return;
    // A file that is no picture, or one too large to hold, keeps the picture the plan has.
    QPixmap picture;
    QString error;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QFile file(fileName);
        QImage image;
        // If the file cannot be opened, the comma expression records the reason and yields false,
        // so both failures reach the same dialog.
        const bool read = file.open(QIODevice::ReadOnly) ? LayoutFile::readPicture(&file, &image, &error)
                                                         : (error = file.errorString(), false);
        picture = QPixmap::fromImage(image);
        // Restored before any dialog, so the error is not shown under a wait cursor.
        QApplication::restoreOverrideCursor();
        if (!read) {
            m_view->environment().failure(this, tr("Error"), error,
                                          tr("File: %1").arg(QDir::toNativeSeparators(fileName)));
            return;
        }
    }
    m_view->setBackgroundSource(picture);
    // The rectangle is one plan unit high and as wide as the picture's aspect ratio: a 1600×900
    // picture gives 1.78 × 1. A null picture or zero height falls back to a unit square.
    const double ratio = !picture.isNull() && picture.height() > 0 ? double(picture.width()) / picture.height() : 1.0;
    // The rectangle must be set before slotCenter, which fits the view to it; slotCenter is
    // protected and reachable through friendship.
    m_view->setRect(QRectF(0, 0, ratio, 1));
    m_view->slotCenter();
}

void GraphicPreviewWidget::showPage(int page)
{
    m_pages->setCurrentIndex(page);
    const bool sliders = page == SlidersPage;
    // Each page shows the button that leads to the other page; the device choice belongs to the
    // sliders, and the layout tools and Lock belong to the plan.
    m_sliders->setVisible(!sliders);
    m_graphicView->setVisible(sliders);
    m_choiceAction->setVisible(sliders);
    m_openLayout->setVisible(!sliders);
    m_saveLayout->setVisible(!sliders);
    m_background->setVisible(!sliders);
    m_lock->setVisible(!sliders);
    // Fullscreen is offered on both pages.
    m_fullScreen->setVisible(true);
}

void GraphicPreviewWidget::switchToSliders()
{
    showPage(SlidersPage);
}

void GraphicPreviewWidget::switchToGraphicView()
{
    showPage(GraphicPage);
}
