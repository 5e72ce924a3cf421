// The executable: the application object, the main window and the event loop.
#include "shell/mdiDomo.h"
#include "shell/widgets/PresenterFinestre.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Stirpo"));
    stirpo::mdiDomo main;
    stirpo::InstallaPresenterFinestre(&main);
    main.show();
    return app.exec();
}
