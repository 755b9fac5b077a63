// SPDX-License-Identifier: GPL-3.0-or-later
// Shared pieces of the preview tests: scripted dialogs, a private settings file, status reports.
#pragma once

#include "channelitem.h"
#include "channelwidget.h"
#include "graphicpreviewview.h"
#include "previewenvironment.h"
#include "statusinfo.h"

#include <QMetaType>
#include <QTextDocument>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

// Dialog answers given in advance; every question and failure is recorded.
struct ScriptedDialogs
{
    // Each open-file request takes the first entry from openAnswers, so answers are used in the
    // order they were queued; once the list is empty the request returns an empty QString.
    QStringList openAnswers;
    QStringList saveAnswers;
    QList<bool> questionAnswers;   // empty: No
    QStringList questions;         // "title|text"
    QStringList failures;          // "title|text"
    QList<PreviewEnvironment::Unsaved> unsavedAnswers;  // empty: Cancel
    QStringList unsavedQuestions;  // "title|text"
    QStringList failureDetails;    // the details of each failure
    // Open and save requests are both recorded here, in the order they were made, so a test can
    // check each caption, start folder and filter.
    QStringList fileDialogs;       // "caption|start|filter"

    // Every hook captures this, so the ScriptedDialogs must outlive the returned
    // PreviewEnvironment and every call made through it. Each answer is removed as it is used, so
    // asking the same question twice gives the next queued answer, not the same one again.
    PreviewEnvironment environment(QSettings *settings, const QString &layoutDirectory = QString())
    {
        PreviewEnvironment env;
        env.settings = settings;
        env.layoutDirectory = layoutDirectory;
        // The record joins the three texts with '|', for example "Open|/tmp/x|Layout (*.xml)" for
        // caption "Open", start "/tmp/x" and that filter.
        env.openFileName = [this](QWidget *, const QString &caption, const QString &dir, const QString &filter) {
            fileDialogs << caption + QLatin1Char('|') + dir + QLatin1Char('|') + filter;
            return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
        };
        env.saveFileName = [this](QWidget *, const QString &caption, const QString &dir, const QString &filter) {
            fileDialogs << caption + QLatin1Char('|') + dir + QLatin1Char('|') + filter;
            return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
        };
        env.question = [this](QWidget *, const QString &title, const QString &text) {
            questions << title + QLatin1Char('|') + text;
            // With no queued answer the question is answered false, so a delete or overwrite
            // question the test did not answer leaves things unchanged.
            return questionAnswers.isEmpty() ? false : questionAnswers.takeFirst();
        };
        // The title and text go to failures and the details go to failureDetails, one entry each
        // per call, so index i of one list belongs to index i of the other.
        env.failure = [this](QWidget *, const QString &title, const QString &text, const QString &details) {
            failures << title + QLatin1Char('|') + text;
            failureDetails << details;
        };
        env.unsaved = [this](QWidget *, const QString &title, const QString &text) {
            unsavedQuestions << title + QLatin1Char('|') + text;
            return unsavedAnswers.isEmpty() ? PreviewEnvironment::Unsaved::Cancel : unsavedAnswers.takeFirst();
        };
        return env;
    }
};

// The plan with its protected slots in reach of the tests.
class PlanView : public GraphicPreviewView
{
public:
    using GraphicPreviewView::GraphicPreviewView;
    using GraphicPreviewView::deviceInfo;
    using GraphicPreviewView::devicesFound;
    using GraphicPreviewView::getOffsetFactor;
    using GraphicPreviewView::readLayoutFromFile;
    using GraphicPreviewView::setOffsetZoom;
    using GraphicPreviewView::slotCenter;
    using GraphicPreviewView::slotConnectionError;
    using GraphicPreviewView::slotDown;
    using GraphicPreviewView::slotLeft;
    using GraphicPreviewView::slotRemoveConnection;
    using GraphicPreviewView::slotRight;
    using GraphicPreviewView::slotUp;
    using GraphicPreviewView::slotZoomIn;
    using GraphicPreviewView::slotZoomOut;
};

// A view on settings of its own in a temporary folder.
struct PlanFixture
{
    QTemporaryDir dir;
    // The settings file lives in the temporary folder. dir is declared before settings because
    // members are built in declaration order, and the folder path must exist before the file name
    // is made from it.
    QSettings settings{dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
    ScriptedDialogs dialogs;

    // The same temporary folder serves as the layout directory, so any layout files a test writes
    // are removed with the folder.
    PreviewEnvironment environment() { return dialogs.environment(&settings, dir.path()); }
    QString path(const QString &name) const { return dir.filePath(name); }
};

namespace PreviewTest {

// Builds a DeviceInfo from a name, an address given as text, and a channel count that defaults to
// 24.
inline DeviceInfo dimmer(const QString &name, const QString &address, int channels = 24)
{
    DeviceInfo dev;
    dev.name = name;
    dev.address = QHostAddress(address);
    dev.channelCount = channels;
    return dev;
}

// A report whose channel ch has output levels[ch]; fault lists name the channels with that flag.
struct Faults
{
    // Each list holds zero-based channel indices; a channel not named in any list has no fault
    // flag.
    QVector<int> outputShorted, triacShorted, overload, fuseMissing, openCircuit;
};

} // namespace PreviewTest

Q_DECLARE_METATYPE(PreviewTest::Faults)

namespace PreviewTest {

// Returns 24 entries, all 0 except a 1 at each listed channel. Indices must therefore lie in
// 0..23. For example {2, 4} sets entries 2 and 4.
inline QVector<quint8> flags(const QVector<int> &channels)
{
    QVector<quint8> list(24, 0);
    for (int ch : channels)
        list[ch] = 1;
    return list;
}

// Adds one ChannelInfo per level, in order, with the level stored as its output, so report({1000})
// describes a one-channel dimmer at output 1000. The fault vectors are always 24 long, whatever
// the number of levels, because each comes from flags.
inline StatusInfo report(const QVector<int> &levels, const Faults &faults = {}, const QString &name = QString())
{
    StatusInfo info;
    info.setName(name);
    QVector<ChannelInfo> channels;
    for (int level : levels) {
        ChannelInfo ch;
        ch.setOutput(quint16(level));
        channels << ch;
    }
    info.setChannels(channels);
    StatusErrors errors;
    errors.setOutputShorted(flags(faults.outputShorted));
    errors.setTriacShorted(flags(faults.triacShorted));
    errors.setOverload(flags(faults.overload));
    errors.setFuseMissing(flags(faults.fuseMissing));
    errors.setOpenCircuit(flags(faults.openCircuit));
    info.setErrors(errors);
    return info;
}

// Returns the text the item holds in slot n, such as ChannelItem::LabelText or LevelText.
inline QString plainText(const ChannelItem *item, int n)
{
    return item->text(n);
}

} // namespace PreviewTest
