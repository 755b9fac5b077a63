// SPDX-License-Identifier: GPL-3.0-or-later
// Answers the next modal dialog of a test: records what it said, then acts on it.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <functional>

class ModalAnswer
{
public:
    /// Watches for the next modal dialog; \a act runs on it (default: reject). Call before the
    /// action that opens it.
    explicit ModalAnswer(std::function<void(QDialog *)> act = {})
        : m_act(std::move(act))
    {
        poll();
    }

    bool seen() const { return m_seen; }
    QString title() const { return m_title; }
    QString text() const { return m_text; }

private:
    void poll()
    {
        QTimer::singleShot(10, &m_context, [this] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog) {
                if (++m_tries < MaxTries)
                    poll();
                return;
            }
            m_seen = true;
            m_title = dialog->windowTitle();
            if (auto *box = qobject_cast<QMessageBox *>(dialog))
                m_text = box->text();
            if (m_act)
                m_act(dialog);
            else
                dialog->reject();
        });
    }

    static constexpr int MaxTries = 300;
    // Ends the polling when the answer goes out of scope.
    QObject m_context;
    std::function<void(QDialog *)> m_act;
    int m_tries = 0;
    bool m_seen = false;
    QString m_title;
    QString m_text;
};
