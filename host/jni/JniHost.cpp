/*
 * Connects the game and the Android activity in both directions. Loading the library stores the
 * VM, caches the activity class, registers the native callbacks, installs the host object and then
 * starts the app. After that, outgoing calls look a static method up by name on the cached class,
 * attaching the current thread if needed, and incoming callbacks convert their argument and pass
 * it on. Failed lookups and exceptions thrown by Java are cleared here, so they don't leak into
 * later JNI calls.
 */
#include "host/jni/JniHost.h"

#include "app/AppDelegate.h"
#include "engine/core/Log.h"

const char* const kHostActivityClass = "com/shaadi/wedding/AppActivity";

namespace {

// Null until JNI_OnLoad has run; until then callStatic returns false.
JavaVM* g_vm = nullptr;
// Cached at load time: a thread the game starts itself sees only the system
// class loader, which does not know the app's classes.
jclass g_activity = nullptr;
// Static because BridgeClass is handed its address and may use it for as long as the library is
// loaded.
JniHost g_host;

// Returns whether an exception was pending. Most JNI functions must not be called while one is, so
// this follows calls that can throw.
bool clearPending(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// --- the activity's native callbacks ------------------------------------

void JNICALL nativeRewardedVideoClosed(JNIEnv*, jclass, jboolean closed) {
    callSetRewardedVideoClosed(closed == JNI_TRUE);
}
void JNICALL nativeRewardedVideoCompleted(JNIEnv*, jclass, jboolean completed) {
    callSetRewardedVideoCompleted(completed == JNI_TRUE);
}
void JNICALL nativeRewardedInterstitialVideoClosed(JNIEnv*, jclass, jboolean closed) {
    callSetRewardedInterstitialVideoClosed(closed == JNI_TRUE);
}
void JNICALL nativeRewardedInterstitialVideoCompleted(JNIEnv*, jclass, jboolean completed) {
    callSetRewardedInterstitialVideoCompleted(completed == JNI_TRUE);
}
void JNICALL nativeScaleMyView(JNIEnv*, jclass, jfloat ratio) {
    callScaleMyView(ratio);
}

}  // namespace

// Exported under the platform's naming too, so that the activity finds
// them even where registration is skipped.
extern "C" {
JNIEXPORT void JNICALL Java_com_shaadi_wedding_AppActivity_callSetRewardedVideoClosed(JNIEnv* env,
                                                                                      jclass cls,
                                                                                      jboolean b) {
    nativeRewardedVideoClosed(env, cls, b);
}
JNIEXPORT void JNICALL Java_com_shaadi_wedding_AppActivity_callSetRewardedVideoCompleted(
    JNIEnv* env, jclass cls, jboolean b) {
    nativeRewardedVideoCompleted(env, cls, b);
}
JNIEXPORT void JNICALL Java_com_shaadi_wedding_AppActivity_callSetRewardedInterstitialVideoClosed(
    JNIEnv* env, jclass cls, jboolean b) {
    nativeRewardedInterstitialVideoClosed(env, cls, b);
}
JNIEXPORT void JNICALL
Java_com_shaadi_wedding_AppActivity_callSetRewardedInterstitialVideoCompleted(JNIEnv* env,
                                                                              jclass cls,
                                                                              jboolean b) {
    nativeRewardedInterstitialVideoCompleted(env, cls, b);
}
JNIEXPORT void JNICALL Java_com_shaadi_wedding_AppActivity_callScaleMyView(JNIEnv* env, jclass cls,
                                                                           jfloat r) {
    nativeScaleMyView(env, cls, r);
}
}

JavaVM* jniVm() {
    return g_vm;
}

// The caller owns the returned local reference on both paths. Without a cached class it falls back
// to FindClass, and a failure there gives null with the exception already cleared.
jclass hostActivityClass(JNIEnv* env) {
    // A fresh local reference lets callers delete what they get without touching the cached global
    // one.
    if (g_activity) return static_cast<jclass>(env->NewLocalRef(g_activity));
    jclass c = env->FindClass(kHostActivityClass);
    clearPending(env);
    return c;
}

// True means the method was found and invoked, even if it then threw; false means it could not be
// reached at all.
bool JniHost::callStatic(const std::string& method) {
    if (!g_vm) return false;
    JNIEnv* env = nullptr;
    bool attached = false;
    // Tells three cases apart: already attached with env filled in, detached and to be attached
    // here, or an error such as an unsupported JNI version.
    jint got = g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (got == JNI_EDETACHED) {
        if (g_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK)
            return false;
        attached = true;
    } else if (got != JNI_OK) {
        return false;
    }
    bool called = false;
    if (jclass cls = hostActivityClass(env)) {
        jmethodID m = env->GetStaticMethodID(cls, method.c_str(), "()V");
        if (!m) {
            clearPending(env);  // NoSuchMethodError: the host lacks it
        } else {
            env->CallStaticVoidMethod(cls, m);
            if (clearPending(env)) eng::log("host: %s threw", method.c_str());
            called = true;
        }
        // A native thread that stays attached has no return to Java to free its local references,
        // so they would pile up.
        env->DeleteLocalRef(cls);
    }
    // Undoes only an attachment made above; a thread that was attached before must stay so for
    // whoever attached it.
    if (attached) g_vm->DetachCurrentThread();
    return called;
}

// Runs on the thread that loads the library, where FindClass can see the app's classes. Returning
// JNI_ERR makes the load itself fail.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    g_vm = vm;
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    if (jclass local = env->FindClass(kHostActivityClass)) {
        // The local reference ends when this function returns; the global one stays valid on other
        // threads and later calls.
        g_activity = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
        // Registering binds the callbacks now: a wrong name or signature
        // fails the load instead of the first callback.
        static const JNINativeMethod kNatives[] = {
            {const_cast<char*>("callSetRewardedVideoClosed"), const_cast<char*>("(Z)V"),
             reinterpret_cast<void*>(nativeRewardedVideoClosed)},
            {const_cast<char*>("callSetRewardedVideoCompleted"), const_cast<char*>("(Z)V"),
             reinterpret_cast<void*>(nativeRewardedVideoCompleted)},
            {const_cast<char*>("callSetRewardedInterstitialVideoClosed"), const_cast<char*>("(Z)V"),
             reinterpret_cast<void*>(nativeRewardedInterstitialVideoClosed)},
            {const_cast<char*>("callSetRewardedInterstitialVideoCompleted"),
             const_cast<char*>("(Z)V"),
             reinterpret_cast<void*>(nativeRewardedInterstitialVideoCompleted)},
            {const_cast<char*>("callScaleMyView"), const_cast<char*>("(F)V"),
             reinterpret_cast<void*>(nativeScaleMyView)},
        };
        if (env->RegisterNatives(g_activity, kNatives, sizeof(kNatives) / sizeof(kNatives[0])) !=
            JNI_OK) {
            clearPending(env);
            return JNI_ERR;
        }
    } else {
        clearPending(env);
        eng::log("host activity %s not found: bridge calls will do nothing", kHostActivityClass);
    }
    // Installed before the app starts, so a bridge call made during its initialisation already has
    // a host.
    BridgeClass::setHost(&g_host);
    shaadiAppInit(env);
    return JNI_VERSION_1_6;
}
