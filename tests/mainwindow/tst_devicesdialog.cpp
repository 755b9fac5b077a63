// SPDX-License-Identifier: GPL-3.0-or-later
// The devices dialog with its login rows, and the wait dialog.
#include "devicesdialog.h"
#include "loginwidget.h"
#include "resources.h"
#include "waitdialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Builds one DeviceInfo from a display name, a dotted IPv4 string parsed by QHostAddress, and the
// password flag, so each test fixture entry fits on one line.
DeviceInfo device(const QString &name, const char *address, bool passwords)
{
    DeviceInfo d;
    d.name = name;
    d.address = QHostAddress(QLatin1String(address));
    d.passwordProtected = passwords;
    return d;
}

// Only the middle entry, index 1, is password-protected, so the tests use it for the password
// field and the show button, and use indexes 0 and 2 for rows where those are hidden.
const QList<DeviceInfo> Devices{device("Front truss", "127.0.0.10", false),
                                device("Back truss", "127.0.0.11", true),
                                device("Stage left", "127.0.0.12", false)};

template<typename T>
T *part(const QWidget *w, const char *name)
{
    // Lookup is by Qt object name; findChild returns null when no child has that name, so a
    // renamed widget makes the test crash instead of failing a comparison.
    return w->findChild<T *>(QLatin1String(name));
}

} // namespace

class TestDevicesDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initResources(); }
    void rowsFollowTheList();
    void messageShownOnlyWhenGiven_data();
    void messageShownOnlyWhenGiven();
    void checkAllTicksAndClearsEveryRow();
    void selectedDevicesCarryTheirPasswords();
    void showPasswordSwitchesEcho();
    void buttonsAcceptAndReject();
    void waitDialogShowsTextCentredAndTimesOut();
};

void TestDevicesDialog::rowsFollowTheList()
{
    // An empty message is passed, so these checks cover the dialog without its message label.
    DevicesDialog dialog(Devices, QString());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Devices"));
    QCOMPARE(dialog.size(), QSize(527, 358));
    QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
    QCOMPARE(part<QCheckBox>(&dialog, "cBCheckAll")->text(), QStringLiteral("Check all"));

    const QList<LoginWidget *> rows = dialog.rows();
    QCOMPARE(rows.size(), Devices.size());
    for (int i = 0; i < rows.size(); ++i) {
        const LoginWidget *row = rows.at(i);
        // Row i must hold exactly Devices[i], so rows() keeps the order of the list given to the
        // constructor.
        QCOMPARE(row->deviceInfo(), Devices.at(i));
        QCOMPARE(part<QLabel>(row, "lIp")->text(), Devices.at(i).address.toString());
        QCOMPARE(part<QLabel>(row, "lName")->text(), Devices.at(i).name);
        QVERIFY(!row->isChecked());
        // Only a dimmer with passwords offers a password field.
        QCOMPARE(part<QLineEdit>(row, "lEPasswd")->isVisibleTo(&dialog), Devices.at(i).passwordProtected);
        QCOMPARE(part<QPushButton>(row, "pBShowPass")->isVisibleTo(&dialog), Devices.at(i).passwordProtected);
        QCOMPARE(part<QPushButton>(row, "pBShowPass")->size(), QSize(30, 30));
        QCOMPARE(part<QLineEdit>(row, "lEPasswd")->echoMode(), QLineEdit::Password);
        QVERIFY(part<QPushButton>(row, "pBShowPass")->text().isEmpty());
    }
    // Rows top to bottom in list order.
    dialog.show();
    // Layout only assigns final y positions after the window is exposed, so the ordering check
    // must come after this wait.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(rows.at(0)->y() < rows.at(1)->y() && rows.at(1)->y() < rows.at(2)->y());
}

void TestDevicesDialog::messageShownOnlyWhenGiven_data()
{
    QTest::addColumn<QString>("message");
    QTest::newRow("none") << QString();
    QTest::newRow("wrong passwords")
        << QStringLiteral("You inserted wrong passwords to those devices. Try another one or cancel.");
}

void TestDevicesDialog::messageShownOnlyWhenGiven()
{
    QFETCH(QString, message);
    // The data rows run the test twice, once with a null message and once with a real one; the
    // label must be hidden exactly when the text is empty.
    DevicesDialog dialog(Devices, message);
    auto *label = part<QLabel>(&dialog, "lMessage");
    QCOMPARE(label->isVisibleTo(&dialog), !message.isEmpty());
    QCOMPARE(label->text(), message);
}

void TestDevicesDialog::checkAllTicksAndClearsEveryRow()
{
    DevicesDialog dialog(Devices, QString());
    // The password row is made connectable before ticking, and every row, that one included, must
    // then follow the master box when it is ticked and when it is cleared.
    dialog.rows().at(1)->setCanconnect(true);
    auto *all = part<QCheckBox>(&dialog, "cBCheckAll");
    all->setChecked(true);
    for (const LoginWidget *row : dialog.rows())
        QVERIFY(row->isChecked());
    all->setChecked(false);
    for (const LoginWidget *row : dialog.rows())
        QVERIFY(!row->isChecked());
}

void TestDevicesDialog::selectedDevicesCarryTheirPasswords()
{
    DevicesDialog dialog(Devices, QString());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.selectedDevices().isEmpty());

    // Row 1 gets the password "1234" typed in, row 2 is ticked by a real click, and row 1 is made
    // connectable. With nothing chosen the selection starts empty.
    QTest::keyClicks(part<QLineEdit>(dialog.rows().at(1), "lEPasswd"), QStringLiteral("1234"));
    QTest::mouseClick(part<QCheckBox>(dialog.rows().at(2), "cBConnect"), Qt::LeftButton);
    dialog.rows().at(1)->setCanconnect(true);
    // Expected result in row order: (Back truss, "1234") then (Stage left, empty). Row 0, which
    // was never touched, is left out.
    const QList<QPair<DeviceInfo, QString>> selected = dialog.selectedDevices();
    QCOMPARE(selected.size(), 2);
    QCOMPARE(selected.at(0).first, Devices.at(1));
    QCOMPARE(selected.at(0).second, QStringLiteral("1234"));
    QCOMPARE(selected.at(1).first, Devices.at(2));
    QCOMPARE(selected.at(1).second, QString());
}

void TestDevicesDialog::showPasswordSwitchesEcho()
{
    LoginWidget row(Devices.at(1));
    row.show();
    auto *field = part<QLineEdit>(&row, "lEPasswd");
    auto *eye = part<QPushButton>(&row, "pBShowPass");
    // Each click on the eye button toggles the echo mode, so two clicks must return the field to
    // Password.
    QTest::mouseClick(eye, Qt::LeftButton);
    QCOMPARE(field->echoMode(), QLineEdit::Normal);
    QTest::mouseClick(eye, Qt::LeftButton);
    QCOMPARE(field->echoMode(), QLineEdit::Password);
    // Masked with AlignHCenter so that the vertical alignment bits do not affect the comparison.
    QCOMPARE(field->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
}

void TestDevicesDialog::buttonsAcceptAndReject()
{
    DevicesDialog dialog(Devices, QString());
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;
    // The dialog's buttons are found by their visible English labels, because the test refers to
    // no object names for them.
    for (QPushButton *b : dialog.findChildren<QPushButton *>()) {
        if (b->text() == QLatin1String("OK"))
            ok = b;
        else if (b->text() == QLatin1String("Cancel"))
            cancel = b;
    }
    QVERIFY(ok && cancel);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    dialog.show();
    QTest::mouseClick(ok, Qt::LeftButton);
    // Accepting hides the dialog, so it is shown again before Cancel is clicked.
    dialog.show();
    QTest::mouseClick(cancel, Qt::LeftButton);
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(rejected.count(), 1);
}

void TestDevicesDialog::waitDialogShowsTextCentredAndTimesOut()
{
    QWidget owner;
    // A real, exposed owner with known geometry lets the test check that the wait dialog centres
    // on it.
    owner.setGeometry(100, 100, 900, 700);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));

    WaitDialog wait(&owner);
    QCOMPARE(wait.text(), QStringLiteral("Please Wait"));
    QVERIFY(wait.windowFlags() & Qt::FramelessWindowHint);
    QSignalSpy rejected(&wait, &QDialog::rejected);

    // A timeout of 0 starts no timer; the dialog stays up until reject is called.
    wait.show(QStringLiteral("Searching devices. Please wait."), 0);
    QVERIFY(wait.isVisible());
    QVERIFY(wait.isModal());
    QCOMPARE(wait.text(), QStringLiteral("Searching devices. Please wait."));
    QCOMPARE(wait.size(), QSize(300, 200));
    QCOMPARE(wait.geometry().center(), owner.frameGeometry().center());
    QTest::qWait(100);
    QVERIFY(wait.isVisible());  // no timeout: it stays until rejected
    wait.reject();
    QCOMPARE(rejected.count(), 1);

    // A timeout rejects it; a later show without one stops the timer.
    wait.show(QStringLiteral("a"), 50);
    // QTRY_COMPARE keeps polling the event loop, so the 50 ms timer gets the chance to fire and
    // reject.
    QTRY_COMPARE(rejected.count(), 2);
    QVERIFY(!wait.isVisible());
    // A 60 ms timer is started, then replaced by a show with 0. The 150 ms wait is well past 60
    // ms, and the count stays at 2.
    wait.show(QStringLiteral("b"), 60);
    wait.show(QStringLiteral("c"), 0);
    QTest::qWait(150);
    QVERIFY(wait.isVisible());
    QCOMPARE(rejected.count(), 2);
    wait.reject();
}

// QTEST_MAIN supplies main with an application object. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestDevicesDialog)
#include "tst_devicesdialog.moc"
