/*
 * Shows a fixed 480 by 300 borderless window that stays above the others, is centred on its screen
 * and closes on a left click. The picture is drawn once into a pixmap at the window's device pixel
 * ratio, and each paint only copies that pixmap. It is drawn again only when the ratio changes, as
 * on a move to a screen with other scaling.
 */
#include "ui/app/frmSplash.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "ui/widgets/MenuIcons.h"

namespace dravik {

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmSplash"));
    // Closing only hides the window and does not delete it, so its owner deletes it and may call
    // close on it more than once.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(480, 300);
    setCursor(Qt::PointingHandCursor);
    Center();
}

void frmSplash::Center() {
    // Before the window is shown, screen() may be null, so the primary screen is used; with no
    // screen at all the window stays where it is.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->geometry().center());
    move(frame.topLeft());
}

void frmSplash::paintEvent(QPaintEvent*) {
    const double ratio = devicePixelRatioF();
    // A null pixmap means nothing has been drawn yet. At a ratio of 1.5 the 480 by 300 window gets
    // a 720 by 450 pixmap marked 1.5, which drawPixmap at (0, 0) lays over the 480 by 300 logical
    // pixels.
    if (picture_.isNull() || picture_.devicePixelRatio() != ratio) {
        picture_ = QPixmap((QSizeF(size()) * ratio).toSize());
        picture_.setDevicePixelRatio(ratio);
        QPainter painter(&picture_);
        Draw(painter);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

void frmSplash::Draw(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient felt(QPointF(width() * 0.4, height() * 0.35), width() * 0.8);
    felt.setColorAt(0, QColor(34, 140, 74));
    felt.setColorAt(1, QColor(10, 70, 36));
    painter.fillRect(rect(), felt);
    painter.setPen(QPen(QColor(227, 192, 75), 3));
    painter.drawRect(QRectF(rect()).adjusted(6, 6, -6, -6));

    // The picture is asked for at the pixmap's own ratio, so it is as sharp as the rest of the
    // drawing.
    painter.drawPixmap(34, 62, ApplicationPicture(150, painter.device()->devicePixelRatioF()));

    QFont title(QStringLiteral("DejaVu Serif"));
    title.setPixelSize(56);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(QColor(20, 40, 25));
    const QRect titleBox(200, 70, width() - 220, 70);
    // The title is drawn twice: a dark copy 2 pixels down and to the right as its shadow, then the
    // gold text over it.
    painter.drawText(titleBox.translated(2, 2), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Dravik"));
    painter.setPen(QColor(255, 230, 120));
    painter.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Dravik"));

    QFont line(QStringLiteral("DejaVu Sans"));
    line.setPixelSize(17);
    line.setBold(true);
    painter.setFont(line);
    painter.setPen(QColor(240, 245, 235));
    painter.drawText(QRect(202, 140, width() - 220, 26), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Blackjack table and trainer"));
    line.setBold(false);
    line.setPixelSize(14);
    painter.setFont(line);
    painter.setPen(QColor(200, 225, 205));
    painter.drawText(QRect(202, 168, width() - 220, 22), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Version %1.%2.%3")
                         .arg(DRAVIK_VERSION_MAJOR)
                         .arg(DRAVIK_VERSION_MINOR)
                         .arg(DRAVIK_VERSION_PATCH));
    painter.drawText(QRect(20, height() - 44, width() - 40, 24), Qt::AlignCenter,
                     QStringLiteral("Shuffling up..."));
}

void frmSplash::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        close();
}

}  // namespace dravik
