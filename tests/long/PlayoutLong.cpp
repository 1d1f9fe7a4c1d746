// A million random deals against the independent judge of the money; too long for the test
// run, so it is a program of its own: playout_long [deals] [seed].
#include <cstdlib>
#include <iostream>
#include <string>

#include "table/Playout.h"

int main(int argc, char** argv) {
    const long deals = argc > 1 ? std::stol(argv[1]) : 1000000;
    const unsigned long seed = argc > 2 ? std::stoul(argv[2]) : 20261213;
    const dravik::test::PlayoutReport report = dravik::test::RunPlayouts(deals, seed, false);
    std::cout << "deals " << report.Deals << ", violations " << report.Violations << "\n"
              << "doubles " << report.Doubles << ", splits " << report.Splits << ", surrenders "
              << report.Surrenders << ", insured " << report.Insured << ", side bets "
              << report.SideBets << ", riding " << report.Riding << ", naturals " << report.Naturals
              << ", six cards " << report.SixCards << "\n";
    for (const auto& fault : report.Faults)
        std::cout << "  " << fault << "\n";
    return report.Violations == 0 && report.Deals == deals ? EXIT_SUCCESS : EXIT_FAILURE;
}
