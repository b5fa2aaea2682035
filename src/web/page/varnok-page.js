// The page around the game: the download with its progress, a failure said in words, the
// host object that answers the game's host calls, and the few panels it shows. A site plugs
// in its own services by defining window.varnokHost before this script: its methods take the
// place of the quiet ones below (see docs/web.md for every method).
"use strict";

(function () {
    const canvas = document.getElementById("canvas");
    const loading = document.getElementById("loading");
    const loadingFill = document.getElementById("loading-fill");
    const loadingText = document.getElementById("loading-text");
    const noticeBox = document.getElementById("notice");
    const panel = document.getElementById("panel");
    const panelBody = document.getElementById("panel-body");
    const panelClose = document.getElementById("panel-close");

    // --- what the host keeps itself: the best scores and the achievements ---------------
    const storeKey = "varnok.gameService";
    const readKept = () => {
        try {
            const kept = JSON.parse(localStorage.getItem(storeKey) || "{}");
            return { scores: kept.scores || {}, achievements: kept.achievements || {} };
        } catch (error) {
            return { scores: {}, achievements: {} };
        }
    };
    const writeKept = (kept) => {
        try {
            localStorage.setItem(storeKey, JSON.stringify(kept));
        } catch (error) {
            // No storage: the page said so once already.
        }
    };

    let panelClosed = null;
    const showPanel = (text, onClose) => {
        panelBody.textContent = text;
        panelClosed = onClose || null;
        panel.hidden = false;
        panelClose.focus();
    };
    const closePanel = () => {
        panel.hidden = true;
        canvas.focus();
        const then = panelClosed;
        panelClosed = null;
        if (then) then();
    };
    panelClose.addEventListener("click", closePanel);
    panel.addEventListener("keydown", (event) => {
        if (["Escape", "Enter", " "].includes(event.key)) {
            event.preventDefault();
            closePanel();
        }
        event.stopPropagation();
    });

    // A store link of the phone's shop has a page of its own on the web.
    const webLink = (link) => {
        const market = /^market:\/\/search\?q=(.*)$/.exec(link);
        if (market) return "https://play.google.com/store/search?q=" + market[1] + "&c=apps";
        return /^https?:\/\//i.test(link) ? link : null;
    };

    // The quiet host: as the desktop's, with no advert placeholders. Methods the host does not
    // have (banners, interstitials, reminders, analytics, vibration) do nothing in the game.
    const quietHost = {
        updateTopScoreLeaderboard(leaderboard, score) {
            const kept = readKept();
            if (!(kept.scores[leaderboard] >= score)) {
                kept.scores[leaderboard] = score;
                writeKept(kept);
            }
        },
        submitAchievement(achievement) {
            const kept = readKept();
            if (!kept.achievements[achievement]) {
                kept.achievements[achievement] = new Date().toISOString();
                writeKept(kept);
            }
        },
        showLeaderboards() {
            const kept = readKept();
            const best = Object.values(kept.scores);
            const unlocked = Object.keys(kept.achievements).length;
            showPanel("Leaderboard\n\nBest: " + (best.length ? Math.max(...best) : 0) +
                " enemies slain\nAchievements: " + unlocked + " of 7");
        },
        openUrl(link) {
            const target = webLink(link);
            if (target) window.open(target, "_blank", "noopener");
        },
        showVideoChartboost() {
            // A short, labelled moment in place of the video; closing it early gives it up.
            let watched = false;
            const timer = setTimeout(() => {
                watched = true;
                closePanel();
            }, 2000);
            showPanel("Rewarded video\n\n(a moment in place of the advert)", () => {
                clearTimeout(timer);
                if (watched) Module.videoComplete();
                else Module.gameOver();
            });
        },
    };

    // --- loading, failure, notices ----------------------------------------------------------
    const progress = { wasm: [0, 0], data: [0, 0] };
    let failed = false;
    const showProgress = () => {
        if (failed) return;  // the failure stays in view
        const done = progress.wasm[0] + progress.data[0];
        const total = progress.wasm[1] + progress.data[1];
        const megabytes = (bytes) => (bytes / 1048576).toFixed(1);
        loadingFill.style.width = total ? Math.min(100, (100 * done) / total) + "%" : "0";
        loadingText.textContent = total ? "Loading " + megabytes(done) + " of " + megabytes(total) +
            " MB" : "Loading…";
    };
    const fail = (text) => {
        if (failed) return;
        failed = true;
        loading.hidden = false;
        loading.classList.add("failed");
        loadingText.textContent = text;
        console.error("varnok: " + text);
    };
    let noticeShown = false;
    const notice = (text) => {
        if (noticeShown) return;
        noticeShown = true;
        noticeBox.textContent = text;
        noticeBox.hidden = false;
        setTimeout(() => (noticeBox.hidden = true), 8000);
    };

    // The wasm is fetched here, not by Emscripten's loader, so that its bytes count in the
    // progress and a failed download names the file and the reason.
    const fetchCounted = async (url, slot) => {
        let response;
        try {
            response = await fetch(url);
        } catch (error) {
            throw new Error("Could not download " + url + " (" + error.message + "). Check the connection and reload.");
        }
        if (!response.ok)
            throw new Error("Could not download " + url + ": the server answered " + response.status + " " + response.statusText + ".");
        const total = Number(response.headers.get("Content-Length")) || 0;
        progress[slot] = [0, total];
        const reader = response.body.getReader();
        const parts = [];
        let received = 0;
        for (;;) {
            const { done, value } = await reader.read();
            if (done) break;
            parts.push(value);
            received += value.length;
            progress[slot] = [received, Math.max(total, received)];
            showProgress();
        }
        const bytes = new Uint8Array(received);
        let at = 0;
        for (const part of parts) {
            bytes.set(part, at);
            at += part.length;
        }
        return bytes;
    };

    const host = Object.assign({}, quietHost, window.varnokHost || {});
    window.Module = {
        canvas,
        varnokHost: host,
        arguments: new URLSearchParams(location.search).getAll("arg"),
        videoComplete: () => Module._varnok_videoComplete(),
        gameOver: () => Module._varnok_gameOver(),
        varnokNotice: notice,
        varnokFailed: (text) => fail("The game stopped: " + text),
        print: (text) => console.log(text),
        printErr: (text) => (/^varnok: /.test(text) ? fail(text.slice(8)) : console.warn(text)),
        // Emscripten's own word on the data download: "Downloading data... (done/total)".
        setStatus: (text) => {
            const counts = /\((\d+)\/(\d+)\)/.exec(text || "");
            if (counts) {
                progress.data = [Number(counts[1]), Number(counts[2])];
                showProgress();
            }
        },
        instantiateWasm(imports, done) {
            fetchCounted("varnok.wasm", "wasm")
                .then((bytes) => WebAssembly.instantiate(bytes, imports))
                .then((result) => done(result.instance, result.module))
                .catch((error) => fail(error.message));
            return {};
        },
        onRuntimeInitialized() {
            loading.hidden = true;
            canvas.focus();
        },
        onAbort: (what) => fail("The game could not start (" + what + ")."),
    };
    host.videoComplete = Module.videoComplete;
    host.gameOver = Module.gameOver;

    // No menu on a long press or a right click, no page gestures over the game.
    canvas.addEventListener("contextmenu", (event) => event.preventDefault());
    document.addEventListener("touchmove", (event) => event.preventDefault(), { passive: false });
    window.addEventListener("error", (event) => fail(String(event.message || event.error)));

    const script = document.createElement("script");
    script.src = "varnok.js";
    script.onerror = () => fail("Could not download varnok.js. Check the connection and reload.");
    document.body.appendChild(script);
    showProgress();
})();
