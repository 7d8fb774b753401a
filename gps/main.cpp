// Norix_Gps: the survey edition.
#include "gps/GpsUnit.h"
#include "platform/UiServices.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Norix_Gps"));
    TQtUiService::ApplicationTitle = "Norix_Gps";
    static TQtUiService qtUi;
    SetUiService(&qtUi);

    TForm1 form;
    form.showMaximized();

    // --smoke: start, show the window, and leave after the first turn of the
    // event loop (the build's start-up check).
    if (QApplication::arguments().contains(QStringLiteral("--smoke")))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
