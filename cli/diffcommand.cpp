// SPDX-License-Identifier: GPL-3.0-or-later
// vl940ctl diff: what differs between two configurations, each a file or a dimmer.
#include "commandline.h"

#include "configdiff.h"
#include "devicesession.h"
#include "dimmerconfig.h"
#include "interrupt.h"
#include "printable.h"

#include <QCommandLineParser>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

namespace {

// One side of the comparison.
struct Side
{
    // The argument as typed. It is also written out as "a" or "b" in the JSON.
    QString argument;
    // True when the argument parses as an address; otherwise the argument is read as a file path.
    bool dimmer = false;
    // Meaningful only when dimmer is set.
    QHostAddress address;
    // Filled either from the file or by a download from the dimmer.
    DimmerConfig config;
};

// Maps each kind to a fixed lowercase word for the JSON. A kind outside the switch gives an empty
// string.
QString kindName(ConfigDifferenceGroup::Kind kind)
{
    switch (kind) {
    case ConfigDifferenceGroup::Settings: return QStringLiteral("settings");
    case ConfigDifferenceGroup::Channel: return QStringLiteral("channel");
    case ConfigDifferenceGroup::Scene: return QStringLiteral("scene");
    case ConfigDifferenceGroup::Program: return QStringLiteral("program");
    case ConfigDifferenceGroup::Curve: return QStringLiteral("curve");
    case ConfigDifferenceGroup::Passwords: return QStringLiteral("passwords");
    case ConfigDifferenceGroup::Name: return QStringLiteral("name");
    }
    return QString();
}

QJsonObject differencesJson(const Side &a, const Side &b, const QList<ConfigDifferenceGroup> &groups)
{
    QJsonArray groupArray;
    for (const ConfigDifferenceGroup &group : groups) {
        QJsonArray differences;
        for (const ConfigDifference &d : group.differences) {
            QJsonObject o{{QStringLiteral("key"), d.key}, {QStringLiteral("field"), d.field}};
            // A secret difference never shows its values, only that it changed.
            if (d.secret) {
                o.insert(QStringLiteral("changed"), true);
            } else {
                o.insert(QStringLiteral("old"), d.oldValue);
                o.insert(QStringLiteral("new"), d.newValue);
            }
            differences.append(o);
        }
        groupArray.append(QJsonObject{{QStringLiteral("group"), group.key},
                                      {QStringLiteral("kind"), kindName(group.kind)},
                                      {QStringLiteral("number"), group.number},
                                      {QStringLiteral("title"), group.title},
                                      {QStringLiteral("differences"), differences}});
    }
    // "equal" is true exactly when there are no groups, and "count" is ConfigDiff's total over all
    // groups.
    return QJsonObject{{QStringLiteral("a"), a.argument},
                       {QStringLiteral("b"), b.argument},
                       {QStringLiteral("equal"), groups.isEmpty()},
                       {QStringLiteral("count"), ConfigDiff::count(groups)},
                       {QStringLiteral("groups"), groupArray}};
}

// The groups as the window's tree shows them: a group with its count, then a line per field.
QString differencesText(const QList<ConfigDifferenceGroup> &groups)
{
    // With no groups, the output is the single no-differences line.
    if (groups.isEmpty())
        return ConfigDiff::noDifferencesText() + QLatin1Char('\n');
    QString text;
    for (const ConfigDifferenceGroup &group : groups) {
        text += Cli::printable(ConfigDiff::groupText(group)) + QLatin1Char('\n');
        for (const ConfigDifference &d : group.differences) {
            // A secret difference prints ConfigDiff's newValue as it is, in place of "old -> new".
            const QString change = d.secret ? d.newValue
                                            : QStringLiteral("%1 -> %2").arg(Cli::printable(d.oldValue),
                                                                             Cli::printable(d.newValue));
            text += QStringLiteral("  %1: %2\n").arg(Cli::printable(d.field), change);
        }
    }
    return text;
}

} // namespace

int CommandLine::diffCommand(const Command &command, const QStringList &args)
{
    QCommandLineParser parser;
    parser.addOption(passwordOption());
    parser.addOption(jsonOption());
    parser.addPositionalArgument(QStringLiteral("A"), tr("The configuration before: a .cfg940 file or a dimmer's IPv4 address."));
    parser.addPositionalArgument(QStringLiteral("B"), tr("The configuration after: a .cfg940 file or a dimmer's IPv4 address."));
    int code = Cli::ExitOk;
    // Help exits 0 and a usage error 2, as diff's own codes want them.
    if (!parse(parser, command, args, &code))
        return code;
    const QStringList positional = parser.positionalArguments();
    // Exactly two positional arguments are required. Any other number is a usage error.
    if (positional.size() != 2)
        return usageError(command, tr("Give two configurations: files or addresses."));

    Side sides[2];
    for (int i = 0; i < 2; ++i) {
        sides[i].argument = positional.at(i);
        // Anything that does not parse as an address is taken as a file path.
        sides[i].dimmer = parseAddress(positional.at(i), &sides[i].address);
    }
    // Files first: a file that can not be read needs no dimmer to be asked.
    for (Side &side : sides) {
        if (side.dimmer)
            continue;
        QString error;
        QStringList warnings;
        const QString shown = QDir::toNativeSeparators(side.argument);
        // An unreadable file stops the command with DiffTrouble. Warnings are printed, but reading
        // goes on.
        if (!readConfigFile(side.argument, &side.config, &error, &warnings)) {
            err(QStringLiteral("%1: %2\n").arg(shown, error));
            return Cli::DiffTrouble;
        }
        for (const QString &warning : qAsConst(warnings))
            err(QStringLiteral("%1: %2\n").arg(shown, warning));
    }
    // The session is created only when a dimmer must be read, so comparing two files never starts
    // the worker thread.
    std::unique_ptr<DeviceSession> session;
    const QString pass = password(parser);
    for (int i = 0; i < 2; ++i) {
        Side &side = sides[i];
        if (!side.dimmer)
            continue;
        // The same dimmer twice is read once.
        if (i == 1 && sides[0].dimmer && sides[0].address.toIPv4Address() == side.address.toIPv4Address()) {
            side.config = sides[0].config;
            continue;
        }
        if (!session) {
            session = std::make_unique<DeviceSession>();
            session->setProgressHandler([this](const QString &text) { progress(text); });
        }
        // The prefix makes each progress text name the dimmer it belongs to.
        m_progressPrefix = dotted(side.address) + QLatin1String(": ");
        // A connection that fails tells why itself.
        bool read = connectToAddress(*session, side.address, pass);
        if (read && !session->download(side.address, &side.config)) {
            read = false;
            // After an interrupt, no dimmer error is printed; interrupted() reports the
            // interruption instead.
            if (!interruptRequested())
                dimmerError(side.address, session->errorText());
        }
        if (!read) {
            if (interruptRequested())
                interrupted();
            return Cli::DiffTrouble;
        }
        // Each dimmer is disconnected as soon as its configuration is read.
        session->disconnectFrom(side.address);
    }
    m_progressPrefix.clear();
    endProgress();

    // The first argument is the old side and the second the new side, so the output reads as A ->
    // B.
    const QList<ConfigDifferenceGroup> groups = ConfigDiff::compare(sides[0].config, sides[1].config);
    if (parser.isSet(QStringLiteral("json")))
        outBytes(QJsonDocument(differencesJson(sides[0], sides[1], groups)).toJson(QJsonDocument::Indented));
    else
        out(differencesText(groups));
    // The exit code alone tells equal from different, in both text and JSON mode.
    return groups.isEmpty() ? Cli::DiffEqual : Cli::DiffDifferent;
}
