#!/usr/bin/env bash
# Makes the game's sounds and music from nothing but sox and espeak-ng: layered, filtered noise
# bursts for shots, impacts and footsteps, a synthesised voice for the soldiers' barks, and two
# music loops of synthesised instruments. Writes mono 16-bit WAVs at 22,050 Hz under Sounds/
# and Music/ next to this script. Runs the same every time (fixed random numbers), so the files
# only change when this script does.
#
#   bash assets/make_sounds.sh
set -euo pipefail
cd "$(dirname "$0")"
command -v sox >/dev/null && command -v espeak-ng >/dev/null ||
  { echo "needs sox and espeak-ng (bash scripts/setup.sh installs them)"; exit 1; }

RATE=22050
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p Sounds Music

# ---- Building blocks ------------------------------------------------------------------------

# calc EXPRESSION: floating-point arithmetic (awk is in every Debian system).
calc() { awk "BEGIN { print $* }"; }
# gen NAME synth LENGTH TYPE [FREQUENCY] EFFECTS...: a sound made from nothing into the work
# folder, 10 dB under full scale so that its filters have room.
gen() {
  local name=$1; shift
  # synth LENGTH TYPE [FREQUENCY]: noises take no frequency. The source is turned down before
  # the filters, which would otherwise overshoot full scale.
  local source=("$1" "$2" "$3"); shift 3
  case ${source[2]} in *noise) ;; *) source+=("$1"); shift ;; esac
  sox -R -r $RATE -c 1 -n -b 16 "$work/$name.wav" "${source[@]}" vol -10dB "$@"
}
# tones NAME SECONDS TYPE FREQUENCY... [-- EFFECTS...]: several tones of one kind sounding
# together (a chord, the partials of struck metal).
tones() {
  local name=$1 length=$2 type=$3; shift 3
  local partials=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do partials+=("$type" "$1"); shift; done
  [ "${1:-}" = -- ] && shift
  sox -R -r $RATE -c $((${#partials[@]} / 2)) -n -b 16 "$work/$name.wav" synth "$length" \
    "${partials[@]}" remix - vol -10dB "$@"
}
# mix NAME VOLUME FILE [VOLUME FILE]...: the files added together (not averaged), clipping
# guarded; a file written as FILE@SECONDS starts that late.
mix() {
  local name=$1; shift
  local inputs=()
  while [ $# -gt 0 ]; do
    local volume=$1 file=$2; shift 2
    local at=0
    if [[ $file == *@* ]]; then at=${file#*@}; file=${file%@*}; fi
    # A third of each level leaves headroom for the sum; finish sets the final level anyway.
    inputs+=(-v "$(calc "$volume * 0.3")" "|sox -R $work/$file.wav -p pad $at")
  done
  # sox needs two inputs to mix: a silent one keeps a single layer legal.
  [ ${#inputs[@]} -eq 3 ] && inputs+=(-v 1 "|sox -R -r $RATE -c 1 -n -b 16 -p trim 0 0.1")
  sox -R -G -m "${inputs[@]}" "$work/$name.wav"
}
# fx NAME FROM EFFECTS...: NAME is FROM passed through the effects.
fx() {
  local name=$1 from=$2; shift 2
  # From a known level (peaks at -6 dB), so that compressors shape every sound alike.
  sox -R "$work/$from.wav" "$work/$name.wav" norm -6 "$@" norm -1
}
# finish PATH FROM PEAK_DB [EFFECTS...]: writes the clip the game loads: DC removed, the given
# peak level, a short fade so that it ends in silence, mono 16-bit.
finish() {
  local path=$1 from=$2 peak=$3; shift 3
  sox -R "$work/$from.wav" -r $RATE -c 1 -b 16 "$work/finished.wav" "$@" highpass 20 \
    norm "$peak" reverse silence 1 0.002 -70d reverse
  sox -R "$work/finished.wav" "$path.wav" fade 0 -0 0.01
}

# ---- Weapons ----------------------------------------------------------------------------------

# gunshot PATH CRACK_HZ BANG_HZ BODY_S THUMP_HZ TAIL_S: a sharp crack, the bang's noise body
# with its low weight and thump, and a tail that rings off the surroundings.
gunshot() {
  local path=$1 crack=$2 bang=$3 body=$4 thump=$5 tail=$6
  gen crack synth 0.015 whitenoise fade l 0 0.015 0.014 highpass "$crack"
  gen bang synth "$body" pinknoise fade l 0.0005 "$body" "$body" sinc 180-"$bang"
  gen low synth "$(calc "$body * 1.8")" brownnoise fade l 0.001 "$(calc "$body * 1.8")" \
    "$(calc "$body * 1.75")" lowpass 700
  gen thump synth 0.12 sine "$thump":40 fade l 0 0.12 0.11
  gen tail synth "$tail" pinknoise fade l 0.015 "$tail" "$(calc "$tail - 0.02")" lowpass 1800
  mix shot 1 crack 2.6 bang 1.6 low 0.25 thump 1.2 tail
  # Squeezed hard, so the body and the tail stand up under the crack.
  fx shotc shot compand 0.0005,0.15 -80,-80,-50,-30,-30,-15,-10,-7,0,-5 0 -90 0.005 \
    reverb 35 40 60 0 10 -3
  finish "$path" shotc -0.5
}
gunshot Sounds/rifle_shot_1 1500 3500 0.12 110 0.70
gunshot Sounds/rifle_shot_2 1400 3200 0.13 102 0.75
gunshot Sounds/rifle_shot_3 1600 3800 0.11 115 0.65
gunshot Sounds/pistol_shot_1 2200 4500 0.07 160 0.45
gunshot Sounds/pistol_shot_2 2400 4800 0.065 170 0.40

# click NAME HZ: one small mechanical tick.
click() { gen "$1" synth 0.006 whitenoise fade l 0 0.006 0.005 bandpass "$2" 1500h; }

# The trigger with nothing in the chamber: two dry ticks.
click c1 3800
click c2 2600
gen clack synth 0.03 sine 1900 fade l 0 0.03 0.028 vol -12dB
mix empty 1 c1 0.8 c2@0.018 1 clack@0.004
finish Sounds/empty_click empty -4

# reload PATH SLIDE_S: the magazine out, the new one slapped in, the bolt or slide racked.
reload() {
  local path=$1 slide=$2
  click k1 3000; click k2 4200; click k3 2200
  gen out synth 0.09 pinknoise fade q 0.01 0.09 0.06 bandpass 2500 1800h vol -8dB
  gen slap synth 0.05 brownnoise fade l 0 0.05 0.045 lowpass 1200
  tones slapring 0.12 sine 720 1130 -- fade l 0 0.12 0.11 vol -14dB
  gen rack synth "$slide" whitenoise fade q 0.005 "$slide" 0.03 bandpass 3200 2500h vol -6dB
  mix reload 1 k1@0.05 0.7 out@0.06 2 slap@0.55 1 k2@0.56 0.5 slapring@0.56 \
    0.9 rack@0.95 1 k3@"$(calc "0.95 + $slide")" 1 k2@"$(calc "1.0 + $slide")"
  fx reloadr reload reverb 15 50 30 30 0 -10
  finish "$path" reloadr -3
}
reload Sounds/reload_rifle 0.16
reload Sounds/reload_pistol 0.08

# Grenades: the throw's swish, the clink of it landing, the blast.
gen swish synth 0.45 pinknoise fade h 0.2 0.45 0.25 sinc 700-3500 vol -2dB
tones pin 0.02 sine 3300 4900 -- fade l 0 0.02 0.019 vol -10dB
mix throw 1 pin 1 swish@0.05
finish Sounds/grenade_throw throw -6 tremolo 18 35

bounce() {
  local path=$1 a=$2 b=$3
  gen knock synth 0.04 brownnoise fade l 0 0.04 0.035 lowpass 900
  tones ring 0.3 sine "$a" "$b" "$(calc "$b * 1.48")" -- fade l 0 0.3 0.29 vol -3dB
  mix bounce 1.6 knock 0.8 ring
  finish "$path" bounce -5
}
bounce Sounds/grenade_bounce_1 1250 2210
bounce Sounds/grenade_bounce_2 1380 2470

explosion() {
  local path=$1 low=$2 length=$3
  gen boom synth 0.6 sine "$low":28 fade l 0 0.6 0.58
  gen rumble synth "$length" brownnoise fade t 0.01 "$length" "$length" lowpass 400
  gen blast synth "$(calc "$length * 0.6")" pinknoise fade l 0.002 "$(calc "$length * 0.6")" \
    "$(calc "$length * 0.6")" lowpass 2800
  gen crackle synth 0.9 whitenoise fade l 0.05 0.9 0.8 highpass 2500 vol -14dB
  gen pop synth 0.012 whitenoise fade l 0 0.012 0.011 bandpass 3500 3000h
  gen debris synth 1.2 pinknoise fade q 0.3 1.2 0.8 bandpass 3000 2500h vol -18dB
  # Falling grit: pops at uneven times, thinning out.
  local pops=() t
  for t in 0.21 0.27 0.31 0.4 0.44 0.52 0.61 0.66 0.79 0.93 1.04 1.22; do
    pops+=("$(calc "0.4 / (1 + $t)")" pop@$t)
  done
  mix ex 1.5 boom 2 rumble 4 blast 0.8 crackle@0.03 0.7 debris@0.25 "${pops[@]}"
  fx exc ex compand 0.002,0.3 -80,-80,-50,-28,-30,-14,-10,-6,0,-4 0 -90 0.01 \
    reverb 60 50 80 60 20
  finish "$path" exc -0.3
}
explosion Sounds/explosion_1 70 1.6
explosion Sounds/explosion_2 62 1.8

# ---- Impacts and feedback -----------------------------------------------------------------------

impact_flesh() {
  local path=$1 hz=$2
  gen thud synth 0.09 brownnoise fade l 0 0.09 0.085 lowpass 700
  gen slap synth 0.03 pinknoise fade l 0 0.03 0.028 bandpass 1600 1200h
  gen low synth 0.1 sine "$hz":60 fade l 0 0.1 0.095
  mix flesh 2.4 thud 0.6 slap 1 low
  finish "$path" flesh -3
}
impact_flesh Sounds/impact_flesh_1 170
impact_flesh Sounds/impact_flesh_2 150

# impact_hard PATH CRACK_HZ DEBRIS_HZ DEBRIS_S: a bright chip off a hard surface and the grit
# that falls after it (concrete bright, dirt dull).
impact_hard() {
  local path=$1 crack=$2 debris=$3 length=$4
  gen chip synth 0.02 whitenoise fade l 0 0.02 0.018 highpass "$crack"
  gen knock synth 0.05 brownnoise fade l 0 0.05 0.045 lowpass 1500
  gen grit synth "$length" pinknoise fade q 0.005 "$length" "$(calc "$length - 0.01")" \
    bandpass "$debris" 2000h
  mix hard 1.2 chip 1.6 knock 0.4 grit@0.008
  finish "$path" hard -4
}
impact_hard Sounds/impact_concrete_1 3500 4000 0.15
impact_hard Sounds/impact_concrete_2 3100 3600 0.18
impact_hard Sounds/impact_dirt_1 1200 1200 0.12
impact_hard Sounds/impact_dirt_2 1000 1000 0.14

impact_metal() {
  local path=$1 f=$2
  # Struck metal rings at partials that are not whole multiples of each other.
  gen tick synth 0.01 whitenoise fade l 0 0.01 0.009 highpass 4000
  tones ping 0.5 sine "$f" "$(calc "$f * 1.593")" "$(calc "$f * 2.135")" \
    "$(calc "$f * 2.653")" -- fade l 0 0.5 0.49
  gen whine synth 0.3 sine "$(calc "$f * 3.1"):$(calc "$f * 2.4")" \
    fade l 0 0.3 0.29 vol -18dB
  mix metal 1 tick 1 ping 1 whine@0.01
  finish "$path" metal -4
}
impact_metal Sounds/impact_metal_1 1480
impact_metal Sounds/impact_metal_2 1710

# The hit marker: a short, clean tick the player learns to listen for.
gen tick1 synth 0.035 sine 2700 fade l 0 0.035 0.033
gen tick2 synth 0.02 sine 4100 fade l 0 0.02 0.019 vol -8dB
mix hitmark 1 tick1 1 tick2
finish Sounds/hit_marker hitmark -6

# The menus' button click.
gen uiclick synth 0.018 sine 1600:900 fade l 0 0.018 0.017
gen uinoise synth 0.006 whitenoise fade l 0 0.006 0.005 highpass 3000 vol -10dB
mix ui 1 uiclick 1 uinoise
finish Sounds/ui_click ui -6

# ---- Footsteps ----------------------------------------------------------------------------------

# footstep PATH HEEL_HZ TOE_AT GRIT_DB PITCH_CENTS: the heel's thud, the toe's softer pat and a
# little grit of the ground.
footstep() {
  local path=$1 heel=$2 toe=$3 grit=$4 pitch=$5
  gen heel synth 0.07 brownnoise fade h 0.002 0.07 0.065 lowpass "$heel"
  gen heelknock synth 0.04 sine 95:60 fade l 0 0.04 0.038 vol -4dB
  gen toe synth 0.045 pinknoise fade l 0.001 0.045 0.04 bandpass 1700 1100h vol -4dB
  gen grit synth 0.09 whitenoise fade q 0.01 0.09 0.07 bandpass 3500 2500h vol "${grit}dB"
  mix step 2 heel 0.8 heelknock 0.7 toe@"$toe" 1 grit@0.01
  fx steppitched step pitch "$pitch"
  finish "$path" steppitched -6
}
footstep Sounds/footstep_walk_1 850 0.07 -30 0
footstep Sounds/footstep_walk_2 800 0.075 -29 -120
footstep Sounds/footstep_walk_3 900 0.065 -31 90
footstep Sounds/footstep_walk_4 780 0.08 -30 -60
footstep Sounds/footstep_run_1 1100 0.045 -23 40
footstep Sounds/footstep_run_2 1050 0.05 -22 -80
footstep Sounds/footstep_run_3 1200 0.04 -24 120
footstep Sounds/footstep_run_4 1000 0.048 -23 -20

# ---- Voices -------------------------------------------------------------------------------------

# say PATH VOICE PITCH SPEED "TEXT" [EFFECTS...]: a soldier's line, spoken with some grit and a
# little room around it.
say() {
  local path=$1 voice=$2 pitch=$3 speed=$4 text=$5; shift 5
  espeak-ng -v "$voice" -p "$pitch" -s "$speed" -a 170 -w "$work/said.wav" "$text"
  fx voiced said "$@" highpass 150 lowpass 6000 \
    vol -3dB compand 0.005,0.15 -70,-70,-40,-26,-20,-12,0,-4 0 -90 0.02 overdrive 3 \
    vol -4dB reverb 18 50 25
  finish "$path" voiced -2
}
# Two soldiers' voices, so a squad does not speak as one.
A=en-us+m3
B=en-gb+m7
say Sounds/voice_alert_1 $A 38 175 "Contact!"
say Sounds/voice_alert_2 $B 30 170 "There he is!"
say Sounds/voice_alert_3 $A 45 185 "Enemy spotted, move in!"
say Sounds/voice_taunt_1 $B 35 160 "Is that all you've got?"
say Sounds/voice_taunt_2 $A 40 165 "Come out and fight!"
say Sounds/voice_taunt_3 $B 28 150 "You can't hide forever!"
say Sounds/voice_taking_fire_1 $A 50 195 "Taking fire!"
say Sounds/voice_taking_fire_2 $B 42 190 "I'm hit! Cover me!"
say Sounds/voice_death_1 $A 30 90 "aaaagh" bend 0.05,-400,0.5 tempo 0.9
say Sounds/voice_death_2 $B 25 80 "nooooh" bend 0.1,-600,0.6
say Sounds/voice_death_3 $A 20 100 "uuugh" bend 0,-300,0.4 tempo 0.85
say Sounds/voice_stay_1 $A 40 170 "Holding here."
say Sounds/voice_stay_2 $B 35 165 "Copy, I'll stay put."
say Sounds/voice_follow_1 $A 42 175 "Right behind you."
say Sounds/voice_follow_2 $B 36 170 "On your six."
say Sounds/voice_move_to_1 $A 45 180 "Moving!"
say Sounds/voice_move_to_2 $B 38 175 "On my way."
say Sounds/voice_joke_1 $A 48 165 "Why did the sniper bring a ladder? He heard the high ground was safer."
say Sounds/voice_joke_2 $B 40 160 "I told the sergeant a joke about grenades. He totally blew up."
# The player taking a hit: a short grunt over a dull blow.
espeak-ng -v $A -p 15 -s 120 -a 170 -w "$work/grunt.wav" "uh"
for i in 1 2; do
  fx gruntb grunt bend 0,-$((150 * i)),0.2 highpass 120 lowpass 3000 overdrive 4
  gen blow synth 0.12 brownnoise fade l 0 0.12 0.11 lowpass 500
  mix hurt 1.6 blow 1 gruntb@0.01
  finish Sounds/player_hurt_$i hurt -3
done

# ---- Music --------------------------------------------------------------------------------------
# Notes are semitones from A4 (sox's %N). Made at 44,100 Hz (the plucked strings need it) and
# written at 22,050. Every step is a whole number of samples, so the bars add up exactly and a
# loop's length is exact; the reverb tail that runs past the end is folded
# back onto the start, so the loop joins without a click or a gap.

# rest NAME SAMPLES
rest() { sox -R -r $RATE -c 1 -n -b 16 "$work/$1.wav" trim 0 "$2s"; }
# note NAME SAMPLES VOICE NOTE... [-- EFFECTS]: one note or chord of a voice, shaped to end in
# silence inside its step.
note() {
  local name=$1 length=$2 voice=$3; shift 3
  local tones=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do tones+=("$voice" "%$1"); shift; done
  [ "${1:-}" = -- ] && shift
  sox -R -r $RATE -c $((${#tones[@]} / 2)) -n -b 16 "$work/$name.wav" synth "${length}s" \
    "${tones[@]}" remix - vol -10dB "$@" trim 0 "${length}s"
}
# join NAME PART...: the parts one after another.
join() {
  local name=$1; shift
  local files=()
  for part in "$@"; do files+=("$work/$part.wav"); done
  sox -R "${files[@]}" "$work/$name.wav"
}
# loop PATH SAMPLES FROM EFFECTS...: the finished loop of exactly SAMPLES samples.
loop() {
  local path=$1 length=$2 from=$3; shift 3
  sox -R "$work/$from.wav" "$work/long.wav" vol -6dB pad 0 4 "$@"
  sox -R "$work/long.wav" "$work/body.wav" trim 0 "${length}s"
  sox -R "$work/long.wav" "$work/tail.wav" trim "${length}s"
  sox -R -m -v 0.5 "$work/body.wav" -v 0.5 "$work/tail.wav" "$work/folded.wav" trim 0 "${length}s"
  sox -R "$work/folded.wav" -r 22050 -c 1 -b 16 "$path.wav" highpass 20 norm -3
}
# drums NAME STEP PATTERN: a bar of drums from a pattern of one letter a step (k kick, s snare,
# h hat, o open hat, t tom, - nothing), each hit mixed in at its step.
drums() {
  local name=$1 step=$2 pattern=$3
  # A silent bar under the hits makes the mix at least a bar long.
  local parts=(1 silence)
  rest silence "$((step * ${#pattern}))"
  local i
  for ((i = 0; i < ${#pattern}; i++)); do
    local at
    at=$(calc "$i * $step / $RATE")
    case ${pattern:i:1} in
      k) parts+=(1.6 kick@"$at") ;;
      s) parts+=(1.8 snare@"$at") ;;
      h) parts+=(0.8 hat@"$at") ;;
      o) parts+=(0.8 openhat@"$at") ;;
      t) parts+=(0.9 tom@"$at") ;;
    esac
  done
  mix "$name.raw" "${parts[@]}"
  sox -R "$work/$name.raw.wav" "$work/$name.wav" trim 0 "$((step * ${#pattern}))s"
}
RATE=44100
gen kick synth 0.3 sine 130:42 fade l 0 0.3 0.28
gen snare0 synth 0.18 whitenoise fade l 0 0.18 0.17 bandpass 2200 2500h
gen snaretone synth 0.08 sine 190:160 fade l 0 0.08 0.075 vol -4dB
mix snare 1 snare0 1 snaretone
gen hat synth 0.045 whitenoise fade l 0 0.045 0.043 highpass 7000
gen openhat synth 0.2 whitenoise fade l 0 0.2 0.19 highpass 6500 vol -3dB
gen tom synth 0.25 sine 150:95 fade l 0 0.25 0.24 vol -1dB

# The menu: A minor at 90 beats a minute, Am F C G twice, soft pads under a plucked arpeggio.
S=7350  # a sixteenth at 90 bpm
BAR=$((S * 16))
chords=("-12 -9 -5" "-16 -12 -9" "-21 -17 -14" "-14 -10 -7")  # Am F C G (pads)
roots=(-24 -28 -33 -26)                                     # A2 F2 C2 G2 (bass)
arps=("-12 -5 0 3 7 3 0 -5" "-16 -9 -4 0 3 0 -4 -9" "-21 -14 -9 -5 -2 -5 -9 -14"
      "-14 -7 -2 2 5 2 -2 -7")
pads=(); bass=(); arp=(); perc=()
drums menubeat $S "k---h---k-h-h---"
for bar in 0 1 2 3 4 5 6 7; do
  c=$((bar % 4))
  # shellcheck disable=SC2086
  note pad$bar $BAR triangle ${chords[c]} -- fade q 0.35 "${BAR}s" 0.5 lowpass 1600 \
    chorus 0.6 0.8 55 0.4 0.25 2 -t vol -6dB
  pads+=(pad$bar)
  note bass$bar $((BAR / 2)) sine "${roots[c]}" -- fade l 0.01 "$((BAR / 2))s" 0.4 vol -2dB
  bass+=(bass$bar bass$bar)
  i=0
  for n in ${arps[c]}; do
    shift_oct=$(( bar >= 4 ? 12 : 0 ))  # the second time round an octave up
    note arp${bar}_$i $((S * 2)) pluck $((n + shift_oct)) -- fade l 0 "$((S * 2))s" 0.15
    arp+=(arp${bar}_$i); i=$((i + 1))
  done
  perc+=(menubeat)
done
join menupads "${pads[@]}"; join menubass "${bass[@]}"; join menuarp "${arp[@]}"
join menuperc "${perc[@]}"
fx menuarpecho menuarp echo 0.8 0.7 333 0.35
mix menu 3.5 menupads 0.55 menubass 0.5 menuarpecho 3 menuperc
loop Music/menu_loop $((BAR * 8)) menu reverb 45 50 70 70 10

# The mission: E minor at about 118 beats a minute, a driving bass under dark pads, Em C D Bm
# then Em C Am B.
S=5600  # a sixteenth at 118.125 bpm
BAR=$((S * 16))
chords=("-17 -14 -10" "-21 -17 -14" "-19 -15 -12" "-22 -19 -15"
        "-17 -14 -10" "-21 -17 -14" "-24 -21 -17" "-22 -18 -15")  # Em C D Bm Em C Am B
roots=(-29 -33 -31 -34 -29 -33 -36 -34)                            # E2 C2 D2 B1 E2 C2 A1 B1
beats=("k-h-s-hkk-h-s-h-" "k-h-s-hkk-h-s-hh" "k-h-s-hkk-h-s-h-" "k-h-s-hkk-s-sttt")
pads=(); bass=(); lead=(); perc=()
for ((b = 0; b < 4; b++)); do drums missionbeat$b $S "${beats[b]}"; done
lead_line=(7 "" 10 "" 12 "" 10 7 "" 5 "" 3 "" 5 7 "")  # a motif over bars 5 to 8
for bar in 0 1 2 3 4 5 6 7; do
  # shellcheck disable=SC2086
  note mpad$bar $BAR sawtooth ${chords[bar]} -- fade q 0.2 "${BAR}s" 0.3 lowpass 900 \
    chorus 0.6 0.8 45 0.4 0.3 2 -t vol -9dB
  pads+=(mpad$bar)
  r=${roots[bar]}
  for ((i = 0; i < 16; i++)); do
    n=$r; [ $((i % 4)) -eq 2 ] && n=$((r + 12))  # octave jumps drive the line
    note mb${bar}_$i $S sawtooth $n -- lowpass 500 fade l 0.002 "${S}s" 0.07 vol -2dB
    bass+=(mb${bar}_$i)
  done
  for ((i = 0; i < 16; i++)); do
    step=${lead_line[i]}
    if [ "$bar" -ge 4 ] && [ -n "$step" ]; then
      note ml${bar}_$i $((S * 2)) pluck $((step - 12)) -- fade l 0 "$((S * 2))s" 0.2
      lead+=(ml${bar}_$i)
      i=$((i + 1))
    else
      rest ml${bar}_$i $S; lead+=(ml${bar}_$i)
    fi
  done
  perc+=(missionbeat$((bar % 4)))
done
join mpads "${pads[@]}"; join mbass "${bass[@]}"; join mlead "${lead[@]}"
join mperc "${perc[@]}"
fx mleadecho mlead echo 0.8 0.6 380 0.3
mix mission 3.8 mpads 1.1 mbass 0.7 mleadecho 3.7 mperc
loop Music/mission_loop $((BAR * 8)) mission reverb 35 50 60 60 8

echo "sounds written to $(pwd)/Sounds and $(pwd)/Music"
