// The application object: created once by the library's entry point, called
// by the host at launch and when the app goes to the background and back.
#pragma once

#include "engine/run/Director.h"

class AppDelegate : public eng::Application {
  public:
    AppDelegate();
    ~AppDelegate() override;
    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

// The library's initialisation entry point: one debug line, then a new
// application object in the static owner (destroying any previous one).
// `env` is the native-interface environment on the phone, null elsewhere.
void shaadiAppInit(void* env);
AppDelegate* shaadiApp();
// Destroys the application object (tests and shutdown).
void shaadiAppShutdown();
