// What a phone run driven from Java has found wrong so far, and the two things every such run
// needs: the build's settings, handed over as -D properties, and a wait for a host call.
package org.varnok.phonehost;

import java.util.ArrayList;
import java.util.List;
import org.varnok.jnitest.HostRecord;

final class RunChecks {
    private final List<String> failures = new ArrayList<>();

    void check(boolean holds, String what) {
        if (!holds) failures.add(what);
    }

    boolean allHeld() {
        return failures.isEmpty();
    }

    // Prints every failure and exits with status 1; returns only when everything held.
    void exitOnFailure() {
        if (failures.isEmpty()) return;
        for (String failure : failures) System.out.println("FAILED " + failure);
        System.exit(1);
    }

    static String property(String name) {
        String value = System.getProperty(name);
        if (value == null) throw new IllegalArgumentException("-D" + name + " is missing");
        return value;
    }

    // Waits for a host call that starts with `prefix`, gathering every call into `seen`;
    // false after `millis`.
    static boolean awaitCall(List<String> seen, String prefix, long millis) throws InterruptedException {
        long end = System.currentTimeMillis() + millis;
        while (System.currentTimeMillis() < end) {
            seen.addAll(HostRecord.take());
            for (String call : seen)
                if (call.startsWith(prefix)) return true;
            Thread.sleep(20);
        }
        return false;
    }
}
