// SPDX-License-Identifier: GPL-3.0-or-later
// The program's main window (for now only its frame: title, icon, File menu).
#include "mainwindow.h"

#include <QIcon>
#include <QMenu>
#include <QMenuBar>

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("VL940"));
    setWindowIcon(QIcon(QStringLiteral(":/graphics/vl940.png")));
    resize(900, 767);
    setMinimumWidth(900);

    QMenu *file = menuBar()->addMenu(tr("File"));
    file->addAction(tr("Exit"), this, &QWidget::close);

    setCentralWidget(new QWidget(this));
}
