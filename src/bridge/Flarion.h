// bridge/Flarion.h
#pragma once

// The JNI state the bridges run on: the virtual machine, the host activity, its application
// context and class loader, the host class, and each thread's environment. onCreate sets it up
// once, and makes the application context's files directory (getFilesDir) the engine's
// writable directory, as a device's engine does; onResume and onDestroy replace or clear the
// activity.
//
// Threads: the host delivers onCreate, onResume and onDestroy on its UI thread while the game
// thread may be inside a host call, so the activity reference is guarded: a call copies it under
// the lock into a local reference of its own (newLocalActivity). This is the core's only lock.
// A thread that was not attached is attached on its first getJNIEnv and detached when it ends.

#include <jni.h>

#include <string>

namespace flarion {

// The calling thread's environment, attaching the thread when needed; null before onCreate.
JNIEnv* getJNIEnv();

// The stored global references (null when unset). The activity may be replaced at any time by
// the host's UI thread: a call uses newLocalActivity instead of getActivity.
jobject getActivity();
jobject getApplication();
jobject getClassLoader();
jclass getHostClass();
// A new local reference to the current activity, or null when there is none.
jobject newLocalActivity(JNIEnv* env);

void onCreate(JavaVM* vm, jobject activity);
void onResume(jobject activity);
void onDestroy(jobject activity);

// Makes a global reference of `object`, deletes the local one and returns the global one.
jobject localToGlobal(JNIEnv* env, jobject object);

// False when no Java exception is pending. Otherwise logs the step (format and arguments) with
// a description of the exception, clears it and returns true.
bool checkException(JNIEnv* env, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Look a (static) method up and store its id, null when absent; true when no exception was raised.
bool getMethod(JNIEnv* env, jclass cls, jmethodID& id, const char* name, const char* signature);
bool getStaticMethod(JNIEnv* env, jclass cls, jmethodID& id, const char* name, const char* signature);

// Loads a class by its dotted name through the activity's class loader (without initialising
// it) and stores a global reference in `cls`; on failure returns false and leaves `cls` alone.
bool getClass(JNIEnv* env, jclass& cls, const char* name);

bool registerNative(JNIEnv* env, jclass cls, const char* name, const char* signature, void* function);

// The result of a static String method of the named class; "" when anything is missing.
std::string fetchString(const char* className, const char* methodName);
std::string fetchString(const char* className, const char* methodName, const std::string& argument);

// The host call behind CSMBridgeGameToApp::loadImage: the host's request id, negative if refused.
int loadImage(const std::string& url);

// Logs `why` for `operation` the first time that operation cannot reach the host.
void reportUnreachable(const char* operation, const char* why);

} // namespace flarion
