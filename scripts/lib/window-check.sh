# Shared by the real-window checks: a private X server, the headless pictures of every
# screen, and "does the window now show screen X". Sourced; the caller sets `repo`,
# `program`, `work` (a scratch folder), `shots`, `name` (for messages) and defines fail().

screens=(home settings tutorial-1 tutorial-2 run-in tap-to-fight fighting paused hero-down result)

# Pictures are compared as small thumbnails: quicker, and blind to a pixel of difference in
# scaling between the window's renderer and the headless one, or between window sizes.
thumb() { convert "$1" -resize '284x160!' "$2"; }

make_references() {
  refs=$work/refs
  mkdir -p "$refs"
  (cd "$refs" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
    "$program" --headless --mute --seed 1 --data-dir "$work/ref-data" \
    --script "$repo/tests/session/window_references.script" >"$work/refs.log" 2>&1) ||
    { cat "$work/refs.log" >&2; fail "the headless reference run did not finish"; }
  local s
  for s in "${screens[@]}"; do
    [ -s "$refs/ref-$s.png" ] || fail "the reference run wrote no ref-$s.png"
    thumb "$refs/ref-$s.png" "$refs/thumb-$s.png"
  done
}

# start_xvfb WxH: -displayfd lets the server pick a free display number itself.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local _
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
    sleep 0.1
  done
  [ -s "$work/display" ] || fail "Xvfb named no display within 10 s"
  export DISPLAY=":$(head -n 1 "$work/display")"
}

# Window geometry on the X screen: X, Y, WIDTH, HEIGHT.
geometry() { eval "$(xdotool getwindowgeometry --shell "$wid")"; }

# shoot FILE: the picture's pixels, cut out of a picture of the whole X screen. A caller
# that resizes the window sets picture_w, picture_h, left and top (where the picture lies
# between its bars); otherwise the picture fills the window.
shoot() {
  import -window root -crop "${picture_w:-$WIDTH}x${picture_h:-$HEIGHT}+$((X + ${left:-0}))+$((Y + ${top:-0}))" +repage "$1"
}

# rmse A B: normalised root-mean-square difference, 0 (same) to 1; 9 when ImageMagick could
# not compare them, which no screen can pass for.
rmse() {
  local d
  d=$(compare -metric RMSE "$1" "$2" null: 2>&1 | sed -n 's/.*(\([0-9.e+-]*\)).*/\1/p' || true)
  echo "${d:-9}"
}

# looks_like SHOT SCREEN [NOT-RIVALS...]: whether SHOT is nearer to SCREEN's picture than to
# any other screen's, and near enough; leaves the distances in `verdict` and `summary`.
looks_like() {
  local shot=$1 screen=$2
  shift 2
  local own best_other=1 nearest="" d s o skip
  thumb "$shot" "$work/thumb.png"
  own=$(rmse "$work/thumb.png" "$refs/thumb-$screen.png")
  verdict="$screen $own"
  # Too far from its own picture to pass whatever the others say: a poll that fails fast
  # keeps up with a screen that shows only a few seconds on a busy machine.
  if ! awk -v a="$own" 'BEGIN { exit !(a < 0.2) }'; then
    summary="$own from its picture"
    return 1
  fi
  for s in "${screens[@]}"; do
    [ "$s" = "$screen" ] && continue
    skip=false
    for o in "$@"; do [ "$s" = "$o" ] && skip=true; done
    $skip && continue
    d=$(rmse "$work/thumb.png" "$refs/thumb-$s.png")
    verdict="$verdict, $s $d"
    if awk -v a="$d" -v b="$best_other" 'BEGIN { exit !(a < b) }'; then best_other=$d; nearest=$s; fi
  done
  summary="$own from its picture, $best_other from $nearest"
  awk -v a="$own" -v b="$best_other" 'BEGIN { exit !(a < b && a < 0.2) }'
}

# await SCREEN SECONDS NAME [NOT-RIVALS...]: screenshots until the window looks like SCREEN,
# and still does half a second later (so the kept NAME.png shows it settled). Screens named
# after NAME are not held against it: the run-in is the same play screen as the fight, a few
# seconds earlier.
step=0
await() {
  local screen=$1 seconds=$2 label=$3
  shift 3
  local deadline=$((SECONDS + seconds)) shot
  step=$((step + 1))
  shot=$(printf '%s/%02d-%s.png' "$shots" "$step" "$label")
  while :; do
    kill -0 "$game_pid" 2>/dev/null || fail "the game exited while waiting for $screen"
    shoot "$shot"
    if looks_like "$shot" "$screen" "$@"; then
      sleep 0.5
      shoot "$shot"
      if looks_like "$shot" "$screen" "$@"; then
        echo "$name: $screen appeared ($(basename "$shot"): $summary)"
        return 0
      fi
    fi
    [ $SECONDS -lt $deadline ] || fail "$screen did not appear within ${seconds} s; last screenshot: $verdict"
    sleep 0.15
  done
}
