// The page in Debian's Chromium (headless, software rendering), served from 127.0.0.1 by a
// plain static server with no special headers: one browser session plays a whole scripted
// run and checks, in turn, what a player would see. Any console error or uncaught exception
// anywhere in the run fails it.
//   node page-test.mjs PAGE_DIR NATIVE_HOME_PICTURE OUT_DIR
// Chromium is found on PATH, or named by $VARNOK_CHROMIUM.
import { spawn, execFileSync } from "node:child_process";
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import puppeteer from "puppeteer-core";

const [pageDir, nativeHome, outDir] = process.argv.slice(2);
mkdirSync(outDir, { recursive: true });
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const failures = [];
const check = (what, ok, detail = "") => {
    console.log((ok ? "ok   " : "FAIL ") + what + (detail ? " (" + detail + ")" : ""));
    if (!ok) failures.push(what);
};

function chromiumPath() {
    if (process.env.VARNOK_CHROMIUM) return process.env.VARNOK_CHROMIUM;
    for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
        try {
            return execFileSync("sh", ["-c", "command -v " + name], { encoding: "utf8" }).trim();
        } catch (error) {
        }
    }
    throw new Error("no chromium on PATH; set VARNOK_CHROMIUM to the browser's program");
}

// Python's own static server on a free port: it sends the files and no header of ours.
function startServer() {
    return new Promise((resolve, reject) => {
        const server = spawn("python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1",
                                         "--directory", pageDir], { stdio: ["ignore", "pipe", "ignore"] });
        server.stdout.on("data", (data) => {
            const port = /port (\d+)/.exec(String(data));
            if (port) resolve({ server, url: "http://127.0.0.1:" + port[1] + "/" });
        });
        server.on("exit", (code) => reject(new Error("the static server ended (" + code + ")")));
    });
}

// Pixels of the canvas alone, as the player sees them.
async function canvasShot(page, name, clip) {
    const path = join(outDir, name + ".png");
    await page.screenshot({ path, clip: clip || { x: 0, y: 0, width: 1136, height: 640 } });
    return path;
}

// How far two pictures are apart, in decibels (ImageMagick's PSNR: higher is closer;
// identical pictures say "inf").
function psnr(a, b) {
    let text;
    try {
        text = execFileSync("compare", ["-metric", "PSNR", a, b, "null:"], { encoding: "utf8", stdio: ["ignore", "pipe", "pipe"] });
    } catch (error) {
        text = String(error.stderr);
    }
    return /inf/.test(text) ? Infinity : parseFloat(text);
}

const frames = (page) => page.evaluate(() => Module._varnok_framesDelivered());
const audioState = (page) => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"));
async function untilFrames(page, count) {
    for (let i = 0; i < 200 && (await page.evaluate(() => (window.Module && Module.calledRun ? Module._varnok_framesDelivered() : 0))) < count; ++i) await sleep(50);
}
async function setHidden(page, hidden) {
    await page.evaluate((hidden) => {
        Object.defineProperty(document, "hidden", { configurable: true, get: () => hidden });
        Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (hidden ? "hidden" : "visible") });
        document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
}

const { server, url } = await startServer();
const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=user-gesture-required", "--mute-audio"];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");  // Chromium refuses root otherwise
const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args });
const consoleErrors = [];
try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1136, height: 640, deviceScaleFactor: 1 });
    page.on("console", (message) => {
        if (message.type() === "error") consoleErrors.push(message.text());
    });
    page.on("pageerror", (error) => consoleErrors.push("uncaught: " + error.message));
    await page.goto(url, { waitUntil: "load" });
    await untilFrames(page, 120);

    // The home screen, as the x86-64 program draws it.
    const homeDistance = psnr(await canvasShot(page, "home"), nativeHome);
    check("the home screen is the native home screen", homeDistance >= 30, homeDistance.toFixed(1) + " dB");
    const audioBefore = await audioState(page);

    // Play, through the two tutorial pages, into the fight.
    await page.mouse.click(408, 330);
    await sleep(1500);
    check("the AudioContext runs after the first tap", (await audioState(page)) === "running", "before: " + audioBefore);
    await page.mouse.click(568, 590);
    await sleep(1500);
    await page.mouse.click(568, 590);
    await sleep(5000);  // the sheets, the fade and the run-in
    await page.mouse.click(568, 250);  // "TAP TO FIGHT!"
    await sleep(300);
    const bar = { x: 120, y: 420, width: 900, height: 90 };
    const barBefore = await canvasShot(page, "bar-1", bar);
    await sleep(250);
    const barAfter = await canvasShot(page, "bar-2", bar);
    check("the fight's bar runs", psnr(barBefore, barAfter) < 60);
    await canvasShot(page, "fight");

    // A hidden page runs no frames; shown again, it runs them.
    await setHidden(page, true);
    await sleep(200);
    const hiddenAt = await frames(page);
    await sleep(1000);
    const hiddenAfter = await frames(page);
    check("a hidden page stops the frames", hiddenAfter === hiddenAt, hiddenAt + " then " + hiddenAfter);
    await setHidden(page, false);
    await sleep(1000);
    check("a shown page runs them again", (await frames(page)) > hiddenAfter + 30);
    await canvasShot(page, "back");

    // Quit the fight from its pause menu (opened on the way back), then switch the music
    // off in the settings.
    await page.keyboard.press("KeyQ");
    await sleep(2500);
    await page.mouse.click(728, 330);  // settings
    await sleep(2000);
    await page.keyboard.press("KeyM");  // the music switch, as a tap on it
    await sleep(1500);
    await canvasShot(page, "settings");
    const saved = await page.evaluate(() => new TextDecoder().decode(FS.readFile("/data/settings.json")));
    const bestSaved = await page.evaluate(() => localStorage.getItem("varnok.gameService"));

    // A reload keeps the setting and the best score (IndexedDB, the host's own storage).
    await page.reload({ waitUntil: "load" });
    await untilFrames(page, 60);
    const kept = await page.evaluate(() => new TextDecoder().decode(FS.readFile("/data/settings.json")));
    check("a setting survives a reload", /"isMusicOn":\s*false/.test(kept) && /"firstTimePlayGame":\s*false/.test(kept), kept);
    const bestKept = await page.evaluate(() => localStorage.getItem("varnok.gameService"));
    check("a best score survives a reload", bestSaved !== null && bestKept === bestSaved && /"scores":\{"[A-Z0-9]+":\d+/.test(bestKept), bestKept);
    check("the settings were written before the reload", /"isMusicOn":\s*false/.test(saved));

    // A browser with no IndexedDB (a private mode): the game plays and the page says so once.
    const privatePage = await browser.newPage();
    await privatePage.setViewport({ width: 1136, height: 640, deviceScaleFactor: 1 });
    await privatePage.evaluateOnNewDocument(() => {
        Object.defineProperty(window, "indexedDB", { configurable: true, value: undefined });
    });
    await privatePage.goto(url, { waitUntil: "load" });
    await untilFrames(privatePage, 60);
    const said = await privatePage.evaluate(() => document.getElementById("notice").textContent);
    check("without IndexedDB the game plays and says that nothing is kept",
          (await frames(privatePage)) >= 60 && /go when the page closes/.test(said), said);
    // A phone's browser: a finger on the play button leaves the home screen.
    await privatePage.setViewport({ width: 1136, height: 640, deviceScaleFactor: 1, hasTouch: true });
    await sleep(500);
    const homeBefore = await canvasShot(privatePage, "touch-home");
    await privatePage.touchscreen.tap(408, 330);
    await sleep(2000);
    check("a touch plays as a click does", psnr(homeBefore, await canvasShot(privatePage, "touch-after")) < 25);
    await privatePage.close();

    // A download that fails says which file and why, in the page.
    const brokenPage = await browser.newPage();
    await brokenPage.setRequestInterception(true);
    brokenPage.on("request", (request) => {
        if (request.url().endsWith("/varnok.wasm")) request.respond({ status: 404, body: "" });
        else request.continue();
    });
    await brokenPage.goto(url, { waitUntil: "load" });
    await sleep(1500);
    const failure = await brokenPage.evaluate(() => document.getElementById("loading-text").textContent);
    check("a failed download names the file and the answer", /varnok\.wasm/.test(failure) && /404/.test(failure), failure);
    await brokenPage.close();
} finally {
    await browser.close();
    server.kill();
}
check("no console error or uncaught exception in the whole run", consoleErrors.length === 0, consoleErrors.join(" | "));
writeFileSync(join(outDir, "console-errors.txt"), consoleErrors.join("\n"));
if (failures.length) {
    console.log(failures.length + " check(s) failed; the pictures are in " + outDir);
    process.exit(1);
}
