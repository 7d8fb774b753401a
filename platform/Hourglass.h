#pragma once
// The hourglass cursor while a command works; the default cursor again when
// it ends, also when it ends by an exception. Without a GUI application (a
// tool run) it does nothing.

#include <QCursor>
#include <QGuiApplication>

class THourglass {
public:
    THourglass()
    {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            Set_ = true;
        }
    }
    ~THourglass() { Release(); }
    // The default cursor now (before a message, say).
    void Release()
    {
        if (Set_) QGuiApplication::restoreOverrideCursor();
        Set_ = false;
    }
    THourglass(const THourglass&) = delete;
    THourglass& operator=(const THourglass&) = delete;

private:
    bool Set_ = false;
};
