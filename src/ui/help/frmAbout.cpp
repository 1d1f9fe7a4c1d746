/*
 * Builds the Help menu's About dialog and the System Info window it opens. The constructor lays
 * out the program icon, title, version and description on the left and an OK and a System Info
 * button on the right. Clicking System Info calls StartSysInfo, which shows a modal window filled
 * by SystemInfoText using the data folder given to the constructor. SystemInfoText collects
 * version, operating system, Qt, screen and sound output details as newline-separated lines, and
 * the window's Copy button puts all of that text on the clipboard.
 */
#include "ui/help/frmAbout.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSysInfo>

#include "ui/media/AudioOutput.h"
#include "ui/widgets/MenuIcons.h"

namespace dravik {

// Collects one line per fact and joins them with '\n', so the text has no trailing newline.
QString SystemInfoText(const std::filesystem::path& dataFolder) {
    QStringList lines;
    lines << QStringLiteral("Dravik %1.%2.%3")
                 .arg(DRAVIK_VERSION_MAJOR)
                 .arg(DRAVIK_VERSION_MINOR)
                 .arg(DRAVIK_VERSION_PATCH);
    // An empty entry becomes a blank line after the join, separating the version from the system
    // details.
    lines << QString();
    lines << QStringLiteral("System: %1").arg(QSysInfo::prettyProductName());
    lines << QStringLiteral("Kernel: %1 %2").arg(QSysInfo::kernelType(), QSysInfo::kernelVersion());
    lines << QStringLiteral("Processor: %1").arg(QSysInfo::currentCpuArchitecture());
    lines << QStringLiteral("Computer name: %1").arg(QSysInfo::machineHostName());
    // qVersion() is the Qt library loaded at run time and QT_VERSION_STR the one compiled against,
    // so a mismatch shows up as two different numbers.
    lines << QStringLiteral("Qt: %1 (built with %2)")
                 .arg(QString::fromLatin1(qVersion()), QStringLiteral(QT_VERSION_STR));
    lines << QStringLiteral("Window system: %1").arg(QGuiApplication::platformName());
    lines << QStringLiteral("Language and region: %1").arg(QLocale::system().name());
    // Screens are numbered from 1 by i + 1, so two monitors give "Screen 1: ..." and "Screen 2:
    // ...".
    const auto screens = QGuiApplication::screens();
    for (int i = 0; i < screens.size(); ++i) {
        const QScreen* screen = screens[i];
        // The logical DPI is rounded to a whole number, while the device pixel ratio is printed as
        // a real number, for example 1.25.
        lines << QStringLiteral(
                     "Screen %1: %2 x %3 pixels, %4 bits per pixel, %5 dots per inch, "
                     "scale %6")
                     .arg(i + 1)
                     .arg(screen->geometry().width())
                     .arg(screen->geometry().height())
                     .arg(screen->depth())
                     .arg(qRound(screen->logicalDotsPerInch()))
                     .arg(screen->devicePixelRatio());
    }
    // DeviceNames returns an empty list both when the sound module failed to load and when there
    // are no outputs, and either case prints the single "none" line.
    const QStringList outputs = AudioOutput::DeviceNames();
    if (outputs.isEmpty())
        lines << QStringLiteral("Sound output: none");
    for (const QString& output : outputs)
        lines << QStringLiteral("Sound output: %1").arg(output);
    // The path's native narrow string is passed through fromStdString, which reads it as UTF-8.
    lines << QStringLiteral("Settings and players: %1")
                 .arg(QString::fromStdString(dataFolder.string()));
    return lines.join(QLatin1Char('\n'));
}

// The data folder is kept only for StartSysInfo, which reads it each time the window opens.
frmAbout::frmAbout(std::filesystem::path dataFolder, QWidget* parent)
    : QDialog(parent), dataFolder_(std::move(dataFolder)) {
    setObjectName(QStringLiteral("frmAbout"));
    // Removes the "?" button from the title bar.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(QStringLiteral("About Dravik"));

    auto* picture = new QLabel(this);
    picture->setPixmap(ApplicationIcon().pixmap(96, 96));
    lblTitle = new QLabel(QStringLiteral("Dravik"), this);
    QFont titleFont = lblTitle->font();
    // The title is 10 points larger than the label's default font.
    titleFont.setPointSize(titleFont.pointSize() + 10);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblVersion = new QLabel(QStringLiteral("Version %1.%2.%3")
                                .arg(DRAVIK_VERSION_MAJOR)
                                .arg(DRAVIK_VERSION_MINOR)
                                .arg(DRAVIK_VERSION_PATCH),
                            this);
    // Object names let code find these widgets with findChild.
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    auto* description = new QLabel(
        QStringLiteral("A blackjack table and trainer: basic strategy, strategy drills, card "
                       "counting, flash cards and a speaking guide."),
        this);
    description->setWordWrap(true);
    // With word wrap on, this keeps the label at least 300 pixels wide so the sentence breaks into
    // a few long lines rather than many short ones.
    description->setMinimumWidth(300);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // As the default button, OK is triggered by Enter and accepts the dialog.
    cmdOK->setDefault(true);
    cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    // StartSysInfo runs its own modal loop, so this slot returns only after the System Info window
    // closes.
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { StartSysInfo(); });

    // The text column sits between the top-aligned picture and the button column, and the
    // stretches push the content upward.
    auto* text = new QVBoxLayout;
    text->addWidget(lblTitle);
    text->addWidget(lblVersion);
    text->addSpacing(8);
    text->addWidget(description);
    text->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(text);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    buttons->addStretch();
    top->addLayout(buttons);
    // Passing this installs the layout on the dialog, and the nested layouts and widgets are
    // reparented under it.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // SetFixedSize pins the dialog to its size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The window lives on the stack with this dialog as its parent. exec() blocks until it closes, and
// the window's child widgets are destroyed with it on return, so the text is built fresh on each
// call.
void frmAbout::StartSysInfo() {
    QDialog info(this);
    info.setObjectName(QStringLiteral("frmSystemInfo"));
    info.setWindowTitle(QStringLiteral("System Info"));
    info.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Read-only still lets the user select text by hand.
    auto* text = new QPlainTextEdit(SystemInfoText(dataFolder_), &info);
    text->setObjectName(QStringLiteral("txtInfo"));
    text->setReadOnly(true);
    text->setMinimumSize(560, 260);
    auto* copy = new QPushButton(QStringLiteral("&Copy"), &info);
    auto* close = new QPushButton(QStringLiteral("OK"), &info);
    close->setDefault(true);
    // Copy always takes the whole text, whatever is selected. Using &info as the context ends the
    // connection together with the window that owns the captured text widget.
    connect(copy, &QPushButton::clicked, &info,
            [text] { QGuiApplication::clipboard()->setText(text->toPlainText()); });
    connect(close, &QPushButton::clicked, &info, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copy);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(&info);
    layout->addWidget(text);
    layout->addLayout(buttons);
    // Blocks until OK is pressed or the window is closed.
    info.exec();
}

}  // namespace dravik
