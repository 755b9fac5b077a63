// SPDX-License-Identifier: GPL-3.0-or-later
// Blocks the signals of every widget under a parent while values are loaded into them.
#pragma once

#include <QPointer>
#include <QVector>
#include <QWidget>

/// Loading a configuration into the editors must never write it back: while this object lives,
/// every widget below \a root (not \a root itself) emits nothing. Each widget's earlier state is
/// restored at the end, so nested blocks are harmless.
class WidgetSignalBlocker
{
public:
    explicit WidgetSignalBlocker(QWidget *root)
    {
        const QList<QWidget *> widgets = root->findChildren<QWidget *>();
        m_widgets.reserve(widgets.size());
        for (QWidget *w : widgets)
            m_widgets.append({ w, w->blockSignals(true) });
    }
    ~WidgetSignalBlocker()
    {
        for (const Blocked &b : qAsConst(m_widgets)) {
            if (b.widget)
                b.widget->blockSignals(b.wasBlocked);
        }
    }
    WidgetSignalBlocker(const WidgetSignalBlocker &) = delete;
    WidgetSignalBlocker &operator=(const WidgetSignalBlocker &) = delete;

private:
    struct Blocked {
        QPointer<QWidget> widget;
        bool wasBlocked;
    };
    QVector<Blocked> m_widgets;
};
