#pragma once

#include <QPointF>
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace dravik {

// A chart described in plain values. The drawing is the chart module's (dravik-charts): Qt's
// chart library loads with it when the first chart is shown, not at start-up.
struct ChartAxis {
    QString Title;
    double Low = 0;
    double High = 1;
    int Ticks = 0;  // 0 leaves the number of ticks to the chart
    bool WholeNumbers = false;
    QStringList Categories;  // a bar chart's axis: one label per bar, no range
};

struct ChartSpec {
    QString Title;
    ChartAxis X;
    ChartAxis Y;
    std::vector<std::vector<QPointF>> Lines;
    QString BarsName;
    std::vector<double> Bars;  // one per category of X
};

// A view of the chart, or when the module cannot be loaded a line saying so.
QWidget* CreateChartView(const ChartSpec& chart);

// What the chart module offers.
struct ChartModule {
    QWidget* (*CreateView)(const ChartSpec& chart);
};

// The module's one exported function.
using ChartModuleEntry = const ChartModule*();
inline constexpr const char* ChartModuleEntryName = "dravik_ChartModule";

}  // namespace dravik
