// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of vl940ctl: argument parsing, the device operations and their output.
#include "commandline.h"

#include "configcheck.h"
#include "configfile.h"
#include "devicesession.h"
#include "dimmerconfig.h"
#include "filesafety.h"
#include "interrupt.h"
#include "printable.h"
#include "statusinfo.h"
#include "statusreport.h"
#include "statusunits.h"
#include "version.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QHash>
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

// An entry of the command table: run() matches the first argument against name and calls run on
// this object, and the help and usage functions build their texts from the other fields.
struct CommandLine::Command
{
    const char *name;
    // An empty string means the command takes no arguments; usageLine tests its first character to
    // leave it out.
    const char *arguments;    // after "[options]" in the usage line
    const char *summary;      // one line in the general help
    const char *description;  // the command's own help
    // Called with the arguments that follow the command's name; its result is the process exit
    // code.
    int (CommandLine::*run)(const QStringList &args);
};

namespace {

// The window's texts, shared so that both say the same and translate alike.
QString windowText(const char *text)
{
    // Translated in the window's context, so the text must match the window's source string
    // exactly to receive the same translation.
    return QCoreApplication::translate("MainWindow", text);
}

} // namespace

// Each command method takes its own entry by index (discover Commands[0] through diff
// Commands[8]), so inserting or reordering entries requires changing those indices too. The texts
// are only marked here; tr() in the CommandLine context translates them when shown, which is why
// the marks use that same context.
const CommandLine::Command CommandLine::Commands[CommandLine::CommandCount] = {
    {"discover", "", QT_TRANSLATE_NOOP("CommandLine", "List the dimmers on the network."),
     QT_TRANSLATE_NOOP("CommandLine",
                       "Searches the network for dimmers, as the window's Discover does, and lists every answer, one "
                       "line each: ADDRESS, NAME, CHANNELS and yes or no (whether it has passwords), separated by tabs. "
                       "NAME is the name of the dimmer's configuration, as backups keep it; the label that status "
                       "shows may differ.\n\n"
                       "With --json an array of objects:\n"
                       "  address            the dimmer's IPv4 address\n"
                       "  name               the name of its configuration\n"
                       "  channelCount       its number of channels\n"
                       "  passwordProtected  true when it asks for a password\n"
                       "  extra16, extra32   two numbers of the answer that the dimmer sends without saying what "
                       "they mean; passed on as received"),
     &CommandLine::discover},
    {"backup", "(--all | ADDRESS...)", QT_TRANSLATE_NOOP("CommandLine", "Save configurations into .cfg940 files."),
     QT_TRANSLATE_NOOP("CommandLine",
                       "Downloads the configuration of each dimmer into DIR/ADDRESS.cfg940, the file the window's Save "
                       "writes; the configuration keeps its name (as discover lists it), not the dimmer's label. A file "
                       "of that name that holds something else is first kept as ADDRESS.cfg940.old. With --timestamp "
                       "the files are named ADDRESS-YYYYMMDD-HHMMSS.cfg940 (local time), so that no backup replaces "
                       "another."),
     &CommandLine::backup},
    {"restore", "FILE ADDRESS", QT_TRANSLATE_NOOP("CommandLine", "Upload a .cfg940 file to a dimmer."),
     QT_TRANSLATE_NOOP("CommandLine", "Uploads the configuration file FILE to the dimmer at ADDRESS."),
     &CommandLine::restore},
    {"status", "(--all | ADDRESS...)", QT_TRANSLATE_NOOP("CommandLine", "Show dimmers' live status."),
     QT_TRANSLATE_NOOP("CommandLine",
                       "Shows the live status of each dimmer: measurements, channel levels, errors and warnings. "
                       "--all searches the network first and shows every dimmer found. A report is headed by the "
                       "dimmer's label (the text that the label command sets), not by its configuration's name. With "
                       "--watch every poll prints one line per dimmer.\n\n"
                       "With --json a report is an object; several reports form an array, and with --watch each "
                       "report is one object on a line of its own:\n"
                       "  address         the dimmer's IPv4 address\n"
                       "  time            when the report arrived: ISO 8601, UTC\n"
                       "  name            the dimmer's label\n"
                       "  frequency       mains frequency in tenths of a hertz; frequencyHz: in hertz\n"
                       "  current         current in tenths of an ampere; currentA: in amperes\n"
                       "  temperatures    sensors 1 and 2 in tenths of a degree Celsius; temperaturesC: in degrees\n"
                       "  phaseVoltages   phases 1 to 3 in volts; phaseVoltagesV: the same, in volts\n"
                       "  fans            fans 1 and 2: 1 running, 0 stopped\n"
                       "  errors          flags, nonzero when present: per channel (24) overload, outputShorted, "
                       "fuseMissing, openCircuit, triacShorted; per sensor (2) temperatureWarning, thermistorMissing, "
                       "thermistorShorted; per phase (3) phaseLoss, phaseError; per module (3) moduleNotResponding; "
                       "errorFlag: nonzero while the dimmer's error memory holds errors\n"
                       "  channels        24 objects, channel 1 first: output (tenths of a percent), inputValue, "
                       "fuseOk, spare, source (the input source), inputs (the level of each of the 8 input sources)\n"
                       "The values in units (frequencyHz, currentA, temperaturesC, phaseVoltagesV) are those the "
                       "window shows."),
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
    {"diff", "A B", QT_TRANSLATE_NOOP("CommandLine", "Show what differs between two configurations."),
     QT_TRANSLATE_NOOP("CommandLine",
                       "Compares configuration A with configuration B, field by field, and prints what differs, "
                       "grouped as the window shows it before a send: network and settings, each channel, each "
                       "scene, the program, each curve, the passwords and the name. A line per field: the field, "
                       "its value in A and its value in B, in the words of the editor pages. Passwords are never "
                       "printed, only whether they differ. Equal configurations print \"No differences\".\n\n"
                       "A and B are each a .cfg940 file or the IPv4 address of a dimmer, whose configuration is "
                       "read (with -p PASSWORD or VL940_PASSWORD where it asks for one). Write a file whose name "
                       "looks like an address as ./NAME.\n\n"
                       "With --json an object:\n"
                       "  a, b          the two arguments\n"
                       "  equal         true when nothing differs\n"
                       "  count         the number of fields that differ\n"
                       "  groups        an array, one object per group: group (a stable key such as "
                       "\"channel.5\"), kind (settings, channel, scene, program, curve, passwords or name), number "
                       "(of the channel or scene from 1, of the curve from 0), title, and differences: an array of "
                       "objects with key (stable, such as \"channel.5.maxVoltage\"), field, old and new, or, for a "
                       "password, changed: true\n\n"
                       "Exit codes, unlike the other commands and as diff(1): 0 the configurations are equal, 1 they "
                       "differ, 2 trouble (a usage error, a file that can not be read or that the window's Open "
                       "refuses, a dimmer that can not be read)."),
     &CommandLine::diff},
};

QCommandLineOption CommandLine::passwordOption()
{
    // The short and long names form one option, so password() finds a value given either as -p or
    // as --password by asking for "password".
    return QCommandLineOption(
        {QStringLiteral("p"), QStringLiteral("password")},
        CommandLine::tr("Log in with PASSWORD (default: the environment variable %1).").arg(QLatin1String(Cli::PasswordVariable)),
        QStringLiteral("PASSWORD"));
}

QCommandLineOption CommandLine::jsonOption()
{
    // Commands test this option by its name "json" rather than by keeping the object.
    return QCommandLineOption(QStringLiteral("json"), CommandLine::tr("Print JSON."));
}

namespace {

// Breaks the lines of a help text at spaces to fit a terminal; a continued line starts under
// the text it continues (for "  field   meaning" under the meaning).
QString wrapped(const QString &text, int width = 79)
{
    // Matches a help line that starts with spaces, then a field, then at least two spaces before
    // the meaning; group 1 is that whole prefix, whose length becomes the indent of continued
    // lines. For "  address            the dimmer's IPv4 address" the indent reaches the start of
    // "the".
    static const QRegularExpression fieldLine(QStringLiteral("^( +\\S.*?\\S {2,})(?=\\S)"));
    QStringList lines;
    for (QString line : text.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch field = fieldLine.match(line);
        const int indent = field.hasMatch() ? field.capturedLength(1) : 0;
        // Each pass cuts at the last space at or before the width; when that space lies inside the
        // indent, or there is none, the first space after the width is taken instead, so an
        // overlong word stays whole, and a line with no later space is left long.
        while (line.size() > width) {
            int cut = line.lastIndexOf(QLatin1Char(' '), width);
            if (cut <= indent)
                cut = line.indexOf(QLatin1Char(' '), width);
            if (cut < 0)
                break;
            lines << line.left(cut);
            // The space at the cut is dropped and the rest is prefixed with the indent; a
            // 100-character line whose last space before column 79 is at 75 gives a 75-character
            // line and an indented remainder of 24 characters.
            line = QString(indent, QLatin1Char(' ')) + line.mid(cut + 1);
        }
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

QString socketErrorText(QAbstractSocket::SocketError error)
{
    // Short phrases for the socket errors that a status watch reports per dimmer; any error not
    // listed here gets the generic text.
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
    // Element 0 is the program path; everything after it is the command and its arguments.
    const QStringList args = arguments.mid(1);
    if (args.isEmpty())
        return generalUsageError(tr("No command given."));
    const QString first = args.first();
    if (first == QLatin1String("-h") || first == QLatin1String("--help") || first == QLatin1String("help")) {
        // "help backup" is run again as "backup --help", with the program path put back in front,
        // so it prints the command's own help; a bare "help" prints the general help.
        if (args.size() > 1 && first == QLatin1String("help"))
            return run(QStringList{arguments.first(), args.at(1), QStringLiteral("--help")});
        out(generalHelp());
        return Cli::ExitOk;
    }
    if (first == QLatin1String("-v") || first == QLatin1String("--version")) {
        out(QStringLiteral("%1 %2\n").arg(QLatin1String(Cli::ProgramName), QLatin1String(Version::ApplicationVersion)));
        return Cli::ExitOk;
    }
    // The first table entry whose name equals the first argument runs; the returned value is that
    // command's exit code.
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
    // Commands with arguments get them after "[options]"; discover's empty text adds nothing.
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
        // The synopsis is left-aligned in a field of 34 characters so that all summaries start in
        // the same column.
        text += QStringLiteral("  %1 %2\n").arg(synopsis, -34).arg(tr(command.summary));
    }
    text += QLatin1Char('\n');
    text += tr("Run \"%1 COMMAND --help\" for what a command does and its options.").arg(QLatin1String(Cli::ProgramName))
            + QLatin1Char('\n');
    text += wrapped(tr("Exit codes: 0 success, 1 an operation failed, 2 a usage error; diff: 0 equal, 1 "
                       "different, 2 trouble."))
            + QLatin1Char('\n');
    return text;
}

int CommandLine::generalUsageError(const QString &message)
{
    // A general usage error shows the message and then the whole general help, all on stderr, and
    // yields the usage exit code.
    err(QStringLiteral("%1: %2\n").arg(QLatin1String(Cli::ProgramName), message));
    err(generalHelp());
    return Cli::ExitUsage;
}

int CommandLine::usageError(const Command &command, const QString &message)
{
    // The message names the command, then the command's usage line and a pointer to its --help
    // follow, so callers can return the result directly.
    err(QStringLiteral("%1 %2: %3\n").arg(QLatin1String(Cli::ProgramName), QLatin1String(command.name), message));
    err(usageLine(command) + QLatin1Char('\n'));
    err(tr("Run \"%1 %2 --help\" for more.").arg(QLatin1String(Cli::ProgramName), QLatin1String(command.name))
        + QLatin1Char('\n'));
    return Cli::ExitUsage;
}

// Returns true only when the command should go on; otherwise *exitCode holds what to return: the
// usage code after a parse error, or success after printing help. Adding --help here gives every
// command the same option.
bool CommandLine::parse(QCommandLineParser &parser, const Command &command, const QStringList &args, int *exitCode)
{
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, tr("Show this help."));
    parser.addOption(help);
    parser.setApplicationDescription(wrapped(tr(command.description)));
    // QCommandLineParser treats the first element as the program, so the program's name is put in
    // front of the command's arguments.
    if (!parser.parse(QStringList{QLatin1String(Cli::ProgramName)} + args)) {
        *exitCode = usageError(command, parser.errorText());
        return false;
    }
    if (parser.isSet(help)) {
        // The parser's own first line names the program by its path; put ours instead.
        QString text = parser.helpText();
        // Everything up to the first line break of the parser's text is replaced by our usage
        // line; the break itself is kept.
        text = usageLine(command) + text.mid(text.indexOf(QLatin1Char('\n')));
        out(text);
        *exitCode = Cli::ExitOk;
        return false;
    }
    return true;
}

QString CommandLine::password(const QCommandLineParser &parser)
{
    // The option wins over the environment variable; with neither set the result is empty, which
    // the connecting code treats as no password.
    if (parser.isSet(QStringLiteral("password")))
        return parser.value(QStringLiteral("password"));
    // Environment bytes are decoded with the locale's encoding.
    return QString::fromLocal8Bit(qgetenv(Cli::PasswordVariable));
}

bool CommandLine::parseAddress(const QString &text, QHostAddress *address)
{
    return ConfigCheck::parseDottedAddress(text, address);
}

QString CommandLine::dotted(const QHostAddress &address)
{
    // Rebuilt from the 32-bit value, so every message prints the address in dotted form; an
    // address without an IPv4 value prints as 0.0.0.0.
    return QHostAddress(address.toIPv4Address()).toString();
}

bool CommandLine::readConfigFile(const QString &path, DimmerConfig *config, QString *error, QStringList *warnings)
{
    DimmerConfig read;
    // Read into a local object, so *config is left unchanged when reading fails.
    const ConfigFile::ReadResult result = ConfigFile::read(path, read);
    if (!result.ok) {
        *error = result.where().isEmpty() ? result.error : result.error + QLatin1Char(' ') + result.where();
        return false;
    }
    *config = read;
    *warnings = ConfigFile::readWarnings(result);
    return true;
}

// --- output ---

void CommandLine::out(const QString &text)
{
    // Converted with the locale's encoding, then written and flushed at once so stdout and stderr
    // keep their order on a terminal.
    outBytes(text.toLocal8Bit());
}

void CommandLine::outBytes(const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

void CommandLine::err(const QString &text)
{
    // Any progress line is erased first, so an error never appears glued to the end of a progress
    // text.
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
    // Carriage return and the erase-line sequence let each progress text overwrite the previous
    // one on the same line; the prefix names the dimmer being worked on.
    const QByteArray bytes = (QStringLiteral("\r\033[K") + m_progressPrefix + text).toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
    // Remembered so that endProgress erases a line only when one was drawn.
    m_progressShown = true;
}

void CommandLine::endProgress()
{
    if (!m_progressShown)
        return;
    // Erases the progress line, leaving the cursor at its start for the next output.
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    m_progressShown = false;
}

int CommandLine::interrupted()
{
    // The text comes from the session's translation context, shared with the session's own
    // messages.
    err(DeviceSession::tr("Interrupted.") + QLatin1Char('\n'));
    return Cli::ExitFailure;
}

bool CommandLine::addressArgument(const Command &command, const QString &text, QHostAddress *address, int *code)
{
    // A valid address is stored and true returned; otherwise *code receives the usage exit code
    // for the caller to return.
    if (parseAddress(text, address))
        return true;
    *code = usageError(command, tr("\"%1\" is not an IPv4 address.").arg(text));
    return false;
}

int CommandLine::failed()
{
    // Used after an operation fails: when an interrupt caused it, "Interrupted." is printed, since
    // connectToDevice prints nothing in that case; otherwise the cause has been printed and only
    // the failure code is returned.
    return interruptRequested() ? interrupted() : Cli::ExitFailure;
}

bool CommandLine::connectToAddress(DeviceSession &session, const QHostAddress &address, const QString &password)
{
    DeviceInfo device;
    // Without a discovery answer the dotted address serves as the name, and the dimmer counts as
    // protected exactly when a password was given.
    device.name = dotted(address);
    device.address = address;
    device.passwordProtected = !password.isEmpty();
    return connectToDevice(session, device, password);
}

bool CommandLine::connectToDevice(DeviceSession &session, const DeviceInfo &device, const QString &password)
{
    // Said at once, instead of the long wait and the vague words of a failed exchange.
    if (session.probe(device.address, password.isEmpty())
        && session.connectTo(device, password) == DeviceSession::ConnectResult::Connected)
        return true;
    // After an interrupt nothing is printed here; the caller's failed() reports the interrupt
    // instead.
    if (!interruptRequested())
        dimmerError(device.address, session.errorText());
    return false;
}

bool CommandLine::addressArguments(const Command &command, const QCommandLineParser &parser, bool all,
                                   QList<DeviceInfo> *targets, int *code)
{
    // Exactly one of --all and a list of addresses must be given; either mistake is a usage error
    // before any network work.
    const QStringList texts = parser.positionalArguments();
    if (all && !texts.isEmpty()) {
        *code = usageError(command, tr("Give either --all or addresses, not both."));
        return false;
    }
    if (!all && texts.isEmpty()) {
        *code = usageError(command, tr("Give --all or at least one address."));
        return false;
    }
    // Every address gets the same protection mark; the first bad address stops the whole command
    // with a usage error.
    const bool withPassword = !password(parser).isEmpty();
    for (const QString &text : texts) {
        QHostAddress address;
        if (!addressArgument(command, text, &address, code))
            return false;
        DeviceInfo device;
        device.name = dotted(address);
        device.address = address;
        device.passwordProtected = withPassword;
        addTarget(targets, device);
    }
    return true;
}

void CommandLine::addTarget(QList<DeviceInfo> *targets, const DeviceInfo &device)
{
    // The same dimmer named twice, or answering on two networks, is taken once.
    for (const DeviceInfo &d : qAsConst(*targets)) {
        // Addresses are compared by their 32-bit value; the first occurrence is kept, so targets
        // stay in the order first given or found.
        if (d.address.toIPv4Address() == device.address.toIPv4Address())
            return;
    }
    targets->append(device);
}

bool CommandLine::searchTargets(DeviceSession &session, QList<DeviceInfo> *targets)
{
    QList<DeviceInfo> found;
    // Found dimmers are added after those already listed; with --all the list starts empty because
    // addressArguments refuses addresses with it.
    if (!session.search(&found)) {
        err(session.errorText() + QLatin1Char('\n'));
        return false;
    }
    for (const DeviceInfo &d : qAsConst(found))
        addTarget(targets, d);
    if (targets->isEmpty()) {
        // An empty result is a failure, reported in the window's words.
        err(windowText("No devices found") + QLatin1Char('\n'));
        return false;
    }
    return true;
}

bool CommandLine::connectTarget(DeviceSession &session, const DeviceInfo &device, const QString &password)
{
    // Only discovered dimmers can reach this check, because addresses given by hand are marked
    // protected only when a password was given; such a dimmer is refused before any connection is
    // tried.
    if (device.passwordProtected && password.isEmpty()) {
        dimmerError(device.address, DeviceSession::passwordNeededText(device.address));
        return false;
    }
    return connectToDevice(session, device, password);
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
    // discover takes options only; the first extra argument is named in the usage error.
    if (!parser.positionalArguments().isEmpty())
        return usageError(command, tr("Unexpected argument \"%1\".").arg(parser.positionalArguments().first()));

    DeviceSession session;
    QList<DeviceInfo> found;
    if (!session.search(&found)) {
        err(session.errorText() + QLatin1Char('\n'));
        return Cli::ExitFailure;
    }
    // One object per answer, with the address in dotted form; the two extra numbers are copied
    // into the object as they came.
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
            // One tab-separated line per answer; an empty search prints nothing and still
            // succeeds.
            out(QStringLiteral("%1\t%2\t%3\t%4\n")
                    .arg(dotted(d.address), Cli::printable(d.name), QString::number(d.channelCount),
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
    const QCommandLineOption timestamp(QStringLiteral("timestamp"),
                                       tr("Name the files ADDRESS-YYYYMMDD-HHMMSS.cfg940 (local time)."));
    parser.addOption(all);
    parser.addOption(output);
    parser.addOption(timestamp);
    parser.addOption(passwordOption());
    parser.addPositionalArgument(QStringLiteral("ADDRESS"), tr("IPv4 address of a dimmer."), QStringLiteral("[ADDRESS...]"));
    int code = Cli::ExitOk;
    if (!parse(parser, command, args, &code))
        return code;
    QList<DeviceInfo> targets;
    if (!addressArguments(command, parser, parser.isSet(all), &targets, &code))
        return code;

    const QString dirPath = parser.value(output);
    // Creates missing parent folders too, and succeeds when the folder already exists.
    if (!QDir().mkpath(dirPath)) {
        err(tr("Can not create the folder %1.").arg(QDir::toNativeSeparators(dirPath)) + QLatin1Char('\n'));
        return Cli::ExitFailure;
    }
    const QDir dir(dirPath);

    DeviceSession session;
    // The session's progress texts go to the overwritable progress line, after the prefix set for
    // each dimmer.
    session.setProgressHandler([this](const QString &text) { progress(text); });
    // The search runs only after the arguments and the folder have been checked, so those mistakes
    // cost no network search.
    if (parser.isSet(all) && !searchTargets(session, &targets))
        return Cli::ExitFailure;

    const QString pass = password(parser);
    int failures = 0;
    // A dimmer that fails is counted and the loop goes on with the next; an interrupt stops the
    // whole command at once.
    for (int i = 0; i < targets.size(); ++i) {
        if (interruptRequested())
            return interrupted();
        const DeviceInfo &device = targets.at(i);
        m_progressPrefix = QStringLiteral("[%1/%2] %3: ").arg(i + 1).arg(targets.size()).arg(dotted(device.address));
        if (!connectTarget(session, device, pass)) {
            if (interruptRequested())
                return interrupted();
            ++failures;
            continue;
        }
        DimmerConfig config;
        const bool downloaded = session.download(device.address, &config);
        // Disconnected right after the download, whether it succeeded or not, before anything is
        // written.
        session.disconnectFrom(device.address);
        if (!downloaded) {
            if (interruptRequested())
                return interrupted();
            dimmerError(device.address, session.errorText());
            ++failures;
            continue;
        }
        QString name = dotted(device.address);
        // Local time is read for each file, down to the second.
        if (parser.isSet(timestamp))
            name += QDateTime::currentDateTime().toString(QStringLiteral("-yyyyMMdd-HHmmss"));
        const QString path = dir.filePath(name + QLatin1String(Cli::FileSuffix));
        QString error;
        if (!writeBackup(path, config.toJson(), &error)) {
            err(QStringLiteral("%1: %2\n").arg(QDir::toNativeSeparators(path), error));
            ++failures;
            continue;
        }
        // The progress line is erased before the path is printed, so the path does not land on it.
        endProgress();
        out(QDir::toNativeSeparators(path) + QLatin1Char('\n'));
    }
    // Cleared so that later progress texts do not name the last dimmer.
    m_progressPrefix.clear();
    endProgress();
    return failures ? Cli::ExitFailure : Cli::ExitOk;
}

// Order of steps: the new content goes to a temporary file first, then an existing backup that
// differs is copied to the .old name, and only then is the new file moved into place. Any failure
// before the final commit returns without committing, so the file under path stays as it was.
bool CommandLine::writeBackup(const QString &path, const QByteArray &content, QString *error)
{
    // Written aside and renamed into place: an interrupted backup leaves the old file whole.
    QSaveFile file(path);
    // A failure to open changes nothing on disk.
    if (!FileSafety::openOwnerOnly(file)) {
        *error = windowText("Error while opening file.");
        return false;
    }
    if (file.write(content) != content.size()) {
        *error = windowText("Error while writing file.");
        return false;
    }
    // An earlier backup under this name is kept one generation back, unless it is the
    // same: backing up twice must not push the real previous one out of ".old".
    QFile existing(path);
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly)) {
            *error = tr("Can not read the earlier backup to keep it as %1.").arg(QFileInfo(path).fileName() + QLatin1String(Cli::OldSuffix));
            return false;
        }
        // The earlier backup is read whole into memory to compare it and copy it aside.
        const QByteArray previous = existing.readAll();
        existing.close();
        // Backing up the same configuration twice leaves the .old file untouched.
        if (previous != content) {
            QSaveFile old(path + QLatin1String(Cli::OldSuffix));
            if (!FileSafety::openOwnerOnly(old) || old.write(previous) != previous.size() || !old.commit()) {
                *error = tr("Can not keep the earlier backup as %1.").arg(QFileInfo(path).fileName() + QLatin1String(Cli::OldSuffix));
                return false;
            }
        }
    }
    // Commit replaces the file under path with the new content.
    if (!file.commit()) {
        *error = windowText("Error while writing file.");
        return false;
    }
    return true;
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
    // Exactly a file and an address; anything else is a usage error.
    if (positional.size() != 2)
        return usageError(command, tr("Give a file and an address."));
    QHostAddress address;
    if (!addressArgument(command, positional.at(1), &address, &code))
        return code;

    const QString path = positional.at(0);
    DimmerConfig config;
    QString error;
    QStringList warnings;
    // A file that cannot be read is reported with its path, and no connection is made.
    if (!readConfigFile(path, &config, &error, &warnings)) {
        err(QStringLiteral("%1: %2\n").arg(QDir::toNativeSeparators(path), error));
        return Cli::ExitFailure;
    }
    // A dimmer takes whatever it is sent; values it cannot hold, or network settings that
    // lose it, are refused here as the window's Send refuses them.
    const QStringList problems = ConfigFile::problems(config);
    if (!problems.isEmpty()) {
        // Each problem line is printed indented under this heading.
        err(tr("%1: values out of range; nothing was sent:").arg(QDir::toNativeSeparators(path)) + QLatin1Char('\n'));
        for (const QString &line : ConfigCheck::fieldList(problems).split(QLatin1Char('\n')))
            err(QStringLiteral("  %1\n").arg(line));
        return Cli::ExitFailure;
    }
    // Warnings do not stop the upload; each is printed with the file's path.
    for (const QString &warning : qAsConst(warnings))
        err(QStringLiteral("%1: %2\n").arg(QDir::toNativeSeparators(path), warning));
    const quint32 ip = config.ip.toIPv4Address();
    // The dimmer moves when the file's IP differs from the address given; without --move-ip that
    // is refused before any connection.
    const bool moves = ip != address.toIPv4Address();
    if (moves && !parser.isSet(moveIp)) {
        err(tr("Device IP and config's IP are different: the dimmer is at %1, the file has %2. Give --move-ip "
               "to upload it anyway and move the dimmer to %2.")
                .arg(dotted(address), dotted(config.ip))
            + QLatin1Char('\n'));
        return Cli::ExitFailure;
    }

    DeviceSession session;
    // Set before connecting, so the progress texts of connecting and uploading all carry the
    // address.
    m_progressPrefix = dotted(address) + QLatin1String(": ");
    session.setProgressHandler([this](const QString &text) { progress(text); });
    const QString pass = password(parser);
    if (!connectToAddress(session, address, pass))
        return failed();
    // Not started yet: nothing to finish.
    if (interruptRequested())
        return interrupted();
    // Handed to upload as a callback; the text names the dimmer and the choice left to the user.
    const auto finishing = [this, address] {
        err(tr("Finishing the upload to %1; interrupt again to abandon it, leaving the dimmer with a partial "
               "configuration.")
                .arg(dotted(address))
            + QLatin1Char('\n'));
    };
    // A failed upload is reported with the session's text and the failure code.
    if (!session.upload(address, config, finishing)) {
        dimmerError(address, session.errorText());
        return Cli::ExitFailure;
    }
    if (moves && interruptRequested()) {
        // Sent whole; only the check at the new address is skipped.
        endProgress();
        out(tr("Configuration sent to %1.").arg(dotted(address)) + QLatin1Char('\n'));
        return interrupted();
    }
    if (moves) {
        // The dimmer has to answer at the file's IP for the command to succeed.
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
    const QCommandLineOption all(QStringLiteral("all"), tr("Search the network first and show every dimmer found."));
    // Watching runs until interrupted and prints one line, or one compact JSON object, per report.
    const QCommandLineOption watch(QStringLiteral("watch"),
                                   tr("Show every new status (every 3 s) until interrupted: one line per dimmer and "
                                      "poll, with --json one object per line."));
    parser.addOption(all);
    parser.addOption(passwordOption());
    parser.addOption(jsonOption());
    parser.addOption(watch);
    parser.addPositionalArgument(QStringLiteral("ADDRESS"), tr("IPv4 address of a dimmer."), QStringLiteral("[ADDRESS...]"));
    int code = Cli::ExitOk;
    if (!parse(parser, command, args, &code))
        return code;
    QList<DeviceInfo> targets;
    if (!addressArguments(command, parser, parser.isSet(all), &targets, &code))
        return code;
    const bool json = parser.isSet(QStringLiteral("json"));
    const bool watching = parser.isSet(watch);

    DeviceSession session;
    if (parser.isSet(all) && !searchTargets(session, &targets))
        return failed();
    const QString pass = password(parser);
    QList<QHostAddress> connected;
    int failures = 0;
    // Each dimmer that cannot be connected is reported and counted; the others are still used.
    for (const DeviceInfo &device : qAsConst(targets)) {
        if (interruptRequested())
            return interrupted();
        if (connectTarget(session, device, pass))
            connected.append(device.address);
        else
            ++failures;
    }
    // With no dimmer connected the command ends here, as an interrupt when that was the cause.
    if (connected.isEmpty())
        return failed();

    if (watching) {
        // During a watch socket errors are printed per dimmer and do not end the loop.
        const DeviceSession::SocketErrorHandler onError = [this](const QHostAddress &address,
                                                                 QAbstractSocket::SocketError error) {
            dimmerError(address, socketErrorText(error));
        };
        QHostAddress from;
        StatusInfo info;
        // A timeout of -1 is passed while watching, and printing uses the time each report
        // arrived, in UTC.
        while (session.nextStatus(connected, &from, &info, -1, onError))
            printReport(from, info, QDateTime::currentDateTimeUtc(), json, true);
        // Only an interrupt ends a watch.
        return Cli::ExitOk;
    }

    // One report of each dimmer, printed in the order they were given.
    struct Report
    {
        StatusInfo info;
        QDateTime time;
    };
    // Keyed by the 32-bit address: a dimmer reporting twice keeps its latest report, and the loop
    // ends once every connected dimmer has one.
    QHash<quint32, Report> reports;
    // One deadline for all dimmers together, not one per dimmer.
    const QDeadlineTimer deadline(DeviceSession::StatusTimeoutMs);
    while (reports.size() < connected.size()) {
        QHostAddress from;
        StatusInfo info;
        // The remaining time is never passed as less than 1 ms. Without an interrupt, a missed
        // deadline ends collecting, and dimmers without a report are reported below.
        if (!session.nextStatus(connected, &from, &info, int(qMax<qint64>(1, deadline.remainingTime())))) {
            if (interruptRequested())
                return interrupted();
            break;
        }
        reports.insert(from.toIPv4Address(), Report{info, QDateTime::currentDateTimeUtc()});
    }
    // A script asking for several dimmers, or for all, gets an array even when one answers.
    const bool array = json && (parser.isSet(all) || targets.size() > 1);
    QJsonArray objects;
    bool first = true;
    // Printed in connection order, which is the order of the targets; a dimmer that never reported
    // counts as a failure.
    for (const QHostAddress &address : qAsConst(connected)) {
        const auto it = reports.constFind(address.toIPv4Address());
        if (it == reports.constEnd()) {
            dimmerError(address, tr("No status from the dimmer."));
            ++failures;
            continue;
        }
        if (array) {
            objects.append(reportJson(address, it->info, it->time));
            continue;
        }
        // Text reports are separated by a blank line; JSON objects are not.
        if (!first && !json)
            out(QStringLiteral("\n"));
        first = false;
        printReport(address, it->info, it->time, json, false);
    }
    // The whole array is printed at once after all reports are gathered.
    if (array)
        outBytes(QJsonDocument(objects).toJson(QJsonDocument::Indented));
    return failures ? Cli::ExitFailure : Cli::ExitOk;
}

QJsonObject CommandLine::reportJson(const QHostAddress &address, const StatusInfo &info, const QDateTime &time)
{
    // The address and the arrival time are added to the status fields; the time is converted to
    // UTC and written in ISO 8601.
    QJsonObject o = statusToJson(info);
    o.insert(QStringLiteral("address"), dotted(address));
    o.insert(QStringLiteral("time"), time.toUTC().toString(Qt::ISODate));
    return o;
}

QString CommandLine::reportLine(const QHostAddress &address, const StatusInfo &info, const QDateTime &time)
{
    // value(i) gives 0 for a missing entry, so short vectors still give two temperatures, three
    // voltages and two fans.
    const QVector<quint16> temps = info.temperatures();
    const QVector<quint16> volts = info.phaseVoltages();
    const QVector<quint8> fans = info.fans();
    QStringList parts{time.toUTC().toString(Qt::ISODate), dotted(address),
                      QLatin1Char('"') + Cli::printable(info.name()) + QLatin1Char('"'),
                      StatusUnits::frequencyText(info.frequency()), StatusUnits::currentText(info.current())};
    for (int i = 0; i < 2; ++i)
        parts << StatusUnits::temperatureText(temps.value(i));
    for (int i = 0; i < 3; ++i)
        parts << StatusUnits::voltageText(volts.value(i));
    parts << tr("fans %1 %2").arg(StatusUnits::fanText(fans.value(0)), StatusUnits::fanText(fans.value(1)));
    QStringList problems;
    for (const StatusReport::Problem &p : StatusReport::problems(info))
        problems << (p.error ? tr("error %1") : tr("warning %1")).arg(p.text);
    if (info.errors().errorFlag() != 0)
        problems << tr("errors in memory");
    parts << (problems.isEmpty() ? tr("no errors") : problems.join(QLatin1String("; ")));
    return parts.join(QLatin1Char(' ')) + QLatin1Char('\n');
}

void CommandLine::printReport(const QHostAddress &address, const StatusInfo &info, const QDateTime &time, bool json,
                              bool watching)
{
    // Three forms: indented JSON for one report, compact JSON per line while watching, a single
    // line while watching in text, and otherwise the multi-line summary.
    if (json) {
        const QJsonDocument doc(reportJson(address, info, time));
        // While watching one object per line, so that a script can read report by report.
        outBytes(watching ? doc.toJson(QJsonDocument::Compact) + '\n' : doc.toJson(QJsonDocument::Indented));
    } else if (watching) {
        out(reportLine(address, info, time));
    } else {
        out(StatusReport::summary(address, info));
    }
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
    // Exactly one address.
    if (positional.size() != 1)
        return usageError(command, tr("Give one address."));
    QHostAddress address;
    if (!addressArgument(command, positional.at(0), &address, &code))
        return code;

    DeviceSession session;
    if (!connectToAddress(session, address, password(parser)))
        return failed();
    // The errors are cleared first; the status read afterwards is the check.
    if (!session.clearErrors(address)) {
        if (interruptRequested())
            return interrupted();
        err(session.errorText() + QLatin1Char('\n'));
        return Cli::ExitFailure;
    }
    // The dimmer does not acknowledge the outcome in a way the window shows; its next
    // status does: the window's box, too, changes only when that status comes.
    StatusInfo info;
    // Waits at most the status timeout for one report of this dimmer.
    if (!session.nextStatus(address, &info, DeviceSession::StatusTimeoutMs)) {
        if (interruptRequested())
            return interrupted();
        dimmerError(address, tr("No status from the dimmer after clearing its errors."));
        return Cli::ExitFailure;
    }
    // A nonzero error flag after clearing fails the command, even though the clear request itself
    // succeeded.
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
    // Any character above 127 is refused, which also excludes the upper half of Latin-1.
    for (const QChar c : text) {
        if (c.unicode() > 127)
            return usageError(command, windowText("You can only use ASCII characters in name."));
    }
    // Shown on the dimmer's display and printed by status: no line breaks or terminal codes.
    if (Cli::hasControlCharacters(text))
        return usageError(command, tr("The label must not hold control characters (tabs, line breaks, escapes)."));

    DeviceSession session;
    if (!connectToAddress(session, address, password(parser)))
        return failed();
    // The label is sent only after every check has passed and the connection stands.
    if (!session.setLabel(address, text)) {
        if (interruptRequested())
            return interrupted();
        dimmerError(address, session.errorText());
        return Cli::ExitFailure;
    }
    out(tr("Label of %1 set to \"%2\".").arg(dotted(address), Cli::printable(text)) + QLatin1Char('\n'));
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
    // Every file is checked even after a failure, and results go to stdout; a file passes only
    // with no problems and no warnings, so warnings alone make the exit code a failure.
    for (const QString &path : files) {
        const QString shown = QDir::toNativeSeparators(path);
        DimmerConfig config;
        QString error;
        QStringList warnings;
        if (!readConfigFile(path, &config, &error, &warnings)) {
            out(QStringLiteral("%1: %2\n").arg(shown, error));
            ++failures;
            continue;
        }
        const QStringList problems = ConfigFile::problems(config);
        if (problems.isEmpty() && warnings.isEmpty()) {
            out(QStringLiteral("%1: ok\n").arg(shown));
            continue;
        }
        ++failures;
        for (const QString &warning : qAsConst(warnings))
            out(QStringLiteral("%1: %2\n").arg(shown, warning));
        if (!problems.isEmpty()) {
            // All out-of-range fields are printed on one line, separated by "; ".
            out(QStringLiteral("%1: %2 %3\n")
                    .arg(shown, tr("values out of range:"),
                         ConfigCheck::fieldList(problems).replace(QLatin1Char('\n'), QLatin1String("; "))));
        }
    }
    return failures ? Cli::ExitFailure : Cli::ExitOk;
}

int CommandLine::history(const QStringList &args)
{
    // The command receives its own table entry for help and usage texts.
    return historyCommand(Commands[7], args);
}

int CommandLine::diff(const QStringList &args)
{
    // Returns whatever diffCommand returns, with diff's entry for its help and usage texts.
    return diffCommand(Commands[8], args);
}
