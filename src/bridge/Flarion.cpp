/*
 * Connects native threads to the Java virtual machine and gives the core the helpers it needs to
 * call host code. onCreate has to come first: it stores the virtual machine, the activity, the
 * application context and the class loader, and before that getJNIEnv returns null. Afterwards
 * onResume and onDestroy keep the activity reference current under one lock. Class and method
 * lookups report failures through checkException, which clears and logs the Java exception, and
 * fetchString chains them into a complete call that yields an empty string on failure.
 */
#include "bridge/Flarion.h"

#include "bridge/JavaString.h"
#include "framework/CSMLogger.h"

#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"

#include <pthread.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <set>

namespace flarion {

namespace {

// Written once by onCreate on the host's UI thread and read by any thread after that.
std::atomic<JavaVM*> virtualMachine{nullptr};
// Per-thread slot filled by getJNIEnv; a non-null value is what makes pthread run detachThread
// when that thread ends.
pthread_key_t threadKey;
// Set by onCreate and null where its lookup failed. The object and class handles are global
// references, so they outlive that call and work on other threads; classLoaderClass also keeps its
// class loaded, which loadClassMethod depends on.
jobject application = nullptr;
jobject classLoader = nullptr;
jclass classLoaderClass = nullptr;
jmethodID loadClassMethod = nullptr;
jclass hostClass = nullptr;

// The one lock of the core: the activity reference, and the operations already reported as
// unreachable (reported seldom, so sharing the lock costs nothing).
struct ActivityGuard {
    std::mutex mutex;
    jobject activity = nullptr;
    std::set<std::string> reported;
};

ActivityGuard& guard()
{
    static ActivityGuard instance;
    return instance;
}

// Runs at the end of a thread that getJNIEnv attached. Android aborts the process if a native
// thread exits while still attached.
void detachThread(void*)
{
    if (JavaVM* vm = virtualMachine.load()) {
        vm->DetachCurrentThread();
    }
}

void logText(const char* text)
{
    platform::logWrite(platform::LogPriority::Error, CSMLogger::kTag, text);
}

// The exception's own account of itself (Throwable.toString), read with no exception pending.
std::string describe(JNIEnv* env, jthrowable exception)
{
    jclass cls = env->GetObjectClass(exception);
    jmethodID toString = env->GetMethodID(cls, "toString", "()Ljava/lang/String;");
    std::string text;
    if (toString && !env->ExceptionCheck()) {
        auto description = static_cast<jstring>(env->CallObjectMethod(exception, toString));
        if (!env->ExceptionCheck()) {
            text = readJavaString(env, description);
        }
        env->DeleteLocalRef(description);
    }
    // A failed lookup, or a toString that itself threw, leaves another exception pending. It is
    // dropped here and the text stays empty.
    env->ExceptionClear();
    env->DeleteLocalRef(cls);
    return text;
}

// The context's getFilesDir().getAbsolutePath(), the application's private data directory; empty
// when the context has none.
std::string filesDirectory(JNIEnv* env, jobject context)
{
    jclass contextClass = env->GetObjectClass(context);
    jmethodID method = nullptr;
    std::string directory;
    if (getMethod(env, contextClass, method, "getFilesDir", "()Ljava/io/File;") && method) {
        jobject file = env->CallObjectMethod(context, method);
        // The exception test comes first: after a throw the returned reference means nothing, and
        // most JNI calls are forbidden until the exception is cleared.
        if (!checkException(env, "getFilesDir failed..") && file) {
            jclass fileClass = env->GetObjectClass(file);
            jmethodID absolute = nullptr;
            if (getMethod(env, fileClass, absolute, "getAbsolutePath", "()Ljava/lang/String;") && absolute) {
                auto path = static_cast<jstring>(env->CallObjectMethod(file, absolute));
                if (!checkException(env, "getAbsolutePath failed..") && path) {
                    directory = readJavaString(env, path);
                }
                env->DeleteLocalRef(path);
            }
            env->DeleteLocalRef(fileClass);
        }
        env->DeleteLocalRef(file);
    }
    env->DeleteLocalRef(contextClass);
    return directory;
}

} // namespace

JNIEnv* getJNIEnv()
{
    JavaVM* vm = virtualMachine.load();
    if (!vm) {
        return nullptr;
    }
    void* env = nullptr;
    const jint status = vm->GetEnv(&env, JNI_VERSION_1_4);
    // A thread the machine already knows, such as the UI thread, gets JNI_OK instead and leaves
    // the key unset, so detachThread does not run for it.
    if (status == JNI_EDETACHED) {
        JNIEnv* attached = nullptr;
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK) {
            return nullptr;
        }
        // The key's destructor detaches the thread when it ends.
        pthread_setspecific(threadKey, attached);
        return attached;
    }
    return status == JNI_OK ? static_cast<JNIEnv*>(env) : nullptr;
}

jobject getActivity()
{
    std::lock_guard<std::mutex> lock(guard().mutex);
    return guard().activity;
}

jobject getApplication() { return application; }
jobject getClassLoader() { return classLoader; }
jclass getHostClass() { return hostClass; }

// Returns a local reference that the caller owns, or null. Because it is made under the lock, it
// keeps the activity object reachable even if onResume or onDestroy deletes the global reference a
// moment later.
jobject newLocalActivity(JNIEnv* env)
{
    std::lock_guard<std::mutex> lock(guard().mutex);
    return guard().activity ? env->NewLocalRef(guard().activity) : nullptr;
}

void onCreate(JavaVM* vm, jobject activity)
{
    // The first call with a virtual machine wins. Later calls change nothing; a new activity
    // arrives through onResume.
    if (!vm || virtualMachine.load()) {
        return;
    }
    // The key must exist before the machine is published, since any thread that then sees it may
    // attach and store into this key.
    pthread_key_create(&threadKey, detachThread);
    virtualMachine.store(vm);
    JNIEnv* env = getJNIEnv();
    if (!env) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(guard().mutex);
        guard().activity = activity ? env->NewGlobalRef(activity) : nullptr;
    }
    if (!activity) {
        return;
    }

    jclass activityClass = env->GetObjectClass(activity);
    jmethodID method = nullptr;
    if (getMethod(env, activityClass, method, "getApplicationContext", "()Landroid/content/Context;") && method) {
        jobject context = env->CallObjectMethod(activity, method);
        if (!checkException(env, "getApplicationContext failed..") && context) {
            const std::string files = filesDirectory(env, context);
            if (!files.empty()) {
                engine::FileUtils::sharedFileUtils()->setWritablePath(files);
            }
            application = localToGlobal(env, context);
        }
    }
    method = nullptr;
    if (getMethod(env, activityClass, method, "getClassLoader", "()Ljava/lang/ClassLoader;") && method) {
        jobject loader = env->CallObjectMethod(activity, method);
        if (!checkException(env, "getClassLoader failed..") && loader) {
            classLoader = localToGlobal(env, loader);
        }
    }
    env->DeleteLocalRef(activityClass);

    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    if (!checkException(env, "Unable to Find Class %s", "java/lang/ClassLoader") && loaderClass) {
        classLoaderClass = static_cast<jclass>(localToGlobal(env, loaderClass));
        getMethod(env, classLoaderClass, loadClassMethod, "loadClass", "(Ljava/lang/String;Z)Ljava/lang/Class;");
    }
    // Comes last because getClass needs both classLoader and loadClassMethod; without them it
    // returns false and hostClass stays null.
    getClass(env, hostClass, "com.brenk.quill.jni.JNI");
}

void onResume(jobject activity)
{
    JNIEnv* env = getJNIEnv();
    if (!env) {
        return;
    }
    std::lock_guard<std::mutex> lock(guard().mutex);
    // Two references to one object can differ as pointers, so IsSameObject decides. It also counts
    // null as equal to null.
    if (env->IsSameObject(activity, guard().activity)) {
        return;
    }
    if (guard().activity) {
        env->DeleteGlobalRef(guard().activity);
    }
    guard().activity = activity ? env->NewGlobalRef(activity) : nullptr;
}

void onDestroy(jobject activity)
{
    JNIEnv* env = getJNIEnv();
    if (!env) {
        return;
    }
    std::lock_guard<std::mutex> lock(guard().mutex);
    // A new activity can resume before the old one is destroyed. If B has replaced A in onResume,
    // the late onDestroy for A finds B here and leaves it in place.
    if (!activity || !guard().activity || !env->IsSameObject(activity, guard().activity)) {
        return;
    }
    env->DeleteGlobalRef(guard().activity);
    guard().activity = nullptr;
}

// Consumes the local reference, so `object` must not be used afterwards. The caller owns the
// global one returned.
jobject localToGlobal(JNIEnv* env, jobject object)
{
    if (!object) {
        return nullptr;
    }
    jobject global = env->NewGlobalRef(object);
    env->DeleteLocalRef(object);
    return global;
}

bool checkException(JNIEnv* env, const char* format, ...)
{
    if (!env->ExceptionCheck()) {
        return false;
    }
    jthrowable exception = env->ExceptionOccurred();
    // Must precede describe, which makes JNI calls of its own. The local reference keeps the
    // exception object reachable after the clear.
    env->ExceptionClear();
    const std::string description = describe(env, exception);
    env->DeleteLocalRef(exception);

    // The formatted step is cut at 511 characters; the description is appended uncut. For
    // getFilesDir, "Unable to GetMethodId %s" becomes "Unable to GetMethodId getFilesDir (...)",
    // with the exception's text in the parentheses.
    char step[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(step, sizeof step, format, arguments);
    va_end(arguments);
    const std::string line = std::string(step) + " (" + description + ")";
    logText(line.c_str());
    return true;
}

// A null class gives a null id yet still returns true when no exception is pending, so the id has
// to be tested along with the result.
bool getMethod(JNIEnv* env, jclass cls, jmethodID& id, const char* name, const char* signature)
{
    id = cls ? env->GetMethodID(cls, name, signature) : nullptr;
    return !checkException(env, "Unable to GetMethodId %s", name);
}

bool getStaticMethod(JNIEnv* env, jclass cls, jmethodID& id, const char* name, const char* signature)
{
    id = cls ? env->GetStaticMethodID(cls, name, signature) : nullptr;
    return !checkException(env, "Unable to GetStaticMethodId %s", name);
}

// Goes through the activity's class loader because FindClass on a natively attached thread does
// not see the application's classes. On success `cls` receives a global reference that the caller
// must release; on failure it is left untouched.
bool getClass(JNIEnv* env, jclass& cls, const char* name)
{
    if (!classLoader || !loadClassMethod) {
        return false;
    }
    jstring className = newJavaString(env, name);
    if (checkException(env, "Out of memory when trying to create string") || !className) {
        return false;
    }
    jobject loaded = env->CallObjectMethod(classLoader, loadClassMethod, className, JNI_FALSE);
    env->DeleteLocalRef(className);
    if (checkException(env, "Unable to Find Class %s", name) || !loaded) {
        return false;
    }
    cls = static_cast<jclass>(localToGlobal(env, loaded));
    return true;
}

// Returns false, with the reason logged, when for example the class declares no native method of
// that name and signature.
bool registerNative(JNIEnv* env, jclass cls, const char* name, const char* signature, void* function)
{
    JNINativeMethod method{const_cast<char*>(name), const_cast<char*>(signature), function};
    env->RegisterNatives(cls, &method, 1);
    return !checkException(env, "Unable to RegisterNatives %s", name);
}

namespace {

// A null `argument` selects the Java method without parameters; the signature and the call below
// must make the same choice.
std::string fetchStringWith(const char* className, const char* methodName, const std::string* argument)
{
    JNIEnv* env = getJNIEnv();
    // The frame frees the local references made below in one step. A natively attached thread has
    // no return to Java that would free them.
    if (!env || env->PushLocalFrame(4) != JNI_OK) {
        return std::string();
    }
    std::string result;
    jclass cls = nullptr;
    jmethodID method = nullptr;
    const char* signature = argument ? "(Ljava/lang/String;)Ljava/lang/String;" : "()Ljava/lang/String;";
    if (getClass(env, cls, className) && getStaticMethod(env, cls, method, methodName, signature) && method) {
        jstring value = nullptr;
        bool made = true;
        if (argument) {
            value = newJavaString(env, *argument);
            made = !checkException(env, "Out of memory when trying to create string") && value;
        }
        if (made) {
            auto answer = static_cast<jstring>(argument ? env->CallStaticObjectMethod(cls, method, value)
                                                        : env->CallStaticObjectMethod(cls, method));
            if (!checkException(env, "%s failed..", methodName)) {
                result = readJavaString(env, answer);
            }
        }
    }
    // PopLocalFrame releases local references, whereas getClass handed over a global one.
    if (cls) {
        env->DeleteGlobalRef(cls);
    }
    env->PopLocalFrame(nullptr);
    return result;
}

} // namespace

std::string fetchString(const char* className, const char* methodName)
{
    return fetchStringWith(className, methodName, nullptr);
}

std::string fetchString(const char* className, const char* methodName, const std::string& argument)
{
    return fetchStringWith(className, methodName, &argument);
}

// Logs by operation name, once per process. If one operation is skipped twice for different
// reasons, the first reason is logged and the second is dropped.
void reportUnreachable(const char* operation, const char* why)
{
    {
        // The lock covers just the set and is released before logging, so threads that need the
        // activity do not wait for the log.
        std::lock_guard<std::mutex> lock(guard().mutex);
        if (!guard().reported.insert(operation).second) {
            return;
        }
    }
    const std::string line = std::string("host call ") + operation + " skipped: " + why;
    logText(line.c_str());
}

} // namespace flarion
