// A manager class from a host that lacks most of the game's methods: some are missing,
// two have other signatures, one throws. The native reports are still declared.
package com.app.manager;

import org.varnok.jnitest.HostRecord;

public final class AndroidManager {
    private AndroidManager() {}

    // Same names, other signatures: not the methods the game asks for.
    public static void showLeaderboards(int page) { HostRecord.record("AndroidManager", "showLeaderboards", page); }
    public static void updateTopScoreLeaderboard(int score, String id) {
        HostRecord.record("AndroidManager", "updateTopScoreLeaderboard", score, id);
    }
    // An instance method is not a static one.
    public void vibration() { HostRecord.record("AndroidManager", "vibration"); }

    public static void shareTheGame() {
        HostRecord.record("AndroidManager", "shareTheGame");
        throw new IllegalStateException("the host's share sheet is not ready");
    }

    public static native void videoComplete();
    public static native void gameOver();
}
