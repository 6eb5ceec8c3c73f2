#pragma once

#include "bridge/CallbackRegistry.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>

// Stands in for the host where there is none (the tool, benchmarks, test devices): while it
// lives it installs both bridges and answers what the word choice asks of a host from one word
// database. Word requests are answered from the database (WordIdsAnswer) at once, inside the
// request, or when deferred, later and in an order the owner picks. Every other operation keeps
// the bridges' defaults.
class DatabaseHost {
public:
    DatabaseHost(std::string databasePath, double serverTime);
    ~DatabaseHost();
    DatabaseHost(const DatabaseHost&) = delete;
    DatabaseHost& operator=(const DatabaseHost&) = delete;

    void setCurrentUserId(const std::string& userId) { currentUserId = userId; }
    void setExclusionList(const std::string& userId, const std::string& text) { exclusions[userId] = text; }
    void setDeferred(bool deferred) { deferAnswers = deferred; }

    // Answers one deferred word request, the oldest or the newest; false when none waits.
    bool deliver(bool newestFirst);
    size_t waitingAnswers() const { return waiting.size(); }
    int wordIdRequests() const { return requestCount; }

    // Used by the installed bridges.
    const std::string& getDatabasePath() const { return databasePath; }
    double getServerTime() const { return serverTime; }
    const std::string& getCurrentUserId() const { return currentUserId; }
    std::string getExclusionList(const std::string& userId) const;
    void requestWordIds(int32_t categoryId, CSMHostCallback callback, int32_t requestId);

private:
    struct Waiting {
        CSMHostCallback callback;
        std::string answer;
    };

    std::string databasePath;
    double serverTime;
    std::string currentUserId;
    std::map<std::string, std::string> exclusions;
    bool deferAnswers = false;
    std::deque<Waiting> waiting;
    // The tier members of each category's answer, made once.
    std::map<int32_t, std::string> answersByCategory;
    int requestCount = 0;
};
