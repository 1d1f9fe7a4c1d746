#include "ui/widgets/QtClock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace dravik {

void QtClock::Wait(int milliseconds) {
    if (milliseconds <= 0) {
        // Even a zero pause lets what was just drawn reach the screen.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace dravik
