/*
 * Answers host calls from one word database through two small adapters that forward to a
 * DatabaseHost. A word request builds its JSON at once, from tier lists cached per category, and
 * then either calls back inside the request or queues the answer until `deliver` picks it. The
 * adapters hold a plain reference to the host, so it must outlive every use of the bridges.
 */
#include "DatabaseHost.h"

#include "WordIdsAnswer.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "bridge/PXBridgeGameToApp.h"

#include <utility>

namespace {

class DatabaseGameToApp final : public CSMBridgeGameToApp {
public:
    explicit DatabaseGameToApp(DatabaseHost& host) : host(host) {}

    std::string getCurrentUserId() override { return host.getCurrentUserId(); }
    // There are no tracks here; the word choice needs none. A failed download throws.
    std::vector<unsigned char> getTrack(const std::string&) override { throw "no track"; }
    void getWordIds(int mode, const std::string&, CSMHostCallback callback, int a, int) override
    {
        // `mode` carries the category id, and `a` the request id that goes back as `pid`.
        host.requestWordIds(mode, callback, a);
    }
    double serverTimeNow() override { return host.getServerTime(); }

private:
    DatabaseHost& host;
};

class DatabasePXGameToApp final : public PXBridgeGameToApp {
public:
    explicit DatabasePXGameToApp(DatabaseHost& host) : host(host) {}

    std::string getWordListPath(const std::string&) override { return host.getDatabasePath(); }
    std::string getWordExclusionList(const std::string& userId) override { return host.getExclusionList(userId); }

private:
    DatabaseHost& host;
};

} // namespace

DatabaseHost::DatabaseHost(std::string databasePath, double serverTime)
    : databasePath(std::move(databasePath)), serverTime(serverTime)
{
    // The bridge singletons own what they are given.
    CSMBridgeGameToApp::setBridge(new DatabaseGameToApp(*this));
    PXBridgeGameToApp::setBridge(new DatabasePXGameToApp(*this));
}

DatabaseHost::~DatabaseHost()
{
    // The adapters refer to this host, so neither may stay installed after it. This clears
    // whatever is installed at the time, so the lifetimes of two hosts must not overlap.
    CSMBridgeGameToApp::setBridge(nullptr);
    PXBridgeGameToApp::setBridge(nullptr);
}

std::string DatabaseHost::getExclusionList(const std::string& userId) const
{
    auto found = exclusions.find(userId);
    return found == exclusions.end() ? std::string() : found->second;
}

void DatabaseHost::requestWordIds(int32_t categoryId, CSMHostCallback callback, int32_t requestId)
{
    ++requestCount;
    auto cached = answersByCategory.find(categoryId);
    if (cached == answersByCategory.end()) {
        // Only the tier members are cached, because the pid differs from request to request. A
        // later change to the database file does not show in a category that was already asked
        // for.
        cached =
            answersByCategory.emplace(categoryId, WordIdsAnswer::fromDatabase(databasePath, categoryId).tierMembers())
                .first;
    }
    const std::string answer = "{\"pid\": " + std::to_string(requestId) + cached->second + "}";
    if (deferAnswers) {
        waiting.push_back({callback, answer});
    } else if (!callback.empty()) {
        callback(answer);
    }
}

bool DatabaseHost::deliver(bool newestFirst)
{
    if (waiting.empty()) {
        return false;
    }
    // The entry is copied and removed before its callback runs: a callback that makes a new
    // request adds to `waiting`, and popping afterwards could drop that one instead.
    Waiting next = newestFirst ? waiting.back() : waiting.front();
    if (newestFirst) {
        waiting.pop_back();
    } else {
        waiting.pop_front();
    }
    if (!next.callback.empty()) {
        next.callback(next.answer);
    }
    return true;
}
