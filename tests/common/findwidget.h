// SPDX-License-Identifier: GPL-3.0-or-later
// Looks up a widget of a form by its object name in a test.
#pragma once

#include <QObject>
#include <QtGlobal>

// The child of parent named name; a missing widget ends the test program at once, in
// release builds too (a null pointer would crash it without saying why).
template<typename T>
T *findWidget(const QObject *parent, const char *name)
{
    T *widget = parent->findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no widget named %s", name);
    return widget;
}
