// SPDX-License-Identifier: GPL-3.0-or-later
// The difference view and the backup summary; the words they share with the editor pages.
#include "backupsummarydialog.h"
#include "channelspage.h"
#include "configcheck.h"
#include "configdiffdialog.h"
#include "configdiffmodel.h"
#include "configdiffview.h"
#include "language.h"
#include "programmingpage.h"
#include "resources.h"
#include "settingspage.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>

class tst_RigTools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void viewGroupsWithCounts();
    void viewWithoutDifferences();
    void dialogButtons();
    void backupSummary();
    void wordsOfThePages_data();
    void wordsOfThePages();
};

void tst_RigTools::initTestCase()
{
    initResources();
}

void tst_RigTools::viewGroupsWithCounts()
{
    // The default config is the baseline, and every later check on group sizes and counts compares
    // against it.
    const DimmerConfig before;
    DimmerConfig after = before;
    // Index 4 is the fifth channel. The model labels it "Channel 5", so channel numbers are shown
    // one-based.
    after.channels[4].maxvoltage = 80;
    // Changing the admin password gives the third group. Its row shows that the value changed but
    // never shows the value.
    after.admin = QStringLiteral("4711");
    // A reshaped user curve: hundreds of outputs.
    for (quint16 &v : after.curves[5].values)
        v = quint16(1000 - v);

    // The view is never shown. The checks below depend only on setComparison having filled the
    // model, the label and the tree.
    ConfigDiffView view;
    view.setComparison(ConfigDiff::compare(before, after), QStringLiteral("On the dimmer"),
                       QStringLiteral("To be sent"));
    const ConfigDiffModel *model = view.model();
    // Group 1 is the curve group. Its size is the number of curve outputs whose value changed
    // under v -> 1000 - v, so the exact count is read here rather than assumed.
    const int curveChanges = model->groups().at(1).differences.size();
    // The curve group must be larger than OpenGroupSize. This is what makes it start collapsed at
    // the check further down.
    QVERIFY(curveChanges > ConfigDiffView::OpenGroupSize);
    // The total is the curve changes plus one channel field plus one password. For example, 300
    // changed curve outputs would read "Differences: 302 (groups: 3)".
    QCOMPARE(view.summaryText(), QStringLiteral("Differences: %1 (groups: 3)").arg(curveChanges + 2));
    QCOMPARE(view.findChild<QLabel *>(QStringLiteral("lDiffSummary"))->text(), view.summaryText());
    // isVisibleTo is used because the view itself is hidden. It checks that the tree would show
    // once the view does.
    QVERIFY(view.tree()->isVisibleTo(&view));

    // There is one top-level row per group, in the order channel, curve, passwords, as the indexes
    // below assume.
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->headerData(ConfigDiffModel::BeforeColumn, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("On the dimmer"));
    QCOMPARE(model->headerData(ConfigDiffModel::AfterColumn, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("To be sent"));
    const QModelIndex channel = model->index(0, 0);
    // A group title is the group name followed by its number of differences in parentheses.
    QCOMPARE(channel.data().toString(), QStringLiteral("Channel 5 (1)"));
    QCOMPARE(model->rowCount(channel), 1);
    QCOMPARE(model->index(0, ConfigDiffModel::FieldColumn, channel).data().toString(),
             QStringLiteral("Channel 5: Max voltage"));
    // The default max voltage of 100 and the new 80 are both displayed with a percent sign.
    QCOMPARE(model->index(0, ConfigDiffModel::BeforeColumn, channel).data().toString(), QStringLiteral("100%"));
    QCOMPARE(model->index(0, ConfigDiffModel::AfterColumn, channel).data().toString(), QStringLiteral("80%"));
    // A child index taken from any column, here column 2, still reports the group's column-0 index
    // as its parent.
    QCOMPARE(model->parent(model->index(0, 2, channel)), channel);
    // Small groups open, the curve's hundreds of outputs closed.
    QVERIFY(view.tree()->isExpanded(channel));
    QVERIFY(!view.tree()->isExpanded(model->index(1, 0)));
    // A password: that it changed, never its value.
    const QModelIndex passwords = model->index(2, 0);
    QCOMPARE(passwords.data().toString(), QStringLiteral("Passwords (1)"));
    // The before column of a password row is empty. The after column says only "changed".
    QCOMPARE(model->index(0, ConfigDiffModel::BeforeColumn, passwords).data().toString(), QString());
    QCOMPARE(model->index(0, ConfigDiffModel::AfterColumn, passwords).data().toString(), QStringLiteral("changed"));
    // Difference rows are leaves. Asking for children of a difference index gives zero rows.
    QCOMPARE(model->rowCount(model->index(0, 0, passwords)), 0);
}

void tst_RigTools::viewWithoutDifferences()
{
    ConfigDiffView view;
    // Two default configs compare equal, so the comparison holds no groups.
    view.setComparison(ConfigDiff::compare(DimmerConfig(), DimmerConfig()), QStringLiteral("A"), QStringLiteral("B"));
    QCOMPARE(view.summaryText(), QStringLiteral("No differences"));
    QCOMPARE(view.findChild<QLabel *>(QStringLiteral("lDiffSummary"))->text(), QStringLiteral("No differences"));
    // With nothing to list, the tree is hidden and only the summary label remains.
    QVERIFY(!view.tree()->isVisibleTo(&view));
    QCOMPARE(view.model()->rowCount(), 0);
}

void tst_RigTools::dialogButtons()
{
    // Names come from dimmers: the heading shows them as typed.
    const QString heading = QStringLiteral("Sending <b>x</b> to <i>y</i> changes this on the dimmer:");
    // In the Send purpose the dialog gets a send button next to the second standard button. The
    // send button is the default, so Enter triggers it.
    ConfigDiffDialog send(ConfigDiffDialog::Purpose::Send, QStringLiteral("Send configuration"), heading, {},
                          QStringLiteral("On the dimmer"), QStringLiteral("To be sent"));
    auto *label = send.findChild<QLabel *>(QStringLiteral("lDiffHeading"));
    QCOMPARE(label->text(), heading);
    // PlainText is what keeps the markup in dimmer names from being rendered. The heading's tags
    // appear literally.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QVERIFY(send.sendButton());
    QVERIFY(send.sendButton()->isDefault());
    QCOMPARE(send.findChild<QDialogButtonBox *>()->buttons().size(), 2);
    // Clicking send must accept the dialog, so callers can test result() for Accepted.
    send.sendButton()->click();
    QCOMPARE(send.result(), int(QDialog::Accepted));

    ConfigDiffDialog compare(ConfigDiffDialog::Purpose::Compare, QStringLiteral("Compare configurations"), heading,
                             {}, QStringLiteral("A"), QStringLiteral("B"));
    // The Compare purpose creates no send button, so sendButton() returns null. Only a Close
    // button remains.
    QVERIFY(!compare.sendButton());
    const QList<QAbstractButton *> buttons = compare.findChild<QDialogButtonBox *>()->buttons();
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(compare.findChild<QDialogButtonBox *>()->standardButton(buttons.first()), QDialogButtonBox::Close);
}

void tst_RigTools::backupSummary()
{
    QList<BackupRun::Result> results;
    BackupRun::Result written;
    written.device.name = QStringLiteral("from discovery");
    written.device.address = QHostAddress(QStringLiteral("::ffff:127.0.0.2"));
    written.read = true;
    // For a result that was read, row 0 shows this config name instead of device.name. The failed
    // and cancelled rows, with no config, show their device names.
    written.config.name = QStringLiteral("<b>FOH</b>\tleft");
    written.state = BackupRun::Result::Written;
    // The table shows only the file name. The "/backups" folder appears once, in the heading.
    written.path = QStringLiteral("/backups/_b_FOH__b__left-127.0.0.2-20260314-214005.cfg940");
    BackupRun::Result failed;
    failed.device.name = QStringLiteral("Stage 3");
    failed.device.address = QHostAddress(QStringLiteral("127.0.0.4"));
    failed.state = BackupRun::Result::Failed;
    failed.error = QStringLiteral("the dimmer did not send its whole configuration");
    BackupRun::Result cancelled;
    cancelled.device.name = QStringLiteral("Stage 4");
    cancelled.device.address = QHostAddress(QStringLiteral("127.0.0.5"));
    cancelled.state = BackupRun::Result::Cancelled;
    results << written << failed << cancelled;

    BackupSummaryDialog dialog(QStringLiteral("/backups"), results);
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("lBackupHeading"))->text(),
             QStringLiteral("Backup into /backups: 1 of 3 written, 1 failed, 1 not read (cancelled)."));
    const QTreeWidget *table = dialog.table();
    QCOMPARE(table->topLevelItemCount(), 3);
    // Collects the text of every column, up to ColumnCount, for top-level row i so a whole row can
    // be compared at once.
    const auto row = [table](int i) {
        QStringList texts;
        for (int c = 0; c < BackupSummaryDialog::ColumnCount; ++c)
            texts << table->topLevelItem(i)->text(c);
        return texts;
    };
    // The name the dimmer's configuration carries, as it is.
    QCOMPARE(row(0), (QStringList{"<b>FOH</b>\tleft", "127.0.0.2", "_b_FOH__b__left-127.0.0.2-20260314-214005.cfg940"}));
    QCOMPARE(row(1), (QStringList{"Stage 3", "127.0.0.4", "Failed: the dimmer did not send its whole configuration"}));
    QCOMPARE(row(2), (QStringList{"Stage 4", "127.0.0.5", "Not read: cancelled"}));
    // Only the failed row carries an icon in the result column. The written row has none.
    QVERIFY(table->topLevelItem(0)->icon(BackupSummaryDialog::ResultColumn).isNull());
    QVERIFY(!table->topLevelItem(1)->icon(BackupSummaryDialog::ResultColumn).isNull());
}

void tst_RigTools::wordsOfThePages_data()
{
    // Languages are passed as plain ints holding Startup constants.
    QTest::addColumn<int>("language");
    QTest::newRow("English") << Startup::LanguageEnglish;
    QTest::newRow("Polish") << Startup::LanguagePolish;
}

// The comparison words values as the pages' lists show them, in either language.
void tst_RigTools::wordsOfThePages()
{
    QFETCH(int, language);
    // Translations for the row's language are installed before the pages are constructed, so their
    // combo boxes are filled in that language.
    Translators translators;
    installTranslations(translators, language);

    ChannelsPage channels;
    SettingsPage settings;
    // Reads every item text of the named combo box, in order, so it can be compared with the
    // shared word lists.
    const auto items = [](const QWidget &page, const char *name) {
        QStringList out;
        const auto *box = page.findChild<QComboBox *>(QLatin1String(name));
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    };
    QStringList preheat, fanModes, noSignal;
    // Preheat words cover indexes 0 to 9, fan modes 1 to 3, and no-signal actions 0 to 5. These
    // match the item counts the combo boxes must have.
    for (int i = 0; i < 10; ++i)
        preheat << ConfigFieldNames::preheatText(i);
    for (int mode = 1; mode <= 3; ++mode)
        fanModes << ConfigFieldNames::fanModeText(mode);
    for (int action = 0; action <= 5; ++action)
        noSignal << ConfigFieldNames::noSignalActionText(action);
    QCOMPARE(items(channels, "cBChPreheat"), preheat);
    QCOMPARE(items(channels, "cBChMerge"), ConfigFieldNames::mergeTextMap().keys());
    QCOMPARE(items(settings, "cBFanMode"), fanModes);
    QCOMPARE(items(settings, "cBNoSignal"), noSignal);
    // The programming page names steps with the same shared text. Index 4 is shown as "Scena 5" in
    // Polish, so step numbers display one-based.
    QCOMPARE(ProgrammingPage::stepText(4), ConfigFieldNames::programStepText(4));
    if (language == Startup::LanguagePolish) {
        QCOMPARE(ConfigFieldNames::preheatText(0), QStringLiteral("WY\u0141."));
        QCOMPARE(ConfigFieldNames::programStepText(4), QStringLiteral("Scena 5"));
    }
    // Indexes just outside the ranges, preheat 10 and fan mode 0, give empty strings rather than a
    // word.
    QCOMPARE(ConfigFieldNames::preheatText(10), QString());
    QCOMPARE(ConfigFieldNames::fanModeText(0), QString());
}

// QTEST_MAIN is used because the tests build widgets and dialogs.
QTEST_MAIN(tst_RigTools)
#include "tst_rigtools.moc"
