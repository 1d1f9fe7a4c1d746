/*
 * Holds the three strategy tables and hands one out by kind, for reading or, inside the class, for
 * writing.
 */
#include "model/StrategyInForce.h"

#include <utility>

namespace dravik {

const StrategyCells& StrategyInForce::Table(StrategyKind kind) const {
    switch (kind) {
        case StrategyKind::Hard:
            return hard_;
        case StrategyKind::Soft:
            return soft_;
        case StrategyKind::Pairs:
            // Pairs, and any value outside the enum, fall through to the pair table.
            break;
    }
    return pairs_;
}

StrategyCells& StrategyInForce::TableToEdit(StrategyKind kind) {
    // The const overload picks the table; this object is not const here, so the returned reference
    // may be written through.
    return const_cast<StrategyCells&>(Table(kind));
}

void StrategyInForce::SetTables(StrategyCells hard, StrategyCells soft, StrategyCells pairs) {
    hard_ = std::move(hard);
    soft_ = std::move(soft);
    pairs_ = std::move(pairs);
}

void StrategyInForce::SetCell(StrategyKind kind, int index, std::string code) {
    if (index < 1 || index > 100)
        return;
    TableToEdit(kind)[static_cast<std::size_t>(index)] = std::move(code);
}

void StrategyInForce::Clear() {
    for (StrategyCells* table : {&hard_, &soft_, &pairs_})
        table->fill(std::string());
}

}  // namespace dravik
