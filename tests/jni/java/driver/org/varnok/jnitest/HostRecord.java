// What the stand-in host classes were asked to do, in order, as readable call lines.
package org.varnok.jnitest;

import java.util.ArrayList;
import java.util.List;
import java.util.function.Consumer;

public final class HostRecord {
    private static final List<String> calls = new ArrayList<>();
    private static boolean countOnly;
    private static int counted;
    private static Consumer<String> listener;

    private HostRecord() {}

    // Strings are quoted so that a text "120" and an int 120 cannot be mistaken.
    public static synchronized void record(String owner, String method, Object... args) {
        if (countOnly) {
            ++counted;
            return;
        }
        StringBuilder line = new StringBuilder(owner).append('.').append(method).append('(');
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) line.append(", ");
            if (args[i] instanceof String) {
                line.append('"').append(args[i]).append('"');
            } else {
                line.append(args[i]);
            }
        }
        String call = line.append(')').toString();
        calls.add(call);
        if (listener != null) listener.accept(call);
    }

    // Told of every call line as it is recorded, on the calling thread: a host that acts on
    // a call (a video SDK starting its video) hooks in here.
    public static synchronized void listen(Consumer<String> onCall) { listener = onCall; }

    // While counting, calls are counted and not kept, so that a long run of calls keeps
    // nothing of its own alive in the heap.
    public static synchronized void countOnly(boolean on) {
        countOnly = on;
        counted = 0;
    }

    public static synchronized int counted() { return counted; }

    // The calls since the last take, oldest first.
    public static synchronized List<String> take() {
        List<String> taken = new ArrayList<>(calls);
        calls.clear();
        return taken;
    }
}
