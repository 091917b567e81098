#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The figures of bench/audio-mix.sh, from what SDL's disk audio driver wrote: raw interleaved
stereo samples at 44100 Hz in the mixer's format, f32 or s16.

  audio_mix.py settings FILE MUSIC EFFECTS   writes a settings file, music and effects 1 or 0
  audio_mix.py results-frame GAME SEED       the frame in which a headless bot run of the seed
                                             shows its results
  audio_mix.py report FORMAT DIR GAME FROM   prints the figures of the captures in DIR (FROM:
                                             seconds into watch.raw where the watch may begin)

The captures report reads: bot.raw (a bot run), watch.raw (a bot run, then its watch at x4),
effects.raw with its recording effects.txt (music off) and music.raw (effects off).
"""
import array
import concurrent.futures
import math
import os
import re
import subprocess
import sys
import zlib

RATE = 44100
CHANNELS = 2
# A landing counts as single when no other effect starts this close before or after it.
LANDING_ALONE_S = 1.0
# Where an effect's sound may be heard, from the first frame it may have started in; the
# longest effect of a run, the crash, lasts 0.8 s.
EFFECT_BEFORE_S = 0.15
EFFECT_LASTS_S = 1.0
LANDING_LASTS_S = 0.7
# An onset: a stretch this long whose peak is over this level and twice any before it.
ONSET_STEP_S = 0.005
ONSET_LEVEL = 0.2
# How close an effect's first possible frame and an onset must be to fit.
ONSET_FIT_S = 0.04
# The step of the headless replays that find when each effect played, in frames.
SCAN_STEP = 6
SCAN_JOBS = 8
COUNTS = ("flips", "landings", "targets", "crashes")


class Capture:
    """Samples of one capture, read as they were written."""

    def __init__(self, path, sample_format):
        self.samples = array.array("f" if sample_format == "f32" else "h")
        with open(path, "rb") as file:
            self.samples.frombytes(file.read())
        self.full_scale = 1.0 if sample_format == "f32" else 32768.0
        self.sixteen_bit = sample_format == "s16"

    def seconds(self):
        return len(self.samples) / (RATE * CHANNELS)

    def part(self, start_s=0.0, end_s=None):
        end = len(self.samples) if end_s is None else self.index(end_s)
        return self.samples[self.index(start_s):end]

    def index(self, seconds):
        frame = min(max(int(seconds * RATE), 0), len(self.samples) // CHANNELS)
        return frame * CHANNELS

    def clipped(self, start_s=0.0):
        part = self.part(start_s)
        if self.sixteen_bit:
            return part.count(32767) + part.count(-32768)
        return sum(1 for v in part if v >= 1.0 or v <= -1.0)

    def peak(self, start_s=0.0, end_s=None):
        part = self.part(start_s, end_s)
        return max(max(part), -min(part)) / self.full_scale if part else 0.0

    def sum_of_squares(self, start_s, end_s):
        part = self.part(start_s, end_s)
        return sum(v * v for v in part) / (self.full_scale * self.full_scale), len(part)

    def first_sound_s(self):
        for i, v in enumerate(self.samples):
            if v != 0:
                return i // CHANNELS / RATE
        return None


def dbfs(level):
    return 20.0 * math.log10(level) if level > 0 else -math.inf


def rms(capture, stretches):
    total, count = 0.0, 0
    for start, end in stretches:
        part_total, part_count = capture.sum_of_squares(start, end)
        total += part_total
        count += part_count
    return math.sqrt(total / count) if count else 0.0


def write_settings(path, music, effects):
    body = f"#v2\nmusic={music}\nsettings_initialised=1\nsound_effects={effects}\n".encode()
    with open(path, "wb") as file:
        file.write(body + b"#crc32 %08x\n" % zlib.crc32(body))


def summary(arguments):
    done = subprocess.run(arguments, capture_output=True, text=True, check=False)
    return dict(re.findall(r"(\w+)=(\S+)", done.stdout))


def results_frame(game, seed):
    """The first frame whose summary holds the run's score as the best: its results show."""
    low, high = 1, 60 * 60 * 30
    while high - low > 1:
        middle = (low + high) // 2
        line = summary([game, "--headless", "--scene", "RunScene", "--demo", "--seed", seed,
                        "--frames", str(middle)])
        if line.get("best", "0") != "0":
            high = middle
        else:
            low = middle
    return high


def recording_records(path):
    with open(path) as file:
        return [line.split() for line in file if line.strip() and not line.startswith("#")]


def frame_starts(records):
    """Seconds from the start of the run's first frame to the start of each frame after it."""
    starts = [0.0]
    for record in records:
        if record[0] != "t":
            continue
        for run in record[1:]:
            seconds, _, count = run.partition("*")
            length = float(seconds) if "." in seconds else int(seconds) / 1e6
            for _ in range(int(count or 1)):
                starts.append(starts[-1] + length)
    return starts


def effect_frames(game, recording, frames_before, frames):
    """(kind, first frame, last frame) of every effect the recorded run played, from headless
    replays of it cut every few frames: an effect played in a frame of the span where its count
    went up. Frames count from the run's first."""
    ends = list(range(SCAN_STEP, frames + 1, SCAN_STEP))
    with concurrent.futures.ThreadPoolExecutor(SCAN_JOBS) as pool:
        lines = list(pool.map(lambda end: summary(
            [game, "--headless", "--replay", recording, "--frames", str(end + frames_before)]),
            ends))
    effects, before = [], dict.fromkeys(COUNTS, 0)
    for end, line in zip(ends, lines):
        for kind in COUNTS:
            count = int(line.get(kind, before[kind]))
            effects += [(kind, end - SCAN_STEP + 1, end)] * (count - before[kind])
            before[kind] = count
    return effects


def onsets(capture):
    """Seconds into the capture where a sound starts: a 5 ms stretch whose peak is well over
    any of the 100 ms before it."""
    step = int(ONSET_STEP_S * RATE) * CHANNELS
    peaks = [max(map(abs, capture.samples[i:i + step])) / capture.full_scale
             for i in range(0, len(capture.samples) - step, step)]
    found, before = [], int(0.1 / ONSET_STEP_S)
    for k in range(before, len(peaks)):
        if peaks[k] > ONSET_LEVEL and peaks[k] > 2.0 * max(peaks[k - before:k]):
            if not found or k * ONSET_STEP_S - found[-1] > 0.05:
                found.append(k * ONSET_STEP_S)
    return found


def effect_times(capture, capture_dir, game):
    """Where each effect of the capture with music off starts, in seconds into it: the frames
    its recording played them in, their times from the recorded frame times, all moved alike
    so that as many as can start at an onset heard."""
    recording = os.path.join(capture_dir, "effects.txt")
    records = recording_records(recording)
    frames_before = next((int(r[1]) for r in records if r[0] == "frames-before"), 0)
    starts = frame_starts(records)
    effects = [(kind, starts[first - 1], starts[last]) for kind, first, last in
               effect_frames(game, recording, frames_before, len(starts) - 1)]
    heard = onsets(capture)
    shifts = [o - first for o in heard for _, first, _ in effects if abs(o - first) < 1.0]
    if not shifts:
        sys.exit("none of the recorded effects was heard in the capture with the music off")
    shift = max(shifts, key=lambda shift: sum(
        any(abs(o - first - shift) < ONSET_FIT_S for o in heard) for _, first, _ in effects))
    return [(kind, first + shift, last + shift) for kind, first, last in effects]


def single_landings(capture, effects):
    peaks = []
    for i, (kind, first, last) in enumerate(effects):
        if kind != "landings":
            continue
        alone = all(abs(other[1] - first) > LANDING_ALONE_S
                    for j, other in enumerate(effects) if j != i)
        if alone:
            peaks.append(capture.peak(first - EFFECT_BEFORE_S, last + LANDING_LASTS_S))
    return sorted(peaks)


def quiet_stretches(capture, effects):
    """The stretches after the first second of sound where no effect sounds."""
    busy = sorted((first - EFFECT_BEFORE_S, last + EFFECT_LASTS_S) for _, first, last in effects)
    stretches, start = [], (capture.first_sound_s() or 0.0) + 1.0
    for busy_start, busy_end in busy + [(capture.seconds(), capture.seconds())]:
        if busy_start > start:
            stretches.append((start, busy_start))
        start = max(start, busy_end)
    return stretches


def loudest_second(capture, stretches):
    windows = [(s + k, s + k + 1.0) for s, e in stretches for k in range(int(e - s))]
    return max((rms(capture, [w]) for w in windows), default=0.0)


def report(sample_format, capture_dir, game, watch_from):
    def capture(name):
        return Capture(os.path.join(capture_dir, name), sample_format)

    print(f"{'capture':44} {'seconds':>8} {'clipped samples':>16} {'peak dBFS':>10}")
    bot, watch = capture("bot.raw"), capture("watch.raw")
    for name, taken, start in (("bot run", bot, 0.0),
                               ("bot run to its results, then watched", watch, 0.0),
                               ("  from the watch on", watch, watch_from)):
        print(f"{name:44} {taken.seconds() - start:8.1f} {taken.clipped(start):16d} "
              f"{dbfs(taken.peak(start)):10.1f}")

    heard = capture("effects.raw")
    effects = effect_times(heard, capture_dir, game)
    landings = single_landings(heard, effects)
    if landings:
        print(f"single landings: {len(landings)}, peak {dbfs(landings[0]):.1f} to "
              f"{dbfs(landings[-1]):.1f} dBFS")
    else:
        print("single landings: none in this run")
    stretches = quiet_stretches(heard, effects)
    hum, hum_loudest = rms(heard, stretches), loudest_second(heard, stretches)
    music_capture = capture("music.raw")
    music_start = music_capture.first_sound_s() or 0.0
    music = rms(music_capture, [(music_start + 1.0, music_capture.seconds())])
    quiet = sum(e - s for s, e in stretches)
    print(f"hum alone, RMS over {quiet:.0f} s between effects: {dbfs(hum):.1f} dBFS "
          f"(loudest second {dbfs(hum_loudest):.1f})")
    print(f"music alone, RMS over {music_capture.seconds() - music_start - 1.0:.0f} s: "
          f"{dbfs(music):.1f} dBFS")
    print(f"hum under the music: {dbfs(music) - dbfs(hum):.1f} dB "
          f"(its loudest second {dbfs(music) - dbfs(hum_loudest):.1f} dB)")


def main(arguments):
    if len(arguments) == 4 and arguments[0] == "settings":
        write_settings(arguments[1], arguments[2], arguments[3])
    elif len(arguments) == 3 and arguments[0] == "results-frame":
        print(results_frame(arguments[1], arguments[2]))
    elif len(arguments) == 5 and arguments[0] == "report" and arguments[1] in ("f32", "s16"):
        report(arguments[1], arguments[2], arguments[3], float(arguments[4]))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
