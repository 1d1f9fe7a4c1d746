#pragma once

#include <QPointF>

#include "ui/guide/WizardEngine.h"

class QPainter;

namespace dravik {

// The artwork is drawn on a canvas of this many logical units; the window scales it. The
// figure stands in the lower middle, leaving room to jump, point and wave a wand.
inline constexpr double WizardArtWidth = 240.0;
inline constexpr double WizardArtHeight = 260.0;

// One arm: the upper arm's angle and the elbow's bend, in degrees. 0 hangs straight down,
// 90 points straight out sideways, 180 straight up; a negative bend brings the forearm in
// towards the body.
struct ArmPose {
    double Shoulder = 0.0;
    double Bend = 0.0;
};

// The drawing parameters of one moment, worked out from the engine's pose.
struct WizardFigure {
    double Opacity = 1.0;
    double Scale = 1.0;    // the appear/vanish effect, about the feet
    double Appear = -1.0;  // progress of the sparkle ring while appearing; <0 none
    double Lift = 0.0;     // how far the body is off the ground (jumps, floating)
    double Lean = 0.0;     // degrees, positive leaning to the right
    double HeadTilt = 0.0;
    double HeadDrop = 0.0;
    ArmPose LeftArm{14.0, -34.0};
    ArmPose RightArm{16.0, -36.0};
    double WandAngle = 128.0;  // absolute direction of the wand, same scale as the arms
    double WandShown = 1.0;
    bool LeftFinger = false;  // left hand points with a finger
    double Waving = 0.0;      // motion marks beside the left hand
    double Book = 0.0;        // 0 no book .. 1 open book held in both hands
    double PageTurn = -1.0;   // progress of a turning page; <0 none
    double EyesOpen = 1.0;
    bool HappyEyes = false;
    double LookX = 0.0;
    double LookY = 0.0;
    double Brows = 0.0;  // 0 resting .. 1 raised
    double Mouth = 0.0;  // 0 closed smile .. 1 wide open
    double Grin = 0.3;   // how broad the closed smile is
    double Cheeks = 0.5;
    double Sparkle = 0.0;  // glitter around the wand's star
    double Burst = -1.0;   // a firework of stars from the wand; <0 none
    double Exclaim = 0.0;  // an exclamation mark above the hat
    double HatSway = 0.0;
    double Glide = 0.0;  // trail of glitter while gliding, signed by direction
    double Time = 0.0;   // seconds, for twinkling
};

// The figure for `pose`, with the frame's top-left at `frameTopLeft` in screen pixels and
// `pixelsPerUnit` screen pixels for one unit of the canvas (for pointing at screen points).
WizardFigure FigureFor(const WizardPose& pose, QPointF frameTopLeft, double pixelsPerUnit);

// Paints the wizard on the canvas of WizardArtWidth x WizardArtHeight units.
void PaintWizard(QPainter& painter, const WizardFigure& figure);

}  // namespace dravik
