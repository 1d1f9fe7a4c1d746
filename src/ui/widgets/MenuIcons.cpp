/*
 * Paints the program's small pictures in code inside a unit square scaled to the requested side,
 * and wraps them as icons. PaintMenuPicture draws one picture, PictureEngine redraws it at
 * whatever size and device scale a menu asks for, and SetMenuIcons attaches those icons to menu
 * entries by their normalised caption. The application picture comes from an SVG drawing in the
 * compiled-in resources; AppIconEngine's painted felt, cards and chip are used when that drawing
 * is not valid.
 */
#include "ui/widgets/MenuIcons.h"

#include <QAction>
#include <QIconEngine>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSvgRenderer>
#include <QtMath>
#include <cmath>
#include <map>

// The icon's drawing lives in the resources of a static library, which must be brought in by
// name.
static void InitIconResources() {
    // Q_INIT_RESOURCE expands to a declaration and a call that must not sit inside a namespace,
    // which is why it lives in this free static function outside dravik.
    Q_INIT_RESOURCE(icons);
}

namespace dravik {

namespace {

// Colours shared by the painters below. All their sizes and pen widths are given in the same unit
// square.
const QColor Ink(40, 40, 48);
const QColor Felt(22, 110, 58);
const QColor ChipRed(200, 32, 40);
const QColor Gold(228, 180, 40);
const QColor Paper(252, 252, 246);
const QColor Blue(40, 90, 190);

// Draws a card the size of r, rotated by angle degrees about r's centre. The painter is saved and
// restored, so the translation and rotation do not carry into the caller's later drawing.
void Card(QPainter& p, QRectF r, double angle, const QColor& pip) {
    p.save();
    p.translate(r.center());
    p.rotate(angle);
    const QRectF card(-r.width() / 2, -r.height() / 2, r.width(), r.height());
    p.setPen(QPen(Ink, 0.05));
    p.setBrush(Paper);
    p.drawRoundedRect(card, 0.08, 0.08);
    p.setPen(Qt::NoPen);
    p.setBrush(pip);
    // A diamond pip in the middle.
    QPainterPath diamond;
    // The pip is 0.22 wide and 0.32 tall in unit coordinates whatever the card's size, and is
    // centred on the card.
    diamond.moveTo(0, -0.16);
    diamond.lineTo(0.11, 0);
    diamond.lineTo(0, 0.16);
    diamond.lineTo(-0.11, 0);
    diamond.closeSubpath();
    p.drawPath(diamond);
    p.restore();
}

// Draws three rings: the body, a dashed paper ring at 0.72 of the radius that leaves paper dashes
// around the rim, and a lighter centre at 0.45. For radius 0.2 the dashed ring sits at 0.144 with
// a pen 0.044 wide. The pen and brush are left as the last ring set them.
void Chip(QPainter& p, QPointF centre, double radius, const QColor& colour) {
    p.setPen(QPen(Ink, 0.04));
    p.setBrush(colour);
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(Paper, radius * 0.22, Qt::DashLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius * 0.72, radius * 0.72);
    p.setPen(QPen(Ink, 0.03));
    p.setBrush(colour.lighter(115));
    p.drawEllipse(centre, radius * 0.45, radius * 0.45);
}

// The cone runs from its tip at (0.5, 0.06) down to y 0.74 along two mirrored curves; the brim
// ellipse is drawn after the cone, over its base.
void Hat(QPainter& p) {
    QPainterPath hat;
    hat.moveTo(0.5, 0.06);
    hat.cubicTo(0.56, 0.3, 0.66, 0.55, 0.74, 0.74);
    hat.lineTo(0.26, 0.74);
    hat.cubicTo(0.36, 0.5, 0.42, 0.3, 0.5, 0.06);
    p.setPen(QPen(Ink, 0.04));
    p.setBrush(QColor(60, 60, 170));
    p.drawPath(hat);
    p.drawEllipse(QRectF(0.1, 0.68, 0.8, 0.2));
    p.setPen(Qt::NoPen);
    p.setBrush(Gold);
    // Ten vertices alternate between the outer radius s and an inner radius of 0.45 s, starting
    // straight up and turning 36 degrees each time, which makes a five-pointed star. For s 0.09 at
    // (0.5, 0.45), the first point is (0.5, 0.36).
    const auto star = [&](double x, double y, double s) {
        QPainterPath path;
        for (int i = 0; i < 10; ++i) {
            const double radius = i % 2 == 0 ? s : s * 0.45;
            const double a = -M_PI / 2 + i * M_PI / 5;
            const QPointF point(x + radius * std::cos(a), y + radius * std::sin(a));
            if (i == 0)
                path.moveTo(point);
            else
                path.lineTo(point);
        }
        path.closeSubpath();
        p.drawPath(path);
    };
    star(0.5, 0.45, 0.09);
    star(0.6, 0.62, 0.05);
    star(0.4, 0.25, 0.04);
}

void Grid(QPainter& p, bool coloured) {
    p.setPen(QPen(Ink, 0.04));
    p.setBrush(Paper);
    p.drawRect(QRectF(0.1, 0.12, 0.8, 0.76));
    // Cell colours cycle with r + c, so each row is the one above shifted by one: row 1, column 2
    // takes index 0, red.
    const QColor cells[3] = {QColor(220, 60, 60), QColor(60, 160, 70), Gold};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            p.setPen(Qt::NoPen);
            p.setBrush(coloured ? cells[(r + c) % 3] : QColor(150, 150, 150));
            // Columns start at 0.18, 0.42 and 0.66 and are 0.18 wide, so the last ends at 0.84,
            // inside the frame that ends at 0.9.
            p.drawRect(QRectF(0.18 + c * 0.24, 0.2 + r * 0.22, 0.18, 0.16));
        }
}

}  // namespace

// The picture fills a side by side square from the painter's current origin, so callers translate
// first. Scaling by side turns every unit coordinate and pen width into pixels; a 0.04 pen becomes
// 0.64 pixels at side 16. save and restore leave the caller's painter as it was.
void PaintMenuPicture(QPainter& p, MenuPicture picture, double side) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side, side);
    switch (picture) {
        case MenuPicture::Card:
            Card(p, QRectF(0.14, 0.1, 0.5, 0.7), -12, QColor(200, 30, 30));
            Card(p, QRectF(0.36, 0.2, 0.5, 0.7), 10, Ink);
            break;
        case MenuPicture::Bank: {
            for (int i = 0; i < 3; ++i) {
                p.setPen(QPen(Ink, 0.04));
                p.setBrush(Gold);
                // Three coins stacked upward, each 0.16 higher than the last, drawn bottom first
                // so each higher coin covers the one below.
                p.drawEllipse(QRectF(0.12, 0.6 - i * 0.16, 0.56, 0.22));
            }
            Chip(p, QPointF(0.7, 0.66), 0.2, Felt);
            break;
        }
        case MenuPicture::Exit: {
            p.setPen(QPen(Ink, 0.05));
            p.setBrush(QColor(150, 96, 50));
            p.drawRect(QRectF(0.16, 0.08, 0.46, 0.84));
            p.setBrush(Gold);
            p.drawEllipse(QPointF(0.52, 0.52), 0.04, 0.04);
            p.setPen(QPen(ChipRed, 0.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawLine(QPointF(0.58, 0.5), QPointF(0.92, 0.5));
            p.drawLine(QPointF(0.78, 0.36), QPointF(0.92, 0.5));
            p.drawLine(QPointF(0.78, 0.64), QPointF(0.92, 0.5));
            break;
        }
        case MenuPicture::Options: {
            p.setPen(QPen(Ink, 0.04));
            p.setBrush(QColor(130, 140, 150));
            QPainterPath gear;
            for (int i = 0; i < 16; ++i) {
                // The radius changes every two vertices, by (i / 2) % 2: vertices 0 and 1 are
                // outer, 2 and 3 inner, and so on. The sixteen vertices, 22.5 degrees apart,
                // therefore make four flat-topped teeth.
                const double radius = (i / 2) % 2 == 0 ? 0.44 : 0.32;
                const double a = i * M_PI / 8;
                const QPointF point(0.5 + radius * std::cos(a), 0.5 + radius * std::sin(a));
                if (i == 0)
                    gear.moveTo(point);
                else
                    gear.lineTo(point);
            }
            gear.closeSubpath();
            gear.addEllipse(QPointF(0.5, 0.5), 0.13, 0.13);
            // Odd-even filling leaves the hub circle unfilled, so it shows as a hole.
            gear.setFillRule(Qt::OddEvenFill);
            p.drawPath(gear);
            break;
        }
        case MenuPicture::Strategy:
            Grid(p, true);
            break;
        case MenuPicture::WizardHat:
            Hat(p);
            break;
        case MenuPicture::Calculator: {
            p.setPen(QPen(Ink, 0.04));
            p.setBrush(QColor(90, 96, 110));
            p.drawRoundedRect(QRectF(0.18, 0.06, 0.64, 0.88), 0.08, 0.08);
            p.setBrush(QColor(180, 220, 170));
            p.drawRect(QRectF(0.26, 0.14, 0.48, 0.18));
            p.setPen(Qt::NoPen);
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) {
                    p.setBrush(r == 2 && c == 2 ? ChipRed : Paper);
                    p.drawRect(QRectF(0.26 + c * 0.17, 0.42 + r * 0.17, 0.12, 0.11));
                }
            break;
        }
        case MenuPicture::Contents: {
            p.setPen(QPen(Ink, 0.04));
            p.setBrush(Blue);
            p.drawRoundedRect(QRectF(0.16, 0.08, 0.66, 0.84), 0.05, 0.05);
            p.setBrush(Paper);
            p.drawRect(QRectF(0.24, 0.08, 0.58, 0.76));
            p.setPen(QPen(QColor(120, 120, 130), 0.05));
            for (int i = 0; i < 4; ++i)
                p.drawLine(QPointF(0.34, 0.24 + i * 0.14), QPointF(0.72, 0.24 + i * 0.14));
            break;
        }
        case MenuPicture::Web: {
            p.setPen(QPen(Blue.darker(130), 0.05));
            p.setBrush(QColor(120, 180, 235));
            p.drawEllipse(QPointF(0.5, 0.5), 0.42, 0.42);
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(0.5, 0.5), 0.18, 0.42);
            p.drawLine(QPointF(0.08, 0.5), QPointF(0.92, 0.5));
            p.drawLine(QPointF(0.5, 0.08), QPointF(0.5, 0.92));
            p.drawLine(QPointF(0.16, 0.3), QPointF(0.84, 0.3));
            p.drawLine(QPointF(0.16, 0.7), QPointF(0.84, 0.7));
            break;
        }
        case MenuPicture::About: {
            p.setPen(QPen(Blue.darker(130), 0.04));
            p.setBrush(Blue);
            p.drawEllipse(QPointF(0.5, 0.5), 0.42, 0.42);
            p.setPen(Qt::NoPen);
            p.setBrush(Paper);
            p.drawEllipse(QPointF(0.5, 0.3), 0.07, 0.07);
            p.drawRoundedRect(QRectF(0.43, 0.43, 0.14, 0.34), 0.04, 0.04);
            break;
        }
        case MenuPicture::Counting: {
            Card(p, QRectF(0.08, 0.14, 0.46, 0.66), -8, QColor(200, 30, 30));
            p.setPen(Qt::NoPen);
            p.setBrush(Felt);
            p.drawEllipse(QPointF(0.68, 0.64), 0.26, 0.26);
            p.setPen(QPen(Paper, 0.07, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(0.56, 0.64), QPointF(0.8, 0.64));
            p.drawLine(QPointF(0.68, 0.52), QPointF(0.68, 0.76));
            break;
        }
        case MenuPicture::Colors: {
            p.setPen(QPen(Ink, 0.04));
            p.setBrush(QColor(236, 210, 160));
            QPainterPath palette;
            palette.addEllipse(QRectF(0.06, 0.14, 0.88, 0.72));
            // Under odd-even filling, the small ellipse inside the palette becomes the thumb hole.
            palette.addEllipse(QRectF(0.56, 0.52, 0.16, 0.14));
            palette.setFillRule(Qt::OddEvenFill);
            p.drawPath(palette);
            p.setPen(Qt::NoPen);
            const QColor dots[4] = {ChipRed, Blue, Gold, Felt};
            const QPointF at[4] = {{0.28, 0.36}, {0.48, 0.28}, {0.7, 0.34}, {0.26, 0.6}};
            for (int i = 0; i < 4; ++i) {
                p.setBrush(dots[i]);
                p.drawEllipse(at[i], 0.08, 0.08);
            }
            break;
        }
        case MenuPicture::PlaySets: {
            // Drawn back to front: i 2 comes first at offset 0.2, and the paper-white front card
            // at (0.1, 0.08) comes last.
            for (int i = 2; i >= 0; --i) {
                p.setPen(QPen(Ink, 0.04));
                p.setBrush(i == 0 ? Paper : QColor(200, 210, 225));
                p.drawRoundedRect(QRectF(0.1 + i * 0.1, 0.08 + i * 0.1, 0.56, 0.66), 0.06, 0.06);
            }
            Chip(p, QPointF(0.38, 0.42), 0.16, ChipRed);
            break;
        }
        case MenuPicture::HouseRules: {
            p.setPen(QPen(Ink, 0.04));
            p.setBrush(Felt);
            QPainterPath house;
            // The outline runs from the roof peak to the right eave at 0.92, down the wall to 0.9,
            // across the floor and back up to the left eave.
            house.moveTo(0.5, 0.08);
            house.lineTo(0.92, 0.42);
            house.lineTo(0.8, 0.42);
            house.lineTo(0.8, 0.9);
            house.lineTo(0.2, 0.9);
            house.lineTo(0.2, 0.42);
            house.lineTo(0.08, 0.42);
            house.closeSubpath();
            p.drawPath(house);
            p.setPen(QPen(Paper, 0.06));
            for (int i = 0; i < 3; ++i)
                p.drawLine(QPointF(0.32, 0.52 + i * 0.12), QPointF(0.68, 0.52 + i * 0.12));
            break;
        }
        case MenuPicture::Log: {
            p.setPen(QPen(Ink, 0.04));
            p.setBrush(Paper);
            p.drawRect(QRectF(0.18, 0.06, 0.6, 0.86));
            p.setPen(QPen(ChipRed, 0.08, Qt::SolidLine, Qt::RoundCap));
            for (int i = 0; i < 3; ++i) {
                const double y = 0.24 + i * 0.22;
                // Each pair of short lines crosses to form an X, 0.1 wide and tall, at rows 0.24,
                // 0.46 and 0.68.
                p.drawLine(QPointF(0.28, y - 0.05), QPointF(0.38, y + 0.05));
                p.drawLine(QPointF(0.38, y - 0.05), QPointF(0.28, y + 0.05));
            }
            p.setPen(QPen(QColor(120, 120, 130), 0.05));
            for (int i = 0; i < 3; ++i)
                p.drawLine(QPointF(0.46, 0.24 + i * 0.22), QPointF(0.7, 0.24 + i * 0.22));
            break;
        }
    }
    p.restore();
}

namespace {

// Draws its picture afresh at whatever size and scale a menu asks for.
class PictureEngine : public QIconEngine {
  public:
    explicit PictureEngine(MenuPicture picture) : picture_(picture) {}

    // Draws from the rect's top-left corner at the smaller of its width and height, so a
    // non-square rect gets a square picture in its top-left corner. Disabled icons are drawn at 40
    // percent opacity.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        painter->save();
        painter->translate(rect.topLeft());
        if (mode == QIcon::Disabled)
            painter->setOpacity(0.4);
        PaintMenuPicture(*painter, picture_, std::min(rect.width(), rect.height()));
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        // Painted in device pixels and then tagged with the ratio, so a 16 by 16 request at scale
        // 2 gives a 32 by 32 pixmap that lays out as 16 by 16.
        QPixmap pixmap(size * scale);
        pixmap.fill(Qt::transparent);
        {
            QPainter painter(&pixmap);
            paint(&painter, QRect(QPoint(0, 0), pixmap.size()), mode, state);
        }
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }

    // Copies of the icon that need their own engine get one that draws the same picture.
    QIconEngine* clone() const override { return new PictureEngine(picture_); }

  private:
    MenuPicture picture_;
};

class AppIconEngine : public QIconEngine {
  public:
    // The fallback application picture: a felt rounded square holding two tilted cards and a red
    // chip, drawn in the same unit square as the menu pictures.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        const double side = std::min(rect.width(), rect.height());
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        painter->scale(side, side);
        QRadialGradient felt(QPointF(0.45, 0.4), 0.7);
        felt.setColorAt(0, QColor(38, 150, 80));
        felt.setColorAt(1, QColor(12, 80, 40));
        painter->setPen(QPen(QColor(8, 50, 25), 0.02));
        painter->setBrush(felt);
        painter->drawRoundedRect(QRectF(0.04, 0.04, 0.92, 0.92), 0.18, 0.18);
        Card(*painter, QRectF(0.2, 0.16, 0.38, 0.54), -14, QColor(200, 30, 30));
        Card(*painter, QRectF(0.4, 0.2, 0.38, 0.54), 12, Ink);
        Chip(*painter, QPointF(0.66, 0.72), 0.15, ChipRed);
        painter->restore();
    }
    // Unlike PictureEngine, this ignores device scale and paints at the logical size.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }
    QIconEngine* clone() const override { return new AppIconEngine; }
};

}  // namespace

QIcon MenuIcon(MenuPicture picture) {
    // QIcon takes ownership of the engine.
    return QIcon(new PictureEngine(picture));
}

namespace {

// The program's drawing, or the one painted in code if the drawing cannot be read.
QPixmap RenderApplicationPicture(QSvgRenderer& drawing, int side, double deviceRatio) {
    // The pixel size is the logical side times the ratio, rounded: side 32 at ratio 1.5 gives 48.
    // The ratio is set afterwards, so the pixmap still lays out at 32.
    const int device = static_cast<int>(std::lround(side * deviceRatio));
    QPixmap pixmap(device, device);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // render stretches the drawing over the whole pixmap. If the resource could not be read or
        // parsed, the painted picture takes its place.
        if (drawing.isValid())
            drawing.render(&painter);
        else
            AppIconEngine().paint(&painter, pixmap.rect(), QIcon::Normal, QIcon::Off);
    }
    pixmap.setDevicePixelRatio(deviceRatio);
    return pixmap;
}

}  // namespace

QPixmap ApplicationPicture(int side, double deviceRatio) {
    // The resources are registered before the resource path is opened.
    InitIconResources();
    QSvgRenderer drawing(QStringLiteral(":/dravik/dravik.svg"));
    return RenderApplicationPicture(drawing, side, deviceRatio);
}

QIcon ApplicationIcon() {
    // Rendered from the drawing at the sizes desktops ask for, without relying on an icon
    // plugin being installed.
    InitIconResources();
    QSvgRenderer drawing(QStringLiteral(":/dravik/dravik.svg"));
    QIcon icon;
    // One renderer serves all seven sizes. Each pixmap is added at scale 1, and QIcon chooses
    // among them by size.
    for (const int side : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(RenderApplicationPicture(drawing, side, 1.0));
    return icon;
}

// Walks every top-level menu and its submenus, setting an icon on each entry whose caption matches
// a key below; other entries keep whatever icon they had. Captions are compared after caption()
// strips shortcut text and mnemonic marks, so variants such as Play Sets and Play Sets... are both
// listed as written.
void SetMenuIcons(QMenuBar* bar) {
    // By caption, as the entries read without their "&" marks.
    static const std::map<QString, MenuPicture> pictures = {
        {"New Game", MenuPicture::Card},
        {"Bank & Players", MenuPicture::Bank},
        {"Exit", MenuPicture::Exit},
        {"House Rules", MenuPicture::HouseRules},
        {"Game Options", MenuPicture::Options},
        {"Play Sets", MenuPicture::PlaySets},
        {"Play Sets...", MenuPicture::PlaySets},
        {"Screen Colors...", MenuPicture::Colors},
        {"Status Window", MenuPicture::Card},
        {"Current Bet", MenuPicture::Card},
        {"Hand Count", MenuPicture::Card},
        {"Play Stake Calculator...", MenuPicture::Calculator},
        {"Wizard Tours...", MenuPicture::WizardHat},
        {"Getting Started", MenuPicture::WizardHat},
        {"Basic Strategy", MenuPicture::Strategy},
        {"Select/Create Basic Strategies", MenuPicture::Strategy},
        {"Strategy Drills", MenuPicture::Card},
        {"Strategy Drills...", MenuPicture::Card},
        {"Card Counting", MenuPicture::Counting},
        {"Counting Systems", MenuPicture::Card},
        {"Flash Cards", MenuPicture::Counting},
        {"Contents...", MenuPicture::Contents},
        {"About Dravik", MenuPicture::About},
        {"Dravik on the Web", MenuPicture::Web},
        {"The Wizard of Odds", MenuPicture::Card},
        {"Error Logging", MenuPicture::Log},
        {"Start Logging", MenuPicture::Card},
        {"View Log", MenuPicture::Log},
        {"Stop Logging", MenuPicture::Exit},
    };
    // Keeps the text before any tab, which drops the shortcut text. It then turns each '&&' into a
    // placeholder, removes the remaining mnemonic '&', restores the placeholder as a literal '&'
    // and collapses whitespace: '&Bank && Players\tCtrl+B' becomes 'Bank & Players'.
    const auto caption = [](QString text) {
        text = text.section('\t', 0, 0);
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        text.remove('&');
        text.replace(QChar(1), QChar('&'));
        return text.simplified();
    };
    // A std::function rather than a plain lambda, so walk can call itself for submenus. The entry
    // that owns a submenu gets its icon before that submenu is walked.
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            const auto found = pictures.find(caption(action->text()));
            if (found != pictures.end())
                action->setIcon(MenuIcon(found->second));
            if (QMenu* sub = action->menu())
                walk(sub);
        }
    };
    // Only top-level entries with a menu are walked, so a top-level action without one gets no
    // icon.
    for (QAction* top : bar->actions())
        if (QMenu* menu = top->menu())
            walk(menu);
}

}  // namespace dravik
