#pragma once
// The hourglass while a command works; the default cursor again when it ends,
// also when it ends by an exception.

#include <QGuiApplication>

class TGpsHourglass {
public:
    TGpsHourglass()
    {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            Set_ = true;
        }
    }
    ~TGpsHourglass() { Release(); }
    TGpsHourglass(const TGpsHourglass&) = delete;
    TGpsHourglass& operator=(const TGpsHourglass&) = delete;

    // The default cursor now (before a message, say).
    void Release()
    {
        if (Set_) QGuiApplication::restoreOverrideCursor();
        Set_ = false;
    }

private:
    bool Set_ = false;
};
