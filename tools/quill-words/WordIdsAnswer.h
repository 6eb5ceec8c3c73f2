#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What a host answers to the core's word request for a category, made from a word database:
// the ids of the category's visible words by tier (1 to 3), in ascending id order, as the JSON
// {"pid": requestId, "tier1": [...], "tier2": [...], "tier3": [...]}. The desktop tools and
// tests stand in for the host with it.
struct WordIdsAnswer {
    std::vector<int64_t> tiers[3];

    static WordIdsAnswer fromDatabase(const std::string& path, int32_t categoryId);
    std::string toJson(int32_t requestId) const;
    // The members after "pid", with the leading separator: toJson is "{\"pid\": N" + this + "}".
    std::string tierMembers() const;
};
