// SPDX-License-Identifier: GPL-3.0-or-later
// The Settings page: user curve shaping, curve clipboard and the dimmer-wide settings.
#include "findwidget.h"
#include "modalanswer.h"
#include "plotwidget.h"
#include "settingspage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

// One edit of a set point through the point editor: point index (0..11), X, Y.
struct PointEdit {
    // Index into the point combo, so 0 is point 1. X is 0..255 and Y is a percent.
    int index;
    int x;
    int y;
};
// Registers QList<PointEdit> with the meta-type system so it can be used as a QTest data column.
Q_DECLARE_METATYPE(QList<PointEdit>)

using Samples = QList<QPair<int, int>>; // input -> expected value

// init and cleanup run around every test, so each test gets a new page and two freshly built
// configurations.
class tst_SettingsPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void curveEditorFollowsCurveType();
    void setUserPoint_data();
    void setUserPoint();
    void predefinedCurvesTakeNoPoints();
    void copyPasteCurveBetweenConfigurations();
    void universes_data();
    void universes();
    void fanMode_data();
    void fanMode();
    void fanMinNeverAboveMax();
    void noSignalSceneShownOnlyForScene();
    void passwords();
    void screenSaverAndStartScreen();
    void editingIpRenamesEntry();
    void invalidAddressRefused_data();
    void invalidAddressRefused();
    void switchingWritesNothing();

private:
    template<typename T>
    T *child(const char *name) const
    {
        return findWidget<T>(m_page, name);
    }
    // Applies one edit the way a user would. The point is chosen first so that X and Y land on
    // that point, then the set button is pressed.
    void setPoint(const PointEdit &edit)
    {
        child<QComboBox>("cBPoint")->setCurrentIndex(edit.index);
        child<QSpinBox>("sBPointX")->setValue(edit.x);
        child<QSpinBox>("sBPointY")->setValue(edit.y);
        QTest::mouseClick(child<QPushButton>("pBSetPoint"), Qt::LeftButton);
    }
    void typeInto(QLineEdit *edit, const QString &text)
    {
        // Replaces the whole field. Return ends the edit, so the page reacts to a finished entry
        // rather than to each key.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    DimmerConfig m_a;
    DimmerConfig m_b;
    // The configuration the page reads through the access lambda. Tests repoint it and call
    // fillSettings to switch configurations.
    DimmerConfig *m_current = nullptr;
    SettingsPage *m_page = nullptr;
};

void tst_SettingsPage::init()
{
    // m_a keeps the defaults apart from its name. m_b differs in every setting the tests inspect,
    // so a switch to it shows on every control.
    m_a = DimmerConfig();
    m_a.name = QStringLiteral("Front truss");
    m_b = DimmerConfig();
    m_b.name = QStringLiteral("Back truss");
    m_b.ip = QHostAddress(QStringLiteral("10.1.2.3"));
    // Mode 1 of this fan setting shows as ON after a switch.
    m_b.fan = FanConfig{ 1, 12, 50 };
    m_b.passwords = true;
    // Stored with leading zeros, and expected to be shown as the number 42 without being
    // rewritten.
    m_b.admin = QStringLiteral("0042");
    // Universe C with subnet 15 and port 15, whose label reads (256).
    m_b.artnet[2] = UniverseConfig{ 15, 15 };
    m_b.lcd.active = true;
    m_b.lcd.screen = LcdConfig::Programming;
    m_b.nosignalaction = SettingsPage::NoSignalSceneAction;
    m_b.nosignalscene = 77;
    m_current = &m_a;
    m_page = new SettingsPage;
    m_page->setConfigAccess([this] { return m_current; });
    // Loads every control from the configuration m_current points to.
    m_page->fillSettings();
}

void tst_SettingsPage::cleanup()
{
    delete m_page;
    m_page = nullptr;
}

void tst_SettingsPage::curveEditorFollowsCurveType()
{
    auto *types = child<QListWidget>("lWCurveType");
    QCOMPARE(types->currentItem()->text(), QStringLiteral("Linear"));
    // On the default Linear curve, every point editor and paste are off, while copy stays
    // available.
    const char *editors[] = { "cBPoint", "sBPointX", "sBPointY", "pBSetPoint", "pBPasteCurve" };
    for (const char *name : editors)
        QVERIFY2(!child<QWidget>(name)->isEnabled(), name);
    QVERIFY(child<QPushButton>("pBCopyCurve")->isEnabled());

    // On a user curve the point editors come on. The X of point 1 stays fixed at 0, and paste
    // stays off because nothing has been copied.
    types->setCurrentRow(ChannelConfig::CurveUser2);
    QVERIFY(child<QComboBox>("cBPoint")->isEnabled());
    QVERIFY(child<QSpinBox>("sBPointY")->isEnabled());
    QVERIFY(child<QPushButton>("pBSetPoint")->isEnabled());
    // Point 1's X is fixed; nothing to paste yet.
    QVERIFY(!child<QSpinBox>("sBPointX")->isEnabled());
    QVERIFY(!child<QPushButton>("pBPasteCurve")->isEnabled());

    // Point 5 of the starting linear curve is at X 92 and Y 36, since 92 × 100 / 255 ≈ 36.
    child<QComboBox>("cBPoint")->setCurrentIndex(4);
    QVERIFY(child<QSpinBox>("sBPointX")->isEnabled());
    QCOMPARE(child<QSpinBox>("sBPointX")->value(), 92);
    QCOMPARE(child<QSpinBox>("sBPointY")->value(), 36);

    // Back to a predefined curve: point 1, editors off.
    types->setCurrentRow(ChannelConfig::CurveExponential);
    QCOMPARE(child<QComboBox>("cBPoint")->currentIndex(), 0);
    QVERIFY(!child<QSpinBox>("sBPointX")->isEnabled());
    QCOMPARE(child<PlotWidget>("wPlot")->values(), m_a.curves[ChannelConfig::CurveExponential].values);
}

void tst_SettingsPage::setUserPoint_data()
{
    QTest::addColumn<QList<PointEdit>>("edits");
    QTest::addColumn<Samples>("samples");
    // Samples compare curve values on a 0..1000 scale, ten times the percent Y. In the first row,
    // points 2 to 4 (Y 9, 18, 27) give 90, 180 and 270. Point 5 moved left to X 60 ends the rising
    // run, so from X 70 to 255 the curve holds 270.
    QTest::addColumn<int>("endPointY");

    // The user curve starts linear: points at X 0, 23, 46, 69, 92, 115, 139, 162, 185, 208, 231, 255.
    QTest::newRow("run ended early")
        << QList<PointEdit>{ { 4, 60, 80 } } // point 5 not right of point 4 (X 69, 27 %)
        << Samples{ { 23, 90 }, { 46, 180 }, { 69, 270 }, { 70, 270 }, { 200, 270 }, { 255, 270 } } << 100;
    // All twelve points rise in X. Points 10 to 12 give 700, 750 and 800 at X 190, 195 and 200.
    // The curve holds 800 up to 255, and the end point takes point 12's Y of 80.
    QTest::newRow("all twelve increasing, last at X 200")
        << QList<PointEdit>{ { 11, 200, 80 }, { 9, 190, 70 }, { 10, 195, 75 } }
        << Samples{ { 185, 720 }, { 190, 700 }, { 195, 750 }, { 200, 800 }, { 201, 800 }, { 255, 800 } } << 80;
    // From 1000 at X 0 down to 0 at X 3, the step per X is -333.3 and is cut toward zero. X 1
    // gives 1000 − 333 = 667 and X 2 gives 1000 − 666 = 334. X 4 rises toward point 3 (X 46, 180)
    // by 180/43, cut to 4.
    QTest::newRow("falling segment truncates toward zero")
        << QList<PointEdit>{ { 0, 0, 100 }, { 1, 3, 0 } }
        << Samples{ { 0, 1000 }, { 1, 667 }, { 2, 334 }, { 3, 0 }, { 4, 4 } } << 100;
    // Point 3 moved to X 255 ends the run there. X 139 gives 90 + 410·116/232 = 295, and points 4
    // to 12 are ignored by the curve.
    QTest::newRow("run ending at X 255")
        << QList<PointEdit>{ { 2, 255, 50 } }
        << Samples{ { 23, 90 }, { 24, 91 }, { 139, 295 }, { 254, 498 }, { 255, 500 } } << 100;
    // Only the level at X 0 changes, to 200. The rest of the linear curve stays as it was.
    QTest::newRow("point 1 level only")
        << QList<PointEdit>{ { 0, 0, 20 } }
        << Samples{ { 0, 200 }, { 23, 90 }, { 255, 1000 } } << 100;
}

void tst_SettingsPage::setUserPoint()
{
    QFETCH(QList<PointEdit>, edits);
    QFETCH(Samples, samples);
    QFETCH(int, endPointY);

    // User 1 is selected first so that the point editors are enabled.
    child<QListWidget>("lWCurveType")->setCurrentRow(ChannelConfig::CurveUser1);
    for (const PointEdit &edit : edits)
        setPoint(edit);

    const CurveConfig &curve = m_a.curves.at(ChannelConfig::CurveUser1);
    for (const auto &sample : samples)
        QCOMPARE(int(curve.values.at(sample.first)), sample.second);
    // Every point keeps what the user set, the run or not; the end point sits at 255.
    for (const PointEdit &edit : edits) {
        // X is checked only from point 2 on, because the X of point 1 is fixed.
        if (edit.index > 0)
            QCOMPARE(int(curve.setpoints.at(edit.index).x), edit.x);
        QCOMPARE(int(curve.setpoints.at(edit.index).y), edit.y);
    }
    // Index 12 is the end point, fixed at X 255. Its Y is 100 unless the run covers all twelve
    // points.
    QCOMPARE(int(curve.setpoints.at(12).x), 255);
    QCOMPARE(int(curve.setpoints.at(12).y), endPointY);
    // Other curves are untouched; the plot shows the result.
    QCOMPARE(m_a.curves.at(ChannelConfig::CurveUser2), DimmerConfig::generateCurve(ChannelConfig::CurveUser2));
    QCOMPARE(child<PlotWidget>("wPlot")->values(), curve.values);
    QCOMPARE(child<QComboBox>("cBPoint")->currentIndex(), edits.last().index);
}

void tst_SettingsPage::predefinedCurvesTakeNoPoints()
{
    child<QListWidget>("lWCurveType")->setCurrentRow(ChannelConfig::CurveReversed);
    auto *set = child<QPushButton>("pBSetPoint");
    // The set button is forced on, to prove that the click still leaves the predefined curve
    // exactly as generated.
    set->setEnabled(true);
    child<QSpinBox>("sBPointY")->setValue(3);
    QTest::mouseClick(set, Qt::LeftButton);
    QCOMPARE(m_a.curves.at(ChannelConfig::CurveReversed), DimmerConfig::generateCurve(ChannelConfig::CurveReversed));
}

void tst_SettingsPage::copyPasteCurveBetweenConfigurations()
{
    auto *types = child<QListWidget>("lWCurveType");
    types->setCurrentRow(ChannelConfig::CurveUser1);
    // Moving point 4 makes User 1 differ from the generated curve, so the paste can be told apart
    // from a default.
    setPoint({ 3, 69, 90 });
    const CurveConfig shaped = m_a.curves.at(ChannelConfig::CurveUser1);
    QVERIFY(shaped != DimmerConfig::generateCurve(ChannelConfig::CurveUser1));
    QTest::mouseClick(child<QPushButton>("pBCopyCurve"), Qt::LeftButton);

    // The curve clipboard survives a switch to the other configuration.
    m_current = &m_b;
    m_page->fillSettings();
    types->setCurrentRow(ChannelConfig::CurveUser4);
    auto *paste = child<QPushButton>("pBPasteCurve");
    QVERIFY(paste->isEnabled());
    QTest::mouseClick(paste, Qt::LeftButton);

    QCOMPARE(m_b.curves.at(ChannelConfig::CurveUser4), shaped);
    // Only the selected curve User 4 takes the paste. User 1 of b keeps its generated shape, and
    // the editors show the pasted points from point 1.
    QCOMPARE(m_b.curves.at(ChannelConfig::CurveUser1), DimmerConfig::generateCurve(ChannelConfig::CurveUser1));
    QCOMPARE(child<PlotWidget>("wPlot")->setpoints(), shaped.setpoints);
    QCOMPARE(child<QSpinBox>("sBPointY")->value(), int(shaped.setpoints.at(0).y));

    // Predefined curves are never pasted over.
    types->setCurrentRow(ChannelConfig::CurveLogarythmic);
    QVERIFY(!paste->isEnabled());
}

void tst_SettingsPage::universes_data()
{
    QTest::addColumn<int>("universe");
    QTest::addColumn<int>("subnet");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("label");

    // The label is the universe number, 16 × subnet + port + 1. For example, subnet 1 and port 2
    // give 16 + 2 + 1 = 19, and 15/15 gives 256.
    QTest::newRow("A 0/0") << 0 << 0 << 0 << "(1)";
    QTest::newRow("B 1/2") << 1 << 1 << 2 << "(19)";
    QTest::newRow("C 15/15") << 2 << 15 << 15 << "(256)";
}

void tst_SettingsPage::universes()
{
    QFETCH(int, universe);
    QFETCH(int, subnet);
    QFETCH(int, port);
    QFETCH(QString, label);

    // Index 0, 1 or 2 becomes the letter A, B or C in the widget names.
    const QString letter = QString(QLatin1Char('A' + universe));
    auto *subnetBox = m_page->findChild<QSpinBox *>(QStringLiteral("sBUni%1Subnet").arg(letter));
    auto *portBox = m_page->findChild<QSpinBox *>(QStringLiteral("sBUni%1Port").arg(letter));
    auto *text = m_page->findChild<QLabel *>(QStringLiteral("lUni%1").arg(letter));
    // Start from something else, so that both boxes really change.
    subnetBox->setValue(subnet == 3 ? 4 : 3);
    portBox->setValue(port == 3 ? 4 : 3);
    subnetBox->setValue(subnet);
    portBox->setValue(port);

    QCOMPARE(text->text(), label);
    QCOMPARE(m_a.artnet.at(universe), (UniverseConfig{ quint8(subnet), quint8(port) }));
    // The other universes keep their default values.
    for (int other = 0; other < DimmerConfig::UniverseCount; ++other) {
        if (other != universe)
            QCOMPARE(m_a.artnet.at(other), DimmerConfig().artnet.at(other));
    }
}

void tst_SettingsPage::fanMode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mode");
    QTest::newRow("ON") << "ON" << 1;
    // The text matches the combo entry exactly as it is spelled there.
    QTest::newRow("HYSTYSTERESIS") << "HYSTYSTERESIS" << 2;
    QTest::newRow("PROPORTIONAL") << "PROPORTIONAL" << 3;
}

void tst_SettingsPage::fanMode()
{
    QFETCH(QString, text);
    QFETCH(int, mode);
    auto *combo = child<QComboBox>("cBFanMode");
    combo->setCurrentIndex(mode == 1 ? 1 : 0);
    combo->setCurrentText(text);
    // The stored number must match the chosen text, and the min and max boxes write their own
    // fields.
    QCOMPARE(int(m_a.fan.mode), mode);
    child<QSpinBox>("sBMinFan")->setValue(40);
    child<QSpinBox>("sBMaxFan")->setValue(65);
    QCOMPARE(m_a.fan.min, quint8(40));
    QCOMPARE(m_a.fan.max, quint8(65));
}

// Fan Min cannot go above Max: each box stops at the other's value, and the stored values
// follow what the boxes show.
void tst_SettingsPage::fanMinNeverAboveMax()
{
    auto *min = child<QSpinBox>("sBMinFan");
    auto *max = child<QSpinBox>("sBMaxFan");
    max->setValue(32);
    // With max at 32, min stops at 32. Likewise max cannot go below the min value of 32.
    min->setValue(38);
    QCOMPARE(min->value(), 32);
    QCOMPARE(m_a.fan.min, quint8(32));
    max->setValue(30);
    QCOMPARE(max->value(), 32);
    QCOMPARE(m_a.fan.max, quint8(32));
    // Away from each other the boxes have their own ranges again.
    max->setValue(65);
    min->setValue(40);
    QCOMPARE(m_a.fan.min, quint8(40));
    QCOMPARE(m_a.fan.max, quint8(65));
    // The max box's lower limit follows min, so max 30 stops at 40. Only after min drops to 0 can
    // max reach 30.
    max->setValue(30);
    QCOMPARE(m_a.fan.max, quint8(40));
    min->setValue(0);
    max->setValue(30);
    QCOMPARE(m_a.fan.max, quint8(30));

    // A stored pair the wrong way round shows as stored and is put right by the first edit.
    m_b.fan.min = 38;
    m_b.fan.max = 33;
    m_current = &m_b;
    m_page->fillSettings();
    QCOMPARE(min->value(), 38);
    QCOMPARE(max->value(), 33);
    max->setValue(34);
    QCOMPARE(m_b.fan.min, quint8(34));
    QCOMPARE(m_b.fan.max, quint8(34));
    QVERIFY(m_b.fan.min <= m_b.fan.max);
}

void tst_SettingsPage::noSignalSceneShownOnlyForScene()
{
    auto *action = child<QComboBox>("cBNoSignal");
    auto *scene = child<QSpinBox>("sBNoSignalScene");
    // The default action of m_a is not the scene action, so the scene box stays hidden.
    QVERIFY(!scene->isVisibleTo(m_page));

    action->setCurrentText(QStringLiteral("SCENE"));
    // SCENE is stored as action 4 and HOLD as action 3. The scene box is shown only for SCENE.
    QCOMPARE(int(m_a.nosignalaction), 4);
    QVERIFY(scene->isVisibleTo(m_page));
    scene->setValue(128);
    QCOMPARE(int(m_a.nosignalscene), 128);

    action->setCurrentText(QStringLiteral("HOLD"));
    QCOMPARE(int(m_a.nosignalaction), 3);
    QVERIFY(!scene->isVisibleTo(m_page));

    // Loading b, whose action is SCENE, shows the box with scene 77. Loading a again hides it.
    m_current = &m_b;
    m_page->fillSettings();
    QVERIFY(scene->isVisibleTo(m_page));
    QCOMPARE(scene->value(), 77);
    m_current = &m_a;
    m_page->fillSettings();
    QVERIFY(!scene->isVisibleTo(m_page));
}

void tst_SettingsPage::passwords()
{
    auto *use = child<QCheckBox>("cBUsePasswords");
    auto *admin = child<QSpinBox>("sBAdminPass");
    auto *expert = child<QSpinBox>("sBExpertPass");
    auto *user = child<QSpinBox>("sBUserPass");
    use->setChecked(true);
    QVERIFY(m_a.passwords);
    QVERIFY(admin->isEnabled());

    // Typed with leading zeros, stored as the number.
    admin->selectAll();
    // Typing into the spin box with a leading zero stores the number as text without the zero.
    QTest::keyClicks(admin, QStringLiteral("0123"));
    QCOMPARE(m_a.admin, QStringLiteral("123"));
    expert->setValue(7);
    QCOMPARE(m_a.expert, QStringLiteral("7"));
    user->setValue(10000);
    QCOMPARE(m_a.user, QStringLiteral("10000"));

    // Unticking disables the boxes and keeps the passwords.
    use->setChecked(false);
    QVERIFY(!m_a.passwords);
    QVERIFY(!admin->isEnabled() && !expert->isEnabled() && !user->isEnabled());
    QCOMPARE(m_a.admin, QStringLiteral("123"));

    // A stored text with leading zeros is shown as its number, without writing back.
    m_current = &m_b;
    m_page->fillSettings();
    QCOMPARE(admin->value(), 42);
    QVERIFY(admin->isEnabled());
    QCOMPARE(m_b.admin, QStringLiteral("0042"));
}

void tst_SettingsPage::screenSaverAndStartScreen()
{
    auto *saver = child<QCheckBox>("cBScreenSaver");
    auto *minutes = child<QSpinBox>("sBSaverMin");
    auto *screen = child<QComboBox>("cBStartScreen");
    QStringList items;
    for (int i = 0; i < screen->count(); ++i)
        items << screen->itemText(i);
    // The start screens are listed in this order.
    QCOMPARE(items, (QStringList{ "Info", "Login", "Menu", "Programming", "Settings", "Start" }));
    QVERIFY(!minutes->isEnabled() && !screen->isEnabled());

    saver->setChecked(true);
    QVERIFY(m_a.lcd.active);
    QVERIFY(minutes->isEnabled() && screen->isEnabled());
    minutes->setValue(100);
    QCOMPARE(int(m_a.lcd.saverMin), 100);
    screen->setCurrentText(QStringLiteral("Settings"));
    QCOMPARE(m_a.lcd.screen, LcdConfig::Settings);
    // The slot is called by name with text that matches no screen, and the start screen falls back
    // to Start.
    QVERIFY(QMetaObject::invokeMethod(m_page, "setStartScreen", Q_ARG(QString, QStringLiteral("Nowhere"))));
    QCOMPARE(m_a.lcd.screen, LcdConfig::Start);

    // b has the screen saver on, so the start-screen combo is enabled and shows Programming.
    m_current = &m_b;
    m_page->fillSettings();
    QCOMPARE(screen->currentText(), QStringLiteral("Programming"));
    QVERIFY(screen->isEnabled());
}

void tst_SettingsPage::editingIpRenamesEntry()
{
    QSignalSpy renamed(m_page, &SettingsPage::listTextChanged);
    auto *ip = child<QLineEdit>("lEIp");
    // The default address of a configuration is 2.0.0.2.
    QCOMPARE(ip->text(), QStringLiteral("2.0.0.2"));

    // A new IP is written to both ip and address, and the list entry is renamed once to the name
    // followed by the IP in brackets.
    typeInto(ip, QStringLiteral("192.168.10.40"));
    QCOMPARE(m_a.ip, QHostAddress(QStringLiteral("192.168.10.40")));
    QCOMPARE(m_a.address, QHostAddress(QStringLiteral("192.168.10.40")));
    QCOMPARE(renamed.count(), 1);
    QCOMPARE(renamed.first().first().toString(), QStringLiteral("Front truss [192.168.10.40]"));

    // Mask and gateway are stored, but they change neither the address nor the list entry.
    typeInto(child<QLineEdit>("lEMask"), QStringLiteral("255.255.255.0"));
    typeInto(child<QLineEdit>("lEGateway"), QStringLiteral("192.168.10.1"));
    QCOMPARE(m_a.netmask, QHostAddress(QStringLiteral("255.255.255.0")));
    QCOMPARE(m_a.gateway, QHostAddress(QStringLiteral("192.168.10.1")));
    QCOMPARE(m_a.address, QHostAddress(QStringLiteral("192.168.10.40")));
    QCOMPARE(renamed.count(), 1);

    // Finishing the field without typing in it is no edit: a local configuration keeps its address.
    m_current = &m_b;
    m_page->fillSettings();
    // The signal is emitted without any typing, so b's address must stay on the local host and no
    // rename follows.
    emit ip->editingFinished();
    QCOMPARE(m_b.address, QHostAddress(QHostAddress::LocalHost));
    QCOMPARE(renamed.count(), 1);

    // Blank addresses read from a file are no edit either: clicking through them warns of nothing.
    m_b.ip = m_b.netmask = m_b.gateway = QHostAddress();
    m_page->fillSettings();
    ModalAnswer answer;
    // Finishing each blank field must raise no dialog and must leave all three addresses null.
    for (const char *name : { "lEIp", "lEMask", "lEGateway" })
        emit child<QLineEdit>(name)->editingFinished();
    QVERIFY(!answer.seen());
    QVERIFY(m_b.ip.isNull() && m_b.netmask.isNull() && m_b.gateway.isNull());
}

void tst_SettingsPage::invalidAddressRefused_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    const QString notAddress = QStringLiteral("not a valid IPv4 address");
    QTest::newRow("ip octet above 255") << "lEIp" << "10.0.0.300" << notAddress;
    QTest::newRow("ip three parts") << "lEIp" << "10.0.1" << notAddress;
    QTest::newRow("ip empty") << "lEIp" << "" << notAddress;
    QTest::newRow("mask with letters") << "lEMask" << "255.255.x.0" << notAddress;
    QTest::newRow("gateway host name") << "lEGateway" << "router" << notAddress;
    // Addresses that parse but would lose the dimmer (the mask is 255.0.0.0).
    const QString noHost = QStringLiteral("can not be a dimmer's address");
    QTest::newRow("ip zero") << "lEIp" << "0.0.0.0" << noHost;
    QTest::newRow("ip limited broadcast") << "lEIp" << "255.255.255.255" << noHost;
    QTest::newRow("ip multicast") << "lEIp" << "224.0.0.1" << noHost;
    QTest::newRow("ip reserved") << "lEIp" << "240.1.2.3" << noHost;
    QTest::newRow("ip subnet broadcast") << "lEIp" << "2.255.255.255" << "broadcast address of its subnet 2.0.0.0/8";
    QTest::newRow("ip network address") << "lEIp" << "2.0.0.0" << "network address of its subnet 2.0.0.0/8";
    QTest::newRow("mask with a hole") << "lEMask" << "255.0.255.0" << "not a network mask";
    QTest::newRow("mask of zeros") << "lEMask" << "0.0.0.0" << "not a network mask";
    QTest::newRow("mask makes ip the broadcast") << "lEMask" << "255.255.255.254" << "subnet 2.0.0.2/31";
    QTest::newRow("gateway multicast") << "lEGateway" << "239.1.1.1" << "can not be a gateway";
}

void tst_SettingsPage::invalidAddressRefused()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, reason);
    auto *edit = m_page->findChild<QLineEdit *>(field);
    // The shown text, the JSON, the address and the spy all capture the state before the edit. A
    // refused edit must leave every one of them unchanged.
    const QString shown = edit->text();
    const QByteArray before = m_a.toJson();
    const QHostAddress address = m_a.address;
    QSignalSpy renamed(m_page, &SettingsPage::listTextChanged);

    ModalAnswer answer;
    edit->selectAll();
    // The field is cleared first so that the empty row really submits an empty field.
    QTest::keyClick(edit, Qt::Key_Delete);
    typeInto(edit, text);

    QVERIFY(answer.seen());
    QCOMPARE(answer.title(), QStringLiteral("Network settings"));
    QVERIFY2(answer.text().contains(reason), qPrintable(answer.text()));
    // The field shows its previous text again after the refusal.
    QCOMPARE(edit->text(), shown);
    QCOMPARE(m_a.toJson(), before);
    QCOMPARE(m_a.address, address);
    QCOMPARE(renamed.count(), 0);
}

void tst_SettingsPage::switchingWritesNothing()
{
    const QByteArray a = m_a.toJson();
    const QByteArray b = m_b.toJson();
    QSignalSpy renamed(m_page, &SettingsPage::listTextChanged);

    // The curve selection is moved to User 3, point 7 beforehand. The switches must reset it
    // rather than carry it over.
    child<QListWidget>("lWCurveType")->setCurrentRow(ChannelConfig::CurveUser3);
    child<QComboBox>("cBPoint")->setCurrentIndex(6);
    // Switching back and forth repeatedly must write nothing to either configuration and emit no
    // rename.
    for (int i = 0; i < 3; ++i) {
        m_current = &m_b;
        m_page->fillSettings();
        m_current = &m_a;
        m_page->fillSettings();
    }
    m_current = &m_b;
    m_page->fillSettings();

    QCOMPARE(m_a.toJson(), a);
    QCOMPARE(m_b.toJson(), b);
    QCOMPARE(renamed.count(), 0);
    // What the page shows is the configuration switched to.
    QCOMPARE(child<QLineEdit>("lEIp")->text(), QStringLiteral("10.1.2.3"));
    QCOMPARE(child<QComboBox>("cBFanMode")->currentText(), QStringLiteral("ON"));
    QCOMPARE(child<QLabel>("lUniC")->text(), QStringLiteral("(256)"));
    QCOMPARE(child<QListWidget>("lWCurveType")->currentRow(), int(ChannelConfig::CurveLinear));
    QCOMPARE(child<QComboBox>("cBPoint")->currentIndex(), 0);
    QVERIFY(!child<QComboBox>("cBPoint")->isEnabled());
}

QTEST_MAIN(tst_SettingsPage)
#include "tst_settingspage.moc"
