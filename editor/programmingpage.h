// SPDX-License-Identifier: GPL-3.0-or-later
// The "Programming" editor page: scene levels and times, and the program of scenes.
#pragma once

#include "configaccess.h"

#include <QList>
#include <QTime>
#include <QWidget>

class QStandardItemModel;
class SliderWidget;

namespace Ui {
class ProgrammingPage;
}

class ProgrammingPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MaxProgramSteps = 64;
    static constexpr int PreviewRows = 6;
    static constexpr int PreviewColumns = 4;
    static constexpr int MinSliderItemHeight = 150;

    explicit ProgrammingPage(QWidget *parent = nullptr);
    ~ProgrammingPage() override;

    /// Where the page finds the selected configuration; nullptr or an empty function means none.
    void setConfigAccess(ConfigAccess access);

    /// Shows the selected configuration: the scene numbered in the scene spin box and the
    /// program list. Writes nothing.
    void reload();
    /// Loads one scene's times and levels into the scene page. Writes nothing.
    void showScene(const SceneConfig &scene);
    /// Rebuilds the program list from the selected configuration and previews its first step.
    void fillProgramList();

    /// The preview of the current program step: 6 by 4 cells, one per channel.
    QStandardItemModel *previewModel() const { return m_preview; }
    QList<SliderWidget *> sliders() const { return m_sliders; }

    /// A program step's text for a 0-based scene index.
    static QString stepText(int sceneIndex);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void editedObjectChanged(int _index);
    void setEditedScene(int _index);
    void copyScene();
    void pasteScene();
    void setSceneFadeIn(QTime _time);
    void setSceneDuration(QTime _time);
    void setChannelValue(int _channel, int _value);
    void addProgramStep();
    void delProgramStep();
    void moveStepUp();
    void moveStepDown();
    void showSceneInfo(int _currIndex);
    void updateChannelsPrev(QList<quint8> _values);

private:
    DimmerConfig *config() const;
    // The scene numbered in the scene spin box, or nullptr.
    SceneConfig *currentScene() const;
    void moveStep(int from, int to);
    // Sizes the fader items to the scene list's viewport.
    void fitSliders();

    Ui::ProgrammingPage *ui;
    ConfigAccess m_config;
    QStandardItemModel *m_preview;
    QList<SliderWidget *> m_sliders;
    SceneConfig m_copiedScene;
    bool m_sceneCopied = false;
};
