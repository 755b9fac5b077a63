// SPDX-License-Identifier: GPL-3.0-or-later
// Entry point of vl940: identity, silence, style, language, style sheet, main window.
#include "startup.h"
#include "stylesheet.h"

#include "mainwindow.h"
#include "resources.h"

#include <QApplication>
#include <QSettings>

#include <memory>

int main(int argc, char *argv[])
{
    initResources();
    QApplication app(argc, argv);
    qInstallMessageHandler(discardMessage);
    setApplicationIdentity();
    setApplicationStyle();
    setLocaleCodec();

    QSettings settings;
    const int language = readLanguage(settings);
    Translators translators;
    installTranslations(translators, language);

    app.setStyleSheet(loadStyleSheet(QLatin1String(Startup::StyleSheetPath)));

    // Destroyed first on the way out: its destructor stops the device thread.
    auto window = std::make_unique<MainWindow>();
    // Normal, or maximised when it was closed so; never full screen.
    window->show();

    const int code = app.exec();
    window.reset();
    return code;
}
