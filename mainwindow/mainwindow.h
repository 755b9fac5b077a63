// SPDX-License-Identifier: GPL-3.0-or-later
// The program's main window (for now only its frame: title, icon, File menu).
#pragma once

#include <QMainWindow>

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
};
