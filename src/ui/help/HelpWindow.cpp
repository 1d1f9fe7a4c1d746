/*
 * Provides the help system: a fixed table of help pages, a lookup from a window's class to its
 * page, a window that browses and searches the page files, and an application-wide F1 handler.
 * HelpDesk filters every event of the application. On F1 it works out the window in front, maps it
 * through HelpPageFor, and opens or reuses its single HelpWindow. In front of a modal dialog, the
 * help window becomes the dialog's child and is handed back to the top level when the dialog
 * hides. HelpWindow reads the page files on the first non-empty search and lists matches in
 * contents order.
 */
#include "ui/help/HelpWindow.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDesktopServices>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QUrl>
#include <map>

#include "ui/widgets/MenuIcons.h"

namespace dravik {

// Built once, on the first call. The order here is the order of the contents list and of the
// search results.
const std::vector<HelpPage>& HelpContents() {
    static const std::vector<HelpPage> pages = {
        {"index.html", "Contents"},
        {"playing.html", "How to play"},
        {"house-rules.html", "House Rules"},
        {"game-options.html", "Game Options"},
        {"basic-strategy.html", "Basic Strategy and the checker"},
        {"drills.html", "Strategy Drills"},
        {"counting.html", "Card Counting"},
        {"flash-cards.html", "Flash Cards"},
        {"bank.html", "Bank & Players"},
        {"stake-calculator.html", "Trip Stake Calculator"},
        {"play-sets.html", "Play Sets"},
        {"guide.html", "The Wizard and his tours"},
        {"keyboard.html", "Keyboard commands"},
        {"files.html", "Your files"},
    };
    return pages;
}

// Walks the class chain from the most derived class up to QObject, so an unlisted class gets the
// page of its nearest listed base. A null window skips the loop and gets the contents.
QString HelpPageFor(const QWidget* window) {
    static const std::map<QString, QString> pages = {
        {"frmMain", "playing.html"},
        {"frmHouseRules", "house-rules.html"},
        {"frmGameOptions", "game-options.html"},
        {"frmStrategy", "basic-strategy.html"},
        {"frmErrorLog", "basic-strategy.html#error-log"},
        {"frmDrills", "drills.html"},
        {"frmCardCounting", "counting.html"},
        {"frmFlashCards", "flash-cards.html"},
        {"frmBank", "bank.html"},
        {"frmGambler", "bank.html"},
        {"frmStakeCalculator", "stake-calculator.html"},
        {"frmPlaySets", "play-sets.html"},
        {"frmOpenDialog", "files.html"},
        {"frmColorPicker", "playing.html#status"},
    };
    for (const QMetaObject* type = window ? window->metaObject() : nullptr; type;
         type = type->superClass()) {
        QString name = QString::fromLatin1(type->className());
        // Drops any namespace, so dravik::frmBank becomes frmBank. A name without a colon stays
        // whole, since lastIndexOf gives -1 and mid(0) keeps everything.
        name = name.mid(name.lastIndexOf(':') + 1);
        if (const auto found = pages.find(name); found != pages.end())
            return found->second;
    }
    return QStringLiteral("index.html");
}

HelpWindow::HelpWindow(std::filesystem::path folder, QWidget* parent)
    : QWidget(parent, Qt::Window), folder_(std::move(folder)) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Dravik Help"));
    setWindowIcon(MenuIcon(MenuPicture::Contents));

    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setPlaceholderText(QStringLiteral("Search the help"));
    txtSearch->setClearButtonEnabled(true);
    lstPages = new QListWidget(this);
    lstPages->setObjectName(QStringLiteral("lstPages"));

    browser = new QTextBrowser(this);
    browser->setObjectName(QStringLiteral("browser"));
    // Relative sources such as counting.html are resolved against the help folder.
    browser->setSearchPaths({QString::fromStdString(folder_.string())});
    // Pages of the help open here; addresses on the web open in the desktop's browser.
    browser->setOpenLinks(false);
    // With automatic link following off, every clicked link arrives here. setSource keeps help
    // pages in the browser's history for Back and Forward.
    connect(browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
            QDesktopServices::openUrl(url);
        else
            browser->setSource(url);
    });

    auto* back = new QToolButton(this);
    back->setText(QStringLiteral("Back"));
    back->setArrowType(Qt::LeftArrow);
    back->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Both buttons start disabled and then follow the browser's availability signals connected
    // below.
    back->setEnabled(false);
    auto* forward = new QToolButton(this);
    forward->setText(QStringLiteral("Forward"));
    forward->setArrowType(Qt::RightArrow);
    forward->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    forward->setEnabled(false);
    auto* contents = new QToolButton(this);
    contents->setText(QStringLiteral("Contents"));
    connect(back, &QToolButton::clicked, browser, &QTextBrowser::backward);
    connect(forward, &QToolButton::clicked, browser, &QTextBrowser::forward);
    connect(browser, &QTextBrowser::backwardAvailable, back, &QToolButton::setEnabled);
    connect(browser, &QTextBrowser::forwardAvailable, forward, &QToolButton::setEnabled);
    connect(contents, &QToolButton::clicked, this, [this] { ShowPage("index.html"); });

    auto* side = new QWidget(this);
    auto* sideColumn = new QVBoxLayout(side);
    sideColumn->setContentsMargins(0, 0, 0, 0);
    sideColumn->addWidget(txtSearch);
    sideColumn->addWidget(lstPages);

    auto* main = new QWidget(this);
    auto* mainColumn = new QVBoxLayout(main);
    mainColumn->setContentsMargins(0, 0, 0, 0);
    auto* tools = new QHBoxLayout;
    tools->addWidget(back);
    tools->addWidget(forward);
    tools->addWidget(contents);
    tools->addStretch();
    mainColumn->addLayout(tools);
    mainColumn->addWidget(browser);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(side);
    splitter->addWidget(main);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 600});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
    resize(860, 640);

    connect(txtSearch, &QLineEdit::textChanged, this,
            [this](const QString& text) { Search(text); });
    // Activation covers the keyboard and double clicks, while itemClicked covers single mouse
    // clicks; both show the current item.
    connect(lstPages, &QListWidget::itemActivated, this, [this] { PageChosen(); });
    connect(lstPages, &QListWidget::itemClicked, this, [this] { PageChosen(); });
    // An empty search fills the list with the full contents.
    Search(QString());
}

void HelpWindow::ShowPage(const QString& page) {
    browser->setSource(QUrl(page));
}

QString HelpWindow::CurrentPage() const {
    // fileName drops the folder and any fragment, so a page opened at a place still reports its
    // plain file name.
    return browser->source().fileName();
}

void HelpWindow::ReadPages() {
    // A non-empty list marks the pages as read. If no file could be opened, the list stays empty
    // and reading is tried again on the next search.
    if (!pageTexts_.empty())
        return;
    for (const HelpPage& page : HelpContents()) {
        QFile file(QString::fromStdString((folder_ / page.File).string()));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Converted from HTML to plain text so the search matches what the reader sees, not tags
        // or attributes.
        QTextDocument document;
        document.setHtml(QString::fromUtf8(file.readAll()));
        pageTexts_.emplace_back(QString::fromLatin1(page.File), document.toPlainText());
    }
}

void HelpWindow::Search(const QString& text) {
    // Trimmed, so a search of spaces only shows the contents. The trimmed text is kept for
    // PageChosen.
    lastSearch_ = text.trimmed();
    lstPages->clear();
    if (lastSearch_.isEmpty()) {
        for (const HelpPage& page : HelpContents()) {
            auto* item = new QListWidgetItem(QString::fromUtf8(page.Title), lstPages);
            // The file name is stored in UserRole, and PageChosen opens whatever it finds there.
            item->setData(Qt::UserRole, QString::fromLatin1(page.File));
        }
        return;
    }
    ReadPages();
    for (const HelpPage& page : HelpContents()) {
        // Pages whose file could not be read have no entry here and are left out of the results.
        for (const auto& [file, plain] : pageTexts_) {
            if (file != QLatin1String(page.File))
                continue;
            // Counts every case-insensitive occurrence: three hits in Card Counting list it as
            // "Card Counting (3)".
            const auto hits = plain.count(lastSearch_, Qt::CaseInsensitive);
            if (hits == 0)
                continue;
            auto* item = new QListWidgetItem(
                QStringLiteral("%1 (%2)").arg(QString::fromUtf8(page.Title)).arg(hits), lstPages);
            item->setData(Qt::UserRole, file);
        }
    }
    if (lstPages->count() == 0) {
        auto* none = new QListWidgetItem(QStringLiteral("Nothing found"), lstPages);
        // Not selectable and carrying no file in UserRole, so PageChosen ignores it.
        none->setFlags(Qt::NoItemFlags);
    }
}

void HelpWindow::PageChosen() {
    const QListWidgetItem* item = lstPages->currentItem();
    if (!item || item->data(Qt::UserRole).toString().isEmpty())
        return;
    ShowPage(item->data(Qt::UserRole).toString());
    if (!lastSearch_.isEmpty()) {
        // Searching from the start of the new page selects the first occurrence of the search
        // text.
        browser->moveCursor(QTextCursor::Start);
        browser->find(lastSearch_);
    }
}

HelpDesk::HelpDesk(std::filesystem::path folder, QObject* parent)
    : QObject(parent), folder_(std::move(folder)) {
    // Filtering the application sees every event of every object, which is how F1 is caught in any
    // window.
    qApp->installEventFilter(this);
}

HelpDesk::~HelpDesk() {
    qApp->removeEventFilter(this);
    // window_ is a QPointer, so it is null if the help window was already destroyed elsewhere, and
    // deleting null does nothing.
    delete window_;
}

void HelpDesk::Open(const QString& page, QWidget* over) {
    // Under a modal dialog the help must belong to it, or the dialog would block it.
    QWidget* owner = over && over->isModal() ? over : nullptr;
    // The first call creates the window; later calls reuse it, moving it to the new owner only
    // when the owner changes.
    if (!window_)
        window_ = new HelpWindow(folder_, owner);
    else if (window_->parentWidget() != owner) {
        // The geometry is saved around setParent, which hides the widget and can move it. The show
        // below makes it visible again.
        const QRect place = window_->geometry();
        window_->setParent(owner, Qt::Window);
        window_->setGeometry(place);
    }
    // Only one dialog is watched at a time: the filter on the previous owner is dropped before the
    // new one is recorded.
    if (over_ && over_ != owner)
        over_->removeEventFilter(this);
    over_ = owner;
    if (owner)
        owner->installEventFilter(this);
    window_->ShowPage(page);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

bool HelpDesk::eventFilter(QObject* watched, QEvent* event) {
    // Applies only while the help window belongs to the dialog being hidden and is on screen.
    if (event->type() == QEvent::Hide && watched == over_ && window_ && window_->isVisible() &&
        window_->parentWidget() == over_) {
        // The dialog closes: its help stays open on its own.
        const QRect place = window_->geometry();
        window_->setParent(nullptr, Qt::Window);
        window_->setGeometry(place);
        window_->show();
        over_ = nullptr;
        // Returns false so the dialog's own hide goes ahead.
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // The key reaches the window system's window first and then the widget: answer it once,
    // at the widget.
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only a bare F1 counts; Shift+F1 and every other key pass on.
    if (!widget || key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
        return false;
    // The active modal dialog comes first, then the active window, then the window holding the
    // widget that got the key.
    QWidget* front = QApplication::activeModalWidget();
    if (!front)
        front = QApplication::activeWindow();
    if (!front)
        front = widget->window();
    // F1 inside the help window itself is swallowed without reopening it or changing its page.
    if (front && front == window_)
        return true;
    // Returning true stops F1 from going any further once the help is opened.
    Open(HelpPageFor(front), front);
    return true;
}

}  // namespace dravik
