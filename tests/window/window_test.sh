#!/usr/bin/env bash
# The game played by mouse in a real window: for each phone shape (9:16, and a tall 1080x2338
# phone) and each play, a virtual display of its own (Xvfb, which picks a free display number)
# shows `pawmend` in a window, and xdotool plays it with the mouse alone; the six plays run at
# once:
#   - the clinic from the saved level 0: the strokes a headless run of the built-in player made
#     (its --record, same seed and screen) replayed as mouse drags in the window, each pointer
#     event sent once the window's game has taken the one before, each press waiting as long in
#     the game's time as recorded, then NEXT; the store file must then hold level 1, the rope
#     scene must load, and the window's own recording must end there;
#   - the tailor's table: the button held down until the scissors log that they finished, then
#     BACK on the finish panel (its centre read from a headless run, pawmend_window_points)
#     until the clinic loads, the saved level kept;
#   - the pet-care station, to its finish panel: before each stroke or tool-bar tap the window's
#     recording so far is played back headless and the station's built-in player says where the
#     finger goes next (pawmend_window_points --replay), so every stroke is aimed at what the
#     window shows now, and the stroke is drawn at the player's pace (a point each 1/60 s); the
#     window's recording, replayed, must then report every treatment done.
#     First the developer keys: K, J and H, each held for a few frames, must light the shower, the
#     sponge and the needles on the tool bar.
# Every play runs the game as a person does, in 1/60 s steps of real time however fast the
# window draws (no --fixed-step).
# Every wait is for a log line or a file, bounded, and a failure says what was seen (and keeps a
# picture of the display, the logs and the recordings beside the screenshots). Screenshots of the
# whole display go to $PAWMEND_WINDOW_SHOTS (default: window-shots/ in the working folder) as XWD
# files: clinic start, finish panel and after NEXT, tailor mid-cut and finished, station start,
# each treatment's first stroke and the station's finish panel.
#
#   window_test.sh PAWMEND WINDOW_POINTS
#
# PAWMEND_WINDOW_PLAYS="station" (any of clinic, tailor, station) runs only those plays.
set -euo pipefail
export LC_ALL=C
# llvmpipe draws each window on two threads: two windows and the test beside them, without
# crowding the machine.
export LP_NUM_THREADS=2
pawmend="$1"
points="$2"
for tool in Xvfb xdotool xwd timeout; do
  if ! command -v "$tool" >/dev/null; then
    echo "window: $tool is not installed (scripts/install-deps.sh installs it)" >&2
    exit 1
  fi
done
shots="${PAWMEND_WINDOW_SHOTS:-$PWD/window-shots}"
mkdir -p "$shots"
dir="$(mktemp -d /tmp/pawmend-window-XXXXXX)"
# Each play runs in a subshell of its own, which stops the processes it started (the game, then
# Xvfb) by their ids when it ends; the main shell stops the subshells and removes the folder.
pids=()
stop_started() {
  local pid i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    pid="${pids[i]}"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}
trap 'stop_started; rm -rf "$dir"' EXIT

# Prints the logs of shape $1 and fails with message $2.
fail() {
  local shape="$1" log
  echo "window ($shape): $2" >&2
  # What the display showed, and the logs and recordings, are kept beside the screenshots.
  [[ -n "${DISPLAY:-}" ]] && xwd -root -silent -out "$shots/$shape-failed.xwd" 2>/dev/null
  mkdir -p "$shots/$shape-failed"
  cp "$dir/$shape"/*.log "$dir/$shape"/*.rec "$dir/$shape"/*.txt "$shots/$shape-failed/" 2>/dev/null || true
  for log in "$dir/$shape"/*.log; do
    [[ -f "$log" ]] || continue
    echo "--- $log (last lines)" >&2
    tail -n 15 "$log" >&2
  done
  exit 1
}

# wait_for SHAPE SECONDS WHAT COMMAND...: runs COMMAND every 0.1 s until it succeeds; fails
# saying WHAT was awaited when SECONDS pass first.
wait_for() {
  local shape="$1" seconds="$2" what="$3"
  shift 3
  local tries=$((seconds * 10))
  until "$@" >/dev/null 2>&1; do
    tries=$((tries - 1))
    [[ $tries -gt 0 ]] || fail "$shape" "no $what within $seconds s"
    sleep 0.1
  done
}

# wait_for_or_not SECONDS COMMAND...: whether COMMAND succeeds within SECONDS (polled every 0.1 s).
wait_for_or_not() {
  local tries=$(($1 * 10))
  shift
  until "$@" >/dev/null 2>&1; do
    tries=$((tries - 1))
    [[ $tries -gt 0 ]] || return 1
    sleep 0.1
  done
}

has_line() { grep -qE -- "$2" "$1"; }
more_lines() { [[ "$(grep -cE -- "$2" "$1" || true)" -gt "$3" ]]; }

# Stops the game (pid $2) with Escape in its window $3 and waits for it to end by itself, which
# writes its summary and the end of its recording.
quit_game() {
  local shape="$1" pid="$2" window="$3"
  xdotool mousemove --window "$window" 1 1 key Escape
  wait_for "$shape" 10 "exit after Escape" bash -c "! kill -0 $pid"
  wait "$pid" || fail "$shape" "the game exited with code $? after Escape"
}

# Succeeds once the game's window is shown, or its log $1 says it opened none.
window_or_none() { has_line "$1" '^pawmend: no window \(' || xdotool search --name '^pawmend$'; }

# Starts the game in a window on $DISPLAY with flags $3...; sets game_pid and game_window once
# its first frame has run (the first frame line of its recording $2).
start_game() {
  local shape="$1" record="$2"
  shift 2
  # Under ASan, the leak check at exit finds a few hundred bytes that the X11/GL libraries loaded
  # at run time allocated and never freed; they are unloaded by then, so their frames show as
  # "<unknown module>" and no suppression can name them. The window runs go without the leak
  # check (every other check stays on); the headless runs here and the test suite keep it.
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$pawmend" --record "$record" "$@" >"${record%.rec}.log" 2>&1 &
  game_pid=$!
  pids+=("$game_pid")
  local log="${record%.rec}.log"
  wait_for "$shape" 20 "game window" window_or_none "$log"
  if has_line "$log" '^pawmend: no window \('; then
    fail "$shape" "the game opened no window on $DISPLAY: $(grep -m1 '^pawmend: no window (' "$log")"
  fi
  game_window="$(xdotool search --name '^pawmend$' | head -n 1)"
  wait_for "$shape" 20 "first frame in $record" has_line "$record" '^(frame|idle) '
}

# The window's size and where the game's screen (W x H game pixels) sits in it, as WindowLayout
# fits it: "WIDTH HEIGHT X Y SCREEN_WIDTH SCREEN_HEIGHT LAYOUT_WIDTH LAYOUT_HEIGHT"; origin of X, Y
# bottom-left.
layout_of() {
  local window="$1" width height
  eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
  width="$WIDTH"
  height="$HEIGHT"
  awk -v w="$width" -v h="$height" -v sw="$2" -v sh="$3" 'BEGIN {
    scale = w / sw; if (h / sh < scale) scale = h / sh
    lw = int(sw * scale + 0.5); lh = int(sh * scale + 0.5)
    print w, h, int((w - lw) / 2), int((h - lh) / 2), sw, sh, lw, lh
  }'
}

# A point in game pixels (origin bottom-left) as window pixels from the top-left, for layout $1.
to_window() {
  awk -v layout="$1" -v gx="$2" -v gy="$3" 'BEGIN {
    split(layout, l, " ")
    printf "%d %d\n", l[3] + gx * l[7] / l[5], l[2] - (l[4] + gy * l[8] / l[6])
  }'
}

# The pointer events of recording $1 as window points for layout $2, one a line:
# "ACTION X Y GAP": ACTION down, move, up or tap (the last press: the finish panel's button), X and
# Y window pixels from the top-left, GAP for a press the simulated seconds since the last release
# (or the start).
recorded_gestures() {
  awk -v layout="$2" '
    BEGIN { split(layout, l, " "); t = 0; released = 0 }
    $1 == "frame" { t += $2 }
    $1 == "idle" { t += $2 * $3 }
    $1 == "pointer" {
      n++; action[n] = $2; gap[n] = t - released; if ($2 == "up") released = t; if ($2 == "down") last = n
      where[n] = sprintf("%d %d", l[3] + $3 * l[7] / l[5], l[2] - (l[4] + $4 * l[8] / l[6]))
    }
    END {
      for (i = 1; i <= n; i++) printf "%s %s %.4f\n", (i == last ? "tap" : action[i]), where[i], (action[i] == "down" ? gap[i] : 0)
    }' "$1"
}

# Frames, simulated seconds and pointer events of the window's recording $1 so far.
window_progress() {
  awk '$1 == "frame" { n++; t += $2 } $1 == "idle" { n += $2; t += $2 * $3 } $1 == "pointer" { p++ }
       END { printf "%d %.4f %d\n", n, t, p }' "$1"
}

# send_pointer SHAPE RECORD WANTED WHAT XDOTOOL_ARGUMENTS...: runs xdotool with the arguments and
# waits until the window's recording RECORD shows WANTED pointer events, failing with WHAT (the
# action and where) after 10 s. Sets `taken_at` and `taken_events` to the game time and the
# pointer events the recording had reached then.
send_pointer() {
  local shape="$1" record="$2" wanted="$3" what="$4" frames deadline=$((SECONDS + 10))
  shift 4
  xdotool "$@"
  until read -r frames taken_at taken_events < <(window_progress "$record") && [[ $taken_events -ge $wanted ]]; do
    [[ $SECONDS -lt $deadline ]] || fail "$shape" "the window took no $what ($taken_events of $wanted pointer events recorded)"
    sleep 0.01
  done
}

# replay_gestures SHAPE GESTURES RECORD WINDOW [AGAIN]: plays the gestures in the window the way the
# built-in player did, one pointer event at a time: each event is sent once the window's game has
# taken the one before (its recording shows it), and each press waits, in the game's time, as
# long after the last release as in the recording plus a little, so the camera has come to rest
# even when the window's frames are slow (with AGAIN only the tap waits so). Before the tap a
# screenshot shows the finish panel.
replay_gestures() {
  local shape="$1" gestures="$2" record="$3" window="$4" again="${5:-}"
  local action x y gap frames now events released last="" deadline
  read -r frames released events < <(window_progress "$record")
  while read -r action x y gap; do
    if [[ "$action" == down || "$action" == tap ]]; then
      # Played again, the cameras are at rest already: only the finish panel is waited for.
      [[ -n "$again" && "$action" == down ]] && gap=0
      deadline=$((SECONDS + 30))
      while read -r frames now events < <(window_progress "$record") && awk -v a="$now" -v b="$released" -v g="$gap" 'BEGIN { exit !(a < b + g + 0.35) }'; do
        [[ $SECONDS -lt $deadline ]] || fail "$shape" "the window's game time stood still at $now s"
        # The recording shows frames without input only later (in runs), so the cursor hovers
        # over the press point, a pixel to and fro, and each frame with a move shows at once.
        if [[ "$last" == "$x $y" ]]; then last="$((x + 1)) $y"; else last="$x $y"; fi
        xdotool mousemove --window "$window" $last
        sleep 0.05
      done
      [[ "$action" == tap ]] && shot "$shape-clinic-finish"
    fi
    # A move to the pixel the cursor is on makes no event, so a finger held still (over a thorn
    # it pulls) trembles by a pixel instead: one frame of holding per recorded frame. A press or
    # release always makes an event.
    local command=() wanted="$events"
    if [[ "$action" == move && "$x $y" == "$last" ]]; then x=$((x + 1)); fi
    if [[ "$x $y" != "$last" ]]; then
      command+=(mousemove --window "$window" "$x" "$y")
      wanted=$((wanted + 1))
    fi
    case "$action" in
      down | tap) command+=(mousedown 1) ;;
      up) command+=(mouseup 1) ;;
    esac
    [[ "$action" == move ]] || wanted=$((wanted + 1))
    [[ ${#command[@]} -gt 0 ]] || continue
    send_pointer "$shape" "$record" "$wanted" "$action at $x $y" "${command[@]}"
    last="$x $y"
    events="$taken_events"
    [[ "$action" == up ]] && released="$taken_at"
  done <"$gestures"
}

shot() { xwd -root -silent -out "$shots/$1.xwd"; }

# play_clinic SHAPE SCREEN: level 0 of the clinic by mouse, then NEXT.
play_clinic() {
  local shape="$1" screen="$2" d="$dir/$1"
  local auto="$d/auto.rec" record="$d/clinic.rec"
  # The strokes of the built-in player, headless, on the same screen with the same seed.
  "$pawmend" --autoplay 1 --level 0 --seed 7 --screen "$screen" --data-dir "$d/auto" --record "$auto" \
    >"$d/auto.log" 2>&1 || fail "$shape" "the built-in player did not finish level 0 headless"
  local size
  size="$("$points" --level 0 --screen "$screen" --data-dir "$d/points" | sed -n 's/^screen //p')"
  [[ -n "$size" ]] || fail "$shape" "no game resolution from $points"

  start_game "$shape" "$record" --data-dir "$d/clinic" --level 0 --seed 7 --screen "$screen"
  # The same dog as the recorded run: the same first draw.
  [[ "$(grep -m1 '^seed ' "$record")" == "$(grep -m1 '^seed ' "$auto")" ]] ||
    fail "$shape" "the window drew another seed than the recorded run"
  local layout
  layout="$(layout_of "$game_window" $size)"
  shot "$shape-clinic-start"
  recorded_gestures "$auto" "$layout" >"$d/gestures.txt"
  # The built-in player's strokes are made for one pointer event a 1/60 s step. Sent one at a time
  # as the window's game takes them, they come further apart in the game's time than recorded (a
  # window on a software renderer draws 12 to 40 frames a second), and the cotton wipes and the
  # thorn pulls count steps over their target while the tools trail the finger by time: a stroke
  # may leave a patch or a thorn in, as it would for a person, who strokes again. So does the test,
  # replaying all strokes (the later stages ignore the earlier ones' drags) up to three times, the
  # later times without the recorded pauses for the cameras.
  local pass
  for pass in 1 2 3; do
    replay_gestures "$shape" "$d/gestures.txt" "$record" "$game_window" "$([[ $pass -gt 1 ]] && echo again)"
    wait_for_or_not 4 has_line "$d/clinic/store.txt" '^CURRENTLEVEL 1$' && break
  done
  wait_for "$shape" 1 "saved level 1 in the store after $pass passes of the strokes" has_line "$d/clinic/store.txt" '^CURRENTLEVEL 1$'
  clinic_passes="$pass"
  wait_for "$shape" 15 "rope scene loaded" has_line "$d/clinic.log" '^info: scene "rescue" loaded from '
  shot "$shape-clinic-next"
  quit_game "$shape" "$game_pid" "$game_window"
  has_line "$record" '^end [0-9]+ 1 rescue$' || fail "$shape" "the window's recording does not end at level 1 in the rope scene"
  has_line "$d/clinic.log" '^pawmend: [0-9]+ frames, .* in a window, scene rescue$' ||
    fail "$shape" "no summary line for the rope scene"
}

# play_tailor SHAPE SCREEN: the tailor's table held down until cut, then BACK.
play_tailor() {
  local shape="$1" screen="$2" d="$dir/$1"
  local record="$d/tailor.rec" found size back
  found="$("$points" --scene tailor --screen "$screen" --data-dir "$d/tailor-points")" ||
    fail "$shape" "no BACK button from $points: $found"
  size="$(sed -n 's/^screen //p' <<<"$found")"
  back="$(sed -n 's/^tailor-back //p' <<<"$found")"

  start_game "$shape" "$record" --scene tailor --data-dir "$d/tailor" --level 3 --seed 7 --screen "$screen"
  local layout middle
  layout="$(layout_of "$game_window" $size)"
  middle="$(awk -v layout="$layout" 'BEGIN { split(layout, l, " "); printf "%d %d\n", l[1] / 2, l[2] / 2 }')"
  # The press and a move on at once, so that both reach the game in one batch of events: the
  # press must be where the button went down, not where the cursor was when the batch was handled.
  local x="${middle% *}" y="${middle#* }"
  xdotool mousemove --window "$game_window" "$x" "$y" mousedown 1 mousemove --window "$game_window" "$x" "$((y - 60))"
  wait_for "$shape" 5 "the press in the recording" has_line "$record" '^pointer down '
  local pressed
  pressed="$(grep -m1 '^pointer down ' "$record")"
  awk -v layout="$layout" -v x="$x" -v y="$y" -v pressed="$pressed" 'BEGIN {
    split(layout, l, " "); split(pressed, p, " ")
    gx = (x - l[3]) * l[5] / l[7]; gy = (l[2] - y - l[4]) * l[6] / l[8]
    dx = p[3] - gx; dy = p[4] - gy
    exit !(dx * dx + dy * dy < 16)
  }' || fail "$shape" "the press at window $x $y was taken as \"$pressed\" (game pixels), not where the button went down"
  # Mid-cut: the scissors run about 2 s a line.
  sleep 2.5
  shot "$shape-tailor-cutting"
  wait_for "$shape" 30 "\"Finished Completely\" while the button was held" has_line "$d/tailor.log" '^trace info: Finished Completely$'
  xdotool mouseup 1
  # The finish panel opens about a second after the last line and slides in: BACK is clicked
  # until the clinic loads, the last picture before each click kept.
  local target tries=40
  target="$(to_window "$layout" $back)"
  until has_line "$d/tailor.log" '^info: scene "clinic" loaded from '; do
    tries=$((tries - 1))
    [[ $tries -gt 0 ]] || fail "$shape" "BACK at window $target did not open the clinic"
    shot "$shape-tailor-finished"
    xdotool mousemove --window "$game_window" $target click 1
    sleep 0.25
  done
  quit_game "$shape" "$game_pid" "$game_window"
  has_line "$record" '^end [0-9]+ 3 clinic$' || fail "$shape" "the window's recording does not end at level 3 in the clinic"
}

# The window's recording $1 so far into $2, cut after its last whole frame: the file grows while
# the window runs, so its last line may be half written, and a frame's input comes before it.
snapshot_of() {
  head -n "$(wc -l <"$1")" "$1" | awk '{ held = held $0 "\n" } /^(frame|idle) / { printf "%s", held; held = "" }' >"$2"
}

# next_cursor X Y: where the cursor goes for window pixel X Y, in `cursor`: a pixel to the left
# when it is there already (to the right at the left edge), so that the move makes an event.
# Keeps the point asked for in `aimed` (going there again trembles the cursor by a pixel).
next_cursor() {
  local x="$1" y="$2"
  aimed="$x $y"
  if [[ "$cursor" == "$x $y" ]]; then
    if [[ $x -gt 0 ]]; then x=$((x - 1)); else x=$((x + 1)); fi
  fi
  cursor="$x $y"
}

# move_and_wait SHAPE RECORD WINDOW X Y: moves the cursor to window pixel X Y (next_cursor) and
# waits until the window's recording shows the move, so each call lands in a frame of its own.
move_and_wait() {
  local shape="$1" record="$2" window="$3" frames now events
  read -r frames now events < <(window_progress "$record")
  next_cursor "$4" "$5"
  send_pointer "$shape" "$record" "$((events + 1))" "move at $cursor" mousemove --window "$window" $cursor
}

# play_stroke SHAPE RECORD WINDOW LAYOUT X Y...: a stroke of the station player's plan (points in
# game pixels) at the player's pace, as a finger draws it: down at the first point, on to the next
# one every 1/60 s (one step of the game each), up 1/60 s after the last, all in one xdotool run
# (so the test's own pace does not stretch the hold of a point); then waits until the window's
# recording shows every event.
play_stroke() {
  local shape="$1" record="$2" window="$3" layout="$4"
  shift 4
  local frames now events x y command=() press=(mousedown 1)
  read -r frames now events < <(window_progress "$record")
  while [[ $# -ge 2 ]]; do
    read -r x y < <(to_window "$layout" "$1" "$2")
    shift 2
    next_cursor "$x" "$y"
    # The press goes down at the first point.
    command+=(mousemove --window "$window" $cursor "${press[@]}" sleep 0.0167)
    events=$((events + 1 + ${#press[@]} / 2))
    press=()
  done
  send_pointer "$shape" "$record" "$((events + 1))" "stroke ending at $cursor" "${command[@]}" mouseup 1
}

# hold_key SHAPE RECORD WINDOW KEY: presses KEY in the window, holds it until the recording shows
# the press and three frames more, then lets go and waits for the release to show.
hold_key() {
  local shape="$1" record="$2" window="$3" key="$4" keys frames now events
  local upper="${key^^}"
  keys="$(grep -c "^key $upper " "$record" || true)"
  xdotool keydown --window "$window" "$key"
  wait_for "$shape" 10 "key $upper down in the recording" more_lines "$record" "^key $upper " "$keys"
  read -r frames now events < <(window_progress "$record")
  local until=$((frames + 3))
  while read -r frames now events < <(window_progress "$record") && [[ $frames -lt $until ]]; do
    move_and_wait "$shape" "$record" "$window" ${aimed:-1 1}
  done
  xdotool keyup --window "$window" "$key"
  wait_for "$shape" 10 "key $upper up in the recording" more_lines "$record" "^key $upper " "$((keys + 1))"
}

# plan_from_window SHAPE RECORD: sets `plan` to what pawmend_window_points says of the window's
# recording so far: the lit tool, the stage and the next gesture (or wait, or finished).
plan_from_window() {
  local shape="$1" record="$2" d="$dir/$1"
  snapshot_of "$record" "$d/station-now.rec"
  plan="$("$points" --replay "$d/station-now.rec" 2>"$d/station-plan.log")" ||
    fail "$shape" "no plan from the window's recording: $(tail -n 1 "$d/station-plan.log")"
}

# play_station SHAPE SCREEN: the pet-care station treated by mouse, each stroke planned from the
# window's own state, to its finish panel.
play_station() {
  local shape="$1" screen="$2" d="$dir/$1"
  local record="$d/station.rec" size
  size="$("$points" --scene station --screen "$screen" --data-dir "$d/station-points" | sed -n 's/^screen //p')"
  [[ -n "$size" ]] || fail "$shape" "no game resolution of the station from $points"
  start_game "$shape" "$record" --scene station --data-dir "$d/station" --seed 7 --screen "$screen"
  local layout
  layout="$(layout_of "$game_window" $size)"
  shot "$shape-station-start"
  cursor="" aimed=""
  local plan key tool
  # The developer keys change the treatment while held, the tool bar shows which.
  for key in k:2 j:1 h:4; do
    hold_key "$shape" "$record" "$game_window" "${key%:*}"
    move_and_wait "$shape" "$record" "$game_window" ${aimed:-1 1}
    plan_from_window "$shape" "$record"
    tool="$(sed -n 's/^tool //p' <<<"$plan")"
    [[ "$tool" == "${key#*:}" ]] || fail "$shape" "key ${key%:*} lit tool $tool, not ${key#*:}"
  done
  local stage="" stages="" kind path deadline=$((SECONDS + 400)) gestures=0
  while :; do
    [[ $SECONDS -lt $deadline ]] || fail "$shape" "the station was not finished by mouse within 400 s (stages: $stages; last plan: $plan)"
    # A move of the cursor, so that the recording shows every frame up to now; then the plan.
    move_and_wait "$shape" "$record" "$game_window" ${aimed:-1 1}
    plan_from_window "$shape" "$record"
    stage="$(sed -n 's/^stage //p' <<<"$plan")"
    [[ " $stages " == *" $stage "* ]] || stages="${stages:+$stages }$stage"
    read -r kind path < <(sed -n '3p' <<<"$plan")
    case "$kind" in
      finished) break ;;
      wait) sleep 0.1 ;;
      gesture)
        play_stroke "$shape" "$record" "$game_window" "$layout" $path
        gestures=$((gestures + 1))
        [[ -f "$shots/$shape-station-$stage.xwd" ]] || shot "$shape-station-$stage"
        ;;
      *) fail "$shape" "an unreadable plan: $plan" ;;
    esac
  done
  # The finish panel slides in: two seconds of the window's game time, then its picture.
  local frames finished events now
  read -r frames finished events < <(window_progress "$record")
  while read -r frames now events < <(window_progress "$record") && awk -v a="$now" -v b="$finished" 'BEGIN { exit !(a < b + 2) }'; do
    [[ $SECONDS -lt $deadline ]] || fail "$shape" "the station's game time stood still at $now s"
    move_and_wait "$shape" "$record" "$game_window" $aimed
    sleep 0.1
  done
  shot "$shape-station-finish"
  quit_game "$shape" "$game_pid" "$game_window"
  has_line "$record" '^end [0-9]+ [0-9]+ station$' || fail "$shape" "the station's recording does not end in the station"
  # What the station said of itself: the window's recording played back headless.
  "$pawmend" --replay "$record" >"$d/station-replayed.log" 2>/dev/null ||
    fail "$shape" "the station's recording did not replay as recorded: $(tail -n 1 "$d/station-replayed.log")"
  station_summary="$(sed -n 's/^pawmend: station: //p' "$d/station-replayed.log")"
  [[ "$station_summary" == "syringe injected, foam "*" rinsed, bugs "*" off, needles "*" out, completed in "* ]] ||
    fail "$shape" "the station was not finished by mouse: $station_summary"
  station_summary="$station_summary in $gestures strokes and taps"
  # The window's own log shows the injection.
  has_line "$d/station.log" 'INJECTED' || fail "$shape" "the window's log shows no injection"
}

# play_on_display PART SHAPE SCREEN DISPLAY_SIZE: play_PART on a display of its own. Xvfb runs
# with -noreset: by default an X server resets itself when its last client leaves, and a client
# that connects meanwhile is refused ("Failed to open display"): here the game, connecting just
# after the check that the display takes clients has left (1 in 200 under load).
play_on_display() {
  local part="$1" shape="$2" screen="$3" size="$4" d="$dir/$2"
  pids=()
  trap stop_started EXIT
  mkdir -p "$d"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$d/$part-display" >"$d/$part-xvfb.log" 2>&1 &
  pids+=("$!")
  wait_for "$shape" 10 "display number from Xvfb" test -s "$d/$part-display"
  export DISPLAY=":$(head -n 1 "$d/$part-display")"
  wait_for "$shape" 10 "display $DISPLAY taking clients" xdotool getdisplaygeometry
  "play_$part" "$shape" "$screen"
  if [[ "$part" == clinic ]]; then
    echo "window ($shape, $screen on $size): clinic level 0 played by mouse to level 1 in $clinic_passes pass(es) of the strokes"
  elif [[ "$part" == station ]]; then
    echo "window ($shape, $screen on $size): the pet-care station treated by mouse: $station_summary"
  else
    echo "window ($shape, $screen on $size): the tailor's table cut by a held button and left by BACK"
  fi
}

# The six plays at once, each on its own display.
jobs=()
for part in ${PAWMEND_WINDOW_PLAYS:-clinic tailor station}; do
  play_on_display "$part" 9x16 1080x1920 360x640 &
  jobs+=("$!")
  play_on_display "$part" tall 1080x2338 360x750 &
  jobs+=("$!")
done
pids+=("${jobs[@]}")
status=0
for job in "${jobs[@]}"; do wait "$job" || status=1; done
[[ $status -eq 0 ]] && echo "window: screenshots in $shots"
exit "$status"
