/*
 * Puts the guide's animation engine on screen as two floating windows: the wizard figure and its
 * speech balloon. Each command goes to `engine_` and then to `Kick`, which with real-time timing
 * starts a 33 ms timer. Each `Tick` advances the engine by the time actually passed, and `Refresh`
 * redraws from the engine's pose, keeping the figure on screen and placing the balloon above or
 * beside its head. Without real-time timing no timer exists, and `Advance` moves the engine by a
 * given step instead. Both windows draw into an image first and take their window shape from its
 * opaque pixels. Speech goes through the given port or, when none is given, through an owned
 * `Voice`.
 */
#include "ui/guide/GuideCharacter.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

#include "config/DravikError.h"
#include "ui/guide/Voice.h"
#include "ui/guide/WizardArt.h"

namespace dravik {

namespace {

// A tool window without frame or shadow that stays on top and never takes focus.
constexpr Qt::WindowFlags FloatingFlags = Qt::Tool | Qt::FramelessWindowHint |
                                          Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint |
                                          Qt::WindowDoesNotAcceptFocus;

// Together with NoFocus, showing without activating keeps focus on the window the player is using
// when the guide appears.
void MakeFloating(QWidget& window) {
    window.setWindowFlags(FloatingFlags);
    window.setAttribute(Qt::WA_TranslucentBackground);
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    window.setFocusPolicy(Qt::NoFocus);
}

// Returns the available area of the screen under the point, else of the primary screen, else an
// invalid rect, which every caller here treats as no limit.
QRect ScreenAreaAround(QPoint point) {
    QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

}  // namespace

// A frameless window that floats over everything, drawn into an image first so that only its
// drawn pixels take part: the rest lets clicks through and stays clear even where the desktop
// cannot blend transparent windows.
class FloatingWindow : public QWidget {
  public:
    explicit FloatingWindow(GuideCharacter& owner) : owner_(owner) {
        MakeFloating(*this);
        setWindowTitle("Wizard");
    }

    // Draws the window afresh and shapes it to what was drawn.
    void Present() {
        // The image is made at the device pixel ratio so drawing stays sharp. For the shape it is
        // scaled back to the widget's size, because the mask is measured in logical pixels.
        const qreal ratio = devicePixelRatioF();
        frame_ = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        frame_.setDevicePixelRatio(ratio);
        frame_.fill(Qt::transparent);
        {
            QPainter painter(&frame_);
            painter.setRenderHint(QPainter::Antialiasing);
            Draw(painter);
        }
        // A screen without window shapes (the offscreen one of the tests) has nothing to cut.
        static const bool shaped = QGuiApplication::platformName() != QLatin1String("offscreen");
        if (shaped) {
            const QRegion shape =
                DrawnRegion(ratio == 1.0 ? frame_ : frame_.scaled(size(), Qt::IgnoreAspectRatio),
                            MaskThreshold);
            // The mask is reset only when the shape changes. A completely clear frame still gets a
            // one-pixel shape.
            if (shape != mask())
                setMask(shape.isEmpty() ? QRegion(0, 0, 1, 1) : shape);
        }
        update();
    }

  protected:
    virtual void Draw(QPainter& painter) = 0;

    // Source composition copies the frame's alpha unchanged, so old pixels are replaced rather
    // than blended over.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, frame_);
    }

    // A right-click on either window opens the owner's menu at the pointer.
    void contextMenuEvent(QContextMenuEvent* event) override {
        owner_.ContextMenu()->popup(event->globalPos());
    }

    GuideCharacter& owner_;
    // Faint glows below this opacity are left out of the window's shape.
    int MaskThreshold = 24;

  private:
    // The pixels more opaque than `threshold`, as a region of row spans.
    static QRegion DrawnRegion(const QImage& image, int threshold) {
        std::vector<QRect> spans;
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            int start = -1;
            // x runs one column past the end, so a span reaching the right edge is still closed.
            // For example, alpha above the threshold at x 3 to 5 gives the span (3, y, 3, 1).
            for (int x = 0; x <= image.width(); ++x) {
                const bool drawn = x < image.width() && qAlpha(line[x]) > threshold;
                if (drawn && start < 0)
                    start = x;
                if (!drawn && start >= 0) {
                    spans.emplace_back(start, y, x - start, 1);
                    start = -1;
                }
            }
        }
        QRegion region;
        // Spans come out row by row, left to right, without overlap, which is the order setRects
        // expects.
        region.setRects(spans.data(), static_cast<int>(spans.size()));
        return region;
    }

    QImage frame_;
};

// The window the wizard is drawn in: transparent around the figure, always on top.
class WizardWindow : public FloatingWindow {
  public:
    // The figure window has a fixed size, Width() by Height(), which is the art size in pixels.
    explicit WizardWindow(GuideCharacter& owner) : FloatingWindow(owner) {
        setFixedSize(owner.Width(), owner.Height());
    }

  protected:
    void Draw(QPainter& painter) override {
        // Maps art units onto the window so PaintWizard can draw in art coordinates.
        painter.scale(width() / WizardArtWidth, height() / WizardArtHeight);
        PaintWizard(painter, FigureFor(owner_.Engine().Pose(), QPointF(pos()),
                                       GuideCharacter::PixelsPerUnit));
    }

    // The player may drag the wizard out of the way.
    void mousePressEvent(QMouseEvent* event) override {
        // Keeps the pointer's offset from the wizard's top-left corner, so a drag does not make
        // the figure jump to the pointer.
        if (event->button() == Qt::LeftButton)
            grab_ = event->globalPosition().toPoint() - QPoint(owner_.Left(), owner_.Top());
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        // No drag while the pose says the engine is moving the wizard itself.
        if (!(event->buttons() & Qt::LeftButton) || owner_.Engine().Pose().Moving)
            return;
        const QPoint at = event->globalPosition().toPoint() - grab_;
        owner_.SetLeft(at.x());
        owner_.SetTop(at.y());
    }

  private:
    QPoint grab_;
};

// The speech balloon: a rounded cloud with a tail towards the wizard's head. The text comes
// up word by word as it is said.
class BalloonWindow : public FloatingWindow {
  public:
    enum class Tail { Down, Left, Right };

    explicit BalloonWindow(GuideCharacter& owner) : FloatingWindow(owner) {
        // A balloon keeps every pixel with any opacity in its shape, including its faint shadow.
        MaskThreshold = 0;
        font_ = QFont("Arial");
        font_.setPointSizeF(10.5);
    }

    // Lays the balloon out for the whole text; returns whether it changed.
    bool SetText(const std::string& text) {
        // Unchanged text returns false and keeps the current layout.
        if (text == text_)
            return false;
        text_ = text;
        const QFontMetrics metrics(font_);
        // Wraps at 250 pixels inside a very tall rect, so the height is whatever the wrapped text
        // needs.
        const QRect bounds =
            metrics.boundingRect(QRect(0, 0, MaxTextWidth, 100000),
                                 Qt::TextWordWrap | Qt::AlignLeft, QString::fromStdString(text));
        // Adds 2 pixels of width and never goes below 40 by 16.
        textSize_ = QSize(std::max(bounds.width() + 2, 40), std::max(bounds.height(), 16));
        return true;
    }

    // How much of the text has been said; shown at the next Place.
    void SetShown(int bytes) { shown_ = bytes; }

    // The text area plus 12 pixels each side and 9 above and below; for example, text of 100 by 32
    // gives a body of 124 by 50.
    QSize BodySize() const { return textSize_ + QSize(2 * PadX, 2 * PadY); }

    // Places the balloon so its tail ends at `tip`, on the side given.
    void Place(QPoint tip, Tail tail, const QRect& area) {
        // Example: a Down tail with the tip at (500, 300) and a 124 by 50 body makes the window
        // 128 by 72, with its top-left at (438, 228) before being kept inside the area.
        tail_ = tail;
        const QSize body = BodySize();
        QSize size = body + QSize(Shadow, Shadow);
        if (tail == Tail::Down)
            size.rheight() += TailLength;
        else
            size.rwidth() += TailLength;
        QPoint topLeft;
        if (tail == Tail::Down) {
            topLeft = QPoint(tip.x() - body.width() / 2, tip.y() - size.height());
        } else if (tail == Tail::Left) {
            topLeft = QPoint(tip.x(), tip.y() - body.height() / 2);
        } else {
            topLeft = QPoint(tip.x() - size.width(), tip.y() - body.height() / 2);
        }
        // std::max pins a balloon larger than the area to the area's left or top edge.
        if (area.isValid()) {
            topLeft.setX(std::clamp(topLeft.x(), area.left(),
                                    std::max(area.left(), area.right() - size.width())));
            topLeft.setY(std::clamp(topLeft.y(), area.top(),
                                    std::max(area.top(), area.bottom() - size.height())));
        }
        // Draw aims the tail's point at the tip, measured from the window's own corner. After
        // clamping, the tip may lie away from the body's centre.
        tipInside_ = tip - topLeft;
        if (this->size() != size)
            setFixedSize(size);
        if (pos() != topLeft)
            move(topLeft);
        Present();
    }

  protected:
    void Draw(QPainter& painter) override {
        const QSize body = BodySize();
        // A Left tail needs room on the left, so the body moves right by the tail length.
        QRectF box(QPointF(0.5, 0.5), QSizeF(body) - QSizeF(1.0, 1.0));
        if (tail_ == Tail::Left)
            box.translate(TailLength, 0.0);

        QPainterPath shape;
        shape.addRoundedRect(box, 12.0, 12.0);
        QPainterPath tail;
        const QPointF tip(tipInside_);
        if (tail_ == Tail::Down) {
            // The tail's base stays 24 pixels clear of each corner, off the 12-pixel rounding,
            // while its point still ends at the tip.
            const double x = std::clamp(tip.x(), box.left() + 24.0, box.right() - 24.0);
            tail.moveTo(x - 9.0, box.bottom() - 2.0);
            tail.quadTo(x - 2.0, box.bottom() + 8.0, tip.x(), tip.y() - 1.0);
            tail.quadTo(x + 4.0, box.bottom() + 6.0, x + 9.0, box.bottom() - 2.0);
        } else {
            // The same for a side tail, 16 pixels clear of the top and bottom.
            const double y = std::clamp(tip.y(), box.top() + 16.0, box.bottom() - 16.0);
            const double edge = tail_ == Tail::Left ? box.left() + 2.0 : box.right() - 2.0;
            const double out = tail_ == Tail::Left ? -1.0 : 1.0;
            tail.moveTo(edge, y - 8.0);
            tail.quadTo(edge + out * 8.0, y - 1.0, tip.x() - out, tip.y());
            tail.quadTo(edge + out * 6.0, y + 4.0, edge, y + 8.0);
        }
        tail.closeSubpath();
        // Merging the tail into the body lets one outline be stroked and filled, with no seam
        // between them.
        shape = shape.united(tail).simplified();

        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 50));
        // The shadow is the same shape offset by (2.8, 4) in translucent black, drawn beneath the
        // balloon.
        painter.drawPath(shape.translated(Shadow * 0.7, Shadow));
        painter.setPen(QPen(QColor(0x3b, 0x33, 0x66), 1.8));
        painter.setBrush(QColor(0xff, 0xfd, 0xef));
        painter.drawPath(shape);

        painter.setFont(font_);
        painter.setPen(QColor(0x1d, 0x17, 0x45));
        const QRectF text(box.left() + PadX, box.top() + PadY, textSize_.width(),
                          textSize_.height());
        // shown_ counts bytes of text_ and is clamped, so a count past the end shows the whole
        // text.
        const int shown = std::clamp(shown_, 0, static_cast<int>(text_.size()));
        painter.drawText(text, Qt::TextWordWrap | Qt::AlignLeft,
                         QString::fromStdString(text_.substr(0, static_cast<std::size_t>(shown))));
    }

  private:
    static constexpr int MaxTextWidth = 250;
    static constexpr int PadX = 12;
    static constexpr int PadY = 9;
    static constexpr int TailLength = 18;
    static constexpr int Shadow = 4;

    QFont font_;
    std::string text_;
    int shown_ = 0;
    QSize textSize_{40, 16};
    Tail tail_ = Tail::Down;
    QPoint tipInside_;
};

// speech_ points at the given port, or at the owned Voice when none is passed; the engine speaks
// through it.
GuideCharacter::GuideCharacter(Timing timing, SpeechPort* speech, RandomSource* random,
                               QObject* parent)
    : QObject(parent),
      timing_(timing),
      ownVoice_(speech ? nullptr : std::make_unique<Voice>()),
      speech_(speech ? speech : ownVoice_.get()),
      engine_(*speech_, random) {
    window_ = std::make_unique<WizardWindow>(*this);
    balloon_ = std::make_unique<BalloonWindow>(*this);
    menu_ = std::make_unique<QMenu>();
    QAction* hide = menu_->addAction("Hide");
    // Hiding from the menu also tells the owner through OnUserHide, unlike a Hide command.
    connect(hide, &QAction::triggered, this, [this] {
        HideNow();
        if (OnUserHide)
            OnUserHide();
    });
    // Every visibility change redraws and is passed on as VisibleChanged.
    engine_.OnVisibleChanged = [this](bool visible) {
        Refresh();
        emit VisibleChanged(visible);
    };
    // Only real-time timing gets a timer, ticking about 30 times a second.
    if (timing_ == Timing::RealTime) {
        timer_ = new QTimer(this);
        timer_->setInterval(33);
        connect(timer_, &QTimer::timeout, this, &GuideCharacter::Tick);
    }
}

// The callback is cleared before Stop, so stopping during destruction neither calls Refresh nor
// emits VisibleChanged.
GuideCharacter::~GuideCharacter() {
    engine_.OnVisibleChanged = nullptr;
    engine_.Stop();
}

// Only "Wizard", in any letter case, is accepted; any other name throws a FileRead error.
void GuideCharacter::Load(const std::string& name) {
    if (QString::fromStdString(name).compare("Wizard", Qt::CaseInsensitive) != 0)
        throw DravikError(ErrorNumber::FileRead,
                          "The guide character \"" + name + "\" could not be loaded.");
}

// The art width in pixels, rounded to the nearest whole pixel.
int GuideCharacter::Width() const {
    return static_cast<int>(std::lround(WizardArtWidth * PixelsPerUnit));
}

int GuideCharacter::Height() const {
    return static_cast<int>(std::lround(WizardArtHeight * PixelsPerUnit));
}

void GuideCharacter::SetLeft(int left) {
    engine_.SetPosition(left, engine_.Top());
    Refresh();
}

void GuideCharacter::SetTop(int top) {
    engine_.SetPosition(engine_.Left(), top);
    Refresh();
}

// Each command hands its work to the engine, then Kick starts the clock if needed and redraws.
void GuideCharacter::Show() {
    engine_.Show();
    Kick();
}
void GuideCharacter::Hide() {
    engine_.Hide();
    Kick();
}
void GuideCharacter::Play(const std::string& animation) {
    engine_.Play(animation);
    Kick();
}
void GuideCharacter::Speak(const std::string& text) {
    engine_.Speak(text);
    Kick();
}
void GuideCharacter::GestureAt(int x, int y) {
    engine_.GestureAt(x, y);
    Kick();
}
void GuideCharacter::MoveTo(int x, int y) {
    engine_.MoveTo(x, y);
    Kick();
}
// Stop and HideNow only redraw; they never start the timer.
void GuideCharacter::Stop() {
    engine_.Stop();
    Refresh();
}
void GuideCharacter::HideNow() {
    engine_.HideNow();
    Refresh();
}

// Only the owned Voice has a volume. With an outside speech port, setting it does nothing and
// reading it gives 0.
void GuideCharacter::SetVoiceVolume(int level) {
    if (ownVoice_)
        ownVoice_->SetVolume(level);
}

int GuideCharacter::VoiceVolume() const {
    return ownVoice_ ? ownVoice_->Volume() : 0;
}

QWidget* GuideCharacter::CharacterWindow() const {
    return window_.get();
}
QWidget* GuideCharacter::SpeechBalloon() const {
    return balloon_.get();
}

// Moves time forward by a given step, for use when no timer runs.
void GuideCharacter::Advance(int milliseconds) {
    engine_.Advance(milliseconds);
    Refresh();
}

void GuideCharacter::Kick() {
    // The timer starts only if it is not already running and the engine is busy or visible.
    // Restarting clock_ makes the first tick measure from this moment.
    if (timer_ && !timer_->isActive() && (engine_.Busy() || engine_.Visible())) {
        clock_.start();
        timer_->start();
    }
    Refresh();
}

void GuideCharacter::Tick() {
    // A long stall (a modal box elsewhere) is not made up in one leap.
    const int elapsed = static_cast<int>(std::clamp<qint64>(clock_.restart(), 0, 250));
    engine_.Advance(elapsed);
    Refresh();
    // The timer stops once the engine is idle and hidden; the next command restarts it through
    // Kick.
    if (!engine_.Busy() && !engine_.Visible())
        timer_->stop();
}

QPoint GuideCharacter::ShownTopLeft() const {
    // The character always stays on the screen, even when asked to stand beside a window at
    // the screen's edge.
    QPoint at(engine_.Left(), engine_.Top());
    // The screen is chosen by the figure's centre.
    const QRect area = ScreenAreaAround(at + QPoint(Width() / 2, Height() / 2));
    if (area.isValid()) {
        // QRect::right() is one less than left + width, hence the + 1: on an area from 0 to 1919
        // with a width of 120, x can reach 1800.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - Width())));
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - Height())));
    }
    return at;
}

void GuideCharacter::Refresh() {
    // Visibility callbacks can call Refresh before window_ has been created.
    if (!window_)
        return;
    const WizardPose& pose = engine_.Pose();
    if (!pose.Visible) {
        balloon_->hide();
        window_->hide();
        return;
    }
    const QPoint at = ShownTopLeft();
    if (window_->pos() != at)
        window_->move(at);
    window_->Present();
    if (!window_->isVisible())
        window_->show();

    // A pose with no balloon text hides the balloon but keeps the figure shown.
    if (pose.Balloon.empty()) {
        balloon_->hide();
        return;
    }
    balloon_->SetText(pose.Balloon);
    balloon_->SetShown(pose.BalloonShown);
    const QRect area = ScreenAreaAround(at + QPoint(Width() / 2, Height() / 2));
    const QSize body = balloon_->BodySize();
    // Above the hat when there is room, otherwise beside the head on the roomier side.
    const QPoint overHead = at + QPoint(Width() / 2 + 6, Height() / 6);
    // 22 is the tail length plus the shadow (18 + 4), so the test checks that the whole balloon
    // fits below the top of the screen area.
    if (!area.isValid() || overHead.y() - body.height() - 22 >= area.top()) {
        balloon_->Place(overHead, BalloonWindow::Tail::Down, area);
    } else {
        const int headY = at.y() + Height() * 2 / 5;
        // The right side is chosen when the balloon fits there with 24 pixels to spare; otherwise
        // it goes on whichever side has more room.
        const bool rightSide = !area.isValid() ||
                               at.x() + Width() + body.width() + 24 <= area.right() ||
                               at.x() - area.left() < area.right() - (at.x() + Width());
        if (rightSide)
            balloon_->Place(QPoint(at.x() + Width() * 3 / 4, headY), BalloonWindow::Tail::Left,
                            area);
        else
            balloon_->Place(QPoint(at.x() + Width() / 4, headY), BalloonWindow::Tail::Right, area);
    }
    // Raised only when first shown, so the balloon sits above the figure window.
    if (!balloon_->isVisible()) {
        balloon_->show();
        balloon_->raise();
    }
}

}  // namespace dravik
