#pragma once

#include <QWidget>
#include <string>
#include <vector>

namespace dravik {

class Presenter;

// One step of a dialog's explanation: a line the guide says, or an animation it plays.
struct GuideLine {
    enum class Kind { Speak, Play };
    Kind What = Kind::Speak;
    std::string Text;
};

// What the guide says about the dialog of that class ("frmBank"); empty for a dialog it has
// nothing to say about.
const std::vector<GuideLine>& DialogHelpScript(const std::string& form);

// The class name of a window without its namespace: the name its help goes by.
std::string FormName(const QWidget* window);

// The help picture of a dialog: a click makes the guide explain the dialog. It looks pressed
// while the button is held over it.
class HelpPicture : public QWidget {
    Q_OBJECT

  public:
    // `messages` is borrowed: the presenter whose guide explains the dialog.
    HelpPicture(Presenter& messages, QWidget* parent);

    bool Pressed() const { return pressed_; }
    // The guide explains the dialog this picture is on; the presenter does nothing while the
    // guide is busy.
    void WizardHelp();

    QSize sizeHint() const override { return {36, 36}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    Presenter& messages_;
    bool pressed_ = false;
};

}  // namespace dravik
