// SPDX-License-Identifier: GPL-3.0-or-later
// Entry point of vl940ctl: identity, silence, the window's language, then one command.
#include "commandline.h"
#include "devicesession.h"
#include "interrupt.h"
#include "language.h"
#include "resources.h"
#include "version.h"

#include <QCoreApplication>
#include <QSettings>

#include <cstdio>
#include <unistd.h>

namespace {

// The device layer writes diagnostic lines; like the window, the tool shows none of them.
void dropMessage(QtMsgType, const QMessageLogContext &, const QString &)
{
}

} // namespace

int main(int argc, char *argv[])
{
    initResources();
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(dropMessage);
    QCoreApplication::setApplicationName(QLatin1String(Version::ApplicationName));
    QCoreApplication::setOrganizationName(QLatin1String(Version::OrganizationName));
    QCoreApplication::setOrganizationDomain(QLatin1String(Version::OrganizationDomain));
    QCoreApplication::setApplicationVersion(QLatin1String(Version::ApplicationVersion));

    // The language chosen in the window applies here too.
    Translators translators;
    installTranslations(translators, readLanguage(QSettings()));

    installInterruptHandler();
    const int code = CommandLine().run(QCoreApplication::arguments());
    if (DeviceSession::workerLeftRunning()) {
        // An exchange still hangs in the worker thread, which must not be torn down under it.
        std::fflush(stdout);
        std::fflush(stderr);
        ::_exit(code);
    }
    return code;
}
