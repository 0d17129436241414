package com.shaadi.wedding.launch;

import java.io.File;
import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;

/** Puts the app jar behind a child class loader (not on the class path) and runs the test. */
public final class Main {
    public static void main(String[] args) throws Exception {
        URL app = new File(args[0]).toURI().toURL();
        try (URLClassLoader loader = new URLClassLoader(new URL[] {app}, Main.class.getClassLoader())) {
            Class<?> test = Class.forName("com.shaadi.wedding.HostTest", true, loader);
            Method run = test.getMethod("run", String.class);
            int failures = (Integer) run.invoke(null, args[1]);
            if (failures != 0) {
                System.err.println(failures + " check(s) failed");
                System.exit(1);
            }
            System.out.println("jni host: all checks passed");
        }
    }
}
