// SPDX-License-Identifier: GPL-3.0-or-later
// Answers the modal dialogs a widget test opens: message boxes, input dialogs and any other dialog.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

// A script of answers, given in the order the dialogs are expected to appear. Make it (and
// so start it) before the call that opens the first dialog: it looks for visible modal
// dialogs every few milliseconds, also while they run their own loops, and answers each
// with the next step. A message box or dialog that does not fit the next step is recorded
// as unexpected and rejected, so that a test never hangs on it; dialog classes named in
// ignore() (for example a busy indicator) are left alone.
//
//     DialogScript script;
//     script.answer(QMessageBox::Yes).type(QStringLiteral("new name"));
//     window.doSomething();
//     QTRY_VERIFY(script.done());
//     QCOMPARE(script.seen().at(0).text, ...);
class DialogScript : public QObject
{
public:
    // What a step found in its dialog, before it acted.
    struct Seen
    {
        QString className;
        QString title;
        QString text;           // message box text or input dialog label
        QString informativeText;  // message box: the details below the text
        QString value;          // input dialog: the offered text or item
        QStringList items;      // input dialog: the offered items of a choice
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    };

    static constexpr int PollMs = 10;

    explicit DialogScript(QObject *parent = nullptr)
        : QObject(parent)
    {
        m_ignored << QStringLiteral("WaitDialog");
        m_timer.setInterval(PollMs);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start();
    }

    // The next message box: press its button.
    DialogScript &answer(QMessageBox::StandardButton button)
    {
        return addStep(QStringLiteral("QMessageBox"), [button](QDialog *d) {
            auto *box = static_cast<QMessageBox *>(d);
            if (QAbstractButton *b = box->button(button))
                b->click();
            else
                box->reject();
        });
    }

    // The next input dialog: replace its text (or choose the item with that text) and accept.
    DialogScript &type(const QString &text)
    {
        return addStep(QStringLiteral("QInputDialog"), [text](QDialog *d) {
            auto *input = static_cast<QInputDialog *>(d);
            input->setTextValue(text);
            input->accept();
        });
    }

    // The next input dialog: accept what it offers.
    DialogScript &acceptInput()
    {
        return addStep(QStringLiteral("QInputDialog"), [](QDialog *d) { d->accept(); });
    }

    // The next dialog of any kind that inherits className: reject it.
    DialogScript &reject(const QString &className)
    {
        return addStep(className, [](QDialog *d) { d->reject(); });
    }

    // The next dialog that inherits className: let act handle it (it should close it).
    DialogScript &handle(const QString &className, std::function<void(QDialog *)> act)
    {
        return addStep(className, std::move(act));
    }

    DialogScript &ignore(const QString &className)
    {
        m_ignored << className;
        return *this;
    }

    // True when every step has acted.
    bool done() const { return m_next >= m_steps.size(); }
    int stepsDone() const { return m_next; }
    const QList<Seen> &seen() const { return m_seen; }
    // Dialogs that did not fit the script, closed by it.
    const QList<Seen> &unexpected() const { return m_unexpected; }

    // The visible dialogs of this class, topmost last.
    static QList<QDialog *> visibleDialogs(const QString &className = QStringLiteral("QDialog"))
    {
        QList<QDialog *> out;
        const QWidgetList all = QApplication::topLevelWidgets();
        for (QWidget *w : all) {
            auto *d = qobject_cast<QDialog *>(w);
            if (d && d->isVisible() && d->inherits(qPrintable(className)))
                out << d;
        }
        return out;
    }

private:
    struct Step
    {
        QString className;
        std::function<void(QDialog *)> act;
    };

    DialogScript &addStep(const QString &className, std::function<void(QDialog *)> act)
    {
        m_steps.append(Step{className, std::move(act)});
        return *this;
    }

    static Seen describe(QDialog *d)
    {
        Seen s;
        s.className = QString::fromLatin1(d->metaObject()->className());
        s.title = d->windowTitle();
        if (auto *box = qobject_cast<QMessageBox *>(d)) {
            s.text = box->text();
            s.informativeText = box->informativeText();
            s.icon = box->icon();
            if (box->defaultButton())
                s.defaultButton = box->standardButton(box->defaultButton());
        } else if (auto *input = qobject_cast<QInputDialog *>(d)) {
            s.text = input->labelText();
            s.value = input->textValue();
            s.items = input->comboBoxItems();
        }
        return s;
    }

    bool isIgnored(const QDialog *d) const
    {
        for (const QString &name : m_ignored) {
            if (d->inherits(qPrintable(name)))
                return true;
        }
        return false;
    }

    void poll()
    {
        // A dialog stays handled while it is visible; one shown again later is new.
        for (int i = m_handled.size() - 1; i >= 0; --i) {
            if (!m_handled.at(i) || !m_handled.at(i)->isVisible())
                m_handled.removeAt(i);
        }
        const QList<QDialog *> dialogs = visibleDialogs();
        for (QDialog *d : dialogs) {
            if (!d->isModal() || isIgnored(d) || m_handled.contains(d))
                continue;
            // Marked before acting: the action may run a loop in which this is called again.
            m_handled.append(QPointer<QDialog>(d));
            const Seen seen = describe(d);
            if (!done() && d->inherits(qPrintable(m_steps.at(m_next).className))) {
                m_seen.append(seen);
                const Step step = m_steps.at(m_next++);
                step.act(d);
            } else {
                m_unexpected.append(seen);
                d->reject();
            }
            return;
        }
    }

    QTimer m_timer;
    QList<Step> m_steps;
    int m_next = 0;
    QList<Seen> m_seen;
    QList<Seen> m_unexpected;
    QStringList m_ignored;
    QList<QPointer<QDialog>> m_handled;
};
