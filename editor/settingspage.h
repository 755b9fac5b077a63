// SPDX-License-Identifier: GPL-3.0-or-later
// The "Settings" editor page: dimmer curves and the dimmer-wide settings.
#pragma once

#include "configaccess.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QSpinBox;

namespace Ui {
class SettingsPage;
}

class SettingsPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int NoSignalSceneAction = 4;

    explicit SettingsPage(QWidget *parent = nullptr);
    ~SettingsPage() override;

    /// Where the page finds the selected configuration; nullptr or an empty function means none.
    void setConfigAccess(ConfigAccess access);

    /// The list text of a configuration: its name and, in brackets, its address.
    static QString listText(const DimmerConfig &config);
    /// Reads a dotted IPv4 address: four decimal numbers 0 to 255. Anything else gives false.
    static bool parseAddress(const QString &text, QHostAddress &address);

public slots:
    /// Loads the curves and settings of the selected configuration with the signals of the
    /// page's widgets blocked: it writes nothing. The curve list returns to "Linear".
    void fillSettings();

signals:
    /// An edit changed the list text of the selected configuration (its address).
    void listTextChanged(const QString &text);

private slots:
    void curveTypeChanged(int _index);
    void currentPointChanged(int _index);
    void setUserPoint();
    void copyCurve();
    void pasteCurve();

    void setIp();
    void setNetmask();
    void setGateway();
    void uniASubnetChanged(int _subnet);
    void uniAPortChanged(int _port);
    void uniBSubnetChanged(int _subnet);
    void uniBPortChanged(int _port);
    void uniCSubnetChanged(int _subnet);
    void uniCPortChanged(int _port);
    void fanModeChanged(int _mode);
    void minFanChanged(int _value);
    void maxFanChanged(int _value);
    void setScreenSaverEnabled(bool _enabled);
    void setSaverMin(int _minutes);
    void setStartScreen(QString screen);
    void usePasswords(bool _usePass);
    void setAdminPass(QString _pass);
    void setExpertPass(QString _pass);
    void setUserPass(QString _pass);
    void setNoSignalAction(int _index);
    void setNoSignalScene(int _index);

private:
    DimmerConfig *config() const;
    void limitFanRanges();
    // The curve at the curve list's current row, or nullptr.
    CurveConfig *currentCurve() const;
    bool isUserCurveRow() const;
    void updateCurveEditorEnabled();
    void showUniverse(int universe);
    void setUniverse(int universe);
    // Stores the address typed into edit, or refuses it and shows the stored one again.
    bool takeAddress(QLineEdit *edit, QHostAddress DimmerConfig::*field);

    Ui::SettingsPage *ui;
    ConfigAccess m_config;
    CurveConfig m_copiedCurve;
    bool m_curveCopied = false;
    // The fan boxes' own limits, before each is limited by the other.
    int m_minFanTop = 0;
    int m_maxFanBottom = 0;
};
