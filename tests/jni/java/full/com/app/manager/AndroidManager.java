// Stand-in for the host application's manager class: every method the game calls, each
// recording its call, and the two native reports on a rewarded video.
package com.app.manager;

import org.varnok.jnitest.HostRecord;

public final class AndroidManager {
    private AndroidManager() {}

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
    public static void showVideoChartboost() { record("showVideoChartboost"); }

    public static native void videoComplete();
    public static native void gameOver();
}
