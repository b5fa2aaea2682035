// Drives the game's host bridges inside a real JVM: the native side makes each call, the
// stand-in host classes record what reached them, and this checks the record. Prints
// "N passed, M failed" and exits non-zero on any failure.
//
// Properties: varnok.lib (libvarnok.so), varnok.natives (the test natives), varnok.mode
// ("full": every host method present; "sparse": most missing), varnok.resources, and the
// configured settings varnok.storeLink, varnok.twitter, varnok.facebook,
// varnok.leaderboard, varnok.achievement10.
package org.varnok.jnitest;

import java.lang.reflect.InvocationTargetException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

public final class JniBridgeTest {
    static native boolean setUp(String resourcesDir, String writableDir);
    static native void tearDown();
    // Each returns true when no Java exception is pending on the way back.
    static native boolean call(String operation);
    static native boolean repeat(String operation, int times);
    static native boolean callFromNewThread(String operation);
    // A real play screen whose hero is down and which waits for the video; "" or what failed.
    static native String openRunAwaitingVideo();
    static native String askForVideoAgain();
    static native String playScreenState();
    static native String closePlayScreen();
    static native boolean callbackTargetIsNull();

    private static int passed;
    private static int failed;

    private static void check(String name, boolean ok, String detail) {
        if (ok) {
            ++passed;
        } else {
            ++failed;
            System.out.println("FAILED " + name + ": " + detail);
        }
    }

    private static void checkCalls(String name, List<String> expected, List<String> actual) {
        check(name, expected.equals(actual), "expected " + expected + ", got " + actual);
    }

    private static String quoted(String s) { return "\"" + s + "\""; }

    // Operation of the native side -> the calls the full host must receive.
    private static Map<String, List<String>> fullHostCalls() {
        String store = System.getProperty("varnok.storeLink");
        Map<String, List<String>> m = new LinkedHashMap<>();
        m.put("vibration", List.of("AndroidManager.vibration()"));
        m.put("loginGameCenter", List.of("AndroidManager.gameServicesSignIn()"));
        m.put("showLeaderBoard", List.of("AndroidManager.showLeaderboards()"));
        m.put("sendScore", List.of("AndroidManager.updateTopScoreLeaderboard("
                + quoted(System.getProperty("varnok.leaderboard")) + ", 120)"));
        m.put("submitAchievement", List.of("AndroidManager.submitAchievement("
                + quoted(System.getProperty("varnok.achievement10")) + ")"));
        m.put("showAdmob", List.of("AndroidManager.showAdmob()"));
        m.put("hideAdmob", List.of("AndroidManager.hideAdmob()"));
        m.put("showInterstitialAdmob", List.of("AndroidManager.showInterstitialAdmob()"));
        m.put("showInterstitialChartboost", List.of("AndroidManager.showInterstitialChartboost()"));
        m.put("openUrl", List.of("AndroidManager.openUrl(\"https://varnok.example/caf\u00e9-\u20ac-\uD83D\uDE00\")"));
        m.put("openUrlNull", List.of("AndroidManager.openUrl(\"\")"));
        m.put("moreGames", List.of("AndroidManager.openUrl(" + quoted(store) + ")"));
        m.put("followTwitter", List.of("AndroidManager.openUrl(" + quoted(System.getProperty("varnok.twitter")) + ")"));
        m.put("likeFacebookPage", List.of("AndroidManager.openUrl(" + quoted(System.getProperty("varnok.facebook")) + ")"));
        m.put("rateMe", List.of("AndroidManager.rateApp()"));
        m.put("shareTheGame", List.of("AndroidManager.shareTheGame()"));
        m.put("showRewardedVideo", List.of("AndroidManager.showVideoChartboost()"));
        m.put("showBanner", List.of("Activity.showBanner()"));
        m.put("hideBanner", List.of("Activity.hideBanner()"));
        m.put("loadInterstitial", List.of("Activity.loadInterstitial()"));
        m.put("showInterstitial", List.of("Activity.showInterstitial()"));
        m.put("showStartappBanner", List.of("Activity.showStartappBanner()"));
        m.put("hideStartappBanner", List.of("Activity.hideStartappBanner()"));
        m.put("postOnFacebook", List.of("Activity.postOnFacebook()"));
        m.put("openWebView", List.of("Activity.openWebView(\"https://varnok.example/help\")"));
        m.put("rateApp", List.of("Activity.openWebView(\"https://varnok.example/rate\")"));
        m.put("notificationShow", List.of(
                "Activity.showLocalNotification(\"Help Brasko to Kill the Bandits of NEW YORK!!!\", 3600, 1)"));
        m.put("notificationCancel", List.of("Activity.cancelLocalNotification(1)"));
        m.put("sendScreen", List.of());
        m.put("sendScreenJNI", List.of("Activity.sendScreenJNI(\"Playing Varnok\")"));
        m.put("argumentsNotFittingSignature", List.of());
        return m;
    }

    private static void checkEveryOperation(boolean fullHost) {
        for (Map.Entry<String, List<String>> op : fullHostCalls().entrySet()) {
            List<String> expected = op.getValue();
            if (!fullHost) {
                // The sparse host's only matching method records its call, then throws.
                expected = op.getKey().equals("shareTheGame") ? List.of("AndroidManager.shareTheGame()") : List.of();
            }
            boolean clean = callCaught(op.getKey());
            check(op.getKey() + " leaves no pending exception", clean, "an exception reached Java");
            checkCalls(op.getKey(), expected, HostRecord.take());
        }
    }

    private static boolean callCaught(String operation) {
        try {
            return call(operation);
        } catch (Throwable t) {
            return false;
        }
    }

    private static void checkThreadsAndReferences() {
        boolean clean = callFromNewThread("vibration");
        check("a thread unknown to the JVM is attached for the call", clean, "exception pending");
        checkCalls("call from a native thread", List.of("AndroidManager.vibration()"), HostRecord.take());

        // Each call makes a class reference and a 10,000-character string in one native
        // frame; kept references would hold about 2 GB and exhaust the small heap.
        HostRecord.countOnly(true);
        boolean ok = repeat("openLongUrl", 100_000);
        int reached = HostRecord.counted();
        HostRecord.countOnly(false);
        check("100,000 calls in one native frame release their local references", ok,
                "the JVM ran out of room: references were kept");
        check("the repeated calls reached the host", reached == 100_000, reached + " calls arrived");
    }

    // States read "hero=HEALTH/MAX fightStarted=0|1".
    private static boolean heroAtFull(String state) {
        Matcher m = Pattern.compile("hero=(\\d+)/(\\d+)").matcher(state);
        return m.find() && m.group(1).equals(m.group(2)) && !m.group(1).equals("0");
    }

    private static String invokeReport(String name) {
        try {
            Class.forName("com.app.manager.AndroidManager").getMethod(name).invoke(null);
            return "";
        } catch (InvocationTargetException e) {
            return "threw " + e.getCause();
        } catch (ReflectiveOperationException e) {
            return "cannot reach " + name + ": " + e;
        }
    }

    private static void checkVideoReports() {
        check("no play screen is waiting at start", callbackTargetIsNull(), "mPlayScene is set");
        check("videoComplete with no play screen does nothing", invokeReport("videoComplete").isEmpty(), "it threw");
        check("gameOver with no play screen does nothing", invokeReport("gameOver").isEmpty(), "it threw");
        checkCalls("reports with no play screen reach no host method", List.of(), HostRecord.take());

        String failure = openRunAwaitingVideo();
        check("a run reaches the revive choice", failure.isEmpty(), failure);
        if (!failure.isEmpty()) return;
        List<String> asked = HostRecord.take();
        check("the revive choice asks the host for the video",
                !asked.isEmpty() && asked.get(asked.size() - 1).equals("AndroidManager.showVideoChartboost()"),
                "last host calls " + asked);
        String down = playScreenState();
        String report = invokeReport("videoComplete");
        check("videoComplete is delivered", report.isEmpty(), report);
        String revived = playScreenState();
        check("videoComplete revives the waiting play screen's hero", down.startsWith("hero=0/") && heroAtFull(revived),
                "before " + down + ", after " + revived);

        failure = askForVideoAgain();
        check("the hero falls again and the play screen waits again", failure.isEmpty(), failure);
        HostRecord.take();
        report = invokeReport("gameOver");
        check("gameOver is delivered", report.isEmpty(), report);
        String over = playScreenState();
        check("gameOver ends the waiting play screen's run", over.endsWith("fightStarted=0"), "state " + over);

        failure = closePlayScreen();
        check("the play screen goes away", failure.isEmpty(), failure);
        check("a play screen that has gone is no longer the callback target", callbackTargetIsNull(),
                "mPlayScene still points at the destroyed screen");
        check("videoComplete after the play screen went does nothing", invokeReport("videoComplete").isEmpty(), "it threw");
        check("gameOver after the play screen went does nothing", invokeReport("gameOver").isEmpty(), "it threw");
    }

    public static void main(String[] args) throws Exception {
        System.load(System.getProperty("varnok.lib"));
        System.load(System.getProperty("varnok.natives"));
        boolean fullHost = "full".equals(System.getProperty("varnok.mode"));
        Path writable = Files.createTempDirectory("varnok-jni");
        try {
            check("the engine takes the JNI host calls", setUp(System.getProperty("varnok.resources"), writable.toString()),
                    "the library was not loaded by this JVM (JNI_OnLoad)");
            checkEveryOperation(fullHost);
            if (fullHost) {
                checkThreadsAndReferences();
                checkVideoReports();
            }
        } catch (Throwable t) {
            check("the driver runs to the end", false, t.toString());
        } finally {
            tearDown();
            deleteTree(writable);
        }
        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }

    private static void deleteTree(Path root) throws Exception {
        List<Path> paths = new ArrayList<>();
        try (var walk = Files.walk(root)) {
            walk.forEach(paths::add);
        }
        for (int i = paths.size() - 1; i >= 0; --i) Files.deleteIfExists(paths.get(i));
    }
}
