#pragma once
// The start of either program, for its main() (and, in MapStart.cpp, the
// close of its window, TMapForm::closeEvent): the application's name, icon
// and UI service, the window made (a failure to make it is shown and ends
// the start), shown maximised, and the event loop. With --smoke (the check
// of the build) every message goes to the error stream, every question is
// answered No, and the window is closed (its shut-down runs) once the loop
// has turned.

#include <QApplication>

#include <functional>
#include <memory>

class TMapForm;

struct TProgramStart {
    const char* Title; // "Norix", "Norix_Gps": the application and its messages
    // Before the window is made: false ends the start (exit code 0).
    std::function<bool(bool Smoke)> BeforeWindow;
    // Makes the window (what goes wrong raises).
    std::function<std::unique_ptr<TMapForm>()> MakeWindow;
    // The window made, before it is shown.
    std::function<void(TMapForm& Window, bool Smoke)> WindowMade;
    // The window shown, before the event loop.
    std::function<void(TMapForm& Window)> WindowShown;
};

// The exit code of the program.
int RunProgram(QApplication& App, const TProgramStart& Start);
