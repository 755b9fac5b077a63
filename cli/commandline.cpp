// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of vl940ctl: argument parsing, the device operations and their output.
#include "commandline.h"

#include "devicesession.h"
#include "dimmerconfig.h"
#include "interrupt.h"
#include "statusinfo.h"
#include "statusreport.h"
#include "version.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QTime>

#include <cstdio>
#include <unistd.h>

struct CommandLine::Command
{
    const char *name;
    const char *arguments;    // after "[options]" in the usage line
    const char *summary;      // one line in the general help
    const char *description;  // the command's own help
    int (CommandLine::*run)(const QStringList &args);
};

namespace {

// The window's texts, shared so that both say the same and translate alike.
QString windowText(const char *text)
{
    return QCoreApplication::translate("MainWindow", text);
}

} // namespace

const CommandLine::Command CommandLine::Commands[CommandLine::CommandCount] = {
    {"discover", "", QT_TRANSLATE_NOOP("CommandLine", "List the dimmers on the network."),
     QT_TRANSLATE_NOOP("CommandLine", "Searches the network for dimmers, as the window's Discover does, and lists "
                                      "every answer: address, name, channel count and whether it has passwords."),
     &CommandLine::discover},
    {"backup", "(--all | ADDRESS...)", QT_TRANSLATE_NOOP("CommandLine", "Save configurations into .cfg940 files."),
     QT_TRANSLATE_NOOP("CommandLine", "Downloads the configuration of each dimmer into DIR/<address>.cfg940."),
     &CommandLine::backup},
    {"restore", "FILE ADDRESS", QT_TRANSLATE_NOOP("CommandLine", "Upload a .cfg940 file to a dimmer."),
     QT_TRANSLATE_NOOP("CommandLine", "Uploads the configuration file FILE to the dimmer at ADDRESS."),
     &CommandLine::restore},
    {"status", "ADDRESS", QT_TRANSLATE_NOOP("CommandLine", "Show a dimmer's live status."),
     QT_TRANSLATE_NOOP("CommandLine", "Shows the live status of the dimmer at ADDRESS: measurements, channel "
                                      "levels, errors and warnings."),
     &CommandLine::status},
    {"clear-errors", "ADDRESS", QT_TRANSLATE_NOOP("CommandLine", "Clear a dimmer's error memory."),
     QT_TRANSLATE_NOOP("CommandLine", "Clears the error memory of the dimmer at ADDRESS."),
     &CommandLine::clearErrors},
    {"label", "ADDRESS TEXT", QT_TRANSLATE_NOOP("CommandLine", "Set a dimmer's label."),
     QT_TRANSLATE_NOOP("CommandLine", "Sets the label of the dimmer at ADDRESS to TEXT."),
     &CommandLine::label},
    {"check", "FILE...", QT_TRANSLATE_NOOP("CommandLine", "Check .cfg940 files."),
     QT_TRANSLATE_NOOP("CommandLine", "Checks configuration files as the window's open command does."),
     &CommandLine::check},
    {"history", "[ADDRESS...]", QT_TRANSLATE_NOOP("CommandLine", "Show the rig history the window recorded."),
     QT_TRANSLATE_NOOP("CommandLine", "Lists the events the window recorded while it watched the dimmers, oldest "
                                      "first: errors and warnings that came and went, fans, connections, errors "
                                      "cleared and configuration transfers. Without ADDRESS, of every dimmer. The "
                                      "history file is only read, also while the window runs."),
     &CommandLine::history},
};

namespace {

QCommandLineOption passwordOption()
{
    return QCommandLineOption(
        {QStringLiteral("p"), QStringLiteral("password")},
        CommandLine::tr("Log in with PASSWORD (default: the environment variable %1).").arg(QLatin1String(Cli::PasswordVariable)),
        QStringLiteral("PASSWORD"));
}

QCommandLineOption jsonOption()
{
    return QCommandLineOption(QStringLiteral("json"), CommandLine::tr("Print JSON."));
}

QString socketErrorText(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::SocketTimeoutError:
        return CommandLine::tr("no answer");
    case QAbstractSocket::RemoteHostClosedError:
        return CommandLine::tr("connection closed, reconnecting");
    case QAbstractSocket::ConnectionRefusedError:
        return CommandLine::tr("connection refused");
    case QAbstractSocket::NetworkError:
        return CommandLine::tr("network error");
    default:
        return CommandLine::tr("connection error");
    }
}

} // namespace

CommandLine::CommandLine()
    : m_progressEnabled(::isatty(::fileno(stderr)) != 0)
{
}

CommandLine::~CommandLine() = default;

int CommandLine::run(const QStringList &arguments)
{
    const QStringList args = arguments.mid(1);
    if (args.isEmpty())
        return generalUsageError(tr("No command given."));
    const QString first = args.first();
    if (first == QLatin1String("-h") || first == QLatin1String("--help") || first == QLatin1String("help")) {
        if (args.size() > 1 && first == QLatin1String("help"))
            return run(QStringList{arguments.first(), args.at(1), QStringLiteral("--help")});
        out(generalHelp());
        return Cli::ExitOk;
    }
    if (first == QLatin1String("-v") || first == QLatin1String("--version")) {
        out(QStringLiteral("%1 %2\n").arg(QLatin1String(Cli::ProgramName), QLatin1String(Version::ApplicationVersion)));
        return Cli::ExitOk;
    }
    for (const Command &command : Commands) {
        if (first == QLatin1String(command.name))
            return (this->*command.run)(args.mid(1));
    }
    return generalUsageError(tr("Unknown command \"%1\".").arg(first));
}

// --- parsing and help ---

QString CommandLine::usageLine(const Command &command) const
{
    QString line = tr("Usage: %1 %2 [options]").arg(QLatin1String(Cli::ProgramName), QLatin1String(command.name));
    if (*command.arguments)
        line += QLatin1Char(' ') + QLatin1String(command.arguments);
    return line;
}

QString CommandLine::generalHelp() const
{
    QString text = tr("Usage: %1 COMMAND [options]").arg(QLatin1String(Cli::ProgramName)) + QLatin1Char('\n');
    text += tr("Configures and watches VL940 dimmers from the command line.") + QLatin1String("\n\n");
    text += tr("Commands:") + QLatin1Char('\n');
    for (const Command &command : Commands) {
        const QString synopsis = QLatin1String(command.name) + QLatin1Char(' ') + QLatin1String(command.arguments);
        text += QStringLiteral("  %1 %2\n").arg(synopsis, -34).arg(tr(command.summary));
    }
    text += QLatin1Char('\n');
    text += tr("Run \"%1 COMMAND --help\" for what a command does and its options.").arg(QLatin1String(Cli::ProgramName))
            + QLatin1Char('\n');
    text += tr("Exit codes: 0 success, 1 an operation failed, 2 a usage error.") + QLatin1Char('\n');
    return text;
}

int CommandLine::generalUsageError(const QString &message)
{
    err(QStringLiteral("%1: %2\n").arg(QLatin1String(Cli::ProgramName), message));
    err(generalHelp());
    return Cli::ExitUsage;
}

int CommandLine::usageError(const Command &command, const QString &message)
{
    err(QStringLiteral("%1 %2: %3\n").arg(QLatin1String(Cli::ProgramName), QLatin1String(command.name), message));
    err(usageLine(command) + QLatin1Char('\n'));
    err(tr("Run \"%1 %2 --help\" for more.").arg(QLatin1String(Cli::ProgramName), QLatin1String(command.name))
        + QLatin1Char('\n'));
    return Cli::ExitUsage;
}

bool CommandLine::parse(QCommandLineParser &parser, const Command &command, const QStringList &args, int *exitCode)
{
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, tr("Show this help."));
    parser.addOption(help);
    parser.setApplicationDescription(tr(command.description));
    if (!parser.parse(QStringList{QLatin1String(Cli::ProgramName)} + args)) {
        *exitCode = usageError(command, parser.errorText());
        return false;
    }
    if (parser.isSet(help)) {
        // The parser's own first line names the program by its path; put ours instead.
        QString text = parser.helpText();
        text = usageLine(command) + text.mid(text.indexOf(QLatin1Char('\n')));
        out(text);
        *exitCode = Cli::ExitOk;
        return false;
    }
    return true;
}

QString CommandLine::password(const QCommandLineParser &parser)
{
    if (parser.isSet(QStringLiteral("password")))
        return parser.value(QStringLiteral("password"));
    return QString::fromLocal8Bit(qgetenv(Cli::PasswordVariable));
}

QString CommandLine::oneLine(QString text)
{
    for (QChar &c : text) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    }
    return text;
}

bool CommandLine::parseAddress(const QString &text, QHostAddress *address)
{
    static const QRegularExpression dottedQuad(QStringLiteral("^([0-9]{1,3})\\.([0-9]{1,3})\\.([0-9]{1,3})\\.([0-9]{1,3})$"));
    const QRegularExpressionMatch m = dottedQuad.match(text);
    if (!m.hasMatch())
        return false;
    quint32 value = 0;
    for (int i = 1; i <= 4; ++i) {
        const int octet = m.captured(i).toInt();
        if (octet > 255)
            return false;
        value = (value << 8) | quint32(octet);
    }
    *address = QHostAddress(value);
    return true;
}

QString CommandLine::dotted(const QHostAddress &address)
{
    return QHostAddress(address.toIPv4Address()).toString();
}

bool CommandLine::readConfigFile(const QString &path, DimmerConfig *config, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = windowText("There was an error while opening file.");
        return false;
    }
    DimmerConfig read;
    if (!read.fromJson(file.readAll(), *error))
        return false;
    *config = read;
    return true;
}

// --- output ---

void CommandLine::out(const QString &text)
{
    outBytes(text.toLocal8Bit());
}

void CommandLine::outBytes(const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

void CommandLine::err(const QString &text)
{
    endProgress();
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

void CommandLine::dimmerError(const QHostAddress &address, const QString &text)
{
    const QString where = dotted(address);
    // Word boundaries: 127.0.0.2 must not count as named inside 127.0.0.23.
    const QRegularExpression named(QStringLiteral("(^|[^0-9.])%1($|[^0-9])").arg(QRegularExpression::escape(where)));
    if (named.match(text).hasMatch())
        err(text + QLatin1Char('\n'));
    else
        err(QStringLiteral("%1: %2\n").arg(where, text));
}

void CommandLine::progress(const QString &text)
{
    if (!m_progressEnabled)
        return;
    const QByteArray bytes = (QStringLiteral("\r\033[K") + m_progressPrefix + text).toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
    m_progressShown = true;
}

void CommandLine::endProgress()
{
    if (!m_progressShown)
        return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    m_progressShown = false;
}

int CommandLine::interrupted()
{
    err(DeviceSession::tr("Interrupted.") + QLatin1Char('\n'));
    return Cli::ExitFailure;
}

bool CommandLine::addressArgument(const Command &command, const QString &text, QHostAddress *address, int *code)
{
    if (parseAddress(text, address))
        return true;
    *code = usageError(command, tr("\"%1\" is not an IPv4 address.").arg(text));
    return false;
}

int CommandLine::failed()
{
    return interruptRequested() ? interrupted() : Cli::ExitFailure;
}

bool CommandLine::connectToAddress(DeviceSession &session, const QHostAddress &address, const QString &password)
{
    DeviceInfo device;
    device.name = dotted(address);
    device.address = address;
    device.passwordProtected = !password.isEmpty();
    if (session.connectTo(device, password) == DeviceSession::ConnectResult::Connected)
        return true;
    dimmerError(address, session.errorText());
    return false;
}

// --- commands ---

int CommandLine::discover(const QStringList &args)
{
    const Command &command = Commands[0];
    QCommandLineParser parser;
    parser.addOption(jsonOption());
    int code = Cli::ExitOk;
    if (!parse(parser, command, args, &code))
        return code;
    if (!parser.positionalArguments().isEmpty())
        return usageError(command, tr("Unexpected argument \"%1\".").arg(parser.positionalArguments().first()));

    DeviceSession session;
    QList<DeviceInfo> found;
    if (!session.search(&found)) {
        err(session.errorText() + QLatin1Char('\n'));
        return Cli::ExitFailure;
    }
    if (parser.isSet(QStringLiteral("json"))) {
        QJsonArray array;
        for (const DeviceInfo &d : qAsConst(found)) {
            QJsonObject o;
            o.insert(QStringLiteral("address"), dotted(d.address));
            o.insert(QStringLiteral("name"), d.name);
            o.insert(QStringLiteral("channelCount"), d.channelCount);
            o.insert(QStringLiteral("passwordProtected"), d.passwordProtected);
            o.insert(QStringLiteral("extra16"), int(d.extra16));
            o.insert(QStringLiteral("extra32"), int(d.extra32));
            array.append(o);
        }
        // The toolkit writes an empty array on two lines; "[]" is what scripts expect.
        outBytes(array.isEmpty() ? QByteArray("[]\n") : QJsonDocument(array).toJson(QJsonDocument::Indented));
    } else {
        for (const DeviceInfo &d : qAsConst(found)) {
            out(QStringLiteral("%1\t%2\t%3\t%4\n")
                    .arg(dotted(d.address), oneLine(d.name), QString::number(d.channelCount),
                         d.passwordProtected ? QStringLiteral("yes") : QStringLiteral("no")));
        }
    }
    return Cli::ExitOk;
}

int CommandLine::backup(const QStringList &args)
{
    const Command &command = Commands[1];
    QCommandLineParser parser;
    const QCommandLineOption all(QStringLiteral("all"), tr("Search the network first and back up every dimmer found."));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    tr("Write the files into DIR (default: the current folder)."),
                                    QStringLiteral("DIR"), QStringLiteral("."));
    parser.addOption(all);
    parser.addOption(output);
    parser.addOption(passwordOption());
    parser.addPositionalArgument(QStringLiteral("ADDRESS"), tr("IPv4 address of a dimmer."), QStringLiteral("[ADDRESS...]"));
    int code = Cli::ExitOk;
    if (!parse(parser, command, args, &code))
        return code;

    const QStringList addressTexts = parser.positionalArguments();
    if (parser.isSet(all) && !addressTexts.isEmpty())
        return usageError(command, tr("Give either --all or addresses, not both."));
    if (!parser.isSet(all) && addressTexts.isEmpty())
        return usageError(command, tr("Give --all or at least one address."));
    QList<DeviceInfo> targets;
    QSet<quint32> seen;
    const QString pass = password(parser);
    for (const QString &text : addressTexts) {
        QHostAddress address;
        if (!parseAddress(text, &address))
            return usageError(command, tr("\"%1\" is not an IPv4 address.").arg(text));
        if (seen.contains(address.toIPv4Address()))
            continue;
        seen.insert(address.toIPv4Address());
        DeviceInfo device;
        device.name = dotted(address);
        device.address = address;
        device.passwordProtected = !pass.isEmpty();
        targets.append(device);
    }

    const QString dirPath = parser.value(output);
    if (!QDir().mkpath(dirPath)) {
        err(tr("Can not create the folder %1.").arg(QDir::toNativeSeparators(dirPath)) + QLatin1Char('\n'));
        return Cli::ExitFailure;
    }
    const QDir dir(dirPath);

    DeviceSession session;
    session.setProgressHandler([this](const QString &text) { progress(text); });
    if (parser.isSet(all)) {
        QList<DeviceInfo> found;
        if (!session.search(&found)) {
            err(session.errorText() + QLatin1Char('\n'));
            return Cli::ExitFailure;
        }
        // A dimmer that answered on two networks is listed twice; back it up once.
        for (const DeviceInfo &d : qAsConst(found)) {
            if (seen.contains(d.address.toIPv4Address()))
                continue;
            seen.insert(d.address.toIPv4Address());
            targets.append(d);
        }
        if (targets.isEmpty()) {
            err(windowText("No devices found") + QLatin1Char('\n'));
            return Cli::ExitFailure;
        }
    }

    int failures = 0;
    for (int i = 0; i < targets.size(); ++i) {
        if (interruptRequested())
            return interrupted();
        const DeviceInfo &device = targets.at(i);
        m_progressPrefix = QStringLiteral("[%1/%2] %3: ").arg(i + 1).arg(targets.size()).arg(dotted(device.address));
        if (device.passwordProtected && pass.isEmpty()) {
            dimmerError(device.address, tr("The dimmer has passwords: give one with -p or %1.")
                                            .arg(QLatin1String(Cli::PasswordVariable)));
            ++failures;
            continue;
        }
        if (session.connectTo(device, pass) != DeviceSession::ConnectResult::Connected) {
            if (interruptRequested())
                return interrupted();
            dimmerError(device.address, session.errorText());
            ++failures;
            continue;
        }
        DimmerConfig config;
        const bool downloaded = session.download(device.address, &config);
        session.disconnectFrom(device.address);
        if (!downloaded) {
            if (interruptRequested())
                return interrupted();
            dimmerError(device.address, session.errorText());
            ++failures;
            continue;
        }
        const QString path = dir.filePath(dotted(device.address) + QLatin1String(Cli::FileSuffix));
        // Written aside and renamed into place: an interrupted backup leaves the old file whole.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            err(QStringLiteral("%1: %2\n").arg(QDir::toNativeSeparators(path), windowText("Error while opening file.")));
            ++failures;
            continue;
        }
        file.write(config.toJson());
        if (!file.commit()) {
            err(QStringLiteral("%1: %2\n").arg(QDir::toNativeSeparators(path), windowText("Error while writing file.")));
            ++failures;
            continue;
        }
        endProgress();
        out(QDir::toNativeSeparators(path) + QLatin1Char('\n'));
    }
    m_progressPrefix.clear();
    endProgress();
    return failures ? Cli::ExitFailure : Cli::ExitOk;
}

int CommandLine::restore(const QStringList &args)
{
    const Command &command = Commands[2];
    QCommandLineParser parser;
    const QCommandLineOption moveIp(QStringLiteral("move-ip"),
                                    tr("Upload even when the file's IP differs from ADDRESS: the dimmer then moves to "
                                       "the file's IP, and is checked to answer there."));
    parser.addOption(passwordOption());
    parser.addOption(moveIp);
    parser.addPositionalArgument(QStringLiteral("FILE"), tr("Configuration file (.cfg940)."));
    parser.addPositionalArgument(QStringLiteral("ADDRESS"), tr("IPv4 address of the dimmer."));
    int code = Cli::ExitOk;
    if (!parse(parser, command, args, &code))
        return code;
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 2)
        return usageError(command, tr("Give a file and an address."));
    QHostAddress address;
    if (!addressArgument(command, positional.at(1), &address, &code))
        return code;

    const QString path = positional.at(0);
    DimmerConfig config;
    QString error;
    if (!readConfigFile(path, &config, &error)) {
        err(QStringLiteral("%1: %2\n").arg(QDir::toNativeSeparators(path), error));
        return Cli::ExitFailure;
    }
    const quint32 ip = config.ip.toIPv4Address();
    const bool moves = ip != address.toIPv4Address();
    if (moves) {
        if (!parser.isSet(moveIp)) {
            err(tr("Device IP and config's IP are different: the dimmer is at %1, the file has %2. Give --move-ip "
                   "to upload it anyway and move the dimmer to %2.")
                    .arg(dotted(address), config.ip.isNull() ? tr("no IP") : dotted(config.ip))
                + QLatin1Char('\n'));
            return Cli::ExitFailure;
        }
        // The dimmer would take this as its own address and be lost to the network.
        const QHostAddress target(ip);
        if (config.ip.isNull() || ip == 0 || target.isBroadcast() || target.isMulticast()) {
            err(tr("%1: the file's IP %2 can not be a dimmer's address.")
                    .arg(QDir::toNativeSeparators(path), config.ip.isNull() ? tr("(none)") : dotted(config.ip))
                + QLatin1Char('\n'));
            return Cli::ExitFailure;
        }
    }

    DeviceSession session;
    m_progressPrefix = dotted(address) + QLatin1String(": ");
    session.setProgressHandler([this](const QString &text) { progress(text); });
    const QString pass = password(parser);
    if (!connectToAddress(session, address, pass))
        return failed();
    if (!session.upload(address, config)) {
        if (interruptRequested())
            return interrupted();
        dimmerError(address, session.errorText());
        return Cli::ExitFailure;
    }
    if (moves) {
        if (!session.confirmMoved(config.ip)) {
            if (interruptRequested())
                return interrupted();
            err(session.errorText() + QLatin1Char('\n'));
            return Cli::ExitFailure;
        }
        endProgress();
        out(tr("Configuration sent to %1; the dimmer now answers at %2.").arg(dotted(address), dotted(config.ip))
            + QLatin1Char('\n'));
    } else {
        endProgress();
        out(tr("Configuration sent to %1.").arg(dotted(address)) + QLatin1Char('\n'));
    }
    return Cli::ExitOk;
}

int CommandLine::status(const QStringList &args)
{
    const Command &command = Commands[3];
    QCommandLineParser parser;
    const QCommandLineOption watch(QStringLiteral("watch"),
                                   tr("Show every new status (every 3 s) until interrupted; with --json one "
                                      "object per line."));
    parser.addOption(passwordOption());
    parser.addOption(jsonOption());
    parser.addOption(watch);
    parser.addPositionalArgument(QStringLiteral("ADDRESS"), tr("IPv4 address of the dimmer."));
    int code = Cli::ExitOk;
    if (!parse(parser, command, args, &code))
        return code;
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1)
        return usageError(command, tr("Give one address."));
    QHostAddress address;
    if (!addressArgument(command, positional.at(0), &address, &code))
        return code;
    const bool json = parser.isSet(QStringLiteral("json"));
    const bool watching = parser.isSet(watch);

    DeviceSession session;
    if (!connectToAddress(session, address, password(parser)))
        return failed();

    using ErrorHandler = std::function<void(QAbstractSocket::SocketError)>;
    const ErrorHandler onError = [this, address](QAbstractSocket::SocketError error) {
        dimmerError(address, socketErrorText(error));
    };
    StatusInfo info;
    if (!session.nextStatus(address, &info, DeviceSession::StatusTimeoutMs, watching ? onError : ErrorHandler())) {
        if (interruptRequested())
            return watching ? Cli::ExitOk : interrupted();
        dimmerError(address, tr("No status from the dimmer."));
        return Cli::ExitFailure;
    }
    do {
        if (json) {
            const QJsonDocument doc(statusToJson(info));
            // With --watch one object per line, so that a script can read report by report.
            outBytes(watching ? doc.toJson(QJsonDocument::Compact) + '\n' : doc.toJson(QJsonDocument::Indented));
        } else {
            if (watching)
                out(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) + QLatin1Char(' '));
            out(StatusReport::summary(address, info));
            if (watching)
                out(QStringLiteral("\n"));
        }
    } while (watching && session.nextStatus(address, &info, -1, onError));
    return Cli::ExitOk;
}

int CommandLine::clearErrors(const QStringList &args)
{
    const Command &command = Commands[4];
    QCommandLineParser parser;
    parser.addOption(passwordOption());
    parser.addPositionalArgument(QStringLiteral("ADDRESS"), tr("IPv4 address of the dimmer."));
    int code = Cli::ExitOk;
    if (!parse(parser, command, args, &code))
        return code;
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1)
        return usageError(command, tr("Give one address."));
    QHostAddress address;
    if (!addressArgument(command, positional.at(0), &address, &code))
        return code;

    DeviceSession session;
    if (!connectToAddress(session, address, password(parser)))
        return failed();
    if (!session.clearErrors(address)) {
        if (interruptRequested())
            return interrupted();
        err(session.errorText() + QLatin1Char('\n'));
        return Cli::ExitFailure;
    }
    // The dimmer does not acknowledge the outcome in a way the window shows; its next
    // status does: the window's box, too, changes only when that status comes.
    StatusInfo info;
    if (!session.nextStatus(address, &info, DeviceSession::StatusTimeoutMs)) {
        if (interruptRequested())
            return interrupted();
        dimmerError(address, tr("No status from the dimmer after clearing its errors."));
        return Cli::ExitFailure;
    }
    if (info.errors().errorFlag() != 0) {
        dimmerError(address, tr("The dimmer still reports errors after clearing them."));
        return Cli::ExitFailure;
    }
    out(tr("Errors of %1 cleared.").arg(dotted(address)) + QLatin1Char('\n'));
    return Cli::ExitOk;
}

int CommandLine::label(const QStringList &args)
{
    const Command &command = Commands[5];
    QCommandLineParser parser;
    parser.addOption(passwordOption());
    parser.addPositionalArgument(QStringLiteral("ADDRESS"), tr("IPv4 address of the dimmer."));
    parser.addPositionalArgument(QStringLiteral("TEXT"), tr("The new label: up to 32 ASCII characters."));
    int code = Cli::ExitOk;
    if (!parse(parser, command, args, &code))
        return code;
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 2)
        return usageError(command, tr("Give an address and a text."));
    QHostAddress address;
    if (!addressArgument(command, positional.at(0), &address, &code))
        return code;
    const QString text = positional.at(1);
    // The dimmer keeps 32 Latin-1 bytes and would cut or garble anything else: refuse it,
    // with the texts of the window's rename.
    if (text.size() > 32)
        return usageError(command, windowText("You can set only 32 characters"));
    for (const QChar c : text) {
        if (c.unicode() > 127)
            return usageError(command, windowText("You can only use ASCII characters in name."));
    }

    DeviceSession session;
    if (!connectToAddress(session, address, password(parser)))
        return failed();
    if (!session.setLabel(address, text)) {
        if (interruptRequested())
            return interrupted();
        dimmerError(address, session.errorText());
        return Cli::ExitFailure;
    }
    out(tr("Label of %1 set to \"%2\".").arg(dotted(address), text) + QLatin1Char('\n'));
    return Cli::ExitOk;
}

int CommandLine::check(const QStringList &args)
{
    const Command &command = Commands[6];
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("FILE"), tr("Configuration file (.cfg940)."), QStringLiteral("FILE..."));
    int code = Cli::ExitOk;
    if (!parse(parser, command, args, &code))
        return code;
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty())
        return usageError(command, tr("Give at least one file."));
    int failures = 0;
    for (const QString &path : files) {
        DimmerConfig config;
        QString error;
        if (readConfigFile(path, &config, &error)) {
            out(QStringLiteral("%1: ok\n").arg(QDir::toNativeSeparators(path)));
        } else {
            out(QStringLiteral("%1: %2\n").arg(QDir::toNativeSeparators(path), error));
            ++failures;
        }
    }
    return failures ? Cli::ExitFailure : Cli::ExitOk;
}

int CommandLine::history(const QStringList &args)
{
    return historyCommand(Commands[7], args);
}
