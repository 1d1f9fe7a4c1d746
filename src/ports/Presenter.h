#pragma once

#include <string>

namespace dravik {

enum class BoxIcon { Information, Warning, Critical, Question };

// How the game talks to the player: messages, questions, boxes and error reports.
class Presenter {
  public:
    virtual ~Presenter() = default;

    // A message of table play or a trainer. `text` may hold alternatives separated by "|";
    // `animation` is a guide-character animation or empty; `gesture` points at the table first.
    // Returns when the player has had the message.
    virtual void ShowMessage(const std::string& text, const std::string& animation,
                             bool gesture) = 0;
    // A one-time hint with its "Don't Show This Message Again." box (message numbers 1 to 5).
    virtual void ShowOptionalMessage(const std::string& text, int messageId) = 0;
    // A Yes/No question titled "Attention"; true for Yes.
    virtual bool AskYesNo(const std::string& text) = 0;
    // A Yes/No question under a title of its own ("Insurance"); true for Yes. A presenter
    // without titled questions asks it as the "Attention" one.
    virtual bool AskYesNoTitled(const std::string& title, const std::string& text) {
        static_cast<void>(title);
        return AskYesNo(text);
    }
    // A plain message box with an OK button.
    virtual void ShowBox(const std::string& title, const std::string& text, BoxIcon icon) = 0;
    // The standard error report: `clipboardText` goes on the clipboard, `shownText` is shown
    // titled "Attention" with the information icon. Closes the splash window first.
    virtual void ShowErrorReport(const std::string& clipboardText,
                                 const std::string& shownText) = 0;
    // The guide character explains the dialog of that class ("frmBank"), standing over the
    // dialog's frame (screen pixels), and returns once it has finished or was stopped. Nothing
    // happens while the guide is busy, or without a guide.
    virtual void ExplainDialog(const std::string& form, int left, int top, int width, int height) {
        static_cast<void>(form);
        static_cast<void>(left);
        static_cast<void>(top);
        static_cast<void>(width);
        static_cast<void>(height);
    }
};

}  // namespace dravik
