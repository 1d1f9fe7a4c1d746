/*
 * Builds a Qt chart widget from a ChartSpec and hands the builder out through a ChartModule table
 * that the single extern "C" function returns. MakeAxis turns each axis description into an axis
 * object. CreateView attaches the X axis along the bottom and the Y axis on the left, adds one
 * line series per entry of Lines and at most one bar series, binds each series to both axes, and
 * wraps the chart in an antialiased view.
 */
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLineSeries>
#include <QValueAxis>

#include "ui/media/Charts.h"

// The chart module: Qt's chart library, loaded with this module when the first chart is shown
// (see Charts.h).

namespace dravik {

namespace {

// A non-empty Categories list decides the axis type, and Low, High, Ticks and WholeNumbers are
// then ignored. Otherwise the axis is a value axis over Low..High.
QAbstractAxis* MakeAxis(const ChartAxis& spec) {
    if (!spec.Categories.isEmpty()) {
        auto* axis = new QBarCategoryAxis;
        axis->append(spec.Categories);
        axis->setTitleText(spec.Title);
        return axis;
    }
    auto* axis = new QValueAxis;
    axis->setRange(spec.Low, spec.High);
    // A tick count of 0 or less leaves Qt's own tick count in place.
    if (spec.Ticks > 0)
        axis->setTickCount(spec.Ticks);
    // With "%d" the value axis labels its ticks as integers.
    if (spec.WholeNumbers)
        axis->setLabelFormat("%d");
    axis->setTitleText(spec.Title);
    return axis;
}

QWidget* CreateView(const ChartSpec& spec) {
    auto* chart = new QChart;
    chart->setTitle(spec.Title);
    QAbstractAxis* x = MakeAxis(spec.X);
    QAbstractAxis* y = MakeAxis(spec.Y);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // Each series joins the chart before either axis is attached to it, the order Qt's chart
    // library needs for attachAxis to take.
    const auto add = [&](QAbstractSeries* series) {
        chart->addSeries(series);
        series->attachAxis(x);
        series->attachAxis(y);
    };
    for (const std::vector<QPointF>& line : spec.Lines) {
        auto* series = new QLineSeries;
        for (const QPointF& point : line)
            series->append(point);
        add(series);
    }
    // All of Bars go into one QBarSet named BarsName, so there is at most one bar series. An empty
    // Bars adds none.
    if (!spec.Bars.empty()) {
        auto* set = new QBarSet(spec.BarsName);
        for (const double value : spec.Bars)
            *set << value;
        auto* bars = new QBarSeries;
        bars->append(set);
        add(bars);
    }
    chart->legend()->setVisible(false);
    chart->setMargins(QMargins(4, 4, 4, 4));
    auto* view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(520, 300);
    return view;
}

// Module holds only CreateView and has static storage, so the pointer the entry function returns
// stays valid while the module is loaded.
constexpr ChartModule Module{CreateView};

}  // namespace

}  // namespace dravik

// C linkage keeps the name unmangled, and default visibility exports it, so it can be looked up by
// name once the module is opened.
extern "C" __attribute__((visibility("default"))) const dravik::ChartModule* dravik_ChartModule() {
    return &dravik::Module;
}
