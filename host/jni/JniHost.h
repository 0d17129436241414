// The phone's host: BridgeClass calls become static "()V" calls on the host
// activity class through JNI, and the activity's five native callbacks come
// back into the game. Only the JNI glue includes <jni.h>.
#pragma once

#include <jni.h>

#include <string>

#include "bridge/BridgeClass.h"

// The host activity's class path (slash-separated, as JNI names classes).
extern const char* const kHostActivityClass;

class JniHost : public HostInterface {
  public:
    // Looks the method up on the host activity class with signature "()V"
    // and calls it. A missing method (or a throwing one) leaves no pending
    // Java exception behind. Works on any thread: one not yet attached to
    // the VM is attached for the call.
    bool callStatic(const std::string& method) override;
};

// Set by JNI_OnLoad.
JavaVM* jniVm();
// A new local reference to the host activity class, or null.
jclass hostActivityClass(JNIEnv* env);
