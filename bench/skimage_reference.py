#!/usr/bin/python3
"""The cheapest route on the benchmark map against scikit-image's route_through_array.

Usage: bench/skimage_reference.py BUILD_DIR

Exports the full-size benchmark map (bench_search --export), runs route_through_array
(8-connected, geometric) on its additive prices per pixel, converts that path to at most
400 straight segments and prices it with korvalin-souhrn; then, in the same run, times our
search alone (bench_search's BM_SearchAlone: from both ends of the same map at once) and
korvalin-souhrn --nejlevnejsi on the same map (the median of three runs). Prints the times,
the ratio and both exact totals.
Needs python3-skimage and python3-numpy (scripts/setup-deps --reference).
"""
import json
import os
import subprocess
import sys
import tempfile
import time

import numpy as np
from skimage.graph import route_through_array


def simplify(path, tolerance):
    """Ramer-Douglas-Peucker on (row, col) pixels; the first and last pixel stay."""
    pts = np.asarray(path, dtype=float)
    keep = np.zeros(len(pts), dtype=bool)
    keep[0] = keep[-1] = True
    stack = [(0, len(pts) - 1)]
    while stack:
        a, b = stack.pop()
        if b <= a + 1:
            continue
        d = pts[b] - pts[a]
        seg = pts[a + 1:b] - pts[a]
        norm = np.hypot(*d) or 1.0
        dist = np.abs(seg[:, 0] * d[1] - seg[:, 1] * d[0]) / norm
        i = int(np.argmax(dist))
        if dist[i] > tolerance:
            keep[a + 1 + i] = True
            stack += [(a, a + 1 + i), (a + 1 + i, b)]
    return [tuple(map(int, p)) for p in pts[keep]]


def total(souhrn, mapa, route):
    out = subprocess.run([souhrn, "--csv", mapa, route], capture_output=True, text=True, check=True)
    for line in out.stdout.splitlines():
        fields = line.split(",")
        if len(fields) > 1 and fields[1] == "celkem":
            return float(fields[-1])
    raise RuntimeError("no total in: " + out.stdout)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    souhrn = os.path.join(build, "korvalin-souhrn")
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run([os.path.join(build, "bench_search"), "--export", tmp], check=True)
        w, h, sx, sy, tx, ty, _ = open(os.path.join(tmp, "info.txt")).read().split()
        w, h, sx, sy, tx, ty = map(int, (w, h, sx, sy, tx, ty))
        costs = np.fromfile(os.path.join(tmp, "ceny.f32"), dtype=np.float32).reshape(h, w)
        costs[costs < 0] = np.inf  # forbidden centres
        mapa = os.path.join(tmp, "mapa.png")

        t0 = time.perf_counter()
        path, _ = route_through_array(costs, (sy, sx), (ty, tx), fully_connected=True, geometric=True)
        t_skimage = time.perf_counter() - t0

        tolerance = 0.5
        vertices = simplify(path, tolerance)
        while len(vertices) - 1 > 400:
            tolerance *= 1.5
            vertices = simplify(path, tolerance)
        ref = os.path.join(tmp, "skimage.mpt")
        with open(ref, "w", encoding="utf-8") as f:
            f.write(f"S, {sx}, {sy}\r\nF, {tx}, {ty}\r\n")
            for r, c in vertices[1:]:
                f.write(f"U, {c}, {r}, \r\n")

        bench = subprocess.run([os.path.join(build, "bench_search"), "--benchmark_filter=SearchAlone",
                                "--benchmark_format=json"], check=True, capture_output=True, text=True)
        runs = json.loads(bench.stdout)["benchmarks"]
        t_search = runs[0]["real_time"] / 1000  # milliseconds

        # The median of three runs: a run of well under a second feels every other process
        # on a shared machine, the reference's ten seconds hardly.
        ours = os.path.join(tmp, "nejlevnejsi.mpt")
        times = []
        for _ in range(3):
            t0 = time.perf_counter()
            subprocess.run([souhrn, "--nejlevnejsi", ours, mapa, "--start", f"{sx},{sy}",
                            "--cil", f"{tx},{ty}"], check=True, capture_output=True)
            times.append(time.perf_counter() - t0)
        t_ours = sorted(times)[1]

        print(f"scikit-image route_through_array: {t_skimage:.2f} s, "
              f"{len(vertices) - 1} segments, exact total {total(souhrn, mapa, ref)}")
        print(f"our search alone (16 steps):      {t_search:.2f} s, "
              f"{t_skimage / t_search:.0f} times faster")
        print(f"korvalin-souhrn --nejlevnejsi:    {t_ours:.2f} s (median of 3, with reading the project), "
              f"{t_skimage / t_ours:.1f} times faster, exact total {total(souhrn, mapa, ours)}")


if __name__ == "__main__":
    main()
