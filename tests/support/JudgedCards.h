#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "training/PlayCheck.h"

namespace dravik::test {

// Cards as the checker's cases write them: "A" for an Ace, "K", "Q", "J", or a number.
inline JudgedCard Card(const std::string& text) {
    if (text == "A")
        return {"Ace", 1};
    if (text == "K")
        return {"King", 10};
    if (text == "Q")
        return {"Queen", 10};
    if (text == "J")
        return {"Jack", 10};
    return {text, std::stoi(text)};
}

// A hand written as "10,6".
inline std::vector<JudgedCard> Cards(const std::string& text) {
    std::vector<JudgedCard> cards;
    std::stringstream in(text);
    std::string one;
    while (std::getline(in, one, ','))
        cards.push_back(Card(one));
    return cards;
}

}  // namespace dravik::test
