// The splash window F_splash: the picture with the product name and version, shown while the
// program starts. It is visible from the moment it is made, stays on top and takes no input.
#pragma once

#include <QWidget>

class QLabel;

class TF_splash : public QWidget {
    Q_OBJECT

  public:
    explicit TF_splash(QWidget* parent = nullptr);

    QLabel* Image1;
};
