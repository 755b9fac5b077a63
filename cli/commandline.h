// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of vl940ctl: argument parsing, the device operations and their output.
#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonObject>
#include <QHostAddress>
#include <QString>
#include <QStringList>

class DeviceSession;
struct DeviceInfo;
class DimmerConfig;
class StatusInfo;
struct DeviceInfo;
class QCommandLineOption;
class QCommandLineParser;

namespace Cli {
constexpr char ProgramName[] = "vl940ctl";
constexpr int ExitOk = 0;
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;
// diff answers as diff(1) does.
constexpr int DiffEqual = 0;
constexpr int DiffDifferent = 1;
constexpr int DiffTrouble = 2;
// Read when -p is not given, so that a password need not appear in the process list.
constexpr char PasswordVariable[] = "VL940_PASSWORD";
constexpr char FileSuffix[] = ".cfg940";
// An earlier backup of the same name is kept under its name with this ending.
constexpr char OldSuffix[] = ".old";
} // namespace Cli

// Runs one command line. Results go to stdout, messages and progress to stderr.
class CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
public:
    CommandLine();
    ~CommandLine();

    // arguments as QCoreApplication::arguments(): the program first. Returns the exit code.
    int run(const QStringList &arguments);

    struct Command;

private:
    static constexpr int CommandCount = 9;
    static const Command Commands[CommandCount];

    int discover(const QStringList &args);
    int backup(const QStringList &args);
    int restore(const QStringList &args);
    int status(const QStringList &args);
    int clearErrors(const QStringList &args);
    int label(const QStringList &args);
    int check(const QStringList &args);
    int history(const QStringList &args);
    int historyCommand(const Command &command, const QStringList &args);  // historycommand.cpp
    int diff(const QStringList &args);
    int diffCommand(const Command &command, const QStringList &args);  // diffcommand.cpp

    // Parses a command's arguments. False when the command ends here; *exitCode then says
    // how (help shown: ExitOk, usage error: ExitUsage).
    bool parse(QCommandLineParser &parser, const Command &command, const QStringList &args, int *exitCode);
    int usageError(const Command &command, const QString &message);
    int generalUsageError(const QString &message);
    QString usageLine(const Command &command) const;
    QString generalHelp() const;

    // The options that several commands share: -p PASSWORD and --json.
    static QCommandLineOption passwordOption();
    static QCommandLineOption jsonOption();
    // The password of -p or of the environment; empty when none was given.
    static QString password(const QCommandLineParser &parser);
    // Strict dotted IPv4 text (four decimal numbers up to 255).
    static bool parseAddress(const QString &text, QHostAddress *address);
    static QString dotted(const QHostAddress &address);
    // Reads a configuration file as the window's open command does; error says where it
    // failed, warnings what was changed on reading (a program cut to what a dimmer holds,
    // numbers that did not fit their fields).
    static bool readConfigFile(const QString &path, DimmerConfig *config, QString *error, QStringList *warnings);
    // Connects to the dimmer given on the command line; prints the failure.
    bool connectToAddress(DeviceSession &session, const QHostAddress &address, const QString &password);
    // Checks that the dimmer answers (and, without a password, that it needs none), then
    // connects; prints the failure.
    bool connectToDevice(DeviceSession &session, const DeviceInfo &device, const QString &password);
    // Parses a dimmer address argument; a usage error (its exit code in code) otherwise.
    bool addressArgument(const Command &command, const QString &text, QHostAddress *address, int *code);
    // The dimmers named by the arguments, each once; none with --all, whose search comes later.
    // A usage error (its exit code in code) for a bad address or a wrong mix.
    bool addressArguments(const Command &command, const QCommandLineParser &parser, bool all,
                          QList<DeviceInfo> *targets, int *code);
    static void addTarget(QList<DeviceInfo> *targets, const DeviceInfo &device);
    // Adds every dimmer a search finds; prints the failure, or that none was found.
    bool searchTargets(DeviceSession &session, QList<DeviceInfo> *targets);
    // Connects to one target, logging in when it has passwords; prints the failure.
    bool connectTarget(DeviceSession &session, const DeviceInfo &device, const QString &password);
    // Writes a backup file in place; an earlier, different file of that name becomes ".old".
    static bool writeBackup(const QString &path, const QByteArray &content, QString *error);
    // One status report: JSON (one line while watching), one line while watching, or the summary.
    void printReport(const QHostAddress &address, const StatusInfo &info, const QDateTime &time, bool json,
                     bool watching);
    static QJsonObject reportJson(const QHostAddress &address, const StatusInfo &info, const QDateTime &time);
    static QString reportLine(const QHostAddress &address, const StatusInfo &info, const QDateTime &time);
    // The exit code of an operation that failed, or of one the user interrupted.
    int failed();

    void out(const QString &text);
    void outBytes(const QByteArray &bytes);
    void err(const QString &text);
    // A message about one dimmer, prefixed with its address unless the text names it.
    void dimmerError(const QHostAddress &address, const QString &text);
    // Progress on stderr, only when stderr is a terminal; each call replaces the last line.
    void progress(const QString &text);
    void endProgress();
    int interrupted();

    bool m_progressEnabled = false;
    bool m_progressShown = false;
    QString m_progressPrefix;
};
