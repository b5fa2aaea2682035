// The host's manager class as a phone's SDKs behave: every call is recorded, and the
// rewarded video is "watched" on a thread of the SDK's own, which reports it a little later.
package com.app.manager;

import org.varnok.jnitest.HostRecord;

public final class AndroidManager {
    private AndroidManager() {}

    // How long the video plays before the SDK reports it.
    static final long VIDEO_MILLIS = 800;

    private static void record(String method, Object... args) {
        HostRecord.record("AndroidManager", method, args);
    }

    public static void vibration() { record("vibration"); }
    public static void gameServicesSignIn() { record("gameServicesSignIn"); }
    public static void showLeaderboards() { record("showLeaderboards"); }
    public static void updateTopScoreLeaderboard(String id, int score) { record("updateTopScoreLeaderboard", id, score); }
    public static void submitAchievement(String id) { record("submitAchievement", id); }
    public static void showAdmob() { record("showAdmob"); }
    public static void hideAdmob() { record("hideAdmob"); }
    public static void showInterstitialAdmob() { record("showInterstitialAdmob"); }
    public static void showInterstitialChartboost() { record("showInterstitialChartboost"); }
    public static void openUrl(String url) { record("openUrl", url); }
    public static void rateApp() { record("rateApp"); }
    public static void shareTheGame() { record("shareTheGame"); }

    public static void showVideoChartboost() {
        record("showVideoChartboost", Thread.currentThread().getName());
        Thread sdk = new Thread(() -> {
            try {
                Thread.sleep(VIDEO_MILLIS);
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
                return;
            }
            record("videoWatched", Thread.currentThread().getName());
            videoComplete();
        }, "VideoSdk");
        sdk.setDaemon(true);
        sdk.start();
    }

    public static native void videoComplete();
    public static native void gameOver();
}
