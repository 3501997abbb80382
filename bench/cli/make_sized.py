#!/usr/bin/env python3
"""Makes COUNT copies of one jlha archive of about SIZE bytes (0: a tiny one of one short
member) in OUTDIR, for bulk s on a fast file system.  usage: make_sized.py OUTDIR COUNT SIZE"""
import os
import random
import shutil
import subprocess
import sys
import tempfile

WORDS = b"archive member header level method window table stub folder name drive".split()


def main():
    out_dir, count, size = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    os.makedirs(out_dir, exist_ok=True)
    rng = random.Random(size)
    data = bytearray(b"hi\r\n")
    # Half text, half noise packs to about 70 %.
    while size and len(data) < size * 1.42:
        if rng.random() < 0.5:
            data += b" ".join(rng.choice(WORDS) for _ in range(12)) + b"\r\n"
        else:
            data += rng.randbytes(rng.randint(16, 256))
    with tempfile.TemporaryDirectory() as src:
        with open(os.path.join(src, "DATA.TXT"), "wb") as f:
            f.write(data)
        one = os.path.join(out_dir, "one.lzh")
        subprocess.run(["jlha", "c1yo5q", one, "."], cwd=src, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for i in range(count):
        shutil.copyfile(one, os.path.join(out_dir, "T%05d.LZH" % i))
    os.remove(one)


if __name__ == "__main__":
    main()
