// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of vl940ctl: argument parsing, the device operations and their output.
#pragma once

#include <QCoreApplication>
#include <QHostAddress>
#include <QString>
#include <QStringList>

class DeviceSession;
class DimmerConfig;
class QCommandLineParser;

namespace Cli {
constexpr char ProgramName[] = "vl940ctl";
constexpr int ExitOk = 0;
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;
// Read when -p is not given, so that a password need not appear in the process list.
constexpr char PasswordVariable[] = "VL940_PASSWORD";
constexpr char FileSuffix[] = ".cfg940";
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
    static constexpr int CommandCount = 8;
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

    // Parses a command's arguments. False when the command ends here; *exitCode then says
    // how (help shown: ExitOk, usage error: ExitUsage).
    bool parse(QCommandLineParser &parser, const Command &command, const QStringList &args, int *exitCode);
    int usageError(const Command &command, const QString &message);
    int generalUsageError(const QString &message);
    QString usageLine(const Command &command) const;
    QString generalHelp() const;

    // The password of -p or of the environment; empty when none was given.
    static QString password(const QCommandLineParser &parser);
    // A name from a dimmer may hold any byte; keeps it from breaking the line format.
    static QString oneLine(QString text);
    // Strict dotted IPv4 text (four decimal numbers up to 255).
    static bool parseAddress(const QString &text, QHostAddress *address);
    static QString dotted(const QHostAddress &address);
    // Reads a configuration file as the window's open command does.
    static bool readConfigFile(const QString &path, DimmerConfig *config, QString *error);
    // Connects to the dimmer given on the command line; prints the failure.
    bool connectToAddress(DeviceSession &session, const QHostAddress &address, const QString &password);
    // Parses a dimmer address argument; a usage error (its exit code in code) otherwise.
    bool addressArgument(const Command &command, const QString &text, QHostAddress *address, int *code);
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
