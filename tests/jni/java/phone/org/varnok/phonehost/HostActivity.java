// What SDL's Android activity does with the game's library, without Android: load the
// app's libraries, then call SDL_main on a thread of its own; the lifecycle reaches the
// game as SDL's application events, pushed from the activity's thread.
package org.varnok.phonehost;

public final class HostActivity {
    private HostActivity() {}

    private static volatile int exitStatus = -1;

    static void loadLibraries(String game, String glue) {
        System.load(game);
        System.load(glue);
    }

    static Thread startMain(String game, String[] arguments) {
        Thread main = new Thread(() -> exitStatus = nativeRunMain(game, "SDL_main", arguments), "SDLThread");
        main.start();
        return main;
    }

    static int exitStatus() { return exitStatus; }

    static void pause() { nativePause(); }
    static void resume() { nativeResume(); }
    // A notification shade or a dialog over the activity: the window's focus goes, with no pause.
    static void loseFocus() { nativeFocus(false); }
    static void gainFocus() { nativeFocus(true); }
    static boolean musicHeard() { return nativeMusicHeard(); }
    static long framesDelivered() { return nativeFramesDelivered(); }

    private static native int nativeRunMain(String library, String function, String[] arguments);
    private static native void nativePause();
    private static native void nativeResume();
    private static native long nativeFramesDelivered();
    private static native void nativeFocus(boolean gained);
    private static native boolean nativeMusicHeard();
}
