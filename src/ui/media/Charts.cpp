/*
 * Makes a chart widget through the chart module, which is loaded once, on the first call. A failed
 * load is remembered and a centred notice label is returned instead.
 */
#include "ui/media/Charts.h"

#include <QLabel>

#include "ui/media/LateLibrary.h"

namespace dravik {

QWidget* CreateChartView(const ChartSpec& chart) {
    static const ChartModule* const module = [] {
        ChartModuleEntry* entry = nullptr;
        return BindLate(OpenModule("dravik-charts"), ChartModuleEntryName, entry)
                   ? entry()
                   : static_cast<const ChartModule*>(nullptr);
    }();
    if (module)
        return module->CreateView(chart);
    // The label has no parent, so the caller must place or delete it.
    auto* missing =
        new QLabel(QStringLiteral("The chart module (dravik-charts.so) could not be loaded, so "
                                  "no chart can be drawn."));
    missing->setAlignment(Qt::AlignCenter);
    return missing;
}

}  // namespace dravik
