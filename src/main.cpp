#include <QApplication>
#include <csignal>
#include <filesystem>

#include "config/ErrorReport.h"
#include "ui/app/Program.h"
#include "ui/widgets/MessageBoxes.h"

int main(int argc, char* argv[]) {
    // Past a file-size limit a write then fails, and is reported, as on a full disk, instead
    // of the system ending the program in the middle of it.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dravik"));

    // A second copy ends at once, without a word.
    const dravik::SingleInstance instance;
    if (!instance.IsOnly())
        return 0;

    const std::filesystem::path folder = dravik::ChooseProgramFolder();
    if (folder.empty()) {
        dravik::ShowMessageBox(nullptr, "Attention", dravik::NoProgramFolderMessage,
                               dravik::BoxIcon::Critical);
        return 1;
    }
    dravik::Program program(folder);
    if (!program.Start())
        return 0;
    return QApplication::exec();
}
