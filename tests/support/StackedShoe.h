#pragma once

// Random sources for tests. The shoe's shuffle fixes position i of the shoe at step i of its
// Fisher-Yates loop (i running from the last card down to 1), so choosing every step's value
// lets a test decide which cards lie on top.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "model/Card.h"
#include "ports/MediaPorts.h"

namespace dravik::test {

// A reproducible source: the same seed gives the same values; Reseed changes nothing.
class SeededRandom : public RandomSource {
  public:
    explicit SeededRandom(std::uint64_t seed = 1) : state_(seed) {}
    double Uniform() override;
    void Reseed() override { ++reseeds_; }
    int Reseeds() const { return reseeds_; }

  private:
    std::uint64_t state_;
    int reseeds_ = 0;
};

// The Uniform() values that make one shuffle of a `numDecks` shoe put `topCards` on top, in
// that order. A card is given by its Name ("Ace", "10", "King") or by Name and suit
// ("Queen of Hearts"); each entry takes a different card of the shoe. `avoidKeys` are cards
// (AbsoluteIndex) that must not be picked, e.g. those a rebuild leaves out because they lie
// on the table. The rest of the shoe is shuffled from `seed`. Throws std::invalid_argument
// when the shoe cannot supply the cards.
std::vector<double> StackShoe(int numDecks, const std::vector<std::string>& topCards,
                              std::uint64_t seed = 1,
                              const std::vector<std::string>& avoidKeys = {});

// A source that hands out queued values first (the stacks of coming shuffles, or single
// values for other random choices) and then falls back to a seeded generator.
class StackedShoe : public RandomSource {
  public:
    explicit StackedShoe(std::uint64_t seed = 1) : fallback_(seed), seed_(seed) {}
    StackedShoe(int numDecks, const std::vector<std::string>& topCards, std::uint64_t seed = 1);

    // Queues the next shuffle of a `numDecks` shoe so that it puts `topCards` on top.
    void Stack(int numDecks, const std::vector<std::string>& topCards,
               const std::vector<std::string>& avoidKeys = {});
    // Queues values to be handed out as they are.
    void Queue(const std::vector<double>& values);
    std::size_t Queued() const { return queued_.size(); }

    double Uniform() override;
    void Reseed() override { ++reseeds_; }
    int Reseeds() const { return reseeds_; }

  private:
    std::deque<double> queued_;
    SeededRandom fallback_;
    std::uint64_t seed_;
    int stacks_ = 0;
    int reseeds_ = 0;
};

// A card as the shoe would build it, for hands in tests: "Ace", "7", "King", optionally with
// its suit ("Ace of Spades"; clubs when none is given).
CardPtr CardNamed(const std::string& name);
// The cards named, in order.
std::vector<CardPtr> CardsNamed(const std::vector<std::string>& names);

// Whether a card matches a name given as in StackShoe ("Ace" or "Ace of Spades").
bool CardMatches(const cCard& card, const std::string& name);

}  // namespace dravik::test
