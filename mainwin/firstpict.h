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

    // True once the picture has been painted on the screen.
    bool Painted() const { return Painted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Painted_ = false;
};

// Shows the picture and keeps the events turning until it has been painted
// (a window manager maps a window some time after it is shown) and at least
// Milliseconds have passed; it never waits more than five seconds for the
// paint.
void ShowFirstLoad(TFirstLoad& Picture, int Milliseconds);

// The start-up picture while it exists; nullptr otherwise.
extern TFirstLoad* FirstLoad;

// The picture itself: a map sheet in its frame with the program's name.
QPixmap StartupPicture();
