/*
 * Runs one method of the host activity over JNI as a chain: construct, add arguments, call. The
 * constructor sets `ready` only once the environment, local frame, activity and method are all
 * there, and each later step checks that flag, so a chain can be written without testing anything
 * between its links. Arguments collect in a fixed array that the call methods hand to JNI along
 * with the method id. A step that fails goes through skip(), which clears the flag and withdraws a
 * callback registered earlier in the chain.
 */
#include "bridge/HostCall.h"

#include "bridge/Flarion.h"
#include "bridge/JavaString.h"

#include <limits>
#include <string>

namespace flarion {

namespace {

// The activity, its class, up to eight arguments and the result, with room to spare.
constexpr jint kFrameCapacity = 16;

} // namespace

HostCall::HostCall(const char* name, const char* signature) : name(name)
{
    env = getJNIEnv();
    if (!env) {
        reportUnreachable(name, "there is no Java VM yet");
        return;
    }
    // A failed push leaves a Java exception pending, which checkException clears. `framePushed`
    // stays false, so the destructor does not pop a frame that belongs to the caller.
    if (env->PushLocalFrame(kFrameCapacity) != JNI_OK) {
        checkException(env, "Out of memory when trying to call %s", name);
        return;
    }
    // Set before the remaining early returns, so the frame is popped on those paths too.
    framePushed = true;
    activity = newLocalActivity(env);
    if (!activity) {
        reportUnreachable(name, "there is no activity");
        return;
    }
    // A missing method is reported once per operation, not on every call like getMethod would.
    jclass cls = env->GetObjectClass(activity);
    method = env->GetMethodID(cls, name, signature);
    // GetMethodID raises a Java exception when the method is absent. It must be cleared here,
    // because most JNI calls may not be made while one is pending.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        method = nullptr;
    }
    if (!method) {
        const std::string why = std::string("the activity has no method ") + signature;
        reportUnreachable(name, why.c_str());
        return;
    }
    ready = true;
}

HostCall::~HostCall()
{
    // Popping frees the activity, the argument objects and the Java result together, so the call
    // methods copy results into C++ values before this runs.
    if (framePushed) {
        env->PopLocalFrame(nullptr);
    }
}

bool HostCall::add(jvalue value)
{
    if (!ready) {
        return false;
    }
    // With eight arguments stored, a ninth drops the whole call instead of writing past the array.
    if (count == kMaxArguments) {
        skip();
        return false;
    }
    arguments[count++] = value;
    return true;
}

void HostCall::skip()
{
    // Zeroing the id makes a repeated skip harmless: the call methods skip again when the call is
    // not ready, and the callback is still cancelled just once.
    ready = false;
    if (callbackId != 0) {
        cancelCallback(callbackId);
        callbackId = 0;
    }
}

const char* HostCall::stepText(const char* checkText)
{
    if (checkText) {
        return checkText;
    }
    // Kept in a member because the returned pointer must outlive this function.
    defaultStep = std::string(name) + " failed..";
    return defaultStep.c_str();
}

HostCall& HostCall::callback(CSMHostCallback callback)
{
    if (ready) {
        // The id is stored before add() runs, so if the argument does not fit, skip() can already
        // cancel the callback.
        callbackId = queueCallback(callback);
        jvalue value;
        value.i = callbackId;
        add(value);
    }
    return *this;
}

HostCall& HostCall::string(const std::string& text, const char* checkText)
{
    if (!ready) {
        return *this;
    }
    jstring made = newJavaString(env, text);
    // checkException stands first so that a pending exception is cleared even when the string is
    // null.
    if (checkException(env, "%s", checkText ? checkText : "Out of memory when trying to create string") || !made) {
        skip();
        return *this;
    }
    jvalue value;
    value.l = made;
    add(value);
    return *this;
}

HostCall& HostCall::bytes(const std::vector<unsigned char>& data, const char* checkText)
{
    if (!ready) {
        return *this;
    }
    // JNI lengths are signed 32-bit, so a larger size would not survive the cast below. This path
    // skips the call without logging.
    if (data.size() > static_cast<std::size_t>(std::numeric_limits<jsize>::max())) {
        skip();
        return *this;
    }
    const auto length = static_cast<jsize>(data.size());
    jbyteArray array = env->NewByteArray(length);
    if (checkException(env, "Out of memory when trying to create byte array") || !array) {
        skip();
        return *this;
    }
    // Empty data still reaches the host as an array of length 0, not as null.
    if (length > 0) {
        env->SetByteArrayRegion(array, 0, length, reinterpret_cast<const jbyte*>(data.data()));
    }
    if (checkException(env, "%s", checkText ? checkText : "Size of vector is wrong..")) {
        skip();
        return *this;
    }
    jvalue value;
    value.l = array;
    add(value);
    return *this;
}

HostCall& HostCall::boolean(bool flag)
{
    jvalue value;
    value.z = flag ? JNI_TRUE : JNI_FALSE;
    add(value);
    return *this;
}

HostCall& HostCall::integer(int32_t number)
{
    jvalue value;
    value.i = number;
    add(value);
    return *this;
}

HostCall& HostCall::longInteger(int64_t number)
{
    jvalue value;
    value.j = number;
    add(value);
    return *this;
}

HostCall& HostCall::floating(float number)
{
    jvalue value;
    value.f = number;
    add(value);
    return *this;
}

bool HostCall::failed(const char* checkText)
{
    return checkException(env, "%s", stepText(checkText));
}

void HostCall::callVoid(const char* checkText)
{
    if (!ready) {
        skip();
        return;
    }
    env->CallVoidMethodA(activity, method, arguments);
    failed(checkText);
}

bool HostCall::callBoolean(const char* checkText)
{
    if (!ready) {
        skip();
        return false;
    }
    const jboolean result = env->CallBooleanMethodA(activity, method, arguments);
    // failed() comes first so that a pending exception is cleared whatever the result was.
    return !failed(checkText) && result != JNI_FALSE;
}

int32_t HostCall::callInt(const char* checkText)
{
    if (!ready) {
        skip();
        return 0;
    }
    const jint result = env->CallIntMethodA(activity, method, arguments);
    return failed(checkText) ? 0 : result;
}

double HostCall::callDouble(const char* checkText)
{
    if (!ready) {
        skip();
        return 0.0;
    }
    const jdouble result = env->CallDoubleMethodA(activity, method, arguments);
    return failed(checkText) ? 0.0 : result;
}

std::string HostCall::callString(const char* checkText)
{
    if (!ready) {
        skip();
        return std::string();
    }
    auto result = static_cast<jstring>(env->CallObjectMethodA(activity, method, arguments));
    // The string is read only after the exception check, as its value means nothing if the host
    // threw. A null answer reads as empty text.
    return failed(checkText) ? std::string() : readJavaString(env, result);
}

bool HostCall::callBytes(std::vector<unsigned char>& out, const char* checkText)
{
    if (!ready) {
        skip();
        return false;
    }
    auto result = static_cast<jbyteArray>(env->CallObjectMethodA(activity, method, arguments));
    if (failed(checkText) || !result) {
        return false;
    }
    const jsize length = env->GetArrayLength(result);
    // Filled apart and swapped in at the end. An empty Java array gives true and an empty `out`,
    // which tells it from a null answer.
    std::vector<unsigned char> copy(static_cast<std::size_t>(length));
    if (length > 0) {
        env->GetByteArrayRegion(result, 0, length, reinterpret_cast<jbyte*>(copy.data()));
    }
    out.swap(copy);
    return true;
}

} // namespace flarion
