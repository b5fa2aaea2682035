// The game as a phone runs it, from Java's side: the library is loaded, SDL_main plays a
// whole scripted run on its own thread, every host call lands in the Java classes, the
// rewarded video is answered from the video SDK's thread, and the activity goes to the
// background and back. Exit status 0 when everything held; each failure is printed.
package org.varnok.phonehost;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import com.app.manager.AndroidManager;
import org.varnok.jnitest.HostRecord;

public final class PhoneHostTest {
    private PhoneHostTest() {}

    private static final RunChecks checks = new RunChecks();

    // How long the rewarded video plays before the video SDK reports it.
    private static final long VIDEO_MILLIS = 800;

    // A phone's video SDK: asked on the game's thread, it plays the video and reports it
    // watched from a thread of its own.
    private static void actAsVideoSdk(String call) {
        if (!call.equals("AndroidManager.showVideoChartboost()")) return;
        HostRecord.record("VideoSdk", "asked", Thread.currentThread().getName());
        Thread sdk = new Thread(() -> {
            try {
                Thread.sleep(VIDEO_MILLIS);
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
                return;
            }
            HostRecord.record("VideoSdk", "watched", Thread.currentThread().getName());
            AndroidManager.videoComplete();
        }, "VideoSdk");
        sdk.setDaemon(true);
        sdk.start();
    }

    // Background and foreground as SDL's activity sends them: frames stop, then go on.
    private static void backgroundAndBack() throws InterruptedException {
        Thread.sleep(300);
        long before = HostActivity.framesDelivered();
        HostActivity.pause();
        Thread.sleep(300);
        long stopped = HostActivity.framesDelivered();
        Thread.sleep(600);
        long still = HostActivity.framesDelivered();
        HostActivity.resume();
        Thread.sleep(400);
        long after = HostActivity.framesDelivered();
        checks.check(before > 0, "no frames were delivered before the background: " + before);
        checks.check(still == stopped, "frames went on in the background: " + stopped + " -> " + still);
        checks.check(after > still + 5, "frames did not come back in the foreground: " + still + " -> " + after);
    }

    // `expected` must appear in `calls` in this order (other calls may come between).
    private static void checkInOrder(List<String> calls, String[] expected) {
        int at = 0;
        for (String want : expected) {
            int found = -1;
            for (int i = at; i < calls.size(); ++i) {
                if (calls.get(i).startsWith(want)) {
                    found = i;
                    break;
                }
            }
            if (found < 0) {
                checks.check(false, "expected, after call " + at + ": " + want);
                return;
            }
            at = found + 1;
        }
    }

    public static void main(String[] args) throws Exception {
        String game = RunChecks.property("varnok.lib");
        Path data = Files.createTempDirectory("varnok-phone-");
        HostRecord.listen(PhoneHostTest::actAsVideoSdk);
        HostActivity.loadLibraries(game, RunChecks.property("varnok.glue"));
        Thread main = HostActivity.startMain(game, new String[] {
            "varnok", "--script", RunChecks.property("varnok.script"), "--assets", RunChecks.property("varnok.resources"),
            "--data-dir", data.toString(), "--seed", "3", "--mute"});

        List<String> calls = new ArrayList<>();
        checks.check(RunChecks.awaitCall(calls, "Activity.cancelLocalNotification(1)", 20000), "the launch never reached Java");
        backgroundAndBack();
        main.join(240000);
        checks.check(!main.isAlive(), "SDL_main did not return");
        checks.check(HostActivity.exitStatus() == 0, "SDL_main returned " + HostActivity.exitStatus());
        calls.addAll(HostRecord.take());

        String leaderboard = RunChecks.property("varnok.leaderboard");
        String score = "AndroidManager.updateTopScoreLeaderboard(\"" + leaderboard + "\", 0)";
        checkInOrder(calls, new String[] {
            // launch: the reminder for the next 21:30, then an interstitial is loaded
            "Activity.cancelLocalNotification(1)",
            "Activity.showLocalNotification(\"Help Brasko to Kill the Bandits of NEW YORK!!!\", ",
            "Activity.loadInterstitial()",
            // the home screen, then the tutorial of the first run
            "AndroidManager.showAdmob()", "Activity.showBanner()", "Activity.hideBanner()",
            // the play screen: the first challenge's score, then the banner goes
            score, "Activity.hideBanner()",
            // death: the revive is paid for by the video, asked for on the game's thread and
            // answered from the SDK's
            "AndroidManager.showVideoChartboost()", "VideoSdk.asked(\"SDLThread\")",
            "VideoSdk.watched(\"VideoSdk\")",
            // revived into the pause menu, resumed
            "Activity.showBanner()", "Activity.hideBanner()",
            // second death, given up, result, retry: the second opening
            score, "Activity.hideBanner()",
            // pause, quit to the home screen
            "Activity.showBanner()", "AndroidManager.showAdmob()", "Activity.showBanner()",
            // the third opening shows the interstitial once its fight is called
            score, "Activity.hideBanner()", "AndroidManager.showInterstitialAdmob()"});
        checks.check(calls.size() == 21, calls.size() + " calls recorded, expected 21");
        int videos = 0;
        for (String call : calls) {
            if (call.startsWith("AndroidManager.showVideoChartboost")) ++videos;
            if (call.startsWith("Activity.showLocalNotification")) {
                String[] parts = call.substring(call.indexOf("!!!\", ") + 6, call.length() - 1).split(", ");
                int delay = Integer.parseInt(parts[0]);
                checks.check(delay >= 0 && delay < 86400, "reminder delay out of range: " + call);
                checks.check(parts[1].equals("1"), "reminder identifier is not 1: " + call);
            }
        }
        checks.check(videos == 1, "rewarded videos asked for: " + videos + ", expected 1");

        if (!checks.allHeld()) {
            System.out.println("host calls, in order:");
            for (String call : calls) System.out.println("  " + call);
        }
        checks.exitOnFailure();
        System.out.println("phone host: " + calls.size() + " host calls in order, frames stopped in the background");
    }
}
