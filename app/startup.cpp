// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up steps of the program.
#include "startup.h"

#include "../model/version.h"

#include <QApplication>
#include <QGuiApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QTextCodec>

void discardMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    Q_UNUSED(type)
    Q_UNUSED(context)
    Q_UNUSED(message)
}

void setApplicationIdentity()
{
    QCoreApplication::setApplicationName(QLatin1String(Version::ApplicationName));
    QCoreApplication::setOrganizationName(QLatin1String(Version::OrganizationName));
    QCoreApplication::setOrganizationDomain(QLatin1String(Version::OrganizationDomain));
    QCoreApplication::setApplicationVersion(QLatin1String(Version::ApplicationVersion));
    QGuiApplication::setDesktopFileName(QStringLiteral(VL940_APP_ID));
}

void setApplicationStyle()
{
    if (QStyle *style = QStyleFactory::create(QLatin1String(Startup::StyleName)))
        QApplication::setStyle(style);
}

void setLocaleCodec()
{
    // On Unix the locale codec also turns every file name into bytes (QFile::encodeName).
    // On a UTF-8 system Latin-2 would save and look up paths with non-ASCII letters
    // (a folder "Konfiguracje/Główna") under bytes that are not their names, so files
    // would land elsewhere or not be found; UTF-8 is kept there.
    const QTextCodec *current = QTextCodec::codecForLocale();
    if (current && current->mibEnum() == 106) // UTF-8
        return;
    if (QTextCodec *latin2 = QTextCodec::codecForName(Startup::LocaleCodec))
        QTextCodec::setCodecForLocale(latin2);
}
