#!/usr/bin/env python3
"""Makes COUNT small LZH archives (1 to 50 KB each) with jlha: DISTINCT different ones, made
in parallel, then copied to fill COUNT names.  usage: make_archives.py OUTDIR COUNT DISTINCT"""
import os
import random
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

WORDS = b"archive member header level method window table stub folder name drive".split()


def content(rng, size):
    out = bytearray()
    while len(out) < size:
        if rng.random() < 0.7:
            out += b" ".join(rng.choice(WORDS) for _ in range(12)) + b"\r\n"
        else:
            out += rng.randbytes(rng.randint(16, 256))
    return bytes(out[:size])


def make(job):
    index, out_dir = job
    rng = random.Random(index)
    target = rng.randint(1024, 50 * 1024)
    with tempfile.TemporaryDirectory() as src:
        left, n = target, 0
        while left > 0:
            size = min(left, rng.randint(200, 20000))
            with open(os.path.join(src, "FILE%02d.TXT" % n), "wb") as f:
                f.write(content(rng, size))
            left -= size
            n += 1
        path = os.path.join(out_dir, "D%04d.LZH" % index)
        subprocess.run(["jlha", "c1yo5q", path, "."], cwd=src, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return path


def main():
    out_dir, count, distinct = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    seed_dir = os.path.join(out_dir, "distinct")
    os.makedirs(seed_dir, exist_ok=True)
    with ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
        made = list(pool.map(make, [(i, seed_dir) for i in range(distinct)]))
    bulk = os.path.join(out_dir, "in")
    os.makedirs(bulk, exist_ok=True)
    for i in range(count):
        shutil.copyfile(made[i % distinct], os.path.join(bulk, "A%05d.LZH" % i))


if __name__ == "__main__":
    main()
