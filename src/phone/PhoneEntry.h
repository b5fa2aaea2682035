// The game's entry on a phone: SDL's Android activity loads libvarnok.so and calls SDL_main
// on a thread of its own, which becomes the engine's main thread until the activity ends.
//
// On a phone SDL_main gets no arguments: a window full screen at the display's size with
// the picture stretched to it exactly, the assets out of the application package, the data
// in the app's own storage folder, every host call through JNI to the Java classes named in
// the build's host settings, and no key handled: the back key is left to the activity.
// Anywhere else (a Java host on a desktop) it takes the session's options after the program
// name (--script, --autoplay, --seed, --assets, --data-dir, --frames, --mute, ...), with
// the same window and JNI host calls.
#pragma once

namespace phone {

class PhoneEntry {
public:
    // The process exit status: 0, 1 for a damaged installation or a failed start, 2 for a
    // bad option or script.
    static int run(int argc, char** argv);
};

}  // namespace phone

// SDL's Android glue looks this up by name.
extern "C" int SDL_main(int argc, char** argv);
