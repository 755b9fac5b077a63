// SPDX-License-Identifier: GPL-3.0-or-later
// The History tab: the rig's events with filters, live while polling, CSV export, and the
// trend plot of the chosen dimmer with its events marked.
#pragma once

#include "historyevent.h"
#include "historyquery.h"
#include "historytrendmodel.h"

#include <QHostAddress>
#include <QWidget>

#include <functional>

class HistoryEventModel;
class HistoryTrendView;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableView;

class HistoryPage : public QWidget
{
    Q_OBJECT
public:
    // Entries of the time range choice.
    enum Range { LastHour, Today, Last24Hours, Last7Days, Everything, ChosenRange };
    static constexpr int MaxTrendEvents = 2000;

    explicit HistoryPage(const QString &databasePath = HistoryDatabase::defaultPath(), QWidget *parent = nullptr);
    ~HistoryPage() override;

    // The filter of the current choices, with now as the page's clock gives it.
    EventFilter currentFilter() const;
    HistoryEventModel *eventModel() const { return m_model; }
    HistoryTrendView *trendView() const { return m_trend; }
    // Writes every event of the current filter, oldest first, as CSV; false with *error set.
    bool exportCsv(const QString &fileName, QString *error);
    // Tests set the clock (UTC milliseconds) that ranges such as "Last hour" count from.
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }

public slots:
    // Reads the file again with the current choices.
    void refresh();
    // New events from the recorder, oldest first.
    void addLiveEvents(QVector<HistoryEvent> events);
    // The recorder stored new minutes: the trend of a range reaching now grows.
    void minutesRecorded();
    // Shows the events and trends of one dimmer (the link of its status box).
    void showDimmer(const QHostAddress &address, const QString &name = QString());
    // The recorder gave up: says so on the page.
    void setRecordingFailed(const QString &message);

signals:
    // The user changed how many days the history keeps.
    void retentionChanged(int days);

protected:
    void showEvent(QShowEvent *event) override;
    // The export's file dialog; tests replace it. Empty: cancelled.
    virtual QString askSaveFileName(const QString &caption, const QString &dir, const QString &filter);

private slots:
    void exportRequested();
    void rangeChanged();
    void refreshTrend();

private:
    void buildForm();
    void fillDimmers();
    void addDimmer(const QString &address, const QString &name);
    QString selectedAddress() const;
    // The range's bounds; an open end is now.
    void rangeBounds(qint64 *since, qint64 *until, bool *open) const;
    qint64 now() const { return m_clock(); }

    HistoryQuery m_query;
    HistoryEventModel *m_model;
    HistoryTrendView *m_trend = nullptr;
    QComboBox *m_dimmer = nullptr;
    QComboBox *m_kind = nullptr;
    QComboBox *m_range = nullptr;
    QComboBox *m_group = nullptr;
    QDateTimeEdit *m_from = nullptr;
    QDateTimeEdit *m_to = nullptr;
    QLabel *m_rangeDash = nullptr;
    QPushButton *m_export = nullptr;
    QTableView *m_table = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_off = nullptr;
    QSpinBox *m_keepDays = nullptr;
    std::function<qint64()> m_clock;
    // Changes that came while the page was hidden are read when it shows.
    bool m_stale = true;
};
