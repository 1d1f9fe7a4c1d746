/*
 * Draws the guide's wizard character with QPainter from a small set of pose numbers. FigureFor
 * turns a WizardPose (clock, appear progress, current and held animation with its phase, pointing
 * gesture, movement and mouth) into a WizardFigure of arm angles, lift, tilt and effect strengths.
 * It builds that figure in layers, each overriding or adding to the last: rest pose with idle
 * breathing and blinking, held end pose, named animation, gesture towards a screen point,
 * movement, then mouth. PaintWizard then draws the figure back to front in figure coordinates,
 * which it maps to the canvas the same way OnCanvas does, with nested transforms for lift and
 * lean, head tilt and the arms.
 */
#include "ui/guide/WizardArt.h"

#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace dravik {

namespace {

constexpr double Pi = std::numbers::pi;

// The character's fixed points on the canvas.
const QPointF Ground(100.0, 244.0);
// Pivot for head tilt and drop in PaintWizard; FigureFor also uses it to decide which side of the
// figure a gesture target lies on.
const QPointF Neck(100.0, 132.0);
const QPointF LeftShoulder(74.0, 150.0);
const QPointF RightShoulder(126.0, 150.0);
// Arm segment lengths in figure units; ArmAt chains them from the shoulder, so changing one moves
// every hand, wand and cuff position.
constexpr double UpperArm = 30.0;
constexpr double Forearm = 28.0;
constexpr double WandLength = 42.0;

// Where the figure's ground point stands on the canvas, and its size there.
const QPointF CanvasGround(120.0, 252.0);
// Figure units per canvas unit; PaintWizard's first three transforms must stay in step with
// OnCanvas or gesture angles will aim at the wrong place.
constexpr double FigureScale = 0.85;
// Example: RightShoulder (126,150) is offset (26,-94) from Ground, scaled to (22.1,-79.9), giving
// canvas point (142.1,172.1).
QPointF OnCanvas(QPointF figurePoint) {
    return CanvasGround + (figurePoint - Ground) * FigureScale;
}

// Arm poses are {shoulder angle, elbow bend} in degrees. The Greet, Announce and GetAttention end
// poses are shared by the animation, its "Return" and ApplyHeld, so a held pose meets the return
// animation's start exactly.
const ArmPose RestLeft{14.0, -34.0};
const ArmPose RestRight{16.0, -36.0};
constexpr double RestWand = 128.0;
const ArmPose GreetLeft{100.0, 58.0};
const ArmPose AnnounceRight{150.0, 24.0};
constexpr double AnnounceWand = 176.0;
const ArmPose AttentionLeft{166.0, -4.0};

// Palette.
const QColor Outline(0x1d, 0x17, 0x45);
const QColor RobeLight(0x63, 0x52, 0xd8);
const QColor RobeDark(0x2a, 0x21, 0x7c);
const QColor HatLight(0x6c, 0x5c, 0xe6);
const QColor HatDark(0x33, 0x28, 0x98);
const QColor Gold(0xf5, 0xc5, 0x2e);
const QColor GoldDark(0xc0, 0x8a, 0x10);
const QColor Skin(0xf8, 0xd2, 0xae);
const QColor SkinShade(0xe8, 0xaa, 0x85);
const QColor Beard(0xfd, 0xfd, 0xff);
const QColor BeardShade(0xd5, 0xda, 0xe8);
const QColor BeardLine(0x93, 0x9a, 0xb2);
const QColor Wood(0x7a, 0x47, 0x22);

double Clamp01(double t) {
    return std::clamp(t, 0.0, 1.0);
}
// Smoothstep 3t²−2t³ on a clamped t, so callers may pass ratios outside 0..1, such as t / 0.25 for
// t up to 1; Ease(0.25) = 0.15625 and Ease(0.5) = 0.5.
double Ease(double t) {
    t = Clamp01(t);
    return t * t * (3.0 - 2.0 * t);
}
double Lerp(double a, double b, double s) {
    return a + (b - a) * s;
}
ArmPose Lerp(const ArmPose& a, const ArmPose& b, double s) {
    return {Lerp(a.Shoulder, b.Shoulder, s), Lerp(a.Bend, b.Bend, s)};
}
// Rises over the first `in` of the time, holds, and falls over the last `out`.
double Envelope(double t, double in, double out) {
    // The smallest of the rising ramp, the falling ramp and 1 is eased. Example with in = out =
    // 0.2: t = 0.1 gives min(0.5, 4.5, 1) = 0.5, which eases to 0.5; t = 0.5 gives 1. `in` and
    // `out` must be non-zero.
    return Ease(std::min({t / in, (1.0 - t) / out, 1.0}));
}
double Radians(double degrees) {
    return degrees * Pi / 180.0;
}

// Direction of an arm angle: 0 down, 90 outwards, 180 up; the left arm mirrors the right.
QPointF Direction(double degrees, bool left) {
    // In Qt's y-down space, 0° gives (0,1), which is straight down; 90° gives (1,0) for the right
    // arm and (−1,0) for the left; 180° points up.
    const double r = Radians(degrees);
    return {left ? -std::sin(r) : std::sin(r), std::cos(r)};
}

// Along is the unit direction of the forearm; palm, cuff, finger and wand placement all step along
// it from Hand.
struct ArmPoints {
    QPointF Shoulder, Elbow, Hand, Along;
};

// The forearm's absolute angle is shoulder plus bend. For example, RestRight {16,−36} points the
// upper arm 16° out from straight down and the forearm at −20°, slightly back across the body.
ArmPoints ArmAt(const ArmPose& arm, bool left) {
    ArmPoints points;
    points.Shoulder = left ? LeftShoulder : RightShoulder;
    points.Elbow = points.Shoulder + Direction(arm.Shoulder, left) * UpperArm;
    points.Along = Direction(arm.Shoulder + arm.Bend, left);
    points.Hand = points.Elbow + points.Along * Forearm;
    return points;
}

// Builds 2×points vertices, alternating outer and inner radius and stepping π/points, with the
// first vertex straight up, offset by `turn` radians. A five-point star therefore has ten vertices
// 36° apart.
QPainterPath StarPath(QPointF centre, double outer, double inner, int points, double turn = 0.0) {
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const double radius = i % 2 == 0 ? outer : inner;
        const double angle = turn - Pi / 2.0 + i * Pi / points;
        const QPointF p = centre + QPointF(std::cos(angle), std::sin(angle)) * radius;
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

void GoldStar(QPainter& p, QPointF centre, double radius, double turn = 0.0) {
    p.setPen(QPen(GoldDark, 0.9));
    p.setBrush(Gold);
    p.drawPath(StarPath(centre, radius, radius * 0.45, 5, turn));
}

// A crescent: the disc minus a slightly smaller circle offset up and to the right.
void Moon(QPainter& p, QPointF centre, double radius) {
    QPainterPath disc;
    disc.addEllipse(centre, radius, radius);
    QPainterPath bite;
    bite.addEllipse(centre + QPointF(radius * 0.45, -radius * 0.2), radius * 0.85, radius * 0.85);
    p.setPen(QPen(GoldDark, 0.9));
    p.setBrush(QColor(0xfb, 0xe6, 0x8a));
    p.drawPath(disc.subtracted(bite));
}

// A four-pointed twinkle with a soft glow.
void Twinkle(QPainter& p, QPointF centre, double radius, QColor colour, double alpha) {
    // Skips draws that would be invisible, so callers can pass fading alphas down to zero without
    // cost.
    if (alpha <= 0.01 || radius <= 0.2)
        return;
    // save/restore keeps the multiplied opacity and brush changes from leaking into the caller's
    // later drawing.
    p.save();
    p.setOpacity(p.opacity() * Clamp01(alpha));
    // The glow reaches 2.2× the star radius, fading from alpha 110 at the centre to 0 at the rim.
    QRadialGradient glow(centre, radius * 2.2);
    QColor halo = colour;
    halo.setAlpha(110);
    glow.setColorAt(0.0, halo);
    halo.setAlpha(0);
    glow.setColorAt(1.0, halo);
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, radius * 2.2, radius * 2.2);
    p.setBrush(QColor(255, 255, 240));
    p.drawPath(StarPath(centre, radius, radius * 0.28, 4));
    p.setBrush(colour);
    // A smaller coloured star turned 45° sits over the white one, making an eight-ray sparkle.
    p.drawPath(StarPath(centre, radius * 0.55, radius * 0.2, 4, Pi / 4.0));
    p.restore();
}

void DrawShadow(QPainter& p, double lift) {
    // The shadow stays at Ground while the body rises, shrinking with lift down to half size at 40
    // units. Lift 0 gives a 54×6 ellipse at alpha 70; lift 20 gives 0.75 of that (40.5×4.5 at
    // alpha 52).
    const double shrink = 1.0 - std::min(lift, 40.0) / 80.0;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, static_cast<int>(70 * shrink)));
    p.drawEllipse(Ground, 54.0 * shrink, 6.0 * shrink);
}

void DrawShoes(QPainter& p) {
    p.setPen(QPen(Outline, 1.4));
    p.setBrush(QColor(0x6a, 0x2f, 0x8e));
    // side −1 is the left shoe and +1 the right; multiplying each x offset by side mirrors one
    // outline into the other, centred at x 85 and 115.
    for (int side : {-1, 1}) {
        QPainterPath shoe;
        const double x = 100.0 + side * 15.0;
        shoe.moveTo(x - side * 10.0, 240.0);
        shoe.cubicTo(x - side * 10.0, 234.0, x + side * 10.0, 234.0, x + side * 15.0, 236.0);
        shoe.quadTo(x + side * 20.0, 233.0, x + side * 19.0, 229.0);  // the curled toe
        shoe.quadTo(x + side * 23.0, 236.0, x + side * 16.0, 242.0);
        shoe.quadTo(x, 245.0, x - side * 10.0, 240.0);
        p.drawPath(shoe);
    }
}

// The four scalloped quadTo calls along the bottom are repeated in DrawRobe's hem trim; change
// them together or the trim will drift off the hem.
QPainterPath RobePath() {
    QPainterPath robe;
    robe.moveTo(89.0, 131.0);
    robe.cubicTo(78.0, 133.0, 70.0, 140.0, 68.0, 154.0);
    robe.cubicTo(64.0, 182.0, 54.0, 212.0, 43.0, 236.0);
    robe.quadTo(57.0, 243.0, 71.0, 237.0);
    robe.quadTo(85.0, 244.0, 100.0, 238.0);
    robe.quadTo(115.0, 244.0, 129.0, 237.0);
    robe.quadTo(143.0, 243.0, 157.0, 236.0);
    robe.cubicTo(146.0, 212.0, 136.0, 182.0, 132.0, 154.0);
    robe.cubicTo(130.0, 140.0, 122.0, 133.0, 111.0, 131.0);
    robe.closeSubpath();
    return robe;
}

void DrawRobe(QPainter& p) {
    const QPainterPath robe = RobePath();
    QLinearGradient fill(60.0, 130.0, 140.0, 240.0);
    fill.setColorAt(0.0, RobeLight);
    fill.setColorAt(1.0, RobeDark);
    p.setPen(QPen(Outline, 1.8));
    p.setBrush(fill);
    p.drawPath(robe);

    p.save();
    // Clipping to the robe keeps folds, side shading and the star pattern inside the silhouette,
    // so the shading rectangle can be drawn oversized.
    p.setClipPath(robe);
    // Folds: a soft light one and two shadows running down the skirt.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 40), 6.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(84.0, 160.0), QPointF(70.0, 232.0));
    p.setPen(QPen(QColor(10, 5, 40, 70), 2.0, Qt::SolidLine, Qt::RoundCap));
    QPainterPath fold;
    fold.moveTo(112.0, 170.0);
    fold.quadTo(118.0, 205.0, 128.0, 236.0);
    fold.moveTo(94.0, 195.0);
    fold.quadTo(92.0, 218.0, 86.0, 240.0);
    p.drawPath(fold);
    // Shade down the right side.
    QLinearGradient side(100.0, 0.0, 160.0, 0.0);
    side.setColorAt(0.0, QColor(0, 0, 0, 0));
    side.setColorAt(1.0, QColor(10, 0, 40, 90));
    p.setPen(Qt::NoPen);
    p.setBrush(side);
    p.drawRect(QRectF(100.0, 120.0, 70.0, 130.0));

    GoldStar(p, {63.0, 214.0}, 7.0, 0.2);
    GoldStar(p, {137.0, 202.0}, 6.0, -0.3);
    GoldStar(p, {100.0, 226.0}, 4.5, 0.5);
    GoldStar(p, {143.0, 228.0}, 4.0);
    GoldStar(p, {76.0, 187.0}, 4.0, 0.4);
    Moon(p, {124.0, 176.0}, 6.5);
    Twinkle(p, {88.0, 210.0}, 2.6, QColor(0xff, 0xf2, 0xa8), 0.9);
    Twinkle(p, {118.0, 220.0}, 2.2, QColor(0xff, 0xf2, 0xa8), 0.9);
    // Restoring here lifts the clip before the hem trim, which must overhang the robe outline.
    p.restore();

    // Gold trim along the hem.
    QPainterPath hem;
    hem.moveTo(43.0, 236.0);
    hem.quadTo(57.0, 243.0, 71.0, 237.0);
    hem.quadTo(85.0, 244.0, 100.0, 238.0);
    hem.quadTo(115.0, 244.0, 129.0, 237.0);
    hem.quadTo(143.0, 243.0, 157.0, 236.0);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(GoldDark, 6.0, Qt::SolidLine, Qt::RoundCap));
    // The hem is stroked twice, first wide and dark then narrower in gold, giving a bordered band;
    // both strokes are shifted up 2 so it sits on the hem rather than below it.
    p.drawPath(hem.translated(0.0, -2.0));
    p.setPen(QPen(Gold, 3.6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(hem.translated(0.0, -2.0));
}

void DrawHair(QPainter& p) {
    p.setPen(QPen(BeardLine, 1.2));
    p.setBrush(Beard);
    for (int side : {-1, 1}) {
        // Tufts sit at x 77 and 123, each with a smaller one just below and further out.
        const double x = 100.0 + side * 23.0;
        p.drawEllipse(QPointF(x, 100.0), 7.0, 9.0);
        p.drawEllipse(QPointF(x + side * 3.0, 110.0), 6.0, 7.0);
    }
}

void DrawFace(QPainter& p, const WizardFigure& f) {
    QRadialGradient skin(QPointF(96.0, 104.0), 26.0);
    skin.setColorAt(0.0, Skin);
    skin.setColorAt(1.0, SkinShade);
    p.setPen(QPen(Outline, 1.6));
    p.setBrush(skin);
    p.drawEllipse(QPointF(100.0, 108.0), 22.0, 21.0);

    // Rosy cheeks.
    p.setPen(Qt::NoPen);
    // Cheek alpha runs from 60 at Cheeks 0 to 140 at Cheeks 1.
    p.setBrush(QColor(240, 110, 120, static_cast<int>(60 + 80 * f.Cheeks)));
    p.drawEllipse(QPointF(86.0, 110.0), 5.0, 3.6);
    p.drawEllipse(QPointF(114.0, 110.0), 5.0, 3.6);

    // Eyes.
    for (int side : {-1, 1}) {
        const QPointF eye(100.0 + side * 8.0, 101.0);
        // Happy eyes take precedence over blinking and gaze: closed upward arcs are drawn and the
        // rest of the eye is skipped.
        if (f.HappyEyes) {
            QPainterPath arc;
            arc.moveTo(eye + QPointF(-4.0, 1.5));
            arc.quadTo(eye + QPointF(0.0, -5.0), eye + QPointF(4.0, 1.5));
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(Outline, 2.0, Qt::SolidLine, Qt::RoundCap));
            p.drawPath(arc);
            continue;
        }
        const double open = Clamp01(f.EyesOpen);
        // Below a quarter open, the eye is drawn as a closed lid curve instead of a flattened
        // ellipse.
        if (open < 0.25) {
            QPainterPath lid;
            lid.moveTo(eye + QPointF(-4.0, 0.0));
            lid.quadTo(eye + QPointF(0.0, 2.5), eye + QPointF(4.0, 0.0));
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(Outline, 1.8, Qt::SolidLine, Qt::RoundCap));
            p.drawPath(lid);
            continue;
        }
        p.setPen(QPen(Outline, 1.2));
        p.setBrush(Qt::white);
        p.drawEllipse(eye, 4.6, 5.6 * open);
        // Gaze offsets are clamped to keep the pupil inside the white; the vertical offset and
        // pupil height scale with openness so a half-closed eye squashes them too.
        const QPointF pupil =
            eye + QPointF(std::clamp(f.LookX, -1.8, 1.8), std::clamp(f.LookY, -2.0, 2.2) * open);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x3a, 0x5f, 0xa8));
        p.drawEllipse(pupil, 2.6, 2.8 * open);
        p.setBrush(QColor(0x14, 0x12, 0x22));
        p.drawEllipse(pupil, 1.5, 1.7 * open);
        p.setBrush(Qt::white);
        p.drawEllipse(pupil + QPointF(-0.9, -1.1), 0.9, 0.9);
    }

    // Bushy eyebrows, lifted when surprised or explaining.
    const double lift = 3.0 * f.Brows;
    for (int side : {-1, 1}) {
        QPainterPath brow;
        brow.moveTo(100.0 + side * 3.5, 95.0 - lift);
        brow.quadTo(100.0 + side * 8.0, 91.0 - lift * 1.3, 100.0 + side * 13.5, 95.5 - lift * 0.6);
        p.setBrush(Qt::NoBrush);
        // Stroked wide in the darker line colour and then narrower in beard white, giving the brow
        // an outline.
        p.setPen(QPen(BeardLine, 4.6, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(brow);
        p.setPen(QPen(Beard, 3.2, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(brow);
    }
}

void DrawBeard(QPainter& p, const WizardFigure& f) {
    QPainterPath beard;
    beard.moveTo(78.0, 104.0);
    beard.cubicTo(75.0, 128.0, 78.0, 156.0, 88.0, 180.0);
    beard.quadTo(92.0, 186.0, 94.0, 184.0);
    beard.quadTo(96.0, 194.0, 100.0, 200.0);
    beard.quadTo(104.0, 194.0, 106.0, 184.0);
    beard.quadTo(108.0, 186.0, 112.0, 180.0);
    beard.cubicTo(122.0, 156.0, 125.0, 128.0, 122.0, 104.0);
    beard.cubicTo(120.0, 116.0, 110.0, 117.0, 100.0, 117.0);
    beard.cubicTo(90.0, 117.0, 80.0, 116.0, 78.0, 104.0);
    beard.closeSubpath();
    QLinearGradient fill(0.0, 110.0, 0.0, 200.0);
    fill.setColorAt(0.0, Beard);
    fill.setColorAt(1.0, BeardShade);
    p.setPen(QPen(BeardLine, 1.5));
    p.setBrush(fill);
    p.drawPath(beard);

    // Strands.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xb8, 0xbe, 0xd0), 1.1, Qt::SolidLine, Qt::RoundCap));
    QPainterPath strands;
    strands.moveTo(88.0, 134.0);
    strands.quadTo(86.0, 152.0, 92.0, 170.0);
    strands.moveTo(112.0, 134.0);
    strands.quadTo(114.0, 152.0, 108.0, 170.0);
    strands.moveTo(100.0, 140.0);
    strands.quadTo(101.0, 162.0, 99.0, 186.0);
    strands.moveTo(81.0, 120.0);
    strands.quadTo(80.0, 136.0, 84.0, 150.0);
    strands.moveTo(119.0, 120.0);
    strands.quadTo(120.0, 136.0, 116.0, 150.0);
    p.drawPath(strands);

    // The mouth: a smile at rest, opening on each syllable.
    const QPointF mouth(100.0, 125.0);
    const double open = Clamp01(f.Mouth);
    // Above 0.05 the mouth is an open hole growing from 5.5×1.5 to 7.5×6.5 half-sizes; the tongue
    // is clipped to the hole so only its top shows.
    if (open > 0.05) {
        const double w = 5.5 + 2.0 * open;
        const double h = 1.5 + 5.0 * open;
        QPainterPath hole;
        hole.addEllipse(mouth + QPointF(0.0, h * 0.3), w, h);
        p.setPen(QPen(Outline, 1.3));
        p.setBrush(QColor(0x6a, 0x1e, 0x2e));
        p.drawPath(hole);
        p.save();
        p.setClipPath(hole);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xe8, 0x73, 0x86));
        p.drawEllipse(mouth + QPointF(0.0, h * 1.1), w * 0.7, h * 0.6);
        p.restore();
    } else {
        // At rest it is a smile whose width and depth grow with Grin; above 0.6 the path closes
        // back along a shallower curve and is filled as an open grin.
        const double w = 5.0 + 3.0 * f.Grin;
        QPainterPath smile;
        smile.moveTo(mouth + QPointF(-w, -0.5));
        smile.quadTo(mouth + QPointF(0.0, 3.0 + 4.0 * f.Grin), mouth + QPointF(w, -0.5));
        if (f.Grin > 0.6) {
            smile.quadTo(mouth + QPointF(0.0, 1.0), mouth + QPointF(-w, -0.5));
            p.setBrush(QColor(0x6a, 0x1e, 0x2e));
        } else {
            p.setBrush(Qt::NoBrush);
        }
        p.setPen(QPen(Outline, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(smile);
    }

    // Moustache, curling up at the ends.
    p.setPen(QPen(BeardLine, 1.3));
    p.setBrush(Beard);
    for (int side : {-1, 1}) {
        QPainterPath tache;
        tache.moveTo(100.0, 116.0);
        tache.cubicTo(100.0 + side * 6.0, 113.0, 100.0 + side * 14.0, 114.0, 100.0 + side * 17.0,
                      121.0);
        tache.quadTo(100.0 + side * 19.0, 113.0, 100.0 + side * 22.5, 114.5);
        tache.quadTo(100.0 + side * 21.0, 126.0, 100.0 + side * 12.0, 124.0);
        tache.cubicTo(100.0 + side * 7.0, 123.0, 100.0 + side * 3.0, 121.0, 100.0, 119.5);
        tache.closeSubpath();
        p.drawPath(tache);
    }

    // A round nose over it all.
    QRadialGradient nose(QPointF(98.0, 111.0), 7.0);
    nose.setColorAt(0.0, QColor(0xfb, 0xc0, 0xa2));
    nose.setColorAt(1.0, QColor(0xe8, 0x92, 0x74));
    p.setPen(QPen(Outline, 1.2));
    p.setBrush(nose);
    p.drawEllipse(QPointF(100.0, 113.0), 5.8, 5.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawEllipse(QPointF(98.0, 111.0), 1.6, 1.2);
}

void DrawHat(QPainter& p, const WizardFigure& f) {
    p.save();
    // The hat sits high enough to show the eyebrows.
    p.translate(0.0, -5.0);
    p.translate(100.0, 90.0);
    p.rotate(f.HatSway * 0.4);
    p.translate(-100.0, -90.0);

    // Brim.
    QLinearGradient brimFill(0.0, 82.0, 0.0, 99.0);
    brimFill.setColorAt(0.0, HatLight);
    brimFill.setColorAt(1.0, HatDark);
    p.setPen(QPen(Outline, 1.8));
    p.setBrush(brimFill);
    p.drawEllipse(QPointF(100.0, 90.0), 46.0, 9.0);

    // The cone, its tip flopping over with the sway.
    const double sway = f.HatSway;
    QPainterPath cone;
    cone.moveTo(66.0, 90.0);
    // The cone's tip control points move with sway at 0.3×, 1× and 1.5×, so the far tip moves
    // most, like a soft hat bending.
    cone.cubicTo(74.0, 66.0, 86.0, 46.0, 103.0 + sway * 0.3, 26.0);
    cone.quadTo(116.0 + sway, 10.0, 138.0 + sway * 1.5, 12.0 + sway * 0.5);
    cone.quadTo(128.0 + sway, 16.0, 122.0 + sway * 0.5, 28.0);
    cone.cubicTo(124.0, 50.0, 129.0, 70.0, 134.0, 90.0);
    cone.quadTo(100.0, 97.0, 66.0, 90.0);
    cone.closeSubpath();
    QLinearGradient coneFill(70.0, 40.0, 135.0, 70.0);
    coneFill.setColorAt(0.0, HatLight);
    coneFill.setColorAt(1.0, HatDark);
    p.setBrush(coneFill);
    p.drawPath(cone);

    p.save();
    // The band and pattern are clipped to the cone so the straight-edged band only shows where the
    // cone covers it.
    p.setClipPath(cone);
    // Band.
    QPainterPath band;
    band.moveTo(60.0, 81.0);
    band.quadTo(100.0, 89.0, 140.0, 81.0);
    band.lineTo(140.0, 92.0);
    band.quadTo(100.0, 99.0, 60.0, 92.0);
    band.closeSubpath();
    p.setPen(QPen(GoldDark, 1.0));
    p.setBrush(Gold);
    p.drawPath(band);
    GoldStar(p, {97.0, 62.0}, 6.5, 0.15);
    GoldStar(p, {112.0, 40.0}, 4.5, -0.2);
    GoldStar(p, {82.0, 76.0}, 3.5);
    Moon(p, {118.0, 66.0}, 6.0);
    Twinkle(p, {105.0, 48.0}, 2.0, QColor(0xff, 0xf2, 0xa8), 0.9);
    p.restore();

    // A little star at the tip.
    GoldStar(p, {138.0 + sway * 1.5, 12.0 + sway * 0.5}, 5.0, f.Time * 0.8);
    p.restore();
}

void DrawSleeve(QPainter& p, const ArmPoints& arm) {
    QPainterPath line;
    line.moveTo(arm.Shoulder);
    line.lineTo(arm.Elbow);
    // The sleeve stops 6 units short of the hand so the cuff drawn next covers its end.
    line.lineTo(arm.Hand - arm.Along * 6.0);
    p.setBrush(Qt::NoBrush);
    // Two strokes, 16.5 wide dark and 13.5 wide robe colour, leave a 1.5-unit outline on each side
    // of a tube-like arm.
    p.setPen(QPen(Outline, 16.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(line);
    p.setPen(QPen(RobeLight.darker(108), 13.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(line);

    // A wide bell of a cuff with gold trim.
    const QPointF across(-arm.Along.y(), arm.Along.x());
    const QPointF wrist = arm.Hand;
    const QPointF back = wrist - arm.Along * 12.0;
    QPainterPath cuff;
    cuff.moveTo(back + across * 7.0);
    cuff.quadTo(wrist + across * 9.0 - arm.Along * 4.0, wrist + across * 11.5);
    cuff.quadTo(wrist + arm.Along * 2.5, wrist - across * 11.5);
    cuff.quadTo(wrist - across * 9.0 - arm.Along * 4.0, back - across * 7.0);
    cuff.closeSubpath();
    QLinearGradient fill(back, wrist);
    fill.setColorAt(0.0, RobeLight.darker(108));
    fill.setColorAt(1.0, RobeDark);
    p.setPen(QPen(Outline, 1.6));
    p.setBrush(fill);
    p.drawPath(cuff);
    QPainterPath trim;
    trim.moveTo(wrist + across * 11.0);
    trim.quadTo(wrist + arm.Along * 2.0, wrist - across * 11.0);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Gold, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(trim);
}

void DrawHand(QPainter& p, const ArmPoints& arm, bool finger) {
    // The palm centre sits 5 units past the forearm's end; WandTip, DrawWand and the wave arcs use
    // the same offset.
    const QPointF palm = arm.Hand + arm.Along * 5.0;
    p.setPen(QPen(Outline, 1.4));
    p.setBrush(Skin);
    // The pointing finger is drawn before the palm ellipse so the palm covers its base.
    if (finger) {
        const QPointF tip = palm + arm.Along * 10.0;
        p.save();
        p.setPen(QPen(Outline, 5.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(palm, tip);
        p.setPen(QPen(Skin, 3.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(palm, tip);
        p.restore();
    }
    p.drawEllipse(palm, 6.2, 6.2);
    // Fingers curled over the palm.
    const QPointF across(-arm.Along.y(), arm.Along.x());
    p.setPen(QPen(SkinShade.darker(120), 0.9));
    p.drawLine(palm + arm.Along * 1.5 + across * 3.0, palm + arm.Along * 1.5 - across * 3.0);
}

// Must match the tip computed in DrawWand, as the wand star and burst are drawn here separately
// after the hands.
QPointF WandTip(const ArmPoints& arm, double angle) {
    return arm.Hand + arm.Along * 5.0 + Direction(angle, false) * WandLength;
}

void DrawWand(QPainter& p, const ArmPoints& arm, double angle) {
    const QPointF palm = arm.Hand + arm.Along * 5.0;
    // The wand always uses the right-arm direction mapping, so its angle follows the same 0-down,
    // 90-outwards, 180-up scale as the right arm.
    const QPointF dir = Direction(angle, false);
    // The butt sticks 7 units behind the palm so the hand drawn later appears to grip the shaft.
    const QPointF butt = palm - dir * 7.0;
    const QPointF tip = palm + dir * WandLength;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Outline, 6.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(butt, tip);
    p.setPen(QPen(Wood, 3.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(butt, tip);
    p.setPen(QPen(QColor(0xb0, 0x74, 0x42), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(butt + QPointF(-0.8, -0.8), tip - dir * 6.0 + QPointF(-0.8, -0.8));
}

void DrawWandStar(QPainter& p, QPointF tip, const WizardFigure& f) {
    // The halo stays at 35% strength even with no sparkle and reaches full strength at Sparkle 1.
    const double glow = 0.35 + 0.65 * Clamp01(f.Sparkle);
    QRadialGradient halo(tip, 16.0);
    halo.setColorAt(0.0, QColor(255, 240, 160, static_cast<int>(150 * glow)));
    halo.setColorAt(1.0, QColor(255, 240, 160, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(tip, 16.0, 16.0);
    GoldStar(p, tip, 6.5, f.Time * 1.3);

    // With no sparkle, only the halo and star are drawn.
    if (f.Sparkle <= 0.0)
        return;
    static const QColor colours[] = {QColor(0xff, 0xe6, 0x6d), QColor(0x9e, 0xe7, 0xff),
                                     QColor(0xff, 0xa8, 0xe0), QColor(0xff, 0xff, 0xff)};
    for (int i = 0; i < 6; ++i) {
        // Six twinkles 60° apart circle the tip at 1.7 rad/s, each pulsing in distance between 5
        // and 19 units and in size and alpha with its own phase.
        const double angle = f.Time * 1.7 + i * Pi / 3.0;
        const double radius = 12.0 + 7.0 * std::sin(f.Time * 3.1 + i * 1.3);
        const double twinkle = 0.5 + 0.5 * std::sin(f.Time * 9.0 + i * 2.1);
        Twinkle(p, tip + QPointF(std::cos(angle), std::sin(angle)) * radius, 1.6 + 2.4 * twinkle,
                colours[i % 4], f.Sparkle * (0.4 + 0.6 * twinkle));
    }
}

void DrawBurst(QPainter& p, QPointF origin, double b) {
    // A negative progress means no burst; animations pass −1 before the burst starts.
    if (b < 0.0)
        return;
    static const QColor colours[] = {QColor(0xff, 0xd7, 0x3a), QColor(0xff, 0x7a, 0xc8),
                                     QColor(0x6a, 0xe0, 0xff), QColor(0xb5, 0xff, 0x8a)};
    // Ease-out reach: b = 0 gives 10, b = 0.5 gives 10 + 55·0.75 = 51.25, b = 1 gives 65.
    const double reach = 10.0 + 55.0 * (1.0 - (1.0 - b) * (1.0 - b));
    for (int i = 0; i < 12; ++i) {
        const double angle = i * Pi / 6.0 + 0.2;
        // (i·7) % 4 cycles 0, 3, 2, 1, so successive rays reach 75%, 100%, 92% and 83% of the
        // reach instead of a perfect circle.
        const double r = reach * (0.75 + 0.25 * ((i * 7) % 4) / 3.0);
        const QPointF at = origin + QPointF(std::cos(angle), std::sin(angle)) * r;
        // Twinkles halve in size and fade as 1 − b², so they vanish at b = 1.
        Twinkle(p, at, 4.5 * (1.0 - 0.5 * b), colours[i % 4], 1.0 - b * b);
    }
}

void DrawBook(QPainter& p, const WizardFigure& f) {
    if (f.Book <= 0.01)
        return;
    p.save();
    // The book fades in over Book 0..0.5, while opening only starts at 0.3 and completes at 1, so
    // it appears closed before spreading.
    p.setOpacity(p.opacity() * Clamp01(f.Book * 2.0));
    const double open = Clamp01((f.Book - 0.3) / 0.7);
    const QPointF spine(100.0, 194.0);
    // The half-width of the open book grows from 6 when closed to 26 when fully open.
    const double half = 6.0 + 20.0 * open;
    // Cover.
    p.setPen(QPen(Outline, 1.5));
    p.setBrush(QColor(0x8e, 0x26, 0x2e));
    p.drawRoundedRect(QRectF(spine.x() - half - 2.5, spine.y() - 12.0, 2.0 * half + 5.0, 25.0), 2.5,
                      2.5);
    // Pages.
    p.setBrush(QColor(0xff, 0xf7, 0xe0));
    for (int side : {-1, 1}) {
        QPainterPath page;
        page.moveTo(spine + QPointF(0.0, -9.0));
        page.quadTo(spine + QPointF(side * half * 0.5, -13.0), spine + QPointF(side * half, -10.0));
        page.lineTo(spine + QPointF(side * half, 10.0));
        page.quadTo(spine + QPointF(side * half * 0.5, 7.0), spine + QPointF(0.0, 11.0));
        page.closeSubpath();
        p.setPen(QPen(Outline, 1.1));
        p.drawPath(page);
        // Text lines are drawn only once the pages are wide enough (open > 0.6) for them to fit
        // between spine and edge.
        if (open > 0.6) {
            p.setPen(QPen(QColor(0x9a, 0x8f, 0x80), 0.9));
            for (int line = 0; line < 4; ++line) {
                const double y = spine.y() - 5.0 + line * 4.2;
                p.drawLine(QPointF(spine.x() + side * 4.0, y),
                           QPointF(spine.x() + side * (half - 4.0), y));
            }
        }
    }
    // A page turning over from right to left.
    if (f.PageTurn >= 0.0 && open > 0.9) {
        // cos(π·turn) swings the page's free edge from +half (lying on the right) through 0
        // (upright) to −half (on the left).
        const double x = std::cos(Pi * Clamp01(f.PageTurn)) * half;
        QPainterPath page;
        page.moveTo(spine + QPointF(0.0, -9.0));
        page.quadTo(spine + QPointF(x * 0.5, -16.0), spine + QPointF(x, -12.0));
        page.lineTo(spine + QPointF(x, 8.0));
        page.quadTo(spine + QPointF(x * 0.5, 6.0), spine + QPointF(0.0, 11.0));
        page.closeSubpath();
        p.setPen(QPen(Outline, 1.0));
        p.setBrush(QColor(0xff, 0xfb, 0xee));
        p.drawPath(page);
    }
    p.restore();
}

void DrawExclaim(QPainter& p, const WizardFigure& f) {
    if (f.Exclaim <= 0.01)
        return;
    p.save();
    const QPointF at(160.0, 40.0);
    // The bubble is scaled about its own centre at (160,40), so Exclaim 0..1 pops it from nothing;
    // it lies in the lifted body frame and bobs with the jump.
    p.translate(at);
    p.scale(f.Exclaim, f.Exclaim);
    p.setPen(QPen(Outline, 1.8));
    p.setBrush(QColor(0xff, 0xf6, 0xc8));
    p.drawEllipse(QPointF(0.0, 0.0), 13.0, 15.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd8, 0x2a, 0x2a));
    p.drawRoundedRect(QRectF(-2.6, -10.0, 5.2, 13.0), 2.4, 2.4);
    p.drawEllipse(QPointF(0.0, 7.5), 2.8, 2.8);
    p.restore();
}

void DrawAppearRing(QPainter& p, double a) {
    if (a < 0.0)
        return;
    static const QColor colours[] = {QColor(0xff, 0xe6, 0x6d), QColor(0x9e, 0xe7, 0xff),
                                     QColor(0xff, 0xa8, 0xe0)};
    // Fades in and out as sin(π·a), peaking halfway through the appearance.
    const double alpha = std::sin(Pi * Clamp01(a));
    for (int i = 0; i < 12; ++i) {
        const double angle = i * Pi / 6.0 + a * 2.5;
        // The ring contracts from radius 85 to 40 while turning 2.5 radians, drawn as a slightly
        // flattened ellipse around the robe's middle.
        const double r = 40.0 + 45.0 * (1.0 - a);
        const QPointF at(100.0 + std::cos(angle) * r * 1.1, 160.0 + std::sin(angle) * r * 0.9);
        // Twinkle sizes cycle 3, 4, 5 by i % 3, matching the colour cycle.
        Twinkle(p, at, 3.0 + 2.0 * ((i % 3) / 2.0), colours[i % 3], alpha);
    }
}

void DrawGlideTrail(QPainter& p, const WizardFigure& f) {
    if (f.Glide == 0.0)
        return;
    // The trail is placed opposite the direction of travel.
    const double behind = f.Glide > 0 ? -1.0 : 1.0;
    for (int i = 0; i < 7; ++i) {
        const double x = 100.0 + behind * (40.0 + i * 9.0);
        const double y = 228.0 - i * 3.0 + 4.0 * std::sin(f.Time * 8.0 + i);
        // Seven twinkles behind the shoes shrink from 3.2 to 1.4 and fade from 0.9 to 0.24 along
        // the trail, each bobbing at its own phase.
        Twinkle(p, {x, y}, 3.2 - i * 0.3, QColor(0xff, 0xe6, 0x6d), 0.9 - i * 0.11);
    }
}

// t is the animation's phase in 0..1. Each branch sets or adds to fields for one named animation;
// an unknown name changes nothing. Lift is added to, so jumps ride on the idle breathing.
void ApplyAnimation(WizardFigure& f, const std::string& name, double t) {
    if (name == "Greet") {
        // The arm rises during the first quarter; after that the elbow bend swings ±22°, 2.5 times
        // over the remaining 0.75 of the time.
        const double s = Ease(t / 0.25);
        f.LeftArm = Lerp(RestLeft, GreetLeft, s);
        if (t > 0.25) {
            f.LeftArm.Bend += 22.0 * std::sin(2.0 * Pi * 2.5 * (t - 0.25) / 0.75);
            f.Waving = t < 1.0 ? 1.0 : 0.0;
        }
        f.Grin = 0.8;
        f.Cheeks = 0.9;
        f.HeadTilt = -4.0 * s;
    } else if (name == "GreetReturn") {
        const double s = Ease(t);
        f.LeftArm = Lerp(GreetLeft, RestLeft, s);
        f.HeadTilt = -4.0 * (1.0 - s);
        // sin(π·t) gives a single nod that starts and ends at 0.
        f.HeadDrop = 2.5 * std::sin(Pi * t);
        f.Grin = 0.6;
    } else if (name == "Pleased") {
        const double e = Envelope(t, 0.2, 0.2);
        f.HappyEyes = true;
        f.Grin = 1.0;
        f.Cheeks = 1.0;
        // |sin| makes 1.5 full cycles into three bounces, each returning to the rest height.
        f.HeadDrop = 3.5 * std::abs(std::sin(2.0 * Pi * 1.5 * t));
        f.HeadTilt = 4.0 * std::sin(2.0 * Pi * t);
        f.Lift += 3.0 * std::abs(std::sin(2.0 * Pi * 1.5 * t));
        f.LeftArm = Lerp(RestLeft, {22.0, -78.0}, e);
        f.RightArm = Lerp(RestRight, {22.0, -78.0}, e);
        f.WandAngle = Lerp(RestWand, 150.0, e);
    } else if (name == "Explain") {
        const double e = Envelope(t, 0.2, 0.2);
        // The two arms swing twice per animation, offset by 1.6 radians so they alternate rather
        // than move together.
        f.LeftArm = Lerp(RestLeft, {50.0 + 10.0 * std::sin(2.0 * Pi * 2.0 * t), -12.0}, e);
        f.RightArm = Lerp(RestRight, {50.0 + 10.0 * std::sin(2.0 * Pi * 2.0 * t + 1.6), -12.0}, e);
        f.WandAngle = Lerp(RestWand, 110.0, e);
        f.Brows = e;
        f.HeadTilt = 5.0 * std::sin(2.0 * Pi * t) * e;
        f.Grin = 0.5;
    } else if (name == "Congratulate_2") {
        const double e = Envelope(t, 0.15, 0.15);
        // A single jump up to 24 units between t = 0.2 and 0.65; Clamp01 keeps the sine at 0
        // outside that window.
        f.Lift += 24.0 * std::sin(Pi * Clamp01((t - 0.2) / 0.45));
        f.LeftArm = Lerp(RestLeft, {150.0, 15.0}, e);
        f.RightArm = Lerp(RestRight, {160.0, 14.0}, e);
        f.WandAngle = Lerp(RestWand, 178.0, e);
        f.HappyEyes = t > 0.2 && t < 0.9;
        f.Grin = 1.0;
        f.Cheeks = 1.0;
        f.Mouth = 0.5 * e;
        f.Sparkle = e;
        // The burst runs from t = 0.3 to 1, with −1 before that to keep it hidden.
        f.Burst = t > 0.3 ? (t - 0.3) / 0.7 : -1.0;
    } else if (name == "Read") {
        const double e = Envelope(t, 0.18, 0.15);
        f.LeftArm = Lerp(RestLeft, {10.0, -36.0}, e);
        f.RightArm = Lerp(RestRight, {10.0, -36.0}, e);
        f.Book = e;
        f.WandShown = 1.0 - e;
        f.LookY = 2.2 * e;
        // fmod makes a sawtooth, so the gaze sweeps left to right 2.5 times, like reading lines,
        // snapping back each time.
        f.LookX = e * (-1.6 + 3.2 * std::fmod(t * 2.5, 1.0));
        // A page turns between t = 0.45 and 0.7; −1 elsewhere tells DrawBook not to draw it.
        f.PageTurn = t > 0.45 && t < 0.7 ? (t - 0.45) / 0.25 : -1.0;
        f.Brows = 0.3 * e;
    } else if (name == "Announce") {
        const double s = Ease(t / 0.3);
        f.RightArm = Lerp(RestRight, AnnounceRight, s);
        f.WandAngle = Lerp(RestWand, AnnounceWand, s);
        // The left arm goes out and back in a single arc over the whole animation, using sin(π·t)
        // as the blend.
        f.LeftArm = Lerp(RestLeft, {62.0, -8.0}, std::sin(Pi * t));
        f.Lift += 9.0 * std::sin(Pi * Clamp01((t - 0.2) / 0.3));
        f.Mouth = 0.7 * std::sin(Pi * Clamp01((t - 0.3) / 0.5));
        f.Burst = t > 0.35 ? (t - 0.35) / 0.65 : -1.0;
        f.Sparkle = s;
        f.Brows = s;
        f.Grin = 0.9;
    } else if (name == "AnnounceReturn") {
        const double s = Ease(t);
        f.RightArm = Lerp(AnnounceRight, RestRight, s);
        f.WandAngle = Lerp(AnnounceWand, RestWand, s);
        f.Sparkle = 0.7 * (1.0 - s);
        f.HeadDrop = 2.0 * std::sin(Pi * t);
    } else if (name == "GetAttention") {
        const double e = Envelope(t, 0.2, 0.2);
        f.Lift += 11.0 * std::abs(std::sin(2.0 * Pi * t));
        f.LeftArm = Lerp(RestLeft, AttentionLeft, Ease(t / 0.2));
        f.LeftFinger = t > 0.1;
        f.RightArm = Lerp(RestRight, {118.0, 30.0 + 25.0 * std::sin(2.0 * Pi * 3.0 * t)}, e);
        f.WandAngle = Lerp(RestWand, 150.0, e);
        // The bubble grows over the first 0.15 of the time and shrinks over the last 0.15. At t =
        // 0.9 this gives 1·(0.1/0.15) ≈ 0.67.
        f.Exclaim = std::min(1.0, t / 0.15) * (t > 0.85 ? (1.0 - t) / 0.15 : 1.0);
        f.Brows = 1.0;
        f.Mouth = 0.6 * std::sin(Pi * Clamp01(t / 0.4));
    } else if (name == "GetAttentionReturn") {
        const double s = Ease(t);
        f.LeftArm = Lerp(AttentionLeft, RestLeft, s);
        // The finger is dropped halfway through the return.
        f.LeftFinger = s < 0.5;
        f.Brows = 0.6 * (1.0 - s);
        f.HeadDrop = 2.0 * std::sin(Pi * t);
    }
}

// The end pose kept while the character speaks after an animation with a "Return".
void ApplyHeld(WizardFigure& f, const std::string& held) {
    if (held == "Greet") {
        f.LeftArm = GreetLeft;
        f.Grin = 0.6;
        f.HeadTilt = -4.0;
    } else if (held == "Announce") {
        f.RightArm = AnnounceRight;
        f.WandAngle = AnnounceWand;
        f.Sparkle = 0.7;
        f.Brows = 0.5;
    } else if (held == "GetAttention") {
        f.LeftArm = AttentionLeft;
        f.LeftFinger = true;
        f.Brows = 0.6;
    }
}

// dx is mirrored for the left arm so both arms use the same angle scale; atan2(dx, dy) gives 0°
// for a target straight below and 90° for one straight out to the side. The result is clamped to
// −20..185 to stay in reach.
double AngleTowards(QPointF from, QPointF to, bool left) {
    const double dx = (to.x() - from.x()) * (left ? -1.0 : 1.0);
    const double dy = to.y() - from.y();
    return std::clamp(std::atan2(dx, dy) * 180.0 / Pi, -20.0, 185.0);
}

}  // namespace

WizardFigure FigureFor(const WizardPose& pose, QPointF frameTopLeft, double pixelsPerUnit) {
    WizardFigure f;
    f.LeftArm = RestLeft;
    f.RightArm = RestRight;
    f.WandAngle = RestWand;
    // pose.Clock is in milliseconds; Time is in seconds.
    f.Time = static_cast<double>(pose.Clock) / 1000.0;

    const double a = Clamp01(pose.Appear);
    // Opacity is full from a ≈ 0.56 onwards, while the size is still growing.
    f.Opacity = std::min(1.0, a * 1.8);
    // Grows from a spark with a little overshoot.
    const double c1 = 1.70158;
    // Back easing with overshoot constant 1.70158: 0 at a = 0 and 1 at a = 1, overshooting in
    // between. For example, a = 0.8 gives 1 − 0.0216 + 0.068 ≈ 1.046, so the scale is about 1.04.
    const double back = 1.0 + (c1 + 1.0) * std::pow(a - 1.0, 3.0) + c1 * std::pow(a - 1.0, 2.0);
    f.Scale = 0.2 + 0.8 * back;
    // Once fully appeared, Appear becomes −1 so DrawAppearRing skips the ring.
    f.Appear = a < 1.0 ? a : -1.0;

    // Idle life: breathing, a swaying hat tip and blinking.
    f.Lift = 1.2 + 1.2 * std::sin(2.0 * Pi * f.Time / 2.6);
    f.HatSway = 2.5 * std::sin(2.0 * Pi * f.Time / 3.4);
    // A 160 ms blink every 4.3 s, fully shut 80 ms into the cycle.
    const long long cycle = pose.Clock % 4300;
    if (cycle < 160)
        f.EyesOpen = 1.0 - std::sin(Pi * static_cast<double>(cycle) / 160.0);
    // A second 140 ms blink on a 9.1 s cycle, offset by 2 s, breaks the regular rhythm.
    const long long second = (pose.Clock + 2000) % 9100;
    if (second < 140)
        f.EyesOpen = 1.0 - std::sin(Pi * static_cast<double>(second) / 140.0);

    // The held end pose is skipped while its own "Return" animation plays, because that animation
    // blends from the held pose to rest itself and would otherwise start from an overwritten pose.
    if (!pose.Held.empty() && pose.Animation != pose.Held + "Return")
        ApplyHeld(f, pose.Held);
    if (!pose.Animation.empty())
        ApplyAnimation(f, pose.Animation, Clamp01(pose.Phase));

    // The gesture target is in the same pixel space as frameTopLeft. Shoulders are placed there
    // through OnCanvas and pixelsPerUnit using their fixed figure positions, without the figure's
    // current lift, lean or appear scale.
    if (pose.Gesture > 0.0) {
        const double g = Clamp01(pose.Gesture);
        const QPointF target(pose.GestureX, pose.GestureY);
        const QPointF rightShoulder = frameTopLeft + OnCanvas(RightShoulder) * pixelsPerUnit;
        const QPointF leftShoulder = frameTopLeft + OnCanvas(LeftShoulder) * pixelsPerUnit;
        // Targets at or right of the neck are pointed at with the right arm and wand; others with
        // the left arm and finger.
        const bool toTheRight = target.x() >= frameTopLeft.x() + OnCanvas(Neck).x() * pixelsPerUnit;
        if (toTheRight) {
            const double angle = AngleTowards(rightShoulder, target, false);
            // Bend 35 with shoulder angle − 35 makes the forearm's absolute angle equal the target
            // angle, so the forearm points at the target; the wand uses the same angle. The left
            // arm does the same with a bend of 4.
            f.RightArm = Lerp(f.RightArm, {angle - 35.0, 35.0}, g);
            f.WandAngle = Lerp(f.WandAngle, angle, g);
            f.Sparkle = std::max(f.Sparkle, g);
            f.LookX = Lerp(f.LookX, 1.8, g);
        } else {
            const double angle = AngleTowards(leftShoulder, target, true);
            f.LeftArm = Lerp(f.LeftArm, {angle - 4.0, 4.0}, g);
            f.LeftFinger = f.LeftFinger || g > 0.3;
            f.LookX = Lerp(f.LookX, -1.8, g);
        }
        const double dy = target.y() - (frameTopLeft.y() + OnCanvas(Neck).y() * pixelsPerUnit);
        // Vertical gaze is the target's height relative to the neck over 80 pixels, clamped to
        // −2..2; a target 120 px below gives 1.5.
        f.LookY = Lerp(f.LookY, std::clamp(dy / 80.0, -2.0, 2.0), g);
        f.Brows = std::max(f.Brows, 0.4 * g);
    }

    if (pose.Moving) {
        // Only the sign of MoveDx is used: the lean is ±6° and the trail direction ±1; zero gives
        // no lean and no trail.
        const double direction = pose.MoveDx > 0 ? 1.0 : pose.MoveDx < 0 ? -1.0 : 0.0;
        f.Lean = 6.0 * direction;
        f.Glide = direction;
        f.Lift += 7.0;
        f.LookX = 1.6 * direction;
    }

    // Speech mouth opening and animation mouth combine by taking the larger.
    f.Mouth = std::max(f.Mouth, pose.Mouth);
    // An open mouth cancels happy eyes, so closed-eye arcs never show while talking.
    if (f.Mouth > 0.05)
        f.HappyEyes = false;
    return f;
}

// Expects a painter in canvas coordinates; all state changes are undone by the matching
// save/restore pairs before it returns.
void PaintWizard(QPainter& p, const WizardFigure& f) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(p.opacity() * Clamp01(f.Opacity));
    // These three transforms reproduce OnCanvas; the next three scale the figure by its appear
    // scale about its own ground point, so it grows from where it stands.
    p.translate(CanvasGround);
    p.scale(FigureScale, FigureScale);
    p.translate(-Ground);
    p.translate(Ground);
    p.scale(f.Scale, f.Scale);
    p.translate(-Ground);

    // The appear ring and shadow are drawn before the lean and lift transform, so they stay on the
    // ground.
    DrawAppearRing(p, f.Appear);
    DrawShadow(p, f.Lift);

    p.save();
    // The lean rotates about the ground point and the lift is applied after it, so the whole body
    // tilts from the feet and then rises.
    p.translate(Ground);
    p.rotate(f.Lean);
    p.translate(-Ground);
    p.translate(0.0, -f.Lift);

    DrawGlideTrail(p, f);
    DrawShoes(p);
    DrawRobe(p);

    p.save();
    // The head group rotates about the neck and then drops by HeadDrop; hair goes first so the
    // face overlaps it, and the hat goes last so its brim covers the forehead.
    p.translate(Neck);
    p.rotate(f.HeadTilt);
    p.translate(-Neck);
    p.translate(0.0, f.HeadDrop);
    DrawHair(p);
    DrawFace(p, f);
    DrawBeard(p, f);
    DrawHat(p, f);
    p.restore();

    const ArmPoints left = ArmAt(f.LeftArm, true);
    const ArmPoints right = ArmAt(f.RightArm, false);
    // Arms are drawn after the head so the sleeves pass over the beard and robe.
    DrawSleeve(p, left);
    DrawSleeve(p, right);
    // The book comes before the wand and hands so the hands appear to hold it.
    DrawBook(p, f);
    if (f.WandShown > 0.01) {
        p.save();
        p.setOpacity(p.opacity() * Clamp01(f.WandShown));
        // The wand shaft is drawn before the hands so the right hand covers the grip; its star and
        // burst are drawn after the hands, below.
        DrawWand(p, right, f.WandAngle);
        p.restore();
    }
    DrawHand(p, left, f.LeftFinger);
    DrawHand(p, right, false);
    if (f.Waving > 0.0) {
        const QPointF palm = left.Hand + left.Along * 5.0;
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 255, 255, 200), 1.6, Qt::SolidLine, Qt::RoundCap));
        // Two motion arcs of growing radius around the waving palm; drawArc takes angles in
        // sixteenths of a degree, here 100°–150° and 190°–235°.
        for (int i = 1; i <= 2; ++i) {
            const QRectF arc(palm.x() - 8.0 - 4.0 * i, palm.y() - 8.0 - 4.0 * i, 16.0 + 8.0 * i,
                             16.0 + 8.0 * i);
            p.drawArc(arc, 100 * 16, 50 * 16);
            p.drawArc(arc, 190 * 16, 45 * 16);
        }
    }
    if (f.WandShown > 0.01) {
        p.save();
        p.setOpacity(p.opacity() * Clamp01(f.WandShown));
        const QPointF tip = WandTip(right, f.WandAngle);
        DrawWandStar(p, tip, f);
        DrawBurst(p, tip, f.Burst);
        p.restore();
    }
    // The exclamation bubble is drawn last in the body frame, so it stays over everything and
    // moves with lift and lean.
    DrawExclaim(p, f);
    p.restore();
    p.restore();
}

}  // namespace dravik
