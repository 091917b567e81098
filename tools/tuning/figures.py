#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Plays whole runs headless over many seeds with each way of playing, and prints their figures.

Usage: figures.py PROGRAM [SEEDS] [FRAMES]

Ways of playing: no input, the right tilt key held all run, the left one held all run, and the
bot pilot (--demo). Each run starts in the run scene with its seed (1 to SEEDS, 20 unless told)
and plays FRAMES frames of 1/60 s (30,000 unless told: longer than any run). Prints, for each way,
the mean, least and most score and flips, and how many different distances the runs ended at.
"""
import concurrent.futures
import os
import re
import statistics
import subprocess
import sys
import tempfile

WAYS = {
    "no input": "",
    "hold right": "30 key-down right\n",
    "hold left": "30 key-down left\n",
    "bot": None,
}


def play(program, seed, frames, inputs, folder):
    command = [program, "--headless", "--scene", "RunScene", "--seed", str(seed), "--frames",
               str(frames)]
    command += ["--demo"] if inputs is None else ["--input", inputs]
    line = subprocess.run(command, capture_output=True, text=True, check=True).stdout
    return {key: float(value.split(",")[0]) for key, value in re.findall(r"(\w+)=([\d.,-]+)", line)}


def main():
    only = os.environ.get("WAYS")
    if only:
        for way in list(WAYS):
            if way not in only.split(","):
                del WAYS[way]
    program = sys.argv[1]
    seeds = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    frames = int(sys.argv[3]) if len(sys.argv) > 3 else 30000
    with tempfile.TemporaryDirectory() as folder, concurrent.futures.ThreadPoolExecutor() as pool:
        inputs = {}
        for number, (way, script) in enumerate(WAYS.items()):
            if script is None:
                inputs[way] = None
                continue
            inputs[way] = os.path.join(folder, f"input-{number}.txt")
            with open(inputs[way], "w") as out:
                out.write(script or "# nothing\n")
        jobs = {(way, seed): pool.submit(play, program, seed, frames, inputs[way], folder)
                for way in WAYS for seed in range(1, seeds + 1)}
        print(f"{'way':12} {'score mean':>10} {'least':>7} {'most':>7} {'flips mean':>10} "
              f"{'no flip':>8} {'distances':>9}")
        for way in WAYS:
            runs = [jobs[(way, seed)].result() for seed in range(1, seeds + 1)]
            scores = [r["score"] for r in runs]
            flips = [r["flips"] for r in runs]
            distances = len({round(r["distance"]) for r in runs})
            print(f"{way:12} {statistics.mean(scores):10.0f} {min(scores):7.0f} {max(scores):7.0f} "
                  f"{statistics.mean(flips):10.1f} {sum(f == 0 for f in flips):8d} {distances:9d}")


if __name__ == "__main__":
    main()
