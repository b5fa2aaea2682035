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

    private static final List<String> failures = new ArrayList<>();

    private static void check(boolean holds, String what) {
        if (!holds) failures.add(what);
    }

    private static String property(String name) {
        String value = System.getProperty(name);
        if (value == null) throw new IllegalArgumentException("-D" + name + " is missing");
        return value;
    }

    private static boolean awaitCall(List<String> seen, String prefix, long millis) throws InterruptedException {
        long end = System.currentTimeMillis() + millis;
        while (System.currentTimeMillis() < end) {
            seen.addAll(HostRecord.take());
            for (String call : seen)
                if (call.startsWith(prefix)) return true;
            Thread.sleep(20);
        }
        return false;
    }

    // The fight with the shade over it: frames and music go on, and the pause menu (which
    // shows the banner) stays shut.
    private static void focusLostAlone() throws InterruptedException {
        Thread.sleep(300);
        check(HostActivity.musicHeard(), "no music in the fight before the focus went");
        HostRecord.take();
        long before = HostActivity.framesDelivered();
        HostActivity.loseFocus();
        Thread.sleep(600);
        long during = HostActivity.framesDelivered();
        check(during > before + 20, "frames stopped without the focus: " + before + " -> " + during);
        check(HostActivity.musicHeard(), "the music stopped without the focus");
        HostActivity.gainFocus();
        Thread.sleep(200);
        for (String call : HostRecord.take())
            check(!call.startsWith("Activity.showBanner"), "the focus loss opened the pause menu: " + call);
    }

    // The activity's own pause: frames and sound stop until it resumes.
    private static void pausedAndResumed() throws InterruptedException {
        HostActivity.pause();
        Thread.sleep(300);
        long stopped = HostActivity.framesDelivered();
        Thread.sleep(500);
        long still = HostActivity.framesDelivered();
        check(still == stopped, "frames went on in the background: " + stopped + " -> " + still);
        check(!HostActivity.musicHeard(), "the music went on in the background");
        HostActivity.resume();
        Thread.sleep(400);
        long after = HostActivity.framesDelivered();
        check(after > still + 5, "frames did not come back in the foreground: " + still + " -> " + after);
        check(HostActivity.musicHeard(), "the music did not come back in the foreground");
    }

    public static void main(String[] args) throws Exception {
        String game = property("varnok.lib");
        Path data = Files.createTempDirectory("varnok-focus-");
        HostActivity.loadLibraries(game, property("varnok.glue"));
        Thread main = HostActivity.startMain(game, new String[] {
            "varnok", "--script", property("varnok.script"), "--assets", property("varnok.resources"),
            "--data-dir", data.toString(), "--seed", "3"});

        List<String> calls = new ArrayList<>();
        // The fight's opening: its first challenge's score goes to the leaderboard.
        check(awaitCall(calls, "AndroidManager.updateTopScoreLeaderboard(", 30000), "the fight never opened");
        if (failures.isEmpty()) {
            focusLostAlone();
            pausedAndResumed();
        }
        main.join(120000);
        check(!main.isAlive(), "SDL_main did not return");
        check(HostActivity.exitStatus() == 0, "SDL_main returned " + HostActivity.exitStatus());

        if (!failures.isEmpty()) {
            for (String failure : failures) System.out.println("FAILED " + failure);
            System.exit(1);
        }
        System.out.println("phone focus: frames and music went on without the focus, stopped in the background");
    }
}
