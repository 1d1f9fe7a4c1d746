/*
 * Reads the options of dravik-sim. ParseSimCommandLine handles the simulator's own options through
 * WholeNumber, ParseQuantity or ParseRamp. It gathers every other option, with the value of the
 * rule options that take one, for ParseCommandLine, which sets the rules or throws on an unknown
 * option. The shuffle point is checked last, because its bound comes from the decks, and the decks
 * may be given after it. A bad value throws std::invalid_argument with a message that names the
 * option.
 */
#include "SimOptions.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "../analyze/Options.h"

namespace dravik::analysis {

namespace {

std::uint64_t WholeNumber(const std::string& option, const std::string& text, std::uint64_t low,
                          std::uint64_t high) {
    std::size_t used = 0;
    unsigned long long n = 0;
    try {
        n = std::stoull(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // stoull accepts a leading minus sign and wraps the value round in unsigned arithmetic, so the
    // text[0] check refuses "-1". A parse failure leaves used at 0, and the size check then
    // refuses it.
    if (text.empty() || text[0] == '-' || used != text.size() || n < low || n > high) {
        throw std::invalid_argument(option + " takes a number from " + std::to_string(low) +
                                    " to " + std::to_string(high));
    }
    return n;
}

}  // namespace

// Accepts digits with an optional fraction and an optional exponent if the result is a whole
// number. "1.5e6" gives the digits 15, one fraction digit and exponent 6, so 15 is multiplied by
// ten five times, to 1500000. "1.5" is refused, and so is any sign.
std::uint64_t ParseQuantity(const std::string& option, const std::string& text, std::uint64_t low,
                            std::uint64_t high) {
    const auto refuse = [&] {
        return std::invalid_argument(option + " takes a number from " + std::to_string(low) +
                                     " to " + std::to_string(high) + ", such as 1000000 or 1e6");
    };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::string digits;
    int fraction = 0;
    std::size_t i = 0;
    while (i < text.size() && isDigit(text[i])) {
        digits += text[i++];
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            digits += text[i++];
            ++fraction;
        }
    }
    int exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        const std::size_t from = ++i;
        // Stops once the exponent reaches 100, so the int never overflows; any digits left over
        // then fail the end-of-text check, and large exponents fail the overflow check in the
        // multiplying loop.
        while (i < text.size() && isDigit(text[i]) && exponent < 100) {
            exponent = exponent * 10 + (text[i++] - '0');
        }
        if (i == from) {
            throw refuse();
        }
    }
    // A text with no digits, such as "." or "e5", is refused, and so is any character left over.
    if (digits.empty() || i != text.size()) {
        throw refuse();
    }
    // "2.50e1" is 25: the fraction's trailing zeros say nothing.
    while (fraction > 0 && digits.back() == '0') {
        digits.pop_back();
        --fraction;
    }
    // After the trim, each fraction digit needs one power of ten from the exponent to become part
    // of the whole number.
    if (fraction > exponent) {
        throw refuse();  // not a whole number
    }
    std::uint64_t n = 0;
    for (const char c : digits) {
        const auto d = static_cast<std::uint64_t>(c - '0');
        // Keeps n * 10 + d within UINT64_MAX, so a digit string too long for 64 bits is refused
        // instead of wrapped.
        if (n > (UINT64_MAX - d) / 10) {
            throw refuse();
        }
        n = n * 10 + d;
    }
    // Applies the part of the exponent left over after the fraction digits; zero stays zero, so
    // "0e99" comes out as 0 and only the range check judges it.
    for (int k = fraction; k < exponent && n != 0; ++k) {
        if (n > UINT64_MAX / 10) {
            throw refuse();
        }
        n *= 10;
    }
    if (n < low || n > high) {
        throw refuse();
    }
    return n;
}

// Reads steps count:bet separated by commas, so "0:1,2:4" gives (0, 1) and (2, 4). The steps are
// cleared first so that only the given ones remain.
BetRamp ParseRamp(const std::string& text) {
    BetRamp ramp;
    ramp.Steps.clear();
    std::size_t start = 0;
    // The <= also reads the step after a final comma: "0:1," and an empty text each yield an empty
    // step, which is refused for lacking a colon.
    while (start <= text.size()) {
        // find gives npos past the last comma, and min turns that into the end of the text.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string step = text.substr(start, comma - start);
        const std::size_t colon = step.find(':');
        std::size_t usedCount = 0;
        std::size_t usedBet = 0;
        int count = 0;
        double bet = 0;
        try {
            if (colon == std::string::npos) {
                throw std::invalid_argument("no colon");
            }
            const std::string countText = step.substr(0, colon);
            const std::string betText = step.substr(colon + 1);
            count = std::stoi(countText, &usedCount);
            bet = std::stod(betText, &usedBet);
            // stoi and stod stop at the first character they cannot use, so "1.5:2" leaves ".5"
            // unread and is refused here.
            if (usedCount != countText.size() || usedBet != betText.size()) {
                throw std::invalid_argument("trailing text");
            }
        } catch (const std::exception&) {
            throw std::invalid_argument("--ramp takes steps count:bet separated by commas");
        }
        // The !(bet > 0) form also refuses a NaN, which stod reads from "nan", and "inf" fails the
        // 1e6 bound. Counts must rise strictly, so a repeated count is refused.
        if (!(bet > 0) || bet > 1e6 || count < -30 || count > 30 ||
            (!ramp.Steps.empty() && count <= ramp.Steps.back().first)) {
            throw std::invalid_argument(
                "--ramp needs bets above 0 and true counts from -30 to 30 in rising order");
        }
        ramp.Steps.emplace_back(count, bet);
        start = comma + 1;
    }
    return ramp;
}

namespace {

// --shuffle-point as given, bounded by the cards of `decks`; a third of the shoe where it is
// not given.
int ShufflePointFor(const std::optional<std::string>& shufflePoint, int decks) {
    // With six decks, cards is 312 and the default shuffle point is 104.
    const int cards = 52 * decks;
    if (!shufflePoint)
        return cards / 3;
    // -1 is matched as text because WholeNumber refuses any minus sign.
    if (*shufflePoint == "-1")
        return -1;
    // A shoe never holds more cards than it was filled with: every round would start with a
    // shuffle.
    const std::string allowed =
        "--shuffle-point takes -1 (a shuffle after every round) or "
        "a number of cards from 0 to " +
        std::to_string(cards - 1) + ", fewer than the " + std::to_string(cards) + " of " +
        std::to_string(decks) + (decks == 1 ? " deck" : " decks");
    try {
        return static_cast<int>(
            WholeNumber("--shuffle-point", *shufflePoint, 0, static_cast<unsigned>(cards - 1)));
    } catch (const std::invalid_argument&) {
        // The range error is replaced by one that also explains -1 and gives the number of decks.
        throw std::invalid_argument(allowed);
    }
}

}  // namespace

SimCommandLine ParseSimCommandLine(const std::vector<std::string>& arguments) {
    SimCommandLine line;
    std::vector<std::string> ruleOptions;
    // Read once the decks are known, which bound it.
    std::optional<std::string> shufflePoint;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) {
                throw std::invalid_argument(option + " needs a value");
            }
            return arguments[++i];
        };
        // An empty name would quietly mean no file at all.
        auto fileName = [&]() -> const std::string& {
            const std::string& name = value();
            if (name.empty()) {
                throw std::invalid_argument(option + " needs a file name");
            }
            return name;
        };
        if (option == "--strategy") {
            line.StrategyFile = fileName();
        } else if (option == "--count") {
            line.CountFile = fileName();
        } else if (option == "--indexes") {
            line.IndexFile = fileName();
        } else if (option == "--published-indexes") {
            line.PublishedIndexes = true;
        } else if (option == "--find-indexes") {
            line.FindIndexesFile = fileName();
        } else if (option == "--exact-count") {
            line.Method = TrueCountMethod::Exact;
        } else if (option == "--no-insurance") {
            line.NoInsurance = true;
        } else if (option == "--split-by-name") {
            line.SplitBase = 2;
        } else if (option == "--ramp") {
            line.Ramp = ParseRamp(value());
        } else if (option == "--shuffle-point") {
            shufflePoint = value();
        } else if (option == "--rounds") {
            // Only --rounds and --samples go through ParseQuantity, so they accept a form like
            // 1e7; the other numbers take plain digits.
            line.Rounds = ParseQuantity(option, value(), 1, 100'000'000'000ULL);
        } else if (option == "--samples") {
            line.Samples = ParseQuantity(option, value(), 1000, 10'000'000'000ULL);
        } else if (option == "--seed") {
            line.Seed = WholeNumber(option, value(), 0, UINT64_MAX);
        } else if (option == "--threads") {
            line.Threads = static_cast<int>(WholeNumber(option, value(), 1, 256));
        } else if (option == "--path-rounds") {
            line.PathRounds = static_cast<int>(WholeNumber(option, value(), 100, 100'000'000));
        } else if (option == "--bankroll") {
            line.Bankroll = static_cast<double>(WholeNumber(option, value(), 1, 1'000'000'000));
        } else if (option == "--rounds-per-hour") {
            line.RoundsPerHour = static_cast<double>(WholeNumber(option, value(), 1, 10'000));
        } else if (option == "--help" || option == "-h") {
            line.Help = true;
        } else {
            // Options not known here, including unknown ones, go to ParseCommandLine, which
            // reports them.
            ruleOptions.push_back(option);
            // The rule options that take a value keep it.
            if ((option == "--decks" || option == "--hands" || option == "--double" ||
                 option == "--dvs") &&
                i + 1 < arguments.size()) {
                // The value is taken only when one follows, so a rule option given last goes alone
                // and ParseCommandLine throws that it needs a value.
                ruleOptions.push_back(arguments[++i]);
            }
        }
    }
    const CommandLine rules = ParseCommandLine(ruleOptions);
    line.GameRules = rules.GameRules;
    line.DvsFile = rules.DvsFile;
    line.Help = line.Help || rules.Help;
    // For example, "--shuffle-point 60 --decks 1" is refused, since one deck bounds the point at
    // 51.
    line.ShufflePoint = ShufflePointFor(shufflePoint, line.GameRules.Decks);
    return line;
}

const char* SimUsageText() {
    return "Usage: dravik-sim [options]\n"
           "Plays rounds of blackjack with a strategy, a count and a bet ramp, and prints the\n"
           "expected value, its deviation and error, the win rate, N0 and the risk of ruin.\n"
           "The rules take the options of dravik-analyze (dravik-analyze --help), and:\n"
           "\n"
           "  --strategy FILE           play this .DVS (default: the exact strategy for the "
           "rules)\n"
           "  --count FILE              count with this .DVC (default: Hi-Lo)\n"
           "  --exact-count             true count by the exact decks left, rounded down\n"
           "                            (default: the table's estimate, rounded to the nearest)\n"
           "  --ramp C:B,C:B,...        bet B units from true count C on (default 0:1, flat)\n"
           "  --indexes FILE            play the index plays of this file\n"
           "  --published-indexes       play the published Hi-Lo index plays\n"
           "  --find-indexes FILE       find the index plays for these rules and write them\n"
           "  --samples N               deals per index play when finding them (2000000)\n"
           "  --shuffle-point N         shuffle at N cards left; -1 after every round\n"
           "                            (default: a third of the shoe)\n"
           "  --no-insurance            the house offers no insurance\n"
           "  --split-by-name           only two ten-value cards of one name are a pair\n"
           "                            (default: any two of one value)\n"
           "  --rounds N                rounds to play (10000000, or 1e7)\n"
           "  --seed N                  the seed of the random streams (1)\n"
           "  --threads N               threads (default: one per processor)\n"
           "  --bankroll N              bankroll in units for the risk of ruin (1000)\n"
           "  --path-rounds N           rounds of each simulated bankroll path (10000)\n"
           "  --rounds-per-hour N       rounds an hour for the hourly figures (100)\n"
           "  --help                    this text\n";
}

}  // namespace dravik::analysis
