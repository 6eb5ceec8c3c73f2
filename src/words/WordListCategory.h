// words/WordListCategory.h
#pragma once

#include <cstdint>
#include <string>

// One category of the word database, held by value. `priceSoft` has no column and stays 0.
struct WordListCategory {
    int32_t id = 0;
    bool hidden = false;
    int32_t order = 0;
    float weight = 0.0f;
    std::string image;
    std::string sponsorName;
    std::string name;
    int32_t priceSoft = 0;
    int32_t priceHard = 0;
};
