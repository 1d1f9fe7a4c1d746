#include <QApplication>

#include "config/ErrorReport.h"
#include "ui/Program.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dravik"));

    // A second copy ends at once, without a word.
    const dravik::SingleInstance instance;
    if (!instance.IsOnly())
        return 0;

    dravik::Program program(dravik::ChooseProgramFolder());
    if (!program.Start())
        return 0;
    return QApplication::exec();
}
