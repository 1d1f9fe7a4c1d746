#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <filesystem>
#include <vector>

class QLineEdit;
class QListWidget;
class QTextBrowser;
class QToolButton;

namespace dravik {

// One page of the help, as the contents list shows it.
struct HelpPage {
    const char* File;
    const char* Title;
};

// The pages in the order of the contents.
const std::vector<HelpPage>& HelpContents();

// The page about a window of the program ("house-rules.html" for the House Rules dialog), by
// the window's class; the contents for a window that has no page of its own.
QString HelpPageFor(const QWidget* window);

// The help: a page browser with the contents beside it and a search over every page.
class HelpWindow : public QWidget {
    Q_OBJECT

  public:
    explicit HelpWindow(std::filesystem::path folder, QWidget* parent = nullptr);

    // Shows a page of the help folder; `page` may name a place in it ("counting.html#true-count").
    void ShowPage(const QString& page);
    // The file name of the page on show ("counting.html").
    QString CurrentPage() const;
    // Lists the pages that hold `text` (any letter case); an empty text lists the contents.
    void Search(const QString& text);

    QLineEdit* txtSearch = nullptr;
    QListWidget* lstPages = nullptr;
    QTextBrowser* browser = nullptr;

  private:
    void PageChosen();
    // The plain text of every page, read once for the search.
    void ReadPages();

    std::filesystem::path folder_;
    std::vector<std::pair<QString, QString>> pageTexts_;  // file, plain text
    QString lastSearch_;
};

// Opens the help window at the page of the window in front when F1 is pressed anywhere in the
// program, and keeps one help window for the whole program.
class HelpDesk : public QObject {
    Q_OBJECT

  public:
    explicit HelpDesk(std::filesystem::path folder, QObject* parent = nullptr);
    ~HelpDesk() override;

    // Opens `page` in the help window, over `over` (the window the player is in, or null). A
    // modal dialog blocks every other window, so the help stands over it while it is open.
    void Open(const QString& page, QWidget* over);
    HelpWindow* Window() const { return window_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::filesystem::path folder_;
    QPointer<HelpWindow> window_;
    QPointer<QWidget> over_;
};

}  // namespace dravik
