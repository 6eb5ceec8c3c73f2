// support/RecordingBridge.h
#pragma once

// A host for tests without a JVM: while it lives it replaces both bridges, records every call
// and answers from a script. Typical use:
//
//     RecordingBridge host;
//     host.answer("getCurrentUserId", "1001");
//     host.answer("getUserData", {"1001"}, R"({"userId":"1001"})");
//     host.answer("getRuntimeModelIntForKey", {"values.inkLimit.game"}, 200);
//     host.answerTrack("att/m200/3", trackBytes);
//     ... run the code under test ...
//     EXPECT_EQ(host.count("submitMove"), 1u);
//     EXPECT_EQ(host.last("submitMove")->arguments[0], "m200");
//     host.respond("showConfirmation", R"({"confirmed":true})");
//
// Operations are named as in the bridges ("serverTimeNow", not the host's "getServerTimeNow").
// The composites (getCurrentUserData, getCurrentUserInventoryItems, get...PropertyForCurrentUser)
// keep the bridge's own behaviour, so they are recorded as the calls they are made of, exactly as
// the host would see them.
// Answers: a scripted answer for the exact arguments wins over one for the operation alone; an
// operation without a script answers "", 0, false or 0.0. Numbers given as answers serve string
// operations as their decimal text, and a bool operation reads a non-zero number or "true".
// getTrack answers only the keys given to answerTrack and throws for every other key, as it does
// when the host answers null.
// Callbacks go into the real callback registry (flarion::callbackRegistry()); the call records
// the id, and respond() delivers an answer the way the host's executeCallback would.

#include "bridge/CallbackRegistry.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct RecordedCall {
    std::string operation;
    // Every argument but the callback and the byte vector, in the order of the bridge's
    // signature, as text: strings as they are, ints in decimal, bools "true"/"false", floats
    // in the shortest "%g" form ("500", "2.5").
    std::vector<std::string> arguments;
    std::vector<unsigned char> bytes;
    int32_t callbackId = 0;
};

class RecordingBridge {
public:
    RecordingBridge();
    ~RecordingBridge();
    RecordingBridge(const RecordingBridge&) = delete;
    RecordingBridge& operator=(const RecordingBridge&) = delete;

    void answer(const std::string& operation, const std::string& value);
    void answer(const std::string& operation, int value);
    void answer(const std::string& operation, double value);
    void answer(const std::string& operation, const std::vector<std::string>& arguments, const std::string& value);
    void answer(const std::string& operation, const std::vector<std::string>& arguments, int value);
    void answer(const std::string& operation, const std::vector<std::string>& arguments, double value);
    void answerTrack(const std::string& key, const std::vector<unsigned char>& bytes);

    const std::vector<RecordedCall>& calls() const { return recorded; }
    std::vector<RecordedCall> callsOf(const std::string& operation) const;
    std::size_t count(const std::string& operation) const;
    // The latest call of `operation`, or null when there was none.
    const RecordedCall* last(const std::string& operation) const;
    // The names of all calls so far, in order.
    std::vector<std::string> operations() const;
    void clearCalls() { recorded.clear(); }

    // Answers the latest callback sent with `operation`; false when there was none.
    bool respond(const std::string& operation, const std::string& answer);
    // Runs `action` whenever `operation` is called, after recording it and before it answers:
    // a host whose state changes with a call (a purchase that lowers the balance). The action
    // may script answers but must not call the bridge.
    void onCall(const std::string& operation, std::function<void()> action);

private:
    // The two bridges installed while the recording bridge lives.
    class GameToApp;
    class PXGameToApp;

    RecordedCall& record(const std::string& operation, std::vector<std::string> arguments);
    std::string textFor(const RecordedCall& call) const;
    int intFor(const RecordedCall& call) const;
    bool boolFor(const RecordedCall& call) const;
    double doubleFor(const RecordedCall& call) const;
    std::vector<unsigned char> trackFor(const std::string& key) const;

    struct Answer {
        std::string text;
        double number = 0;
        bool isNumber = false;
    };
    const Answer* find(const RecordedCall& call) const;
    void store(const std::string& operation, const std::vector<std::string>* arguments, Answer answer);

    std::vector<RecordedCall> recorded;
    std::map<std::string, Answer> byOperation;
    std::map<std::pair<std::string, std::vector<std::string>>, Answer> byArguments;
    std::map<std::string, std::vector<unsigned char>> tracks;
    std::map<std::string, std::function<void()>> actions;
};
