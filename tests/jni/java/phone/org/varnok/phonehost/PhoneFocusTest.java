// A phone's notification shade, a permission dialog or split screen takes the activity's
// window focus without pausing the activity: the game is still in front, so frames and
// sound go on and no pause menu opens. The activity's pause still stops both, and its
// resume brings them back. Exit status 0 when everything held; each failure is printed.
package org.varnok.phonehost;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import org.varnok.jnitest.HostRecord;

public final class PhoneFocusTest {
    private PhoneFocusTest() {}

    private static final RunChecks checks = new RunChecks();

    // The fight with the shade over it: frames and music go on, and the pause menu (which
    // shows the banner) stays shut.
    private static void focusLostAlone() throws InterruptedException {
        Thread.sleep(300);
        checks.check(HostActivity.musicHeard(), "no music in the fight before the focus went");
        HostRecord.take();
        long before = HostActivity.framesDelivered();
        HostActivity.loseFocus();
        Thread.sleep(600);
        long during = HostActivity.framesDelivered();
        checks.check(during > before + 20, "frames stopped without the focus: " + before + " -> " + during);
        checks.check(HostActivity.musicHeard(), "the music stopped without the focus");
        HostActivity.gainFocus();
        Thread.sleep(200);
        for (String call : HostRecord.take())
            checks.check(!call.startsWith("Activity.showBanner"), "the focus loss opened the pause menu: " + call);
    }

    // The activity's own pause: frames and sound stop until it resumes.
    private static void pausedAndResumed() throws InterruptedException {
        HostActivity.pause();
        Thread.sleep(300);
        long stopped = HostActivity.framesDelivered();
        Thread.sleep(500);
        long still = HostActivity.framesDelivered();
        checks.check(still == stopped, "frames went on in the background: " + stopped + " -> " + still);
        checks.check(!HostActivity.musicHeard(), "the music went on in the background");
        HostActivity.resume();
        Thread.sleep(400);
        long after = HostActivity.framesDelivered();
        checks.check(after > still + 5, "frames did not come back in the foreground: " + still + " -> " + after);
        checks.check(HostActivity.musicHeard(), "the music did not come back in the foreground");
    }

    public static void main(String[] args) throws Exception {
        String game = RunChecks.property("varnok.lib");
        Path data = Files.createTempDirectory("varnok-focus-");
        HostActivity.loadLibraries(game, RunChecks.property("varnok.glue"));
        Thread main = HostActivity.startMain(game, new String[] {
            "varnok", "--script", RunChecks.property("varnok.script"), "--assets", RunChecks.property("varnok.resources"),
            "--data-dir", data.toString(), "--seed", "3"});

        List<String> calls = new ArrayList<>();
        // The fight's opening: its first challenge's score goes to the leaderboard.
        checks.check(RunChecks.awaitCall(calls, "AndroidManager.updateTopScoreLeaderboard(", 30000), "the fight never opened");
        if (checks.allHeld()) {
            focusLostAlone();
            pausedAndResumed();
        }
        main.join(120000);
        checks.check(!main.isAlive(), "SDL_main did not return");
        checks.check(HostActivity.exitStatus() == 0, "SDL_main returned " + HostActivity.exitStatus());

        checks.exitOnFailure();
        System.out.println("phone focus: frames and music went on without the focus, stopped in the background");
    }
}
