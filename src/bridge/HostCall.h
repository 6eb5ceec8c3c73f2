// bridge/HostCall.h
#pragma once

// One call of a host activity method, from lookup to result. The constructor finds the thread's
// environment, a local reference to the activity and the method by name and signature (looked
// up on every call). Arguments are added in the Java order; the first that cannot be made, and
// anything missing before, turns the call into a no-op whose result is the type's default.
// After each argument and after the call a pending Java exception is logged with its step's
// text and cleared. Every local reference the call makes lives in a local frame of its own,
// popped by the destructor, so no number of calls inside one native call fills the table.

#include "bridge/CallbackRegistry.h"

#include <jni.h>

#include <cstdint>
#include <string>
#include <vector>

namespace flarion {

class HostCall {
public:
    HostCall(const char* name, const char* signature);
    ~HostCall();
    HostCall(const HostCall&) = delete;
    HostCall& operator=(const HostCall&) = delete;

    // Registers the callback only when the call can be made, and cancels it again if the call
    // is then skipped, so an entry never waits for an answer that cannot come.
    HostCall& callback(CSMHostCallback callback);
    HostCall& string(const std::string& text, const char* checkText = nullptr);
    HostCall& bytes(const std::vector<unsigned char>& data, const char* checkText = nullptr);
    HostCall& boolean(bool value);
    HostCall& integer(int32_t value);
    HostCall& longInteger(int64_t value);
    HostCall& floating(float value);

    void callVoid(const char* checkText = nullptr);
    bool callBoolean(const char* checkText = nullptr);
    int32_t callInt(const char* checkText = nullptr);
    double callDouble(const char* checkText = nullptr);
    std::string callString(const char* checkText = nullptr);
    // False when the host threw or answered null; `out` is then left alone.
    bool callBytes(std::vector<unsigned char>& out, const char* checkText = nullptr);

private:
    static constexpr int kMaxArguments = 8;

    bool add(jvalue value);
    void skip();
    bool failed(const char* checkText);
    const char* stepText(const char* checkText);

    const char* name;
    JNIEnv* env = nullptr;
    bool framePushed = false;
    bool ready = false;
    jobject activity = nullptr;
    jmethodID method = nullptr;
    jvalue arguments[kMaxArguments];
    int count = 0;
    int32_t callbackId = 0;
    std::string defaultStep;
};

} // namespace flarion
