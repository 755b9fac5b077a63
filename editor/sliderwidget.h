// SPDX-License-Identifier: GPL-3.0-or-later
// Level control of one channel of a scene: channel label, vertical slider and spin box.
#pragma once

#include <QWidget>

namespace Ui {
class SliderWidget;
}

class SliderWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MaxLevel = 255;

    explicit SliderWidget(int channel, QWidget *parent = nullptr);
    ~SliderWidget() override;

    /// The 0-based channel index this control edits.
    int channel() const { return m_channel; }
    int value() const;

public slots:
    /// Shows a level without emitting valueChanged.
    void setValue(int val);

signals:
    /// The user changed the level of \a channel (0-based) to \a value.
    void valueChanged(int channel, int value);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void sliderChanged(int val);
    void spinBoxChanged(int val);

private:
    void showLevel(int val);

    Ui::SliderWidget *ui;
    int m_channel;
};
