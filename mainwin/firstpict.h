#pragma once
// The start-up picture: a borderless window on top of everything, centred on
// the screen, shown while the main window is being made.

#include <QWidget>

class QLabel;

class TFirstLoad : public QWidget {
    Q_OBJECT
public:
    explicit TFirstLoad(QWidget* parent = nullptr);
    ~TFirstLoad() override;

    QLabel* Image1 = nullptr; // the picture, centred in its 398 × 228 box
};

// The start-up picture while it exists; nullptr otherwise.
extern TFirstLoad* FirstLoad;

// The picture itself: a map sheet in its frame with the program's name.
QPixmap StartupPicture();
