#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// Drives the real widgets of a window test as a person would: by mouse and keyboard.
namespace dravik::widgets {

// Acts on the next modal window of type T as soon as it is up; a window that never comes is a
// failure, and whatever modal window stands then is closed so that the test can end.
template <class T>
void WhenShown(std::function<void(T*)> act) {
    auto* timer = new QTimer(qApp);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act = std::move(act)] {
        auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!window || !window->isVisible()) {
            if (++*tries < 5000)
                return;
            ADD_FAILURE() << "the expected window never appeared";
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
        } else {
            timer->stop();
            act(window);
        }
        timer->stop();
        timer->deleteLater();
    });
    timer->start(1);
}

inline void Click(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
}

inline void TypeInto(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

inline void ClickListItem(QListWidget* list, const QString& name) {
    const auto items = list->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << name.toStdString();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(items.front()).center());
}

}  // namespace dravik::widgets
