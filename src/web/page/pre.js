// Our side of the program inside Emscripten's module, run before the game starts: the sound
// that waits for the player's first tap or key, and the data folder kept in the browser's
// IndexedDB storage (settings, best score, achievements, play count).

// SDL's audio asks for this when it makes its AudioContext. Browsers start a context only in
// answer to a gesture, so the first key, click or touch resumes it; until then the mix waits,
// and nothing of it is lost (the music starts from its beginning then).
function autoResumeAudioContext(context) {
    const gestures = ["keydown", "mousedown", "pointerdown", "touchstart", "touchend"];
    const resume = () => {
        if (context.state === "running") {
            for (const type of gestures) document.removeEventListener(type, resume, true);
            return;
        }
        context.resume().then(resume, () => {});
    };
    for (const type of gestures) document.addEventListener(type, resume, true);
}

Module["preRun"] = [].concat(Module["preRun"] || [], [function keepDataFolder() {
    if (typeof IDBFS === "undefined") return;  // node: the real file system
    const folder = "/data";
    FS.mkdir(folder);
    const notice = (text) => {
        if (typeof Module["varnokNotice"] === "function") Module["varnokNotice"](text);
        else console.warn("varnok: " + text);
    };
    const nothingKept = "This browser keeps no storage for this page (a private window?): " +
        "the game plays, but settings and scores go when the page closes.";
    let usable = false;
    try {
        usable = typeof indexedDB !== "undefined" && indexedDB !== null;
    } catch (error) {
        usable = false;
    }
    if (!usable) {
        notice(nothingKept);
        return;
    }
    FS.mount(IDBFS, {}, folder);
    addRunDependency("varnok-storage");
    let kept = false;
    let syncing = false;
    let again = false;
    // One copy at a time, the latest state last. IDBFS writes every changed file of one copy
    // in one IndexedDB transaction, so a tab closed meanwhile keeps the previous whole files;
    // the game's own save is whole before it asks (written aside, then renamed).
    const copyOut = () => {
        if (!kept) return;
        if (syncing) {
            again = true;
            return;
        }
        syncing = true;
        FS.syncfs(false, (error) => {
            syncing = false;
            if (error) console.warn("varnok: the save was not copied into the browser's storage: " + error);
            if (again) {
                again = false;
                copyOut();
            }
        });
    };
    Module["varnokSaved"] = copyOut;
    FS.syncfs(true, (error) => {
        if (error) {
            // Storage that refuses (a private window, a quota of 0): the game plays in memory.
            try {
                FS.unmount(folder);
            } catch (ignored) {
            }
            notice(nothingKept);
        } else {
            kept = true;
        }
        removeRunDependency("varnok-storage");
    });
}]);
