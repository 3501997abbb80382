"""Writes COUNT deterministic files of MB megabytes each (text and noise) into OUT, the members
of one archive for decoding on several cores.  usage: make_large.py OUT COUNT MB"""
import os
import random
import sys

out, count, megabytes = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
os.makedirs(out, exist_ok=True)
rng = random.Random(20240603)
words = [''.join(rng.choice('abcdefghijklmnopqrstuvwxyz') for _ in range(rng.randint(2, 10)))
         for _ in range(3000)]
for i in range(count):
    parts, size = [], 0
    while size < megabytes << 20:
        if rng.random() < 0.8:
            piece = (' '.join(rng.choices(words, k=200)) + '\r\n').encode()
        else:
            piece = rng.randbytes(rng.randint(64, 2048))
        parts.append(piece)
        size += len(piece)
    with open(os.path.join(out, 'L%02d.DAT' % i), 'wb') as f:
        f.write(b''.join(parts)[:megabytes << 20])
