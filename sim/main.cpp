// SPDX-License-Identifier: GPL-3.0-or-later
// vl940-sim: plays a rig of VL940 dimmers on loopback addresses until SIGINT or SIGTERM.
#include "dimmerconfig.h"
#include "simulatedrig.h"
#include "statusinfo.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>

#include <memory>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Exit status 2 means the command line was wrong. That covers parser errors, stray arguments and
// option values that parseArgs rejects. Status 1 means signal handling or the rig could not be set
// up.
constexpr int ExitUsage = 2;
constexpr int ExitFailure = 1;

// Index 1 is the end the signal handler writes to, and index 0 is watched by a QSocketNotifier in
// main. Both ends stay -1 until socketpair succeeds, and the handlers are installed only after
// that.
int signalPipe[2] = {-1, -1};

// Runs in signal context, so all it does is write one byte with write(), which may be called from
// a handler. The event loop then reads the byte and quits, instead of Qt being touched from inside
// the signal. Nothing useful can be done if the write fails, so the result is dropped.
void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
}

// Texts of the simulator, translatable like the tool's.
struct SimText
{
    // Q_DECLARE_TR_FUNCTIONS gives this empty struct a static tr(), so its strings get their own
    // translation context without a QObject.
    Q_DECLARE_TR_FUNCTIONS(SimText)
};

// A fault option applies to one dimmer, numbered from 1 on the command line.
struct Args
{
    // Rig-wide settings: the dimmer count, the first address, the password text and the zero-based
    // set of protected dimmers.
    RigOptions rig;
    // Holds one entry per dimmer, indexed from 0. parseArgs sizes it from --dimmers before reading
    // any fault option, so every index that parseDimmer returns is in range.
    QVector<DimmerFaults> faults;
    // periodS > 0: the fault comes and goes, on for periodS seconds, then off as long.
    struct StatusFaultArg { int dimmer; StatusFault kind; int index; int periodS; };
    // Kept in command-line order. dimmer and index are zero-based, and a periodS of 0 means the
    // fault stays on for good.
    QVector<StatusFaultArg> statusFaults;
};

// Turns a one-based number into a zero-based index. For example, with 4 dimmers "4" gives 3, while
// "0", "5" or "x" fail. On failure only *error is written and *index is left as it was.
bool parseDimmer(const QString &text, int dimmers, int *index, QString *error)
{
    bool ok = false;
    const int k = text.toInt(&ok);
    if (!ok || k < 1 || k > dimmers) {
        *error = SimText::tr("\"%1\" is not a dimmer number from 1 to %2").arg(text).arg(dimmers);
        return false;
    }
    *index = k - 1;
    return true;
}

// Accepts the option more than once, and a comma list in each value. For example, "--x 1,3 --x 2"
// yields {0, 2, 1}, and repeated numbers collapse in the set. An empty item, as in "1,,2", fails.
// On an error, the items already inserted stay in *out.
bool parseDimmerList(const QStringList &values, int dimmers, QSet<int> *out, QString *error)
{
    for (const QString &value : values) {
        for (const QString &item : value.split(QLatin1Char(','))) {
            int index = 0;
            if (!parseDimmer(item.trimmed(), dimmers, &index, error))
                return false;
            out->insert(index);
        }
    }
    return true;
}

// Checks the options in a fixed order and stops at the first bad one, leaving its message in
// *error. --dimmers comes first because every later dimmer number is checked against it and the
// fault vector is sized from it.
bool parseArgs(const QCommandLineParser &p, Args *args, QString *error)
{
    bool ok = false;
    const int dimmers = p.value(QStringLiteral("dimmers")).toInt(&ok);
    if (!ok || dimmers < 1 || dimmers > 10000) {
        *error = SimText::tr("--dimmers needs a number from 1 to 10000");
        return false;
    }
    args->rig.dimmers = dimmers;
    args->faults = QVector<DimmerFaults>(dimmers);

    const QHostAddress first(p.value(QStringLiteral("first-address")));
    const quint64 last = quint64(first.toIPv4Address()) + quint64(dimmers - 1);
    if (first.protocol() != QAbstractSocket::IPv4Protocol
        || !first.isInSubnet(QHostAddress(QStringLiteral("127.0.0.0")), 8) || last > 0x7FFFFFFEu) {
        *error = SimText::tr("the simulator serves loopback addresses only: %1 dimmers from \"%2\" do not all lie "
                    "inside 127.0.0.0/8")
                     .arg(dimmers).arg(p.value(QStringLiteral("first-address")));
        return false;
    }
    args->rig.firstAddress = first;

    const QString password = p.value(QStringLiteral("password"));
    const uint value = password.toUInt(&ok);
    // toUInt alone would leave the accepted form loose, so the pattern also demands digits only,
    // and the value must fit in 16 bits. "65535" passes, while "65536", "" and "-1" fail.
    if (!ok || password.isEmpty() || value > 0xFFFF || !password.contains(QRegExp(QStringLiteral("^[0-9]+$")))) {
        *error = SimText::tr("--password needs a number from 0 to 65535, as the dimmer keeps 16 bits");
        return false;
    }
    // The checked text is stored as typed, so "01234" keeps its leading zero.
    args->rig.password = password;
    if (!parseDimmerList(p.values(QStringLiteral("password-protected")), dimmers, &args->rig.passwordProtected, error))
        return false;

    // A single scratch set serves both lists. It is cleared between them so that refuse-login does
    // not inherit the refuse-connections dimmers.
    QSet<int> set;
    if (!parseDimmerList(p.values(QStringLiteral("refuse-connections")), dimmers, &set, error))
        return false;
    for (int i : qAsConst(set))
        args->faults[i].refuseConnections = true;
    set.clear();
    if (!parseDimmerList(p.values(QStringLiteral("refuse-login")), dimmers, &set, error))
        return false;
    for (int i : qAsConst(set))
        args->faults[i].refuseLogin = true;

    // Each value is DIMMER:FRAMES, so "2:5" closes dimmer 2's connections after 5 answered frames.
    // A later value for the same dimmer overwrites an earlier one.
    for (const QString &value : p.values(QStringLiteral("close-after"))) {
        const QStringList parts = value.split(QLatin1Char(':'));
        int index = 0;
        const int frames = parts.value(1).toInt(&ok);
        if (parts.size() != 2 || !ok || frames < 1) {
            *error = SimText::tr("--close-after needs DIMMER:FRAMES, got \"%1\"").arg(value);
            return false;
        }
        if (!parseDimmer(parts.at(0), dimmers, &index, error))
            return false;
        args->faults[index].closeAfterFrames = frames;
    }

    // Repeated values for a dimmer combine. silent, split, late and drip set separate fields, but
    // the seven reply kinds share f.reply, so the last of those wins. A CODE sets the dimmer's
    // single faultCode, so every fault of that dimmer applies only to frames of that code.
    for (const QString &value : p.values(QStringLiteral("reply-fault"))) {
        const QStringList parts = value.split(QLatin1Char(':'));
        int index = 0;
        if (parts.size() < 2 || parts.size() > 3) {
            *error = SimText::tr("--reply-fault needs DIMMER:KIND[:CODE], got \"%1\"").arg(value);
            return false;
        }
        if (!parseDimmer(parts.at(0), dimmers, &index, error))
            return false;
        DimmerFaults &f = args->faults[index];
        const QString kind = parts.at(1);
        if (kind == QLatin1String("silent")) {
            f.silent = true;
        } else if (kind == QLatin1String("split")) {
            f.replyPieces = 3;
        } else if (kind == QLatin1String("late")) {
            f.replyDelayMs = 1300;
        } else if (kind == QLatin1String("wrong-code")) {
            f.reply = DimmerFaults::Reply::WrongCode;
        } else if (kind == QLatin1String("wrong-length")) {
            f.reply = DimmerFaults::Reply::WrongLength;
        } else if (kind == QLatin1String("refuse")) {
            f.reply = DimmerFaults::Reply::Refusal;
        } else if (kind == QLatin1String("random")) {
            f.reply = DimmerFaults::Reply::Random;
        } else if (kind == QLatin1String("truncated")) {
            f.reply = DimmerFaults::Reply::Truncated;
        } else if (kind == QLatin1String("oversized")) {
            f.reply = DimmerFaults::Reply::Oversized;
        } else if (kind == QLatin1String("drip")) {
            // deliver clamps the piece count to the reply length, so 65536 pieces means one byte
            // per piece. A 10-byte reply is then written at 0, 400, ..., 3600 ms.
            f.replyPieces = 1 << 16;
            f.piecePauseMs = 400;
        } else {
            *error = SimText::tr("unknown reply fault \"%1\" (silent, split, late, wrong-code, wrong-length, refuse, "
                                 "random, truncated, oversized, drip)")
                         .arg(kind);
            return false;
        }
        // Codes run from 1 to 255. 0 cannot be given because deliver treats a faultCode of 0 as
        // every code. Without CODE, any earlier faultCode stays.
        if (parts.size() == 3) {
            const int code = parts.at(2).toInt(&ok);
            if (!ok || code < 1 || code > 255) {
                *error = SimText::tr("\"%1\" is not a command code from 1 to 255").arg(parts.at(2));
                return false;
            }
            f.faultCode = code;
        }
    }

    for (const QString &value : p.values(QStringLiteral("discovery-fault"))) {
        const QStringList parts = value.split(QLatin1Char(':'));
        int index = 0;
        if (parts.size() != 2) {
            *error = SimText::tr("--discovery-fault needs DIMMER:KIND, got \"%1\"").arg(value);
            return false;
        }
        if (!parseDimmer(parts.at(0), dimmers, &index, error))
            return false;
        // Built once on first use and shared by every later value. "command" maps to CommandOne.
        static const QMap<QString, DimmerFaults::Discovery> kinds = {
            {QStringLiteral("silent"), DimmerFaults::Discovery::Silent},
            {QStringLiteral("bad-checksum"), DimmerFaults::Discovery::BadChecksum},
            {QStringLiteral("wrong-length"), DimmerFaults::Discovery::WrongLength},
            {QStringLiteral("command"), DimmerFaults::Discovery::CommandOne},
            {QStringLiteral("short"), DimmerFaults::Discovery::Short},
        };
        if (!kinds.contains(parts.at(1))) {
            *error = SimText::tr("unknown discovery fault \"%1\" (silent, bad-checksum, wrong-length, command, short)")
                         .arg(parts.at(1));
            return false;
        }
        args->faults[index].discovery = kinds.value(parts.at(1));
    }

    for (const QString &value : p.values(QStringLiteral("fault-channel"))) {
        const QStringList parts = value.split(QLatin1Char(':'));
        // These are placeholders, filled in below. periodS stays 0 when no SECONDS part is given.
        Args::StatusFaultArg arg{0, StatusFault::Overload, 0, 0};
        if (parts.size() != 3 && parts.size() != 4) {
            *error = SimText::tr("--fault-channel needs DIMMER:N:KIND[:SECONDS], got \"%1\"").arg(value);
            return false;
        }
        // SECONDS must lie between 1 s and 86400 s, one day.
        if (parts.size() == 4) {
            bool ok = false;
            arg.periodS = parts.at(3).toInt(&ok);
            if (!ok || arg.periodS < 1 || arg.periodS > 86400) {
                *error = SimText::tr("SECONDS of --fault-channel is a number from 1 to 86400, got \"%1\"").arg(parts.at(3));
                return false;
            }
        }
        if (!parseDimmer(parts.at(0), dimmers, &arg.dimmer, error))
            return false;
        if (!SimulatedRig::parseStatusFault(parts.at(2), &arg.kind)) {
            *error = SimText::tr("unknown fault kind \"%1\" (%2)")
                         .arg(parts.at(2), SimulatedRig::statusFaultNames().join(QStringLiteral(", ")));
            return false;
        }
        // The allowed range of N depends on the kind. For a kind of size 3, N runs from 1 to 3,
        // and 3 is stored as index 2.
        const int size = SimulatedRig::statusFaultSize(arg.kind);
        const int n = parts.at(1).toInt(&ok);
        if (!ok || n < 1 || n > size) {
            *error = SimText::tr("%1 is numbered from 1 to %2, got \"%3\"").arg(parts.at(2)).arg(size).arg(parts.at(1));
            return false;
        }
        arg.index = n - 1;
        args->statusFaults.append(arg);
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vl940-sim"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        SimText::tr("Plays a rig of VL940 dimmers on loopback addresses: TCP port 6666 and discovery on UDP "
           "port 6667. Dimmers are numbered from 1. Run it inside a private network namespace."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("dimmers"), SimText::tr("Number of dimmers (default 4)."), QStringLiteral("N"), QStringLiteral("4")},
        {QStringLiteral("first-address"), SimText::tr("Address of dimmer 1; the others follow it (default 127.0.0.2)."),
         QStringLiteral("ADDR"), QStringLiteral("127.0.0.2")},
        {QStringLiteral("password-protected"), SimText::tr("Dimmers that require a password."), QStringLiteral("K[,K...]")},
        {QStringLiteral("password"), SimText::tr("Password of the protected dimmers (default 1234)."), QStringLiteral("P"),
         QStringLiteral("1234")},
        {QStringLiteral("fault-channel"),
         SimText::tr("Report an error or warning: N is the channel (1-24), phase or module (1-3) or sensor (1-2); KIND "
            "one of %1. With SECONDS it comes and goes: on for SECONDS, then off as long.")
             .arg(SimulatedRig::statusFaultNames().join(QStringLiteral(", "))),
         QStringLiteral("K:N:KIND[:SECONDS]")},
        {QStringLiteral("refuse-connections"), SimText::tr("Dimmers whose TCP port is closed."), QStringLiteral("K[,K...]")},
        {QStringLiteral("refuse-login"), SimText::tr("Dimmers that refuse every password."), QStringLiteral("K[,K...]")},
        {QStringLiteral("close-after"), SimText::tr("Close each connection after answering FRAMES frames."),
         QStringLiteral("K:FRAMES")},
        {QStringLiteral("reply-fault"),
         SimText::tr("Misbehave on every reply, or only on frames of CODE: silent (never answer), split (three pieces "
            "150 ms apart), late (1300 ms), wrong-code, wrong-length, refuse, random (noise of any length), "
            "truncated (half the payload), oversized (64 KiB of noise after the reply), drip (one byte every 400 ms)."),
         QStringLiteral("K:KIND[:CODE]")},
        {QStringLiteral("discovery-fault"),
         SimText::tr("Misbehave on discovery: silent, bad-checksum, wrong-length, command, short."), QStringLiteral("K:KIND")},
    });
    // parse() is used rather than process() so that errors leave with this tool's own status 2 and
    // message prefix. process() would exit on its own.
    if (!parser.parse(app.arguments())) {
        err << "vl940-sim: " << parser.errorText() << '\n';
        return ExitUsage;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        out << parser.helpText();
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        err << "vl940-sim: " << SimText::tr("unexpected argument \"%1\"").arg(parser.positionalArguments().first()) << '\n';
        return ExitUsage;
    }

    Args args;
    QString error;
    if (!parseArgs(parser, &args, &error)) {
        err << "vl940-sim: " << error << '\n';
        return ExitUsage;
    }

    // The pair must exist before the handlers are installed below, otherwise onSignal would write
    // to -1.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) {
        err << "vl940-sim: " << SimText::tr("cannot set up signal handling") << '\n';
        return ExitFailure;
    }
    QSocketNotifier notifier(signalPipe[0], QSocketNotifier::Read);
    // Reading the byte drains the socket so the notifier does not fire again. Each further signal
    // before the loop ends just calls quit once more.
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, [&] {
        char byte = 0;
        [[maybe_unused]] const ssize_t n = ::read(signalPipe[0], &byte, 1);
        app.quit();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls interrupted by SIGINT or SIGTERM resume instead of failing
    // with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    // The rig is started first. Faults are applied only after start succeeds, one dimmer at a time
    // in index order.
    SimulatedRig rig(args.rig);
    if (!rig.start(&error)) {
        err << "vl940-sim: " << error << '\n';
        return ExitFailure;
    }
    for (int i = 0; i < args.faults.size(); ++i)
        rig.setFaults(i, args.faults.at(i));
    for (const Args::StatusFaultArg &f : qAsConst(args.statusFaults)) {
        // Every status fault starts switched on.
        rig.setStatusFault(f.dimmer, f.kind, f.index, true);
        if (f.periodS > 0) {
            // The timer is parented to app, so it is deleted with it. A lambda without mutable
            // cannot flip a captured bool, so the state lives behind a shared_ptr. With periodS 5,
            // the fault turns off at 5 s and on again at 10 s.
            auto *timer = new QTimer(&app);
            QObject::connect(timer, &QTimer::timeout, &app, [&rig, f, on = std::make_shared<bool>(true)] {
                *on = !*on;
                rig.setStatusFault(f.dimmer, f.kind, f.index, *on);
            });
            timer->start(f.periodS * 1000);
        }
    }

    // %n picks the plural form from rig.count().
    out << SimText::tr("vl940-sim: %n dimmer(s)", nullptr, rig.count()) << '\n';
    for (int i = 0; i < rig.count(); ++i) {
        const DimmerConfig config = rig.config(i);
        out << QStringLiteral("  %1  %2  %3").arg(i + 1, 3).arg(rig.address(i).toString(), -15).arg(config.name);
        if (config.passwords)
            out << "  " << SimText::tr("password %1").arg(config.admin);
        if (rig.status(i).errors().errorFlag())
            out << "  " << SimText::tr("reports errors");
        out << '\n';
    }
    out << SimText::tr("Ready. Stop with Ctrl+C.") << '\n';
    out.flush();

    // exec() returns once the signal notifier calls quit(). The rig is stopped before the closing
    // message is printed.
    const int code = app.exec();
    rig.stop();
    out << SimText::tr("vl940-sim: stopped") << '\n';
    return code;
}
