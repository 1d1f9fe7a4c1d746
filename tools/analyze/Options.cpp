/*
 * Turns the arguments of dravik-analyze into a CommandLine. ParseCommandLine walks them once, sets
 * fields of the Rules it holds, and takes an option's value by advancing the shared index. It
 * throws std::invalid_argument at the first bad option, and main then prints UsageText after the
 * message. Options start from the Rules defaults and may come in any order. A repeated option sets
 * its field again, except that the two peek options refuse each other.
 */
#include "Options.h"

#include <stdexcept>

namespace dravik::analysis {

const char* UsageText() {
    return "Usage: dravik-analyze [options]\n"
           "Prints the basic strategy and the player's expected value for a set of rules.\n"
           "Without options: 1 deck, dealer stands on soft 17 and peeks under an ace or a ten,\n"
           "double on any two cards, no double after split, splits to 4 hands, no resplit of\n"
           "aces, one card to split aces, no surrender, blackjack pays 3 to 2.\n"
           "\n"
           "  --decks N                 decks in the shoe, 1 to 8\n"
           "  --h17                     dealer hits soft 17\n"
           "  --das                     double after split\n"
           "  --ls                      late surrender\n"
           "  --rsa                     resplit aces\n"
           "  --hands N                 the most hands splitting may make (1 = no split)\n"
           "  --double 9-11|10-11       double only on these hard totals\n"
           "  --no-double-soft          no doubling on hands that hold an ace\n"
           "  --double-any-number       double on any number of cards\n"
           "  --no-peek                 dealer never peeks: a dealer blackjack takes all bets\n"
           "  --peek-ace-only           dealer peeks under an ace only\n"
           "  --draw-split-aces         split aces may draw like any hand\n"
           "  --six-card-win            six cards totalling 21 or less win at once\n"
           "  --lose-ties               the player loses ties below 21\n"
           "  --blackjack-always-wins   a player blackjack is paid even against the dealer's\n"
           "  --dvs FILE                write the strategy as a .DVS file\n"
           "  --help                    this text\n";
}

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    Rules& r = line.GameRules;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Steps i past the value, so the loop goes on at the next option; an option given last
        // with no value throws instead of reading past the end.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) {
                throw std::invalid_argument(option + " needs a value");
            }
            return arguments[++i];
        };
        auto number = [&](int low, int high) {
            const std::string& text = value();
            std::size_t used = 0;
            int n = 0;
            // stoi throws on text with no leading number and on values beyond int; either case
            // becomes used = 0, so every bad value gets the same range message.
            try {
                n = std::stoi(text, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // The whole text must be the number: "8x" parses 8 with used 1 and is refused, and
            // "--decks 9" is refused for being above 8.
            if (used != text.size() || text.empty() || n < low || n > high) {
                throw std::invalid_argument(option + " takes a number from " + std::to_string(low) +
                                            " to " + std::to_string(high));
            }
            return n;
        };
        if (option == "--decks") {
            r.Decks = number(1, 8);
        } else if (option == "--h17") {
            r.HitSoft17 = true;
        } else if (option == "--das") {
            r.DoubleAfterSplit = true;
        } else if (option == "--ls") {
            r.Surrender = true;
        } else if (option == "--rsa") {
            r.ResplitAces = true;
        } else if (option == "--hands") {
            r.MaxHands = number(1, 8);
        } else if (option == "--double") {
            const std::string& which = value();
            if (which == "9-11") {
                r.Double = DoubleRule::NineToEleven;
            } else if (which == "10-11") {
                r.Double = DoubleRule::TenOrEleven;
            } else if (which == "any") {
                r.Double = DoubleRule::AnyTwo;
            } else {
                throw std::invalid_argument("--double takes 9-11, 10-11 or any");
            }
        } else if (option == "--no-double-soft") {
            r.DoubleSoft = false;
        } else if (option == "--double-any-number") {
            r.DoubleAnyNumber = true;
        } else if (option == "--no-peek" || option == "--peek-ace-only") {
            const Peek peek = option == "--no-peek" ? Peek::Never : Peek::AceOnly;
            // The same peek option may be repeated, but once one of them has moved DealerPeeks off
            // AceAndTen, the other one is refused instead of replacing it.
            if (r.DealerPeeks != Peek::AceAndTen && r.DealerPeeks != peek) {
                throw std::invalid_argument("--no-peek and --peek-ace-only contradict each other");
            }
            r.DealerPeeks = peek;
        } else if (option == "--draw-split-aces") {
            r.DrawToSplitAces = true;
        } else if (option == "--six-card-win") {
            r.SixCardWin = true;
        } else if (option == "--lose-ties") {
            r.PlayerLosesTies = true;
        } else if (option == "--blackjack-always-wins") {
            r.BlackjackAlwaysWins = true;
        } else if (option == "--dvs") {
            line.DvsFile = value();
            // An empty name is refused here because main takes an empty DvsFile to mean that no
            // file is written.
            if (line.DvsFile.empty()) {
                throw std::invalid_argument("--dvs needs a file name");
            }
        } else if (option == "--help" || option == "-h") {
            // Parsing goes on after help, so an unknown option anywhere on the line still throws.
            line.Help = true;
        } else {
            throw std::invalid_argument("unknown option " + option);
        }
    }
    return line;
}

}  // namespace dravik::analysis
