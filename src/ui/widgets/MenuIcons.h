#pragma once

#include <QIcon>

class QMenuBar;
class QPainter;

namespace dravik {

// The pictures beside the menu entries, drawn as shapes so that they stay crisp at every
// size and screen scale. The numbers are the places in the program's image list.
enum class MenuPicture {
    Card = 0,
    Bank = 1,
    Exit = 2,
    Options = 3,
    Strategy = 4,
    WizardHat = 6,
    Calculator = 7,
    Contents = 8,
    Web = 9,
    About = 10,
    Counting = 11,
    Colors = 12,
    PlaySets = 13,
    HouseRules = 14,
    Log = 15,
};

QIcon MenuIcon(MenuPicture picture);

// Paints `picture` into the square `side` x `side` at the painter's origin.
void PaintMenuPicture(QPainter& painter, MenuPicture picture, double side);

// Gives every entry of the menu bar that has a picture its icon, by the entry's caption, so
// entries added later by other menus find theirs too.
void SetMenuIcons(QMenuBar* bar);

// The program's own icon: a card fan with a chip on green felt. Every size is drawn at once, so
// it is set on a window only after the window is up.
QIcon ApplicationIcon();
// The same drawing at one size, `side` pixels square on a screen of `deviceRatio`.
QPixmap ApplicationPicture(int side, double deviceRatio = 1.0);

}  // namespace dravik
