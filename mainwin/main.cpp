// Norix: the map editor.
#include "mainwin/MainUnit.h"
#include "mainwin/MapStart.h"
#include "mainwin/firstpict.h"
#include "platform/UiServices.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include <exception>
#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TProgramStart start;
    start.Title = "Norix";
    start.MakeWindow = [] {
        // The start-up picture stays on the screen while the main window is
        // made; it is freed however that ends.
        auto picture = std::make_unique<TFirstLoad>();
        ShowFirstLoad(*picture, 1200);
        return std::unique_ptr<TMapForm>(std::make_unique<TForm1>());
    };
    // A map named on the command line is opened once the window is up (with
    // --smoke before the window closes).
    start.WindowShown = [](TMapForm& window) {
        QString map;
        const QStringList arguments = QApplication::arguments();
        for (qsizetype i = 1; i < arguments.size(); ++i)
            if (!arguments[i].startsWith(QStringLiteral("--"))) {
                map = QFileInfo(arguments[i]).absoluteFilePath();
                break;
            }
        if (map.isEmpty()) return;
        auto* form = static_cast<TForm1*>(&window);
        QTimer::singleShot(0, form, [form, map] {
            try {
                form->OpenMapFile(map.toStdString());
            } catch (const std::exception& e) {
                Ui().ShowMessage(e.what());
            }
        });
    };
    return RunProgram(app, start);
}
