// SPDX-License-Identifier: GPL-3.0-or-later
// The History tab: the rig's events with filters, live while polling, CSV export, and the
// trend plot of the chosen dimmer with its events marked.
#include "historypage.h"

#include "historyeventmodel.h"
#include "historyrecorder.h"
#include "historytrendview.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QSettings>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr qint64 HourMs = 3600 * 1000;
// The main window's key for the folder of file dialogs.
const char SavePathKey[] = "savePath";

struct KindChoice
{
    const char *text;
    const char *word;
};
// Each word is stored as item data and becomes the filter's kind word; the empty word of the first
// entry sets no kind filter. QT_TRANSLATE_NOOP only marks the texts, and tr translates them when
// the items are added.
const KindChoice KindChoices[] = {
    {QT_TRANSLATE_NOOP("HistoryPage", "All events"), ""},
    {QT_TRANSLATE_NOOP("HistoryPage", "Errors"), "error"},
    {QT_TRANSLATE_NOOP("HistoryPage", "Warnings"), "warning"},
    {QT_TRANSLATE_NOOP("HistoryPage", "Fans"), "fan"},
    {QT_TRANSLATE_NOOP("HistoryPage", "Connection"), "connection"},
    {QT_TRANSLATE_NOOP("HistoryPage", "Errors cleared"), "errors-cleared"},
    {QT_TRANSLATE_NOOP("HistoryPage", "Configuration"), "config"},
};

// A right-aligned label placed in front of a filter, the trend choice or the spin box.
QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

HistoryPage::HistoryPage(const QString &databasePath, QWidget *parent)
    : QWidget(parent)
    , m_query(databasePath)
    , m_model(new HistoryEventModel(&m_query, this))
    , m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    buildForm();
}

HistoryPage::~HistoryPage() = default;

void HistoryPage::buildForm()
{
    setObjectName(QStringLiteral("HistoryPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);

    // Stays hidden until setRecordingFailed puts the recorder's message in it.
    m_off = new QLabel(this);
    m_off->setObjectName(QStringLiteral("lRecordingOff"));
    m_off->setStyleSheet(QStringLiteral("color: #D20C16;"));
    m_off->setWordWrap(true);
    m_off->hide();
    layout->addWidget(m_off);

    auto *filters = new QHBoxLayout;
    m_dimmer = new QComboBox(this);
    m_dimmer->setObjectName(QStringLiteral("cBDimmer"));
    m_dimmer->setMinimumContentsLength(18);
    m_dimmer->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("cBKind"));
    for (const KindChoice &choice : KindChoices)
        m_kind->addItem(tr(choice.text), QLatin1String(choice.word));
    m_range = new QComboBox(this);
    m_range->setObjectName(QStringLiteral("cBRange"));
    // The positions of these texts are the indices rangeBounds and rangeChanged compare with, so
    // the custom range must stay last, where rangeBounds takes it as the default case.
    m_range->addItems({tr("Last hour"), tr("Today"), tr("Last 24 hours"), tr("Last 7 days"), tr("Everything"),
                       tr("From - to")});
    m_from = new QDateTimeEdit(this);
    m_from->setObjectName(QStringLiteral("dTEFrom"));
    m_to = new QDateTimeEdit(this);
    m_to->setObjectName(QStringLiteral("dTETo"));
    for (QDateTimeEdit *edit : {m_from, m_to}) {
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd hh:mm"));
        edit->setCalendarPopup(true);
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 00:00")) + 48);
        // Shown only for a range of the user's own, where the row has room for them.
        edit->hide();
    }
    // The custom range starts as the last hour, so it is not empty when first chosen.
    const QDateTime current = QDateTime::fromMSecsSinceEpoch(now());
    m_from->setDateTime(current.addSecs(-3600));
    m_to->setDateTime(current);
    m_export = new QPushButton(tr("Export CSV..."), this);
    m_export->setObjectName(QStringLiteral("pBExport"));
    m_export->setToolTip(tr("Save the events shown as a CSV file"));

    filters->addWidget(caption(tr("Dimmer:"), this));
    filters->addWidget(m_dimmer, 2);
    filters->addWidget(caption(tr("Events:"), this));
    filters->addWidget(m_kind, 1);
    filters->addWidget(caption(tr("Time:"), this));
    filters->addWidget(m_range, 1);
    filters->addWidget(m_from);
    m_rangeDash = caption(QStringLiteral("\u2013"), this);
    m_rangeDash->hide();
    filters->addWidget(m_rangeDash);
    filters->addWidget(m_to);
    layout->addLayout(filters);

    auto *splitter = new QSplitter(Qt::Vertical, this);
    m_table = new QTableView(splitter);
    m_table->setObjectName(QStringLiteral("tVEvents"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    m_table->setAlternatingRowColors(true);
    // Red and orange kinds can hardly be read on the lighter grey of other tables.
    m_table->setStyleSheet(QStringLiteral("QTableView{background-color: #282828; alternate-background-color: #323232;}"));
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    const QFontMetrics metrics = m_table->fontMetrics();
    m_table->setColumnWidth(HistoryEventModel::TimeColumn, metrics.horizontalAdvance(QStringLiteral("0000-00-00 00:00:00")) + 16);
    m_table->setColumnWidth(HistoryEventModel::DimmerColumn, metrics.horizontalAdvance(QStringLiteral("VL940 Stage 00 (127.0.0.200)")) + 16);
    int kindWidth = 0;
    // The kind column fits the widest text over all KindCount kinds.
    for (int k = 0; k < HistoryEvent::KindCount; ++k)
        kindWidth = qMax(kindWidth, metrics.horizontalAdvance(HistoryEvent::kindText(HistoryEvent::Kind(k))));
    m_table->setColumnWidth(HistoryEventModel::KindColumn, kindWidth + 24);

    auto *trendBox = new QWidget(splitter);
    auto *trendLayout = new QVBoxLayout(trendBox);
    trendLayout->setContentsMargins(0, 4, 0, 0);
    auto *trendBar = new QHBoxLayout;
    m_group = new QComboBox(trendBox);
    m_group->setObjectName(QStringLiteral("cBTrend"));
    for (int g = 0; g < HistoryTrendModel::GroupCount; ++g)
        m_group->addItem(HistoryTrendModel::groupText(HistoryTrendModel::Group(g)));
    trendBar->addWidget(caption(tr("Trend:"), trendBox));
    trendBar->addWidget(m_group);
    trendBar->addStretch();
    trendLayout->addLayout(trendBar);
    m_trend = new HistoryTrendView(trendBox);
    m_trend->setObjectName(QStringLiteral("trendView"));
    trendLayout->addWidget(m_trend, 1);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);

    auto *footer = new QHBoxLayout;
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lStatus"));
    m_keepDays = new QSpinBox(this);
    m_keepDays->setObjectName(QStringLiteral("sBKeepDays"));
    m_keepDays->setRange(1, HistoryRecorder::MaxRetentionDays);
    // The value is set before the valueChanged connection below, so loading it neither writes the
    // settings nor emits retentionChanged.
    m_keepDays->setValue(HistoryRecorder::storedRetentionDays());
    m_keepDays->setToolTip(tr("Older events and measurements are deleted"));
    footer->addWidget(m_status, 1);
    footer->addWidget(caption(tr("Keep history (days):"), this));
    footer->addWidget(m_keepDays);
    footer->addWidget(m_export);
    layout->addLayout(footer);

    // The list is filled before the filter signals are connected, and fillDimmers blocks the
    // combo's own signals as well.
    fillDimmers();
    connect(m_dimmer, qOverload<int>(&QComboBox::currentIndexChanged), this, &HistoryPage::refresh);
    connect(m_kind, qOverload<int>(&QComboBox::currentIndexChanged), this, &HistoryPage::refresh);
    connect(m_range, qOverload<int>(&QComboBox::currentIndexChanged), this, &HistoryPage::rangeChanged);
    connect(m_from, &QDateTimeEdit::dateTimeChanged, this, &HistoryPage::refresh);
    connect(m_to, &QDateTimeEdit::dateTimeChanged, this, &HistoryPage::refresh);
    connect(m_group, qOverload<int>(&QComboBox::currentIndexChanged), this, &HistoryPage::refreshTrend);
    connect(m_export, &QPushButton::released, this, &HistoryPage::exportRequested);
    // The new retention is kept in the settings for the next start and passed on through
    // retentionChanged.
    connect(m_keepDays, qOverload<int>(&QSpinBox::valueChanged), this, [this](int days) {
        QSettings().setValue(QLatin1String(HistoryRecorder::RetentionKey), days);
        emit retentionChanged(days);
    });
}

void HistoryPage::fillDimmers()
{
    // The choice is kept by address and restored after the rebuild; if that dimmer is gone,
    // findData gives -1 and the selection falls back to All dimmers at row 0. The blocker keeps
    // the rebuild from calling refresh.
    const QString chosen = selectedAddress();
    const QSignalBlocker blocker(m_dimmer);
    m_dimmer->clear();
    m_dimmer->addItem(tr("All dimmers"), QString());
    QVector<QPair<QString, QString>> dimmers;
    // A failed read leaves only All dimmers in the list.
    if (m_query.dimmers(&dimmers)) {
        for (const auto &dimmer : qAsConst(dimmers))
            addDimmer(dimmer.first, dimmer.second);
    }
    const int index = m_dimmer->findData(chosen);
    m_dimmer->setCurrentIndex(qMax(0, index));
}

void HistoryPage::addDimmer(const QString &address, const QString &name)
{
    const QString text = name.isEmpty() ? address : QStringLiteral("%1 (%2)").arg(name, address);
    // A known address only has its text updated, for instance when its name first arrives.
    const int index = m_dimmer->findData(address);
    if (index >= 0) {
        if (m_dimmer->itemText(index) != text)
            m_dimmer->setItemText(index, text);
        return;
    }
    // Sorted by address, after "All dimmers".
    int row = 1;
    // The entry goes before the first one with a greater numeric IPv4 value; toIPv4Address gives 0
    // for a string that is not IPv4, so such entries sort to the front.
    const quint32 value = QHostAddress(address).toIPv4Address();
    while (row < m_dimmer->count() && QHostAddress(m_dimmer->itemData(row).toString()).toIPv4Address() < value)
        ++row;
    m_dimmer->insertItem(row, text, address);
}

QString HistoryPage::selectedAddress() const
{
    return m_dimmer->currentData().toString();
}

void HistoryPage::rangeBounds(qint64 *since, qint64 *until, bool *open) const
{
    // Every preset range is open and ends at now; the custom range is closed, and an end set
    // before its start is raised to the start, giving an empty span instead of a reversed one.
    const qint64 t = now();
    *open = true;
    *until = t;
    switch (m_range->currentIndex()) {
    case LastHour:
        *since = t - HourMs;
        break;
    case Today:
        *since = QDateTime(QDateTime::fromMSecsSinceEpoch(t).date().startOfDay()).toMSecsSinceEpoch();
        break;
    case Last24Hours:
        *since = t - 24 * HourMs;
        break;
    case Last7Days:
        *since = t - 7 * 24 * HourMs;
        break;
    case Everything:
        *since = std::numeric_limits<qint64>::min();
        break;
    default:
        *since = m_from->dateTime().toMSecsSinceEpoch();
        *until = qMax(*since, m_to->dateTime().toMSecsSinceEpoch());
        *open = false;
        break;
    }
}

EventFilter HistoryPage::currentFilter() const
{
    EventFilter filter;
    if (!selectedAddress().isEmpty())
        filter.addresses = QStringList{selectedAddress()};
    const QString word = m_kind->currentData().toString();
    if (!word.isEmpty())
        filter.kindWords = QStringList{word};
    qint64 since, until;
    bool open;
    rangeBounds(&since, &until, &open);
    filter.sinceMs = since;
    // An open range takes the events that come in later too.
    if (!open)
        filter.untilMs = until;
    return filter;
}

void HistoryPage::rangeChanged()
{
    const bool chosen = m_range->currentIndex() == ChosenRange;
    m_from->setVisible(chosen);
    m_rangeDash->setVisible(chosen);
    m_to->setVisible(chosen);
    refresh();
}

void HistoryPage::refresh()
{
    // While the page is hidden only m_stale is set; showEvent does the reading later.
    if (!isVisible()) {
        m_stale = true;
        return;
    }
    m_stale = false;
    // A list with only All dimmers was filled before any dimmer was stored, so it is read again.
    if (m_dimmer->count() <= 1)
        fillDimmers();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = m_model->setFilter(currentFilter());
    QApplication::restoreOverrideCursor();
    if (ok)
        m_status->setText(tr("%n event(s)", nullptr, m_model->totalCount()));
    else
        m_status->setText(m_model->errorText());
    // Export is offered only when the filter selects events.
    m_export->setEnabled(ok && m_model->totalCount() > 0);
    refreshTrend();
}

void HistoryPage::refreshTrend()
{
    if (!isVisible()) {
        m_stale = true;
        return;
    }
    // Without a single chosen dimmer there is no trend to plot.
    const QString address = selectedAddress();
    if (address.isEmpty()) {
        m_trend->showMessage(tr("Choose a dimmer to see its trends."));
        return;
    }
    qint64 since, until;
    bool open;
    rangeBounds(&since, &until, &open);
    QVector<MinuteSample> minutes;
    if (!m_query.samples(address, since, until, &minutes)) {
        m_trend->showMessage(m_query.errorText());
        return;
    }
    EventFilter filter;
    filter.addresses = QStringList{address};
    filter.sinceMs = since;
    filter.untilMs = until + 1;
    QVector<HistoryEvent> events;
    // Newest first and capped at MaxTrendEvents, so events.last() is the oldest marker kept.
    m_query.events(filter, HistoryQuery::Order::NewestFirst, MaxTrendEvents, nullptr, &events);
    // The time axis starts where this dimmer's history in the range starts: a dimmer watched
    // for ten minutes fills the plot instead of its last sixth.
    qint64 first = minutes.isEmpty() ? until : minutes.first().minute * 60000;
    // An event older than the first stored minute moves the start back to that event.
    if (!events.isEmpty())
        first = qMin(first, events.last().timeMs);
    // With neither minutes nor events first equals until, so the plot shows the last hour.
    if (first >= until)
        first = until - HourMs;
    // One minute of margin before the first data, never before the range start: with Last 7 days
    // and a first minute ten minutes ago, the plot spans eleven minutes.
    since = qMax(since, first - 60000);
    const auto group = HistoryTrendModel::Group(m_group->currentIndex());
    m_trend->showTrend(HistoryTrendModel::lines(minutes, group), group, events, since, until);
}

void HistoryPage::addLiveEvents(QVector<HistoryEvent> events)
{
    // Dimmers are added to the list even while the page is hidden, so a new dimmer can be chosen
    // later.
    for (const HistoryEvent &e : qAsConst(events))
        addDimmer(e.address, e.name);
    if (!isVisible()) {
        m_stale = true;
        return;
    }
    m_model->addLiveEvents(events);
    m_status->setText(tr("%n event(s)", nullptr, m_model->totalCount()));
    m_export->setEnabled(m_model->totalCount() > 0);
    const QString address = selectedAddress();
    // The trend is read again at most once per batch, and only if the batch holds an event of the
    // chosen dimmer.
    for (const HistoryEvent &e : qAsConst(events)) {
        if (e.address == address) {
            refreshTrend();
            break;
        }
    }
}

void HistoryPage::minutesRecorded()
{
    qint64 since, until;
    bool open;
    rangeBounds(&since, &until, &open);
    // New minutes can only fall in a range that ends at now, so a closed range is left as drawn.
    if (open)
        refreshTrend();
}

void HistoryPage::showDimmer(const QHostAddress &address, const QString &name)
{
    const QString key = HistoryEvent::addressKey(address);
    addDimmer(key, name);
    {
        // The kind filter is reset to All events without a refresh of its own; the dimmer change
        // below brings the one refresh, or refresh is called directly when that dimmer was already
        // selected and no signal would fire.
        const QSignalBlocker blockKind(m_kind);
        m_kind->setCurrentIndex(0);
    }
    const int index = m_dimmer->findData(key);
    if (m_dimmer->currentIndex() == index)
        refresh();
    else
        m_dimmer->setCurrentIndex(index);
}

void HistoryPage::setRecordingFailed(const QString &message)
{
    m_off->setText(tr("History is not being recorded. %1").arg(message));
    m_off->show();
}

void HistoryPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Catches up once on everything deferred while hidden, reading the dimmer list and then the
    // table and trend.
    if (m_stale) {
        fillDimmers();
        refresh();
    }
}

QString HistoryPage::askSaveFileName(const QString &caption, const QString &dir, const QString &filter)
{
    return QFileDialog::getSaveFileName(this, caption, dir, filter);
}

void HistoryPage::exportRequested()
{
    // Starts in the folder the main window last used for its file dialogs, or in the home folder.
    const QString folder = QSettings().value(QLatin1String(SavePathKey), QDir::homePath()).toString();
    QString fileName = askSaveFileName(tr("Export history"), folder + QStringLiteral("/history.csv"),
                                       tr("CSV files (*.csv)"));
    if (fileName.isEmpty())
        return;
    // Adds .csv when the name lacks it, in any letter case.
    if (!fileName.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        fileName += QLatin1String(".csv");
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = exportCsv(fileName, &error);
    QApplication::restoreOverrideCursor();
    if (!ok)
        QMessageBox::critical(this, tr("Export"), error);
}

bool HistoryPage::exportCsv(const QString &fileName, QString *error)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // export leaves an existing file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = tr("The file %1 cannot be written.").arg(QDir::toNativeSeparators(fileName));
        return false;
    }
    file.write(HistoryEvent::csvHeader());
    // Exports every event of the model's filter from the file, oldest first and page by page, not
    // only the rows loaded in the table.
    const bool ok = m_query.eachPage(m_model->filter(), HistoryQuery::Order::OldestFirst,
                                     [&file](const QVector<HistoryEvent> &events) {
                                         for (const HistoryEvent &e : events)
                                             file.write(e.toCsvLine());
                                     });
    if (!ok) {
        // Discards the partial output so that nothing reaches the target file.
        file.cancelWriting();
        *error = m_query.errorText();
        return false;
    }
    // commit also fails when any of the writes above failed.
    if (!file.commit()) {
        *error = tr("The file %1 cannot be written.").arg(QDir::toNativeSeparators(fileName));
        return false;
    }
    return true;
}
