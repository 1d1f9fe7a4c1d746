/*
 * Builds the fixed-size message dialog: a painted wizard picture on the left, and a word-wrapped
 * message above a row holding the don't-show check box and OK. SetText replaces the message and
 * resizes the label and the window to fit it. OK stores a choice only when the check box is
 * enabled and MessageID is between 1 and 5. The choice goes first into the in-memory hint
 * settings, then into the master ini file under Messages, before the dialog is accepted.
 */
#include "ui/guide/frmMessage.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <algorithm>

#include "Game.h"
#include "config/ErrorReport.h"
#include "ui/guide/WizardArt.h"
#include "ui/guide/WizardText.h"

namespace {

// Logical pixel sizes; the picture label, the painted panel and the message column are all built
// from these.
constexpr int PictureWidth = 150;
constexpr int PictureHeight = 176;
constexpr int MessageWidth = 300;

// The wizard waving hello against a starry night sky.
QPixmap WizardPicture() {
    // The pixmap holds twice as many device pixels, 300x352. The ratio makes Qt lay it out and
    // paint into it as 150x176, so it stays sharp on high-density screens.
    const qreal ratio = 2.0;
    QPixmap picture(QSize(PictureWidth, PictureHeight) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);

    // Inset by one pixel so the 2-pixel border drawn last, centred on this path, stays inside the
    // pixmap.
    const QRectF frame(1.0, 1.0, PictureWidth - 2.0, PictureHeight - 2.0);
    QPainterPath panel;
    panel.addRoundedRect(frame, 10.0, 10.0);
    QLinearGradient sky(0.0, 0.0, 0.0, PictureHeight);
    sky.setColorAt(0.0, QColor(0x14, 0x1c, 0x4f));
    sky.setColorAt(0.75, QColor(0x35, 0x2a, 0x7e));
    sky.setColorAt(1.0, QColor(0x1f, 0x6b, 0x3c));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawPath(panel);

    // The clip keeps the stars, felt and figure inside the rounded panel. Restore removes the clip
    // and the transform before the border is drawn over them.
    p.save();
    p.setClipPath(panel);
    // Stars in the sky.
    const QPointF stars[] = {{14, 18}, {40, 40}, {128, 22},  {136, 64}, {22, 76},
                             {110, 8}, {70, 14}, {140, 110}, {10, 120}};
    for (std::size_t i = 0; i < std::size(stars); ++i) {
        // The radii cycle with the index: 0.8, 1.3, 1.8, then 0.8 again.
        const double r = 0.8 + (i % 3) * 0.5;
        p.setBrush(QColor(255, 250, 220, 200));
        p.drawEllipse(stars[i], r, r);
    }
    // A patch of felt to stand on.
    p.setBrush(QColor(0x1a, 0x7a, 0x42));
    // Centred 6 pixels below the bottom edge, so only the upper part of the ellipse shows inside
    // the clip.
    p.drawEllipse(QPointF(PictureWidth / 2.0, PictureHeight + 6.0), PictureWidth * 0.75, 26.0);

    dravik::WizardPose pose;
    pose.Visible = true;
    pose.Appear = 1.0;
    pose.Held = "Greet";
    pose.Clock = 1000;
    // Shifts and shrinks the figure, which is drawn at the origin, to fit the panel. Both changes
    // last only until restore.
    p.translate(-22.0, -24.0);
    p.scale(0.78, 0.78);
    dravik::PaintWizard(p, dravik::FigureFor(pose, QPointF(), 1.0));
    p.restore();

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x2b, 0x24, 0x5e), 2.0));
    p.drawPath(panel);
    return picture;
}

}  // namespace

frmMessage::frmMessage(dravik::Game& game, dravik::Presenter& reporter, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      game_(game),
      reporter_(reporter) {
    setWindowTitle(dravik::ProductName);

    picWizard = new QLabel(this);
    picWizard->setPixmap(WizardPicture());
    picWizard->setFixedSize(PictureWidth, PictureHeight);

    lblMessage = new QLabel(this);
    // Plain text, so any markup in a message is shown literally.
    lblMessage->setTextFormat(Qt::PlainText);
    lblMessage->setWordWrap(true);
    lblMessage->setAlignment(Qt::AlignCenter);
    lblMessage->setFrameShape(QFrame::Box);
    lblMessage->setLineWidth(1);
    lblMessage->setMargin(8);
    lblMessage->setAutoFillBackground(true);
    QPalette palette = lblMessage->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, QColor(0x00, 0x64, 0x00));
    lblMessage->setPalette(palette);
    QFont font("Arial");
    font.setPointSizeF(11.25);
    lblMessage->setFont(font);
    // Only the width is fixed here; SetText fixes the height for each message.
    lblMessage->setFixedWidth(MessageWidth);

    chkDontShow = new QCheckBox("&Don't Show This Message Again.", this);
    cmdOK = new QPushButton("&OK", this);
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    cmdOK->setMinimumWidth(88);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setHorizontalSpacing(12);
    layout->setVerticalSpacing(8);
    // The picture spans both rows and is top-aligned, so the message and the button row sit beside
    // it.
    layout->addWidget(picWizard, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(lblMessage, 0, 1);
    auto* row = new QHBoxLayout();
    row->addWidget(chkDontShow);
    row->addStretch();
    row->addWidget(cmdOK);
    layout->addLayout(row, 1, 1);
    // Sizes the window for an empty message, which yields the minimum message height.
    SetText({});
}

void frmMessage::SetText(const std::string& text) {
    const QString shown = QString::fromStdString(dravik::CaptionText(text));
    lblMessage->setText(shown);
    // The window keeps a fixed size, tall enough for the whole message.
    const QFontMetrics metrics(lblMessage->font());
    // With the margin of 8 and the 1-pixel box frame, inner is 300 - 2 * 9 = 282 pixels, the width
    // the text actually wraps in.
    const int inner = MessageWidth - 2 * (lblMessage->margin() + lblMessage->frameWidth());
    // The 100000 height leaves room for any message. The measure uses the same wrapping and
    // alignment as the label.
    const int textHeight =
        metrics.boundingRect(QRect(0, 0, inner, 100000), Qt::TextWordWrap | Qt::AlignCenter, shown)
            .height();
    const int height = textHeight + 2 * (lblMessage->margin() + lblMessage->frameWidth()) + 4;
    // Every message gets at least 176 - 40 = 136 pixels. Text measuring 100 pixels gives 100 + 18
    // + 4 = 122, which is raised to 136.
    lblMessage->setFixedHeight(std::max(height, PictureHeight - 40));
    // Activating the layout first makes sizeHint reflect the label's new height before the window
    // is fixed to it.
    layout()->activate();
    setFixedSize(sizeHint());
}

void frmMessage::cmdOK_Click() {
    // With the check box disabled nothing is stored, whatever MessageID holds.
    if (chkDontShow->isEnabled()) {
        struct Hint {
            const char* Key;
            bool dravik::OptionalMessages::*Flag;
        };
        // Entry n - 1 serves MessageID n: 1 is Tours, 3 is Resolution and 5 is NoCurrentPlayer.
        static const Hint hints[] = {
            {"Tours", &dravik::OptionalMessages::Tours},
            {"Colors", &dravik::OptionalMessages::Colors},
            {"Resolution", &dravik::OptionalMessages::Resolution},
            {"NoSoundCard", &dravik::OptionalMessages::NoSoundCard},
            {"NoCurrentPlayer", &dravik::OptionalMessages::NoCurrentPlayer}};
        if (MessageID >= 1 && MessageID <= 5) {
            const Hint& hint = hints[MessageID - 1];
            // A ticked box stores false, so the message stays hidden; an unticked box stores true.
            const bool show = !chkDontShow->isChecked();
            // The hints are copied, one field is changed through the member pointer, and the whole
            // set is written back with SetHints.
            dravik::OptionalMessages shown = game_.Settings().Hints();
            shown.*hint.Flag = show;
            game_.Settings().SetHints(shown);
            // The ini value is the text True or False under Messages, keyed by the hint's name.
            // The in-memory settings already hold the choice before this write runs.
            dravik::Trap(reporter_, "frmMessage.cmdOK_Click", [&] {
                game_.Settings().MasterIni().SaveSetting("Messages", hint.Key,
                                                         std::string(show ? "True" : "False"));
            });
        }
    }
    // Closed even when the choice could not be stored: the report has told the player, and
    // OK must not turn into a button that cannot close its window.
    accept();
}
